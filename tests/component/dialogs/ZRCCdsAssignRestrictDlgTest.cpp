/*
 * Drives the restrictions dialog against a real CssCodingScheme and checks what it shows and what
 * it writes back. The fixture fills the scheme, removes its restrictions and then puts a document
 * and a hint recorder on top; a test adjusts the scheme, sampling method or rights, calls Open()
 * and works the grid or the buttons. After OnOK() or reject(), AllRestrictions() reads the scheme
 * and RestrictionHints() the shared log. Grid(), Column(), Button() and ClickCell() use m_dialog,
 * so they need Open() first. The last test reaches the dialog through the document's command
 * instead.
 */
#include "dialogs/ZRCCdsAssignRestrictDlg.h"

#include "dialogs/ZRCCdsDialogLauncherImpl.h"
#include "document/DocTestSupport.h"
#include "document/ZRCCdsCommandIds.h"
#include "framework/ZCGuiCmdUI.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZRCGuiCtlTree3StateCheck.h"
#include "model/CssCodingScheme.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCGuiScriptedInteraction.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>

namespace {

using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;
using Restrictions = std::set<std::pair<long, long>>;

// The id expected as the last one reported when OnOK() refuses because an instantaneous subject
// has no behavior group.
constexpr unsigned kErrorUnrestrictedSubject = 0x602B2E31u;

// Two behavior groups (Locomotion with a nested group, Vocal), one inactive behavior group, and two
// subjects in each sampling group besides the ones a new scheme brings.
class AssignRestrictDlgFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_locomotion = Group(L"Locomotion");
        m_scheme.SetElementName(m_scheme.AddNewElement(Css::Behavior, m_locomotion), L"Walk");
        // Added as an ordinary element under Locomotion and then switched to a group, so it counts
        // as a behavior group without being top-level. The column tests rely on that difference.
        m_nested = m_scheme.AddNewElement(Css::Behavior, m_locomotion);
        m_scheme.SetGroup(m_nested, true);
        m_scheme.SetElementName(m_nested, L"Gaits");
        m_vocal = Group(L"Vocal");
        m_scheme.SetElementName(m_scheme.AddNewElement(Css::Behavior, m_vocal), L"Call");
        m_resting = Group(L"Resting");
        m_scheme.SetElementName(m_scheme.AddNewElement(Css::Behavior, m_resting), L"Sleep");
        m_scheme.SetInactive(m_resting, true);

        m_continuous = m_scheme.GetSubjectGroupId(Css::ContinuousSampling);
        m_instantaneous = m_scheme.GetSubjectGroupId(Css::InstantaneousSampling);
        m_mother = Subject(m_continuous, L"Mother");
        m_child = Subject(m_continuous, L"Child");
        m_focal = Subject(m_instantaneous, L"Focal");
        // Start from a known state: no restrictions at all.
        for (const auto& [subject, other] : AllRestrictions()) {
            // AllRestrictions() returns a set of its own, so removing from the scheme does not
            // disturb the loop.
            m_scheme.RemoveRestriction(subject, other);
        }
        m_doc = std::make_unique<ZRCCdsDoc>(&m_scheme, &m_scheme, nullptr, nullptr);
        m_hints = std::make_unique<HintRecorder>(m_doc.get());
        DocLog().clear();
    }
    void TearDown() override
    {
        // The dialog and the recorder were both given a raw pointer to the document, so they go
        // before it. Posted deletions are run by hand because no event loop is running here, and
        // the active component is cleared because the manager outlives the fixture.
        m_dialog.reset();
        m_hints.reset();
        m_doc.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZRCGuiDocViewManager::Instance().SetActiveComponent(nullptr);
    }

    long Group(const wchar_t* name)
    {
        const long id = m_scheme.AddNewGroup(Css::Behavior);
        m_scheme.SetElementName(id, name);
        return id;
    }
    long Subject(long group, const wchar_t* name)
    {
        const long id = m_scheme.AddNewElement(Css::Subject, group);
        m_scheme.SetElementName(id, name);
        return id;
    }
    // Collects (subject, other) pairs for subjects and subject groups alike, since GetElementIds()
    // returns both. The result is an ordered set, so two snapshots compare equal whatever order
    // the scheme lists them in.
    Restrictions AllRestrictions() const
    {
        Restrictions all;
        for (long subject : m_scheme.GetElementIds(Css::Subject)) {
            std::vector<long> others;
            m_scheme.GetRestrictions(others, subject);
            for (long other : others) {
                all.emplace(subject, other);
            }
        }
        return all;
    }
    // Shows the dialog without a modal loop, so the call returns at once. A second call builds the
    // new dialog before the assignment destroys the old one; references from the earlier call
    // dangle from then on.
    ZRCCdsAssignRestrictDlg& Open()
    {
        m_dialog = std::make_unique<ZRCCdsAssignRestrictDlg>(m_doc.get());
        m_dialog->show();
        return *m_dialog;
    }
    ZRCGuiCtlTree3StateCheck& Grid() { return m_dialog->GetGrid(); }
    int Column(long behaviorElement) const
    {
        // Column 0 holds the row names, so the search starts at 1. An element without a column,
        // such as the nested group, gives -1.
        for (int column = 1; column < m_dialog->GetGrid().columnCount(); ++column) {
            if (m_dialog->GetColumnElement(column) == behaviorElement) {
                return column;
            }
        }
        return -1;
    }
    QPushButton* Button(const char* name) const
    {
        return m_dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    void ClickCell(long subject, long behaviorElement)
    {
        ZRCGuiCtlTree3StateCheck& grid = Grid();
        QTreeWidgetItem* row = m_dialog->FindRow(subject);
        // In a helper, ASSERT_NE only leaves the helper: the failure is recorded and the calling
        // test goes on.
        ASSERT_NE(row, nullptr);
        const int column = Column(behaviorElement);
        const QRect rect = grid.visualItemRect(row);
        // The middle of the cell, in viewport coordinates: a section starting at 120 with a width
        // of 80 gives 160.
        const int x = grid.header()->sectionViewportPosition(column) + grid.columnWidth(column) / 2;
        grid.scrollToItem(row);
        const QPointF at(x, rect.center().y());
        // Qt's buttons state is the one after the event, so the press lists the left button as
        // held and the release lists none, while both name it as the button that caused them.
        for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                           std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
            QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(grid.viewport(), &event);
        }
    }
    int RestrictionHints() const
    {
        int count = 0;
        for (const std::string& event : DocLog()) {
            // The || binds tighter than the ?:, so either hint adds one: a log of hint:234,
            // aspect:5 and hint:235 gives 2.
            count += event == "hint:234" || event == "hint:235" ? 1 : 0;
        }
        return count;
    }
    void SetMethod(int method) { m_scheme.SetSamplingMethod(method); }

    // Members are destroyed in reverse order, so the scheme and the scoped services outlive the
    // document and the dialog even if TearDown() has not reset them.
    ScopedSettingsStore m_store;
    ScopedRmSService m_rights;
    ScopedErrorService m_errors;
    ScopedObsSettings m_observation;
    CssCodingScheme m_scheme;
    std::unique_ptr<ZRCCdsDoc> m_doc;
    std::unique_ptr<HintRecorder> m_hints;
    std::unique_ptr<ZRCCdsAssignRestrictDlg> m_dialog;
    long m_locomotion = -1, m_nested = -1, m_vocal = -1, m_resting = -1;
    long m_continuous = -1, m_instantaneous = -1;
    long m_mother = -1, m_child = -1, m_focal = -1;
};

} // namespace

TEST_F(AssignRestrictDlgFixture, OpensWithAColumnPerTopLevelBehaviorElementAndARowPerSubject)
{
    m_scheme.AddNewRestriction(m_mother, m_vocal);
    ZRCCdsAssignRestrictDlg& dialog = Open();
    ZRCGuiCtlTree3StateCheck& grid = Grid();
    EXPECT_EQ(dialog.windowTitle(), Txts::GetString(11744));
    ASSERT_EQ(grid.columnCount(), 4) << "Locomotion, Vocal and the inactive Resting; not the nested group";
    EXPECT_EQ(grid.headerItem()->text(Column(m_vocal)), QStringLiteral("Vocal"));
    EXPECT_EQ(grid.headerItem()->textAlignment(Column(m_vocal)) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    ASSERT_EQ(grid.topLevelItemCount(), 2);
    QTreeWidgetItem* mother = dialog.FindRow(m_mother);
    ASSERT_NE(mother, nullptr);
    EXPECT_EQ(mother->parent(), dialog.FindRow(m_continuous));
    EXPECT_TRUE(mother->parent()->isExpanded());
    EXPECT_EQ(grid.GetCheck(mother, Column(m_vocal)), ECheck::Checked);
    EXPECT_EQ(grid.GetCheck(mother, Column(m_locomotion)), ECheck::Unchecked);
    // Mother has Vocal and Child does not, so their group row is mixed in that column.
    EXPECT_EQ(grid.GetCheck(dialog.FindRow(m_continuous), Column(m_vocal)), ECheck::Mixed);
    EXPECT_TRUE(Button("checkAll")->isEnabled());
    EXPECT_TRUE(Button("ok")->isEnabled());
}

TEST_F(AssignRestrictDlgFixture, AnInstantaneousSubjectWithoutBehaviorGroupsBlocksOkUnderMethodsTwoAndThree)
{
    // Method 1 is the control: the same unrestricted Focal must be accepted there and refused
    // under 2 and 3.
    for (const int method : {1, 2, 3}) {
        SCOPED_TRACE(method);
        SetMethod(method);
        for (const auto& [subject, other] : AllRestrictions()) {
            m_scheme.RemoveRestriction(subject, other);
        }
        // Every instantaneous subject but Focal gets a group, so Focal is the one the message means.
        for (long subject : m_scheme.GetElementIds(Css::Subject)) {
            if (subject != m_focal && !m_scheme.IsGroup(subject)) {
                m_scheme.AddNewRestriction(subject, m_vocal);
            }
        }
        const Restrictions before = AllRestrictions();
        // The error service lives as long as the fixture and keeps reports from earlier passes, so
        // each pass compares with its own starting count.
        const std::size_t reported = m_errors->Reports().size();
        ZRCCdsAssignRestrictDlg& dialog = Open();
        dialog.OnOK();
        if (method == 1) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(m_errors->Reports().size(), reported);
            continue;
        }
        ASSERT_EQ(m_errors->Reports().size(), reported + 1);
        EXPECT_EQ(m_errors->ReportedIds().back(), kErrorUnrestrictedSubject);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Grid().currentItem(), dialog.FindRow(m_focal));
        EXPECT_EQ(AllRestrictions(), before);
    }
}

TEST_F(AssignRestrictDlgFixture, ALockedConfigurationShowsEveryCellReadOnly)
{
    m_scheme.AddNewRestriction(m_mother, m_vocal);
    m_rights->SetConfigLocked(true);
    ZRCCdsAssignRestrictDlg& dialog = Open();
    ZRCGuiCtlTree3StateCheck& grid = Grid();
    // The read-only states are the Child variants of Checked, Unchecked and Mixed. Child is part
    // of the state's name here and has nothing to do with the subject m_child.
    EXPECT_EQ(grid.GetCheck(dialog.FindRow(m_mother), Column(m_vocal)), ECheck::CheckedChild);
    EXPECT_EQ(grid.GetCheck(dialog.FindRow(m_child), Column(m_vocal)), ECheck::UncheckedChild);
    EXPECT_EQ(grid.GetCheck(dialog.FindRow(m_continuous), Column(m_vocal)), ECheck::MixedChild);
    ClickCell(m_child, m_vocal);
    ClickCell(m_continuous, m_vocal);
    EXPECT_EQ(grid.GetCheck(dialog.FindRow(m_child), Column(m_vocal)), ECheck::UncheckedChild);
    EXPECT_FALSE(Button("ok")->isEnabled());
    EXPECT_FALSE(Button("checkAll")->isEnabled());
    EXPECT_FALSE(Button("uncheckAll")->isEnabled());
    const Restrictions before = AllRestrictions();
    // Calling OnOK() directly goes past the disabled button and shows that the method itself
    // leaves the scheme unchanged.
    dialog.OnOK();
    EXPECT_EQ(AllRestrictions(), before);
}

TEST_F(AssignRestrictDlgFixture, CheckAllThenOkRestrictsEverySubjectAndSubjectGroupToEveryGroup)
{
    SetMethod(3);
    ZRCCdsAssignRestrictDlg& dialog = Open();
    Button("checkAll")->click();
    // Every check column is set, the inactive group's too, and nothing past the last (the scheme has
    // more behavior groups than columns: the nested one).
    ASSERT_GT(m_scheme.GetBehaviorGroupIds(true).size(), static_cast<std::size_t>(Grid().columnCount() - 1));
    for (QTreeWidgetItemIterator it(&Grid()); *it; ++it) {
        for (int column = 1; column < Grid().columnCount(); ++column) {
            EXPECT_EQ(Grid().GetCheck(*it, column), ECheck::Checked) << (*it)->text(0).toStdString();
        }
    }
    dialog.OnOK();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(RestrictionHints(), 1) << "one hint for the whole grid";
    for (long subject : m_scheme.GetElementIds(Css::Subject)) {
        for (long group : {m_locomotion, m_vocal, m_resting}) {
            EXPECT_TRUE(m_scheme.HasRestriction(subject, group)) << subject << " " << group;
        }
    }

    // Uncheck all takes every one back (under continuous sampling, which lets subjects go without).
    SetMethod(1);
    // The first dialog is replaced here, which is why the lines below use m_dialog and no longer
    // the dialog reference.
    Open();
    Button("uncheckAll")->click();
    m_dialog->OnOK();
    EXPECT_TRUE(AllRestrictions().empty());
}

TEST_F(AssignRestrictDlgFixture, CheckAllIsOffWhenNoTopLevelRowHasRows)
{
    for (long subject : m_scheme.GetElementIds(Css::Subject)) {
        if (!m_scheme.IsGroup(subject)) {
            m_scheme.DeleteElement(subject, false);
        }
    }
    Open();
    EXPECT_FALSE(Button("checkAll")->isEnabled());
    EXPECT_FALSE(Button("uncheckAll")->isEnabled());
    EXPECT_TRUE(Button("ok")->isEnabled());
}

TEST_F(AssignRestrictDlgFixture, OkWithoutAClickChangesNoRestriction)
{
    SetMethod(1);
    // The continuous subjects differ (their group row shows the mixed mark); every instantaneous subject
    // has Vocal, as has their group.
    m_scheme.AddNewRestriction(m_mother, m_locomotion);
    for (long subject : m_scheme.GetElementIds(Css::Subject)) {
        if (m_scheme.GetSubjectGroupMembership(subject) == Css::InstantaneousSampling) {
            m_scheme.AddNewRestriction(subject, m_vocal);
        }
    }
    const Restrictions before = AllRestrictions();
    // A mixed group row must not be written down to its subjects: Mother keeps Locomotion, Child
    // stays without, and as nothing changed no hint is sent.
    Open().OnOK();
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(AllRestrictions(), before);
    EXPECT_EQ(RestrictionHints(), 0);
}

TEST_F(AssignRestrictDlgFixture, CancelWritesNothing)
{
    ZRCCdsAssignRestrictDlg& dialog = Open();
    ClickCell(m_child, m_vocal);
    // Confirms that the click reached the grid; without it, an untouched scheme after reject()
    // would prove nothing.
    EXPECT_EQ(Grid().GetCheck(dialog.FindRow(m_child), Column(m_vocal)), ECheck::Checked);
    dialog.reject();
    EXPECT_TRUE(AllRestrictions().empty());
    EXPECT_EQ(RestrictionHints(), 0);
}

TEST_F(AssignRestrictDlgFixture, TheCommandOpensTheDialogWhileThereAreCandidates)
{
    // The library's launcher, as attaching the library installs it.
    ZRCCdsDialogLauncher* previous = ZRCCdsDialogLauncher::Install(&ZRCCdsDialogLauncherImpl::Library());
    const auto enabled = [this] {
        ZCGuiCmdUI state(CmdAssignRestrictions);
        EXPECT_TRUE(m_doc->OnCommandUI(state));
        return state.IsEnabled();
    };
    EXPECT_TRUE(enabled());
    {
        ZRCGuiScriptedInteraction ui;
        // The modal dialog opens inside OnCommand() below, so the callback has to be in place
        // first. Its cast relies on the class name expected here.
        ui.ExpectModal(QStringLiteral("ZRCCdsAssignRestrictDlg"), [this](QDialog& dialog) {
            auto& restrict = static_cast<ZRCCdsAssignRestrictDlg&>(dialog);
            restrict.GetGrid().SetCheck(restrict.FindRow(m_child), ECheck::Checked,
                                        1 + 1); // the second column: Vocal
            restrict.OnOK();
            return dialog.result();
        });
        EXPECT_TRUE(m_doc->OnCommand(CmdAssignRestrictions));
    }
    EXPECT_TRUE(m_scheme.HasRestriction(m_child, m_vocal));
    EXPECT_EQ(RestrictionHints(), 1);

    // Without behavior groups, and without subjects, there is nothing to restrict.
    for (long group : {m_locomotion, m_vocal, m_resting}) {
        m_scheme.DeleteElement(group, false);
    }
    // The subjects are still there, so the missing behavior groups alone are enough to disable the
    // command.
    EXPECT_FALSE(enabled());
    // The launcher is global, so the earlier one is put back for later tests. EXPECT does not
    // return early, so this line is reached after a failed check too.
    ZRCCdsDialogLauncher::Install(previous);
}
