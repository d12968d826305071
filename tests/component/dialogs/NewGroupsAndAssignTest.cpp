// New groups through their dialogs (the document's operations) and the assign-modifiers dialog, on the
// example scheme with scripted questions and dialogs.
#include "ScopedLibraryLauncher.h"
#include "ZRCCssAttribute.h"
#include "ZRCGuiUpdateNotice.h"
#include "dialogs/ZRCCdsAddNewNominalModGroupDlg.h"
#include "dialogs/ZRCCdsAssignAttribDlg.h"
#include "dialogs/ZRCCdsDialogLauncherImpl.h"
#include "document/ZRCCdsCommandIds.h"
#include "file/CssSchemeFile.h"
#include "framework/ZCGuiView.h"
#include "gui/ZRCGuiControlBar.h"
#include "services/Keprms.h"
#include "services/Txts.h"
#include "testing/ZRCRecordingComponent.h"
#include "views/ViewTestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;

// A view attached to the document that keeps each hint it is sent, in order of arrival, so a test
// can compare the last ones or those after a remembered position.
class HintLog : public ZCGuiView
{
public:
    using ZCGuiView::ZCGuiView;
    void OnUpdate(ZCGuiView*, long hint, QObject*) override { hints.push_back(hint); }
    std::vector<long> hints;
};

// Example scheme: behaviors 8 to 18 (13 scored), modifier groups 19 "Toy" (values 20 to 23) and 24
// "Distance (m)" (numeric).
class NewGroupsTest : public ViewFixture
{
protected:
    // The log is created after the example is open, so hints sent while opening are not in it and
    // a test starts with its own.
    void SetUp() override
    {
        OpenExample(Css::Behavior);
        m_log = std::make_unique<HintLog>(&Doc());
    }
    // The log was built on the document, so it is released before the base fixture takes its own
    // state down.
    void TearDown() override
    {
        m_log.reset();
        ViewFixture::TearDown();
    }
    // The whole scheme as file text. Comparing two of these shows any change that would reach a
    // saved file, not just the one a test has in mind.
    QString Saved() const { return QString::fromStdString(CssSchemeFile::ToString(Scheme())); }
    // Meant to run inside a scripted modal. The name goes in before the click, and the returned
    // value is whatever result the click left, so a dialog that stays open on OK does not count as
    // accepted.
    static int OkNamed(QDialog& dialog, const QString& name)
    {
        dialog.findChild<QLineEdit*>(QStringLiteral("groupName"))->setText(name);
        dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        return dialog.result();
    }
    bool Reported(unsigned id)
    {
        const std::vector<unsigned> ids = m_errors->ReportedIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // Hints and aspects together, in order of their kind: the hints after the given one.
    std::vector<long> HintsAfter(std::size_t from) const
    {
        // The position is a size taken earlier from the same log. If nothing arrived since, both
        // iterators are equal and the result is empty.
        return {m_log->hints.begin() + static_cast<std::ptrdiff_t>(from), m_log->hints.end()};
    }

    // Collects the aspects sent out. A test clears it just before the step whose aspects it
    // compares.
    ZRCRecordingComponent m_other;
    std::unique_ptr<HintLog> m_log;
    ScopedLibraryLauncher m_launcher;
};

TEST_F(NewGroupsTest, AtTheGroupLimitNoDialogOpensAndNothingIsCreated)
{
    for (const Css::ZRCssElemType kind : {Css::Behavior, Css::Modifier}) {
        // The limit is set to the number of groups already there, so the next one is refused. For
        // modifiers that is 2, groups 19 and 24.
        m_rights->SetRestrictionValue(Keprms::MaxGroupsOfAKind, Scheme().GetNrOfGroups(kind));
        const QString before = Saved();
        if (kind == Css::Behavior) {
            Doc().AddNewBehaviorGroup(false, false, false);
        } else {
            // This call returns the id of the new group, with -1 for none. The behavior call gives
            // nothing to test here, so the unchanged scheme text below covers it.
            EXPECT_EQ(Doc().AddNewAttributeGroup(false, ZRCCdsDoc::DialogTypeNewGroup, -1), -1);
        }
        EXPECT_TRUE(Reported(0xA02B2E24u)) << kind;
        EXPECT_EQ(Saved(), before) << kind;
        // The refusal comes before any question or dialog, so the modifier case does not even
        // reach the choice of kind.
        EXPECT_TRUE(m_ui.Asked().empty()) << kind;
    }
}

TEST_F(NewGroupsTest, ABehaviorGroupIsKeptAndRestrictedOnOkAndDeletedOnCancel)
{
    const long groups = Scheme().GetNrOfGroups(Css::Behavior);
    // The answer has to be scripted first, because the dialog opens and ends inside the call that
    // follows.
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewBehaviorGroupNewDlg"),
                     [](QDialog& dialog) { return OkNamed(dialog, QStringLiteral("Posture")); });
    Doc().AddNewBehaviorGroup(false, false, false);
    ASSERT_EQ(Scheme().GetNrOfGroups(Css::Behavior), groups + 1);
    // With -1 as parent the top-level groups are returned, and the one just added is the last of
    // them.
    const long group = Children(-1).back();
    for (const long subject : {2L, 4L, 5L, 6L}) {
        EXPECT_TRUE(Scheme().HasRestriction(subject, group)) << subject;
    }
    EXPECT_EQ(m_log->hints.back(), ZRCCdsDoc::HintRestrictionAdded);
    // The group, its name from the dialog and its restrictions are one undo step.
    EXPECT_EQ(Doc().GetUndoText(), QStringLiteral("Undo Add behavior group"));
    // Used twice below: the text must be the same after the cancelled attempt and again after Undo
    // and Redo.
    const std::string kept = CssSchemeFile::ToString(Scheme());

    const std::size_t hints = m_log->hints.size();
    m_other.Clear();
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewBehaviorGroupNewDlg"),
                     [](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    Doc().AddNewBehaviorGroup(false, false, false);
    EXPECT_EQ(Scheme().GetNrOfGroups(Css::Behavior), groups + 1) << "the cancelled group is gone";
    // Cancelling must take its own step out of the history as well. Otherwise the Undo further
    // down would act on the cancelled group and the accepted one would still be there.
    EXPECT_EQ(Doc().GetUndoText(), QStringLiteral("Undo Add behavior group")) << "nor left in the history";
    EXPECT_TRUE(CssSchemeFile::ToString(Scheme()) == kept);
    const std::vector<long> after = HintsAfter(hints);
    // Even a cancelled group ends with the restriction hint, sent after the deletion. Only the
    // last two are compared, so what creating the group sends before them is left open.
    EXPECT_EQ(std::vector<long>(after.end() - 2, after.end()),
              (std::vector<long>{ZRCCdsDoc::HintElementDeleted, ZRCCdsDoc::HintRestrictionAdded}));
    const std::vector<long>& aspects = m_other.Aspects();
    // Stepping back three from the end is only valid with at least three aspects, so the test
    // stops here if there are fewer.
    ASSERT_GE(aspects.size(), 3u);
    EXPECT_EQ(std::vector<long>(aspects.end() - 3, aspects.end()), (std::vector<long>{115, 111, 114}));
    // A single Undo brings the count back to where it started, and a single Redo restores the
    // group with its name and restrictions, down to the same file text.
    ASSERT_TRUE(Doc().Undo());
    EXPECT_EQ(Scheme().GetNrOfGroups(Css::Behavior), groups);
    ASSERT_TRUE(Doc().Redo());
    EXPECT_TRUE(CssSchemeFile::ToString(Scheme()) == kept);

    // Under instantaneous sampling the other form opens.
    Scheme().SetSamplingMethod(2);
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewBehaviorGroupISDlg"),
                     [](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    Doc().AddNewBehaviorGroup(false, false, false);
    // Shows that the scripted dialog was really used up, and so that the form with this name was
    // the one opened.
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(NewGroupsTest, TheChoiceOfKindLeadsToTheGroupDialogAndBack)
{
    const long groups = Scheme().GetNrOfGroups(Css::Modifier);
    // Cancelling at the choice of kind ends the call with -1 and leaves the number of groups as it
    // was.
    m_ui.ExpectTask(Txts::GetString(1105)).Answer(ZRCGuiInteraction::Cancel);
    EXPECT_EQ(Doc().AddNewAttributeGroup(false, ZRCCdsDoc::DialogTypeNewGroup, -1), -1);
    EXPECT_EQ(Scheme().GetNrOfGroups(Css::Modifier), groups);

    // The back link of the nominal dialog, then a numeric group.
    m_ui.ExpectTask(Txts::GetString(1105)).Answer(ZRCCdsDoc::kChoiceFirst);
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewNominalModGroupDlg"), [](QDialog& dialog) {
        // The link closes the nominal dialog and the same call asks for the kind again, which is
        // why a second question is scripted before the numeric dialog.
        dialog.findChild<QAbstractButton*>(QStringLiteral("backLink"))->click();
        return dialog.result();
    });
    m_ui.ExpectTask(Txts::GetString(1105)).Answer(ZRCCdsDoc::kChoiceSecond);
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewNumericModGroupDlg"),
                     [](QDialog& dialog) { return OkNamed(dialog, QStringLiteral("Loudness")); });
    const long id = Doc().AddNewAttributeGroup(false, ZRCCdsDoc::DialogTypeNewGroup, -1);
    ASSERT_NE(id, -1);
    // Two group dialogs were opened but only one group remains: going back removes the group the
    // nominal dialog stood for.
    EXPECT_EQ(Scheme().GetNrOfGroups(Css::Modifier), groups + 1) << "the first group is gone";
    EXPECT_TRUE(Scheme().IsAttribNumeric(id));
    const auto& asked = m_ui.Asked();
    // Entry 0 is the question cancelled at the start, so entry 1 is the first question of the
    // second call. With no behavior the caption is the format filled with an empty name and
    // stripped of outer spaces.
    EXPECT_EQ(asked[1].caption, Txts::Format(11689, {QString()}).trimmed());
    ASSERT_EQ(asked[1].taskButtons.size(), 2u);
    EXPECT_EQ(asked[1].defaultButton, ZRCCdsDoc::kChoiceFirst);

    // For an unknown behavior the title names nobody.
    m_ui.ExpectTask(Txts::GetString(1105)).Answer(ZRCGuiInteraction::Cancel);
    // No element of the example has the id 999. The name is left empty, and here the caption is
    // compared without trimming.
    Doc().AddNewAttributeGroup(false, ZRCCdsDoc::DialogTypeNewGroupForBehavior, 999);
    EXPECT_EQ(m_ui.Asked().back().caption, Txts::Format(11689, {QString()}));
}

TEST_F(NewGroupsTest, TheHostAsksForGroupsThroughAspectsUnlessLocked)
{
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewBehaviorGroupNewDlg"),
                     [](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    // Aspect 41 leads to the behavior group dialog, and aspect 42 below to the choice of modifier
    // kind.
    EXPECT_TRUE(Doc().UpdateGUIComponent(ZRCGuiUpdateAspect(41)));
    m_ui.ExpectTask(Txts::GetString(1105)).Answer(ZRCGuiInteraction::Cancel);
    EXPECT_TRUE(Doc().UpdateGUIComponent(ZRCGuiUpdateAspect(42)));
    EXPECT_TRUE(m_ui.Done());
    m_rights->SetConfigLocked(true);
    Doc().UpdateGUIComponent(ZRCGuiUpdateAspect(41));
    Doc().UpdateGUIComponent(ZRCGuiUpdateAspect(42));
    // The two entries are the dialog and the question from before the lock. Sending both aspects
    // again added none.
    EXPECT_EQ(m_ui.Asked().size(), 2u) << "nothing while locked";
}

// ---- Assign modifiers ----------------------------------------------------------------------------------

class AssignModifiersTest : public NewGroupsTest
{
protected:
    // The dialog is shown, not executed, so the test keeps control, ends it with accept or reject
    // and reads the result itself. Pending events are handled first so that clicks meet a finished
    // dialog.
    std::unique_ptr<ZRCCdsAssignAttribDlg> Open(long behavior)
    {
        auto dialog = std::make_unique<ZRCCdsAssignAttribDlg>(Doc(), behavior);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }
    static QTreeWidgetItem* Row(ZRCCdsAssignAttribDlg& dialog, long id)
    {
        return dialog.GetLinkTree().FindItemByValue(static_cast<qint32>(id));
    }
    // Column 1 holds the check box; column 0 holds the name, which the rename test edits.
    static ECheck Check(ZRCCdsAssignAttribDlg& dialog, long id)
    {
        return dialog.GetLinkTree().GetCheck(Row(dialog, id), 1);
    }
    static void Click(ZRCCdsAssignAttribDlg& dialog, long id)
    {
        dialog.GetLinkTree().ClickCheck(Row(dialog, id), 1);
    }
};

// A behavior is linked either to a whole group or to single values of it. The child states mark a
// value that only follows its group, the plain ones a value with a state of its own.
TEST_F(AssignModifiersTest, CheckingAValueUnlinksItsGroupAndCheckingAGroupCoversItsValues)
{
    Scheme().AddNewConnection(14, 19);
    auto dialog = Open(14);
    EXPECT_EQ(Check(*dialog, 19), ECheck::Checked);
    EXPECT_EQ(Check(*dialog, 21), ECheck::CheckedChild);
    EXPECT_EQ(Row(*dialog, 24)->childCount(), 0) << "a numeric group shows no values";
    // The group unchecked, then one of its values checked.
    Click(*dialog, 19);
    EXPECT_EQ(Check(*dialog, 21), ECheck::UncheckedChild);
    Click(*dialog, 19);
    Click(*dialog, 21);
    // Clicking a covered value gives it a state of its own, Unchecked, unlike the UncheckedChild
    // it had when its group was cleared.
    EXPECT_EQ(Check(*dialog, 21), ECheck::Unchecked) << "a value covered by its group";
    Click(*dialog, 19);
    Click(*dialog, 21);
    EXPECT_EQ(Check(*dialog, 19), ECheck::Unchecked);
    EXPECT_EQ(Check(*dialog, 21), ECheck::Checked);
    // The clicks reach the scheme here: the link to group 19 is replaced by one to value 21 alone.
    dialog->accept();
    EXPECT_FALSE(Scheme().HasConnection(14, 19));
    EXPECT_TRUE(Scheme().HasConnection(14, 21));

    // The values linked one by one, then the group checked.
    Scheme().AddNewConnection(14, 22);
    // A new dialog is needed to pick up the link just added. Behavior 14 now has links to values
    // 21 and 22 and none to group 19.
    auto again = Open(14);
    EXPECT_EQ(Check(*again, 22), ECheck::Checked) << "a value's own link shows plainly";
    Click(*again, 19);
    EXPECT_EQ(Check(*again, 22), ECheck::CheckedChild);
    // The group's link takes the place of both single links, so no value stays linked twice, once
    // by itself and once through its group.
    again->accept();
    EXPECT_TRUE(Scheme().HasConnection(14, 19));
    EXPECT_FALSE(Scheme().HasConnection(14, 21));
    EXPECT_FALSE(Scheme().HasConnection(14, 22));
}

TEST_F(AssignModifiersTest, OkWithoutAClickWritesNothing)
{
    // One link to a value and one to a numeric group, so both sorts must pass through the dialog
    // unchanged.
    Scheme().AddNewConnection(14, 21);
    Scheme().AddNewConnection(14, 24);
    const QString before = Saved();
    auto dialog = Open(14);
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Saved(), before);
}

TEST_F(AssignModifiersTest, UnlinkingTwoScoredElementsAsksFirst)
{
    Scheme().AddNewConnection(13, 19);
    // Behavior 13 is scored already. With group 19 scored too, both ends of the link are, which is
    // the case that asks.
    Scheme().SetScored(19, true);
    const QString before = Saved();
    auto dialog = Open(13);
    // The question comes on the click itself, not on OK, so it is scripted before the click.
    // Declining leaves the box checked and OK then has nothing to write.
    m_ui.ExpectWarning(107).Decline();
    Click(*dialog, 19);
    EXPECT_EQ(Check(*dialog, 19), ECheck::Checked);
    dialog->accept();
    EXPECT_EQ(Saved(), before);
}

TEST_F(AssignModifiersTest, ARowRenamedInPlaceIsRenamedOnOkOnly)
{
    auto cancelled = Open(14);
    // Setting the text of column 0 stands in for editing the name in the row.
    Row(*cancelled, 20)->setText(0, QStringLiteral("Bricks"));
    cancelled->reject();
    EXPECT_EQ(QStr(Scheme().GetElement(20)->GetName()), QStringLiteral("Blocks"));
    EXPECT_EQ(m_log->hints.back(), ZRCCdsDoc::HintAttributeGroupsEdited) << "Cancel sends 238";
    auto dialog = Open(14);
    Row(*dialog, 20)->setText(0, QStringLiteral("Bricks"));
    dialog->accept();
    EXPECT_EQ(QStr(Scheme().GetElement(20)->GetName()), QStringLiteral("Bricks"));
}

TEST_F(AssignModifiersTest, NewGroupLinksTheGroupOrEndsAsCancel)
{
    for (const bool accepted : {true, false}) {
        // Counted anew in each round, since the accepted first round leaves its group in the
        // scheme.
        const long groups = Scheme().GetNrOfGroups(Css::Modifier);
        auto dialog = Open(14);
        m_ui.ExpectTask(Txts::GetString(1105)).Answer(ZRCCdsDoc::kChoiceFirst);
        m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewNominalModGroupDlg"), [accepted](QDialog& group) {
            return accepted ? OkNamed(group, QStringLiteral("Mood")) : static_cast<int>(QDialog::Rejected);
        });
        // This runs the question and the group dialog and then ends the assign dialog too, with
        // the result of the group dialog.
        dialog->OnNewGroup();
        EXPECT_EQ(dialog->result(), accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(Scheme().GetNrOfGroups(Css::Modifier), groups + (accepted ? 1 : 0));
        if (accepted) {
            // The last entry is the group dialog and the one before it the question, whose caption
            // names behavior 14, Crying.
            EXPECT_EQ(m_ui.Asked()[m_ui.Asked().size() - 2].caption, Txts::Format(11689, {"Crying"}));
            const long group = Children(-1, Css::Modifier).back();
            EXPECT_TRUE(Scheme().HasConnection(14, group));
        }
    }
}

TEST_F(AssignModifiersTest, EditGroupAppliesTheClicksOnlyWhenItsDialogEndsWithOk)
{
    // The cancelled round goes first because it leaves 24 unlinked. After an accepted round the
    // same click would remove the link instead of adding it.
    for (const bool accepted : {false, true}) {
        auto dialog = Open(14);
        Click(*dialog, 24);
        // The current row is a value, not a group. The command is still enabled and opens the
        // dialog of the group the value belongs to.
        dialog->GetLinkTree().setCurrentItem(Row(*dialog, 21));
        auto* bar = dialog->findChild<ZRCGuiControlBar*>(QStringLiteral("ControlBar11793"));
        ASSERT_TRUE(bar->FindCommand(CmdEditModifierGroup)->isEnabled());
        m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewNominalModGroupDlg"), [accepted](QDialog& group) {
            EXPECT_EQ(group.windowTitle(), Txts::Format(11657, {QStringLiteral("Crying")}));
            if (!accepted) {
                // The cast makes both returns of the lambda an int, as its deduced return type
                // requires.
                return static_cast<int>(QDialog::Rejected);
            }
            group.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            return group.result();
        });
        dialog->OnEditGroup();
        EXPECT_EQ(dialog->result(), accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(Scheme().HasConnection(14, 24), accepted) << "the click on the numeric group";
    }
}

TEST_F(AssignModifiersTest, TheLauncherOpensItAndTellsOk)
{
    ZRCCdsDialogLauncherImpl launcher;
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAssignAttribDlg"), [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        return dialog.result();
    });
    // The launcher's return value is true only when the dialog ended with OK, as the cancelled
    // call below shows.
    EXPECT_TRUE(launcher.AssignModifiers(Doc(), 14, nullptr));
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAssignAttribDlg"),
                     [](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    EXPECT_FALSE(launcher.AssignModifiers(Doc(), 14, nullptr));
}

// Writes pictures of the dialog to be looked at by eye. The only thing tested is that each file
// could be saved.
TEST_F(AssignModifiersTest, Look)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/cds-dialogs");
    QDir().mkpath(folder);
    Scheme().AddNewConnection(14, 21);
    Scheme().AddNewConnection(14, 24);
    for (const int method : {1, 2, 3}) {
        // One picture for each sampling method, with the method in the file name, such as
        // assign-modifiers-method2.png for 2.
        Scheme().SetSamplingMethod(method);
        auto shown = Open(14);
        // Opens the groups so that the values and their checks are in the picture. The events are
        // handled before the grab so that it shows the expanded tree.
        shown->GetLinkTree().expandAll();
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            shown->grab().save(folder + QStringLiteral("/assign-modifiers-method%1.png").arg(method)));
    }
}

} // namespace
