// The windows the document opens without knowing their classes: the errors window made by the installed
// maker, and the restrictions dialog opened through the installed dialog launcher.
#include "CommandTestSupport.h"
#include "ZRICssSReadInterface.h"
#include "dialogs/ZRCCdsErrorsDlg.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsErrorsWindowFactory.h"
#include "document/ZRICdsErrorsWindow.h"
#include "shell/ZRCCdsLibraryEntry.h"
#include "views/ZRCCdsDialogLauncher.h"

#include <QApplication>
#include <optional>

namespace {

// An errors window that logs what the document asks of it.
class LoggingErrorsWindow : public ZRICdsErrorsWindow
{
public:
    bool IsWindowVisible() const override { return m_visible; }
    void ShowWindow() override
    {
        m_visible = true;
        Log("errors:show");
    }
    void Refresh() override { Log("errors:refresh"); }
    void HideWindow() override { m_visible = false; }

private:
    bool m_visible = false;
};

// A launcher that records the restrictions it was asked for; installed while it lives.
class RestrictionsLauncher : public ZRCCdsDialogLauncher
{
public:
    RestrictionsLauncher() : m_previous(Install(this)) {}
    ~RestrictionsLauncher() override { Install(m_previous); }

    bool EditBehaviorGroup(ZRCCdsDoc&, long, bool, bool, QWidget*) override { return false; }
    bool EditModifierGroup(ZRCCdsDoc&, long, bool, QWidget*) override { return false; }
    bool AssignModifiers(ZRCCdsDoc&, long, QWidget*) override { return false; }
    bool AssignRestrictions(ZRCCdsDoc&, QWidget*) override
    {
        ++calls;
        return true;
    }
    // The new group's dialog is cancelled, the wizard too.
    bool NewBehaviorGroup(ZRCCdsDoc& document, long groupId, bool offerExhaustive, bool exhaustive,
                          bool instantaneous, QWidget*) override
    {
        opened.push_back("new behavior group" + std::string(offerExhaustive ? " offered" : "") +
                         (exhaustive ? " exhaustive" : "") + (instantaneous ? " instantaneous" : "") +
                         (document.GetCSInterface()->GetElement(groupId) ? "" : " without group"));
        return false;
    }
    bool NewModifierGroup(ZRCCdsDoc&, long, bool, bool, int, long, bool&, QWidget*) override { return false; }
    bool NewElementWizard(ZRCCdsWizardRoom room, bool&, std::vector<std::int32_t>&,
                          WizardElementRecordMap&) override
    {
        opened.push_back("wizard" + std::string(room.groups > 0 ? "" : " without room"));
        return false;
    }

    int calls = 0;
    std::vector<std::string> opened;

private:
    ZRCCdsDialogLauncher* m_previous;
};

int g_made = 0;

std::unique_ptr<ZRICdsErrorsWindow> MakeLoggingWindow(ZRCCdsDoc&)
{
    ++g_made;
    return std::make_unique<LoggingErrorsWindow>();
}

// Installs a maker for the test and puts back the one before.
class ScopedErrorsMaker
{
public:
    explicit ScopedErrorsMaker(ZRCCdsErrorsWindowFactory::Maker maker)
        : m_previous(ZRCCdsErrorsWindowFactory::Install(maker))
    {
    }
    ~ScopedErrorsMaker() { ZRCCdsErrorsWindowFactory::Install(m_previous); }

private:
    ZRCCdsErrorsWindowFactory::Maker m_previous;
};

class DocWindowsFixture : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        g_made = 0;
    }
    // A subject and a behavior group: something to restrict.
    void AddRestrictionCandidates()
    {
        const long subjects = m_scheme.AddNewGroup(Css::Subject);
        m_scheme.AddNewElement(Css::Subject, subjects);
        m_scheme.AddNewGroup(Css::Behavior);
    }
};

struct CheckCase
{
    const char* name;
    bool makerInstalled;
    int commands;                    // how often the check command runs
    int made;                        // windows made
    std::vector<std::string> events; // the log, in order
};

class CheckCommandTest : public DocWindowsFixture, public ::testing::WithParamInterface<CheckCase>
{
};

} // namespace

TEST_P(CheckCommandTest, MakesTheErrorsWindowThroughTheInstalledMakerOnce)
{
    const CheckCase& test = GetParam();
    ScopedErrorsMaker maker(test.makerInstalled ? &MakeLoggingWindow : nullptr);
    OpenFrameWithPanes();
    DocLog().clear();
    for (int i = 0; i < test.commands; ++i) {
        EXPECT_TRUE(m_doc->OnCommand(CmdCheck));
    }
    EXPECT_EQ(g_made, test.made);
    EXPECT_EQ(DocLog(), test.events);
}

INSTANTIATE_TEST_SUITE_P(
    CheckTable, CheckCommandTest,
    ::testing::Values(
        // Without a maker the check still runs; there is no window to show.
        CheckCase{"NoMaker", false, 2, 0, {"check:all", "check:all"}},
        // The window is made at the first check, then shown and refreshed at every check.
        CheckCase{"Maker", true, 1, 1, {"errors:show", "errors:refresh"}},
        CheckCase{
            "MakerTwice", true, 2, 1, {"errors:show", "errors:refresh", "errors:show", "errors:refresh"}}),
    [](const ::testing::TestParamInfo<CheckCase>& param) { return std::string(param.param.name); });

TEST_F(DocWindowsFixture, AttachingTheLibraryInstallsTheErrorsWindowAndDetachingRemovesIt)
{
    ScopedErrorsMaker none(nullptr);
    ZRCCdsDialogLauncher* previous = ZRCCdsDialogLauncher::Install(nullptr);
    ASSERT_TRUE(KEPCodingSchemeAttach());
    EXPECT_EQ(ZRCCdsErrorsWindowFactory::Installed(), &ZRCCdsErrorsDlg::Make);
    OpenFrameWithPanes();
    m_doc->OnCommand(CmdCheck);
    bool shown = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        shown = shown || (qobject_cast<ZRCCdsErrorsDlg*>(widget) && widget->isVisible());
    }
    EXPECT_TRUE(shown);
    KEPCodingSchemeDetach();
    EXPECT_EQ(ZRCCdsErrorsWindowFactory::Installed(), nullptr);
    EXPECT_EQ(ZRCCdsDialogLauncher::Instance(), nullptr);
    ZRCCdsDialogLauncher::Install(previous);
}

// The document makes new groups and runs the wizard only through the launcher: without one, no group is
// made and the wizard's command is disabled; with one, a cancelled dialog leaves no group behind.
TEST_F(DocWindowsFixture, NewGroupsAndTheWizardOpenOnlyThroughTheLauncher)
{
    const long groups = m_scheme.GetNrOfGroups(Css::Behavior);
    const long modifierGroups = m_scheme.GetNrOfGroups(Css::Modifier);
    ZRCCdsDialogLauncher* previous = ZRCCdsDialogLauncher::Install(nullptr);
    m_doc->AddNewBehaviorGroup(false, false, false);
    EXPECT_EQ(m_doc->AddNewAttributeGroup(true, ZRCCdsDoc::DialogTypeNewGroup, -1), -1);
    EXPECT_FALSE(AskState(*m_doc, CmdNewElementWizard).enabled);
    m_doc->NewElementWizard();
    EXPECT_EQ(m_scheme.GetNrOfGroups(Css::Behavior), groups);
    EXPECT_EQ(m_scheme.GetNrOfGroups(Css::Modifier), modifierGroups);
    ZRCCdsDialogLauncher::Install(previous);

    RestrictionsLauncher launcher;
    m_doc->AddNewBehaviorGroup(true, false, true);
    m_scheme.SetSamplingMethod(Css::SamplingInstantaneous);
    m_doc->AddNewBehaviorGroup(false, false, false);
    EXPECT_TRUE(AskState(*m_doc, CmdNewElementWizard).enabled);
    m_doc->NewElementWizard();
    EXPECT_EQ(launcher.opened, (std::vector<std::string>{"new behavior group offered exhaustive",
                                                         "new behavior group instantaneous", "wizard"}));
    EXPECT_EQ(m_scheme.GetNrOfGroups(Css::Behavior), groups) << "cancelled groups go again";
}

struct RestrictCase
{
    const char* name;
    bool candidates;
    bool launcher;
    bool enabled; // the command's state, and whether it is carried out
};

class RestrictCommandTest : public DocWindowsFixture, public ::testing::WithParamInterface<RestrictCase>
{
};

TEST_P(RestrictCommandTest, OpensTheRestrictionsThroughTheLauncher)
{
    const RestrictCase& test = GetParam();
    if (test.candidates) {
        AddRestrictionCandidates();
    }
    std::optional<RestrictionsLauncher> launcher;
    ZRCCdsDialogLauncher* previous = nullptr;
    if (test.launcher) {
        launcher.emplace();
    } else {
        previous = ZRCCdsDialogLauncher::Install(nullptr);
    }
    OpenFrameWithPanes();

    EXPECT_EQ(AskState(*m_doc, CmdAssignRestrictions).enabled, test.enabled);
    EXPECT_EQ(m_doc->OnCommand(CmdAssignRestrictions), test.enabled);
    if (launcher) {
        EXPECT_EQ(launcher->calls, test.enabled ? 1 : 0);
    } else {
        ZRCCdsDialogLauncher::Install(previous);
    }
}

INSTANTIATE_TEST_SUITE_P(RestrictTable, RestrictCommandTest,
                         ::testing::Values(RestrictCase{"CandidatesAndLauncher", true, true, true},
                                           RestrictCase{"NoCandidates", false, true, false},
                                           RestrictCase{"NoLauncher", true, false, false}),
                         [](const ::testing::TestParamInfo<RestrictCase>& param) {
                             return std::string(param.param.name);
                         });
