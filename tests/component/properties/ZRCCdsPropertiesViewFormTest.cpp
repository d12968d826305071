// The properties form: which controls each element kind shows and enables, the text fields, the event
// type, the flags and the sampling group.
#include "PropertiesTestSupport.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"
#include "ZRCGuiUpdateNotice.h"
#include "ZRICssSReadInterface.h"
#include "properties/ZRICdsPropertiesHeader.h"
#include "services/Keprms.h"
#include "services/ZRCApStGeneralObsSettings.h"
#include "testing/ZRCRecordingComponent.h"
#include "testing/ZRCRecordingErrorService.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <vector>

namespace {

// Example scheme ids.
constexpr long kContinuousGroup = 1;
constexpr long kParent = 2;
constexpr long kInstantaneousGroup = 3;
constexpr long kPlayType = 7;
constexpr long kParallelPlay = 9;
constexpr long kAffect = 12;
constexpr long kSmiling = 13; // scored state event
constexpr long kCrying = 14;
constexpr long kPraise = 16;   // point event
constexpr long kQuestion = 18; // inactive
constexpr long kToy = 19;
constexpr long kBlocks = 20;
constexpr long kDistance = 24; // numeric group

// Object names of the controls whose visibility and enabling are compared as a whole.
// ShownControls never reports a control that is missing here, so a new control of the form has to
// be added for the tables to cover it.
const std::vector<const char*> kAllControls = {
    "nameEdit",        "descriptionEdit",   "startCodeEdit",   "stopCodeEdit",      "addCommentCheck",
    "soundFileEdit",   "browseSoundButton", "playSoundButton", "inactiveCheck",     "mutExclusiveCheck",
    "exhaustiveCheck", "stateRadio",        "pointRadio",      "defaultStateRadio", "numericCheck",
    "predefinedRadio", "freeRadio",         "requiredCheck",   "continuousRadio",   "instantaneousRadio",
    "colorField",      "linkTree"};

// Collects the names whose widget is not explicitly hidden. isHidden() is used rather than
// isVisible() because the latter also depends on the parents being on screen. The lookup bypasses
// Control, so a name without a widget counts as not shown instead of failing the test.
std::set<std::string> ShownControls(const ZRCCdsPropertiesView& view)
{
    std::set<std::string> shown;
    for (const char* name : kAllControls) {
        if (const auto* control = view.findChild<QWidget*>(QString::fromLatin1(name));
            control && !control->isHidden()) {
            shown.insert(name);
        }
    }
    return shown;
}

// sendEvent delivers at once and does not take ownership, so the events can live on the stack and
// the caller can check the result on the next line. The target needs no focus for it.
void Key(QWidget& target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
}

void Type(QLineEdit& field, const QString& text)
{
    // With everything selected, the insert replaces the old text; an empty text therefore clears
    // the field.
    field.selectAll();
    field.insert(text); // as typing does: marks the field modified
}

} // namespace

class ZRCCdsPropertiesViewFormTest : public PropertiesFixture
{
};

TEST_F(ZRCCdsPropertiesViewFormTest, ShowElementShowsTheControlsOfEachKind)
{
    struct Case
    {
        long id;
        // The complete set, compared for equality: a control too many fails just like one too few.
        std::set<std::string> shown;
    };
    const std::vector<Case> cases = {
        {kContinuousGroup, {"nameEdit"}},
        {kParent,
         {"nameEdit", "descriptionEdit", "startCodeEdit", "addCommentCheck", "soundFileEdit",
          "browseSoundButton", "playSoundButton", "inactiveCheck", "continuousRadio", "instantaneousRadio",
          "linkTree"}},
        {kPlayType, {"nameEdit", "descriptionEdit", "inactiveCheck", "mutExclusiveCheck", "exhaustiveCheck"}},
        // A state event: with a stop code, unless its group is mutually exclusive and exhaustive.
        {kCrying,
         {"nameEdit", "descriptionEdit", "startCodeEdit", "stopCodeEdit", "addCommentCheck", "soundFileEdit",
          "browseSoundButton", "playSoundButton", "inactiveCheck", "mutExclusiveCheck", "exhaustiveCheck",
          "stateRadio", "pointRadio", "defaultStateRadio", "colorField", "linkTree"}},
        {kParallelPlay,
         {"nameEdit", "descriptionEdit", "startCodeEdit", "addCommentCheck", "soundFileEdit",
          "browseSoundButton", "playSoundButton", "inactiveCheck", "mutExclusiveCheck", "exhaustiveCheck",
          "stateRadio", "pointRadio", "defaultStateRadio", "colorField", "linkTree"}},
        {kPraise,
         {"nameEdit", "descriptionEdit", "startCodeEdit", "addCommentCheck", "soundFileEdit",
          "browseSoundButton", "playSoundButton", "inactiveCheck", "mutExclusiveCheck", "exhaustiveCheck",
          "stateRadio", "pointRadio", "defaultStateRadio", "colorField", "linkTree"}},
        {kToy,
         {"nameEdit", "descriptionEdit", "inactiveCheck", "mutExclusiveCheck", "numericCheck",
          "predefinedRadio", "freeRadio", "requiredCheck", "linkTree"}},
        {kBlocks,
         {"nameEdit", "descriptionEdit", "startCodeEdit", "soundFileEdit", "browseSoundButton",
          "playSoundButton", "inactiveCheck", "colorField"}},
    };
    // The rows are meant to be read against each other: Crying and Parallel play differ in
    // stopCodeEdit alone, and the point event Praise shows the same set as Parallel play.
    for (const Case& c : cases) {
        SCOPED_TRACE("element " + std::to_string(c.id));
        Show(c.id);
        EXPECT_EQ(m_view->GetCurrentElement(), c.id);
        EXPECT_EQ(ShownControls(*m_view), c.shown);
        EXPECT_EQ(Control<QLineEdit>("nameEdit")->text(),
                  QString::fromStdWString(m_scheme->GetElement(c.id)->GetName()));
    }
}

TEST_F(ZRCCdsPropertiesViewFormTest, EnablingFollowsKindLockAndActivity)
{
    // A fixed subject group: its name is shown but not editable.
    Show(kContinuousGroup);
    EXPECT_FALSE(Enabled("nameEdit"));

    // A behavior shows its group's flags read-only; the group itself edits them, exhaustive only while
    // mutually exclusive.
    Show(kParallelPlay);
    EXPECT_TRUE(Enabled("nameEdit"));
    EXPECT_FALSE(Enabled("mutExclusiveCheck"));
    EXPECT_FALSE(Enabled("exhaustiveCheck"));
    Show(kPlayType);
    EXPECT_TRUE(Enabled("mutExclusiveCheck"));
    // Compared with the scheme's own flag, so the check holds whichever way the example file sets
    // this group.
    EXPECT_EQ(Enabled("exhaustiveCheck"), m_scheme->IsMutExclusiveGroup(kPlayType));

    // Modifiers: numeric is never editable; the value kind only for a numeric group.
    Show(kToy);
    EXPECT_FALSE(Enabled("numericCheck"));
    EXPECT_FALSE(Enabled("predefinedRadio"));
    EXPECT_TRUE(Enabled("mutExclusiveCheck"));
    Show(kDistance);
    EXPECT_TRUE(Control<QRadioButton>("freeRadio")->isChecked());
    EXPECT_TRUE(Enabled("predefinedRadio"));
    EXPECT_FALSE(Enabled("mutExclusiveCheck"));
    EXPECT_FALSE(Enabled("requiredCheck"));

    // An inactive element is shown, not editable; unlocking does not change that until the next element.
    Show(kQuestion);
    EXPECT_TRUE(Control<QCheckBox>("inactiveCheck")->isChecked());
    for (const char* name : {"nameEdit", "descriptionEdit", "startCodeEdit", "linkTree", "pointRadio"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_FALSE(m_view->IsControlsEnabled());

    // Locked: nothing editable.
    m_rights->SetConfigLocked(true);
    // The lock is already on when the element is shown, so this covers filling a locked form;
    // locking a form that is already filled is covered by UnlockingRestoresTheEnablingOfEachKind.
    Show(kParallelPlay);
    for (const char* name : {"nameEdit", "descriptionEdit", "startCodeEdit", "linkTree", "stateRadio"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    // Unlocking enables what the shown element's kind allows, no more.
    m_rights->SetConfigLocked(false);
    // No Show comes between: the form has to work out the enabling again for the element it
    // already shows, Parallel play. The two flags checked last stay off because a behavior only
    // displays its group's flags.
    m_view->EnableControls(true);
    EXPECT_TRUE(Enabled("descriptionEdit"));
    EXPECT_FALSE(Enabled("numericCheck"));
    EXPECT_FALSE(Enabled("mutExclusiveCheck"));
}

TEST_F(ZRCCdsPropertiesViewFormTest, EmptyFormForMinusOne)
{
    Show(kParallelPlay);
    // Makes sure there are links to remove; without them the empty tree expected below would prove
    // nothing.
    ASSERT_GT(Control<QTreeWidget>("linkTree")->topLevelItemCount(), 0);
    Show(-1);
    EXPECT_EQ(m_view->GetCurrentElement(), -1);
    for (const char* name :
         {"nameEdit", "descriptionEdit", "startCodeEdit", "stopCodeEdit", "soundFileEdit"}) {
        // Empty and disabled are checked together, because text typed into a form without an
        // element would have nowhere to go.
        EXPECT_TRUE(Control<QLineEdit>(name)->text().isEmpty()) << name;
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_EQ(Control<QTreeWidget>("linkTree")->topLevelItemCount(), 0);
    EXPECT_FALSE(Shown("colorField"));
    EXPECT_FALSE(m_view->IsControlsEnabled());
}

TEST_F(ZRCCdsPropertiesViewFormTest, SamplingMethodAndHiddenFunctions)
{
    // Instantaneous sampling only: no event type and no stop code for behaviors; subjects cannot choose
    // continuous sampling.
    m_scheme->SetSamplingMethod(Css::SamplingInstantaneous);
    // The method was changed on the scheme itself, not through the document, so the element is
    // shown again after each change before the controls are checked.
    Show(kParallelPlay);
    EXPECT_FALSE(Shown("stateRadio"));
    EXPECT_FALSE(Shown("stopCodeEdit"));
    Show(kParent);
    EXPECT_FALSE(Enabled("continuousRadio"));
    EXPECT_TRUE(Enabled("instantaneousRadio"));

    m_scheme->SetSamplingMethod(Css::SamplingContinuous);
    Show(kParent);
    EXPECT_TRUE(Enabled("continuousRadio"));
    EXPECT_FALSE(Enabled("instantaneousRadio"));

    // Both methods: a scored subject keeps its group.
    m_scheme->SetSamplingMethod(Css::SamplingBoth);
    // With both methods allowed, neither radio is ruled out by the sampling method, so it is the
    // scored flag that disables the two below.
    m_scheme->SetScored(kParent, true);
    Show(kParent);
    EXPECT_FALSE(Enabled("continuousRadio"));
    EXPECT_FALSE(Enabled("instantaneousRadio"));

    m_rights->SetHidden(Keprms::InstantaneousSampling, true);
    Show(kParent);
    // Hiding the function removes only its own radio. Shown looks at visibility alone, so it does
    // not matter that both radios are still disabled for the scored subject.
    EXPECT_FALSE(Shown("instantaneousRadio"));
    EXPECT_TRUE(Shown("continuousRadio"));

    m_rights->SetHidden(Keprms::ModifiersPane, true);
    Show(kParallelPlay);
    // Hiding the modifiers pane takes away more than the link tree: a behavior also loses the
    // display of its group's flags.
    EXPECT_FALSE(Shown("mutExclusiveCheck"));
    EXPECT_FALSE(Shown("linkTree"));
}

TEST_F(ZRCCdsPropertiesViewFormTest, StopCodeHiddenInMutuallyExclusiveExhaustiveGroup)
{
    Show(kCrying);
    ASSERT_TRUE(Shown("stopCodeEdit"));
    // The flags are set on the group and their effect is read on its member Crying. They go on one
    // at a time to show that mutually exclusive alone keeps the stop code, and that it takes both
    // flags to hide it.
    ASSERT_TRUE(m_doc->SetMutExclusiveBehTree(kAffect, true));
    Show(kCrying);
    EXPECT_TRUE(Shown("stopCodeEdit"));
    ASSERT_TRUE(m_doc->SetExhaustive(kAffect, true));
    Show(kCrying);
    EXPECT_FALSE(Shown("stopCodeEdit"));
    EXPECT_TRUE(Control<QCheckBox>("mutExclusiveCheck")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("exhaustiveCheck")->isChecked());
}

TEST_F(ZRCCdsPropertiesViewFormTest, TextFieldsCommitOnFocusLossAndEnterAndRestoreOnEscape)
{
    Show(kParallelPlay);
    auto* name = Control<QLineEdit>("nameEdit");
    auto* description = Control<QLineEdit>("descriptionEdit");
    auto* startCode = Control<QLineEdit>("startCodeEdit");
    auto* stopCode = Control<QLineEdit>("stopCodeEdit");

    // Relies on SetUp having made the frame the active window; the commit below is triggered by a
    // real focus change, not by a sent event.
    name->setFocus();
    Type(*name, QStringLiteral("Side-by-side play"));
    description->setFocus(); // the name loses the focus
    QCoreApplication::processEvents();
    EXPECT_EQ(m_scheme->GetElement(kParallelPlay)->GetName(), L"Side-by-side play");

    Type(*description, QStringLiteral("Plays next to another child"));
    Key(*description, Qt::Key_Return);
    EXPECT_EQ(m_scheme->GetElement(kParallelPlay)->GetDescription(), L"Plays next to another child");

    // This field is never given the focus. The key is sent straight to it, so what is written here
    // comes from Enter and not from a focus change.
    Type(*startCode, QStringLiteral("z"));
    Key(*startCode, Qt::Key_Enter);
    EXPECT_EQ(m_scheme->GetElement(kParallelPlay)->GetStartCode(), L"z");

    // Escape puts the stored values back without writing.
    Type(*stopCode, QStringLiteral("Q"));
    // The stop code field is hidden for Parallel play, as the table of shown controls has it, but
    // a sent key still reaches it.
    Key(*stopCode, Qt::Key_Escape);
    EXPECT_EQ(stopCode->text(), QString::fromStdWString(m_scheme->GetBehaviorStopCode(kParallelPlay)));
    Type(*name, QStringLiteral("Something else"));
    Key(*name, Qt::Key_Escape);
    // Escape goes back to the value stored last, the name committed earlier in this test, and not
    // to "Parallel play", which the field held when the element was first shown.
    EXPECT_EQ(name->text(), QStringLiteral("Side-by-side play"));
    EXPECT_EQ(m_scheme->GetElement(kParallelPlay)->GetName(), L"Side-by-side play");
}

TEST_F(ZRCCdsPropertiesViewFormTest, EventTypeRadiosWriteStateAndDefault)
{
    struct Case
    {
        const char* radio;
        bool state;
        bool isDefault;
    };
    // The order matters: the default state comes before the plain state, so the last case proves
    // that stateRadio takes the default flag away again and not merely that it never sets it.
    for (const Case& c : {Case{"pointRadio", false, false}, Case{"defaultStateRadio", true, true},
                          Case{"stateRadio", true, false}}) {
        SCOPED_TRACE(c.radio);
        Show(kParallelPlay);
        Control<QRadioButton>(c.radio)->click();
        EXPECT_EQ(m_scheme->IsStateBehavior(kParallelPlay), c.state);
        EXPECT_EQ(m_scheme->IsBehaviorDefault(kParallelPlay), c.isDefault);
    }
    // None of the three changes may be reported as an error, in contrast to the scored behaviors
    // in the next test.
    EXPECT_TRUE(m_errors->Reports().empty());
}

TEST_F(ZRCCdsPropertiesViewFormTest, ScoredBehaviorKeepsItsEventType)
{
    // Smiling is a scored state event: point is refused, default state allowed.
    Show(kSmiling);
    Control<QRadioButton>("pointRadio")->click();
    EXPECT_TRUE(m_scheme->IsStateBehavior(kSmiling));
    // Clicking has already moved the mark to pointRadio, so the form must put it back on the event
    // type the scheme kept.
    EXPECT_TRUE(Control<QRadioButton>("stateRadio")->isChecked());
    ASSERT_EQ(m_errors->ReportedIds(), std::vector<unsigned>{0xE02B2E2Cu});
    EXPECT_TRUE(m_errors->Reports().front().m_function.contains(QStringLiteral("OnClickedPoint")));

    Control<QRadioButton>("defaultStateRadio")->click();
    EXPECT_TRUE(m_scheme->IsBehaviorDefault(kSmiling));

    // A scored point event cannot become a state event either way.
    ASSERT_TRUE(m_doc->SetBehaviorState(kPraise, false));
    // Scored only after the event type is set to point, so both clicks below start from a scored
    // point event whatever the example file holds.
    m_scheme->SetScored(kPraise, true);
    Show(kPraise);
    for (const char* radio : {"stateRadio", "defaultStateRadio"}) {
        Control<QRadioButton>(radio)->click();
        EXPECT_FALSE(m_scheme->IsStateBehavior(kPraise)) << radio;
        EXPECT_TRUE(Control<QRadioButton>("pointRadio")->isChecked()) << radio;
    }
    // One report from the point click on Smiling and one from each of the two clicks on Praise
    // make three; the permitted default state click added none.
    EXPECT_EQ(m_errors->ReportedIds().size(), 3u);
}

TEST_F(ZRCCdsPropertiesViewFormTest, GroupAndModifierFlags)
{
    Show(kAffect);
    auto* mutExclusive = Control<QCheckBox>("mutExclusiveCheck");
    auto* exhaustive = Control<QCheckBox>("exhaustiveCheck");
    // Precondition for the steps below: exhaustive can only be reached once mutually exclusive is
    // on.
    ASSERT_FALSE(exhaustive->isEnabled());
    mutExclusive->click();
    ASSERT_TRUE(m_scheme->IsMutExclusiveGroup(kAffect));
    // The element is not shown again in between, so the click itself has to update the enabling of
    // the other box.
    EXPECT_TRUE(exhaustive->isEnabled());
    exhaustive->click();
    ASSERT_TRUE(m_scheme->IsExhaustiveGroup(kAffect));
    // Clearing mutually exclusive also clears exhaustive.
    mutExclusive->click();
    EXPECT_FALSE(m_scheme->IsMutExclusiveGroup(kAffect));
    EXPECT_FALSE(m_scheme->IsExhaustiveGroup(kAffect));
    EXPECT_FALSE(exhaustive->isChecked());
    EXPECT_FALSE(exhaustive->isEnabled());

    Show(kToy);
    // The flag is read first and then compared for inequality, so the test needs no knowledge of
    // what the example file sets for this group. The same goes for the exclusive flag below.
    const bool required = m_scheme->IsAttribRequired(kToy);
    Control<QCheckBox>("requiredCheck")->click();
    EXPECT_NE(m_scheme->IsAttribRequired(kToy), required);
    const bool exclusive = m_scheme->IsAttribMutExclusive(kToy);
    Control<QCheckBox>("mutExclusiveCheck")->click();
    EXPECT_NE(m_scheme->IsAttribMutExclusive(kToy), exclusive);

    Show(kDistance);
    Control<QRadioButton>("predefinedRadio")->click();
    // Distance starts with free entry, as EnablingFollowsKindLockAndActivity checks, so this is a
    // real change from free to predefined.
    EXPECT_FALSE(m_scheme->IsFreeAttribGroup(kDistance));

    // Always add comment is written and the form shows the element again.
    Show(kParallelPlay);
    Control<QCheckBox>("addCommentCheck")->click();
    EXPECT_TRUE(m_scheme->GetElement(kParallelPlay)->GetAddComment());
}

TEST_F(ZRCCdsPropertiesViewFormTest, SamplingRadiosMoveTheSubjectAndTellTheComponents)
{
    // Exists before the clicks so that it can record the aspects the form's change sends to other
    // components.
    ZRCRecordingComponent other;
    // Both radios have to be enabled for this test. With a single method one of them is disabled,
    // and click() on a disabled button does nothing.
    m_scheme->SetSamplingMethod(Css::SamplingBoth);
    Show(kParent);
    ASSERT_TRUE(Control<QRadioButton>("continuousRadio")->isChecked());
    Control<QRadioButton>("instantaneousRadio")->click();
    EXPECT_EQ(m_scheme->GetSubjectGroupMembership(kParent), Css::InstantaneousSampling);
    EXPECT_EQ(m_scheme->GetParentId(kParent), kInstantaneousGroup);
    // Stops the test here if nothing was recorded, since back() on an empty list is undefined.
    // Only the last aspect is compared, so others may come before it.
    ASSERT_FALSE(other.Aspects().empty());
    EXPECT_EQ(other.Aspects().back(), 303);

    // Without this, the 303 left from the first move would satisfy the check after the second.
    other.Clear();
    Control<QRadioButton>("continuousRadio")->click();
    EXPECT_EQ(m_scheme->GetSubjectGroupMembership(kParent), Css::ContinuousSampling);
    EXPECT_EQ(m_scheme->GetParentId(kParent), kContinuousGroup);
    ASSERT_FALSE(other.Aspects().empty());
    EXPECT_EQ(other.Aspects().back(), 303);
}

TEST_F(ZRCCdsPropertiesViewFormTest, SoundBrowseAndPlayGoThroughTheInteraction)
{
    Show(kParallelPlay);
    // Nothing to play yet.
    Control<QAbstractButton>("playSoundButton")->click();
    EXPECT_TRUE(m_ui.PlayedSounds().isEmpty());

    // A file dialog is expected but no file is selected for it; the element's sound name must then
    // stay empty.
    m_ui.ExpectFileOpen();
    Control<QAbstractButton>("browseSoundButton")->click();
    EXPECT_TRUE(m_scheme->GetElement(kParallelPlay)->GetSoundFileName().empty());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString sound = folder.filePath(QStringLiteral("giggle.wav"));
    QFile file(sound);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough: only its path matters here, because playing goes through the
    // scripted interaction, which records the name.
    file.close();
    m_ui.ExpectFileOpen().Select(sound);
    Control<QAbstractButton>("browseSoundButton")->click();
    EXPECT_EQ(m_scheme->GetElement(kParallelPlay)->GetSoundFileName(), sound.toStdWString());
    // The chosen path has to arrive in the element and in the field alike, without the element
    // being shown again by the test.
    EXPECT_EQ(Control<QLineEdit>("soundFileEdit")->text(), sound);
    const auto& asked = m_ui.Asked().back().fileOpen;
    EXPECT_EQ(asked.options, ZRCGuiInteraction::HideReadOnly | ZRCGuiInteraction::PathMustExist |
                                 ZRCGuiInteraction::FileMustExist);

    Control<QAbstractButton>("playSoundButton")->click();
    EXPECT_EQ(m_ui.PlayedSounds(), QStringList{sound});
    // Nothing has been reported so far, neither for the click without a sound nor for the dialog
    // without a selection, so the single id expected at the end belongs to the failed playback.
    EXPECT_TRUE(m_errors->ReportedIds().empty());

    // A sound that cannot be played is reported with the reason.
    m_ui.FailSoundsWith(QStringLiteral("it is not a WAV sound file."));
    Control<QAbstractButton>("playSoundButton")->click();
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{0xA02B2E3Bu}));
    EXPECT_TRUE(m_ui.Done());
}

namespace {

// Keeps only the latest title and background, so a test sees the end state of the header and not
// how often it was set.
class RecordingHeader : public ZRICdsPropertiesHeader
{
public:
    void SetTitle(const QString& text) override { title = text; }
    void SetBackground(const QColor& color) override { background = color; }

    QString title;
    QColor background;
};

} // namespace

TEST_F(ZRCCdsPropertiesViewFormTest, HeaderTitleFollowsTheNameAndTheFormIgnoresHints)
{
    RecordingHeader header;
    m_view->SetHeader(&header);
    Show(kParallelPlay);
    EXPECT_EQ(header.title, QStringLiteral("Parallel play"));

    auto* name = Control<QLineEdit>("nameEdit");
    Type(*name, QStringLiteral("Twin play"));
    Key(*name, Qt::Key_Return);
    // The title changes on commit, without a new ShowElement from the test.
    EXPECT_EQ(header.title, QStringLiteral("Twin play"));

    // The form follows no hint; the document shows the element again after a change made elsewhere.
    ASSERT_TRUE(m_doc->SetElementName(kParallelPlay, QStringLiteral("Group play"), true));
    EXPECT_EQ(name->text(), QStringLiteral("Group play"));
    EXPECT_EQ(header.title, QStringLiteral("Group play"));

    m_view->FocusProperty(Css::Behavior, 0);
    EXPECT_NE(header.background, QColor(208, 212, 221));
    // Passing false gives the header the grey checked below, which FocusProperty must not have
    // left there.
    m_view->UpdateHeaderLook(false);
    EXPECT_EQ(header.background, QColor(208, 212, 221));
    // The header is a local variable and dies at the end of this test, while the view lives on
    // until TearDown; detaching it keeps the view from using a dangling pointer.
    m_view->SetHeader(nullptr);
}

// Locking and unlocking gives back the per-kind rules: every control is enabled exactly as before the lock
// (a nominal group keeps its value kind fixed, a fixed sampling group its name, and so on).
TEST_F(ZRCCdsPropertiesViewFormTest, UnlockingRestoresTheEnablingOfEachKind)
{
    for (const long id : {kContinuousGroup, kParent, kPlayType, kParallelPlay, kSmiling, kCrying, kPraise,
                          kQuestion, kToy, kBlocks, kDistance}) {
        SCOPED_TRACE(id);
        Show(id);
        // Filled in the order of kAllControls, which is why the loop after unlocking can use the
        // same index for both. Hidden controls are recorded too, as isEnabled() does not depend on
        // visibility.
        std::vector<bool> before;
        for (const char* name : kAllControls) {
            before.push_back(Enabled(name));
        }
        // The flag in the service changes first and the aspect follows, so the form already finds
        // the new state when it reacts; the same order is used for unlocking.
        m_rights->SetConfigLocked(true);
        m_doc->UpdateGUIComponent(ZRCGuiUpdateAspect(87));
        for (const char* name : {"nameEdit", "descriptionEdit", "freeRadio", "predefinedRadio", "linkTree"}) {
            EXPECT_FALSE(Enabled(name)) << name;
        }
        m_rights->SetConfigLocked(false);
        m_doc->UpdateGUIComponent(ZRCGuiUpdateAspect(88));
        for (std::size_t i = 0; i < kAllControls.size(); ++i) {
            // Comparing with the recorded state catches an unlock that simply enables everything:
            // predefinedRadio is disabled for Toy before the lock and must be disabled again
            // afterwards.
            EXPECT_EQ(Enabled(kAllControls[i]), before[i]) << kAllControls[i];
        }
    }
    // The data-loss path: a nominal group's "free entry" stays out of reach, its values stay.
    Show(kToy);
    // Counted before the lock so that the comparison at the end shows that locking and unlocking
    // removed no child of the group.
    const std::size_t values = m_scheme->GetChildIds(kToy).size();
    m_rights->SetConfigLocked(true);
    m_doc->UpdateGUIComponent(ZRCGuiUpdateAspect(87));
    m_rights->SetConfigLocked(false);
    m_doc->UpdateGUIComponent(ZRCGuiUpdateAspect(88));
    EXPECT_FALSE(Enabled("freeRadio"));
    EXPECT_EQ(m_scheme->GetChildIds(kToy).size(), values);
}

// A write the document refuses or fits puts what the element kept back into the field at once.
TEST_F(ZRCCdsPropertiesViewFormTest, ARefusedOrFittedWriteShowsTheKeptValue)
{
    struct Case
    {
        const char* field;
        QString typed;
        // Locks after typing and before the commit, so the text goes into an editable field and it
        // is the write that gets refused.
        bool lockBeforeCommit;
        bool byTab; // focus loss instead of Enter
    };
    const std::vector<Case> cases = {
        {"nameEdit", QString(), false, true},
        {"nameEdit", QStringLiteral("Renamed"), true, false},
        {"nameEdit", QStringLiteral("Tab\there"), false, false},
        {"startCodeEdit", QStringLiteral("q"), true, true},
        {"startCodeEdit", QStringLiteral("\t"), false, false},
        {"descriptionEdit", QStringLiteral("Kept?"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <" + c.typed.toStdString() + ">");
        // Undoes the lock a previous row may have left; it has to come before Show, which would
        // otherwise fill the form as locked.
        m_rights->SetConfigLocked(false);
        Show(kParallelPlay);
        auto* field = Control<QLineEdit>(c.field);
        Type(*field, c.typed);
        if (c.lockBeforeCommit) {
            m_rights->SetConfigLocked(true);
        }
        if (c.byTab) {
            // Sent straight to the field, so the commit on focus loss is tested without depending
            // on the platform moving the focus.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(field, &out);
        } else {
            Key(*field, Qt::Key_Return);
        }
        // Read after the commit, because the expected text is whatever the element holds now: the
        // old value if the write was refused, or the adjusted one if it was fitted. The rows share
        // one element, so a later row may start from a value an earlier one left.
        const ZRCCssElement* element = m_scheme->GetElement(kParallelPlay);
        const std::wstring kept = std::string(c.field) == "nameEdit"        ? element->GetName()
                                  : std::string(c.field) == "startCodeEdit" ? element->GetStartCode()
                                                                            : element->GetDescription();
        EXPECT_EQ(field->text().toStdWString(), kept);
        // Matters for the two rows that type a tab: whether the text is refused or fitted, no tab
        // may reach the element.
        EXPECT_FALSE(kept.find(L'\t') != std::wstring::npos);
    }
    // The last row ends with the lock on.
    m_rights->SetConfigLocked(false);
}

// A change made through the document (a generated or pasted code, a pane's in-place edit) reaches the form
// that shows the element; other elements' changes leave it alone.
TEST_F(ZRCCdsPropertiesViewFormTest, ChangesMadeElsewhereReachTheShownElement)
{
    Show(kCrying);
    // From here on the test never calls Show again, so the new text can only reach the field
    // through the document.
    ASSERT_TRUE(m_doc->SetElementStartCode(kCrying, QStringLiteral("z"), true, true));
    EXPECT_EQ(Control<QLineEdit>("startCodeEdit")->text(), QStringLiteral("z"));
    ASSERT_TRUE(m_doc->SetBehaviorStopCode(kCrying, QStringLiteral("Z"), true));
    EXPECT_EQ(Control<QLineEdit>("stopCodeEdit")->text(), QStringLiteral("Z"));
    ASSERT_TRUE(m_doc->SetElementName(kPraise, QStringLiteral("Elsewhere"), true));
    // Praise was renamed while Crying is shown: the field must still hold Crying's name, and the
    // form must not have switched to the changed element.
    EXPECT_EQ(Control<QLineEdit>("nameEdit")->text(),
              QString::fromStdWString(m_scheme->GetElement(kCrying)->GetName()));
    EXPECT_EQ(m_view->GetCurrentElement(), kCrying);
}

// Disabling the focused control moves the focus, and whoever takes it may ask for another element while the
// form is being filled. The form ends showing one element, and its edits go to that element.
TEST_F(ZRCCdsPropertiesViewFormTest, ShowElementDoesNotReEnter)
{
    Show(kPlayType);
    auto* box = Control<QCheckBox>("mutExclusiveCheck");
    box->setFocus(Qt::OtherFocusReason);
    // A disabled box could not hold the focus, and the focus leaving this box is what sets off the
    // nested call.
    ASSERT_TRUE(box->isEnabled());
    bool asked = false;
    // The lambda captures locals by reference, so it is disconnected right after the one call it
    // is meant for. The view as context object also ends the connection should the view go first.
    const QMetaObject::Connection connection =
        QObject::connect(qApp, &QApplication::focusChanged, m_view, [&](QWidget* old, QWidget*) {
            // Reacts only to the focus leaving the box, and only once: the nested ShowElement may
            // itself move the focus and would otherwise call in again.
            if (old == box && !asked) {
                asked = true;
                m_view->ShowElement(kToy); // what a pane taking the focus does for its selected row
            }
        });
    // Showing a behavior disables the group flag; the focus leaves it on the way.
    m_view->ShowElement(kParallelPlay);
    QObject::disconnect(connection);
    // If the focus never left the box, no nested call took place and the checks below would pass
    // without having tested anything.
    if (!asked) {
        GTEST_SKIP() << "the platform moved no focus";
    }
    // Which of the two requests wins is left open. The test takes the id the form reports and
    // requires the name field and the later edit to match that same element.
    const long shown = m_view->GetCurrentElement();
    EXPECT_EQ(Control<QLineEdit>("nameEdit")->text(),
              QString::fromStdWString(m_scheme->GetElement(shown)->GetName()));
    auto* name = Control<QLineEdit>("nameEdit");
    Type(*name, QStringLiteral("Typed here"));
    Key(*name, Qt::Key_Return);
    EXPECT_EQ(m_scheme->GetElement(shown)->GetName(), L"Typed here");
    // Covers the element shown at first and both requested ones: the typed name may be found only
    // in the one the form reports, so an edit that lands in another is caught.
    for (const long other : {kPlayType, kParallelPlay, kToy}) {
        if (other != shown) {
            EXPECT_NE(m_scheme->GetElement(other)->GetName(), L"Typed here") << other;
        }
    }
}
