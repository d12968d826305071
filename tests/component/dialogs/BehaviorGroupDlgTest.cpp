// The behavior group dialogs on the example scheme: filling, rows and their kinds, the budget, deleting,
// the exclusivity switch with its live changes, and OK with its checks; the instantaneous form; the
// example and its statistics.
#include "ZRCCssBehavior.h"
#include "dialogs/ZRCCdsAddNewBehaviorGroupISDlg.h"
#include "dialogs/ZRCCdsAddNewBehaviorGroupNewDlg.h"
#include "dialogs/ZRCCdsBehaviorPreview.h"
#include "dialogs/ZRCCdsDialogLauncherImpl.h"
#include "dialogs/ZRCCdsNewBehaviorGroupGridListCtrl.h"
#include "document/ZRCCdsCommandIds.h"
#include "file/CssSchemeFile.h"
#include "gui/ZRCGuiControlBar.h"
#include "os/ZRCOsRandom.h"
#include "services/Keprms.h"
#include "services/Txts.h"
#include "views/ViewTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <random>
#include <set>

namespace {

using BGrid = ZRCCdsNewBehaviorGroupGridListCtrl;

// The host's source for examples replays one seeded sequence while it lives.
class SeededRandom
{
public:
    // Members are set up in declaration order, so the lambda is installed before m_engine exists.
    // It reaches the engine through this only when a number is drawn, so nothing may draw until
    // the constructor is done. The mask clears the top bit of the 32-bit draw, which keeps the int
    // from being negative: 0xFFFFFFFF becomes 2147483647.
    explicit SeededRandom(std::uint32_t seed)
        : m_previous(ZRCOsRandom::Install([this] { return static_cast<int>(m_engine() & 0x7FFFFFFF); })),
          m_engine(seed)
    {
    }
    // The installed lambda holds this, so the earlier source must be back before the object goes.
    // Nested instances have to end in reverse order, which block scope gives.
    ~SeededRandom() { ZRCOsRandom::Install(m_previous); }
    // A copy would install nothing of its own, yet its destructor would put the earlier source
    // back a second time, perhaps while the first object is still meant to be in force.
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

private:
    ZRCOsRandom::Source m_previous;
    std::mt19937 m_engine;
};
using Kind = BGrid::RowKind;
// Rows above this one are not behavior rows. Tests write kFirst + n for the nth behavior, counted
// from 0, and the record of that row is GetRecords()[n].
constexpr int kFirst = BGrid::kFirstBehaviorRow;

// Example scheme: group 7 "Play type" (mutually exclusive, exhaustive, default 8 "Solitary play", then 9,
// 10, 11), group 12 "Affect" (13 "Smiling" scored, 14 "Crying"), group 15 "Parent talk" (16, 17 point
// events, 18 "Question" inactive).
class BehaviorGroupDlgTest : public ViewFixture
{
protected:
    // GoogleTest builds a new fixture for each test, so a test may change the scheme freely and
    // the next one still finds the ids listed above.
    void SetUp() override { OpenExample(Css::Behavior); }

    // The edit form as the behaviors pane opens it.
    std::unique_ptr<ZRCCdsAddNewBehaviorGroupNewDlg> Edit(long group)
    {
        // Taken from the scheme at the time of the call: group 7 has both flags and gets true,
        // group 12 in its example state gets false.
        const bool offer = Scheme().IsMutExclusiveGroup(group) && Scheme().IsExhaustiveGroup(group);
        // The last argument is the one constant that differs from New(): true loads the behaviors
        // the group already has, false starts an empty form.
        auto dialog =
            std::make_unique<ZRCCdsAddNewBehaviorGroupNewDlg>(Doc(), group, offer, true, false, true);
        Show(*dialog);
        return dialog;
    }
    // The form for a new, empty group.
    std::unique_ptr<ZRCCdsAddNewBehaviorGroupNewDlg> New(bool offerExhaustive, long* group = nullptr)
    {
        // The group is added to the scheme before the form opens. It therefore counts toward the
        // behavior limit, and it stays there when the form is destroyed without OK.
        const long id = Doc().AddNewGroup(Css::Behavior);
        if (group) {
            *group = id;
        }
        auto dialog =
            std::make_unique<ZRCCdsAddNewBehaviorGroupNewDlg>(Doc(), id, offerExhaustive, true, false, false);
        Show(*dialog);
        return dialog;
    }
    // Uses show() and not exec(), so the test keeps control and can call the handlers itself.
    // Handling the pending events lets the layout settle before cells are used.
    static void Show(QDialog& dialog)
    {
        dialog.show();
        QCoreApplication::processEvents();
    }
    // Reads the grid, not the scheme. The result includes the last row, so an expected list ends
    // with the text of the new-behavior row, or with an empty string once a row has been started
    // but not named.
    static QStringList Names(const ZRCCdsAddNewBehaviorGroupNewDlg& dialog)
    {
        QStringList names;
        for (int row = kFirst; row < dialog.GetGrid().rowCount(); ++row) {
            names << dialog.GetGrid().GetName(row);
        }
        return names;
    }
    // A missing bar or command also gives false. The expectation of true for CmdDeleteRow at the
    // end of the row deletion test shows that this lookup does find the command.
    static bool CommandEnabled(QDialog& dialog, unsigned command)
    {
        auto* bar = dialog.findChild<ZRCGuiControlBar*>(QStringLiteral("ControlBar11796"));
        return bar && bar->FindCommand(command) && bar->FindCommand(command)->isEnabled();
    }
    // Types name into the last row, as a person starts and ends the edit.
    static void Type(ZRCCdsAddNewBehaviorGroupNewDlg& dialog, const QString& name)
    {
        // OnAddRow opens the editor on the last row, and the name reaches the row when the edit is
        // committed. An empty name leaves a started row without a name. The helper returns void
        // because the ASSERT macros leave the function with a plain return.
        BGrid& grid = dialog.GetGrid();
        dialog.OnAddRow();
        ASSERT_TRUE(grid.IsEditing());
        auto* editor = qobject_cast<QLineEdit*>(grid.GetOpenEditor());
        ASSERT_NE(editor, nullptr);
        editor->setText(name);
        grid.CommitOpenEdit();
    }
    static void Rename(ZRCCdsAddNewBehaviorGroupNewDlg& dialog, int row, const QString& name)
    {
        // Edits a row that already exists, without OnAddRow, and leaves it as the current row. The
        // cell must be editable, otherwise no editor opens and the assertion stops the helper.
        BGrid& grid = dialog.GetGrid();
        grid.setCurrentCell(row, BGrid::ColumnName);
        grid.editItem(grid.item(row, BGrid::ColumnName));
        auto* editor = qobject_cast<QLineEdit*>(grid.GetOpenEditor());
        ASSERT_NE(editor, nullptr);
        editor->setText(name);
        grid.CommitOpenEdit();
    }
    static void Click(QDialog& dialog, const char* name)
    {
        // Searching for QAbstractButton finds push buttons and radio buttons alike. click() emits
        // the same signals as a mouse click, so the handlers of the dialog run before it returns.
        auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // The list counts groups as well as their behaviors, which the budget test relies on when it
    // derives a limit from its size.
    std::vector<long> Behaviors() const { return Scheme().GetElementIds(Css::Behavior); }
    // The whole scheme as file text. Comparing two of these strings shows a change to any element
    // that the file stores, not just to the group under test.
    QString SavedScheme() const { return QString::fromStdString(CssSchemeFile::ToString(Scheme())); }
    // Reads the scheme in child order, so it shows what OK has written. Unlike Names() it has
    // neither the new-behavior row nor the suffix the grid adds to inactive behaviors.
    QStringList ChildNames(long group) const
    {
        QStringList names;
        for (const long id : Children(group)) {
            names << QStr(Scheme().GetElement(id)->GetName());
        }
        return names;
    }
};

TEST_F(BehaviorGroupDlgTest, ANewGroupStartsWithTheNewBehaviorRowAndWithItsDefaultRowWhenExhaustive)
{
    auto plain = New(false);
    EXPECT_EQ(Names(*plain), QStringList{Txts::GetString(11804)});
    EXPECT_EQ(plain->windowTitle(), Txts::GetString(11882));
    EXPECT_TRUE(plain->findChild<QRadioButton*>(QStringLiteral("mutuallyExclusive"))->isChecked());
    EXPECT_FALSE(plain->findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled()) << "no name yet";
    plain->findChild<QLineEdit*>(QStringLiteral("groupName"))->setText(QStringLiteral("  "));
    EXPECT_FALSE(plain->findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled()) << "blank";
    plain->findChild<QLineEdit*>(QStringLiteral("groupName"))->setText(QStringLiteral("Moods"));
    EXPECT_TRUE(plain->findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled());
    EXPECT_EQ(plain->findChild<QLineEdit*>(QStringLiteral("groupName"))->maxLength(), 64);

    // The unique name: "Behavior (default)" is taken by a behavior, a subject's name does not count.
    Scheme().SetElementName(14, L"Behavior (default)");
    // Both renames must come before the form opens, since the proposed name is chosen then.
    // Behavior 14 blocks the name without a number, so 1 is tried next. Element 2 has exactly that
    // name, and the form still proposes it.
    Scheme().SetElementName(2, L"Behavior1 (default)");
    auto exhaustive = New(true);
    EXPECT_EQ(Names(*exhaustive),
              (QStringList{QStringLiteral("Behavior1 (default)"), Txts::GetString(11804)}));
    EXPECT_EQ(exhaustive->GetGrid().GetRowKind(kFirst), Kind::Default);
    EXPECT_TRUE(exhaustive->GetGrid().IsRadioSelected(kFirst, BGrid::ColumnState));
    EXPECT_FALSE(exhaustive->GetGrid().IsCellEnabled(kFirst, BGrid::ColumnPoint));
    // Two rows but one record: the new-behavior row has no record until a name is started in it.
    EXPECT_EQ(exhaustive->GetRecords().size(), 1u);
}

TEST_F(BehaviorGroupDlgTest, ExistingRowsShowTheirKindsAndEventTypes)
{
    auto affect = Edit(12);
    EXPECT_EQ(affect->windowTitle(), Txts::GetString(11883));
    EXPECT_EQ(affect->findChild<QLineEdit*>(QStringLiteral("groupName"))->text(), QStringLiteral("Affect"));
    EXPECT_TRUE(affect->findChild<QRadioButton*>(QStringLiteral("notMutuallyExclusive"))->isChecked());
    BGrid& grid = affect->GetGrid();
    EXPECT_EQ(Names(*affect), (QStringList{"Smiling", "Crying", Txts::GetString(11804)}));
    // A scored behavior can still be renamed, but its event type is locked, so the State cell is
    // disabled while the Name cell is not.
    EXPECT_EQ(grid.GetRowKind(kFirst), Kind::Scored);
    EXPECT_TRUE(grid.IsCellEnabled(kFirst, BGrid::ColumnName));
    EXPECT_FALSE(grid.IsCellEnabled(kFirst, BGrid::ColumnState));
    EXPECT_EQ(grid.GetRowKind(kFirst + 1), Kind::Editable);
    EXPECT_TRUE(grid.IsCellEnabled(kFirst + 1, BGrid::ColumnPoint));
    EXPECT_EQ(grid.GetRowKind(kFirst + 2), Kind::NewBehavior);

    auto talk = Edit(15);
    BGrid& talkGrid = talk->GetGrid();
    // The grid appends text 11632 to the name of an inactive behavior. This is display only; a
    // later test checks that OK does not write it into the scheme.
    EXPECT_EQ(Names(*talk), (QStringList{"Praise", "Instruction", "Question" + Txts::GetString(11632),
                                         Txts::GetString(11804)}));
    EXPECT_TRUE(talkGrid.IsRadioSelected(kFirst, BGrid::ColumnPoint));
    EXPECT_EQ(talkGrid.GetRowKind(kFirst + 2), Kind::Inactive);
    EXPECT_FALSE(talkGrid.IsCellEnabled(kFirst + 2, BGrid::ColumnName));
    EXPECT_TRUE(talkGrid.IsRadioSelected(kFirst + 2, BGrid::ColumnState)) << "inactive rows show state";
    // Index 2 belongs to row kFirst + 2. The record agrees with the radio, so the example also
    // draws this row as a state.
    EXPECT_TRUE(talk->GetRecords()[2].isState);

    // An exhaustive group shows its default behavior first, fixed as a state event.
    auto play = Edit(7);
    EXPECT_EQ(Names(*play), (QStringList{"Solitary play", "Parallel play", "Cooperative play", "No play",
                                         Txts::GetString(11804)}));
    EXPECT_EQ(play->GetGrid().GetRowKind(kFirst), Kind::Default);
    // The first record belongs to behavior 8, the default, and takes its colour from the scheme.
    EXPECT_EQ(play->GetRecords().front().fillColour, Scheme().GetElementColor(8));
}

TEST_F(BehaviorGroupDlgTest, TheBudgetLimitsTheRowsThatCanBeStarted)
{
    const long behaviors = static_cast<long>(Behaviors().size());
    // With n ids now, the limit is n + 1. Opening the form adds the group and uses that one place,
    // so the budget for rows is 0.
    m_rights->SetRestrictionValue(Keprms::MaxBehaviors, behaviors + 1); // room for the group itself
    auto none = New(false);
    const int last = none->GetGrid().LastRow();
    EXPECT_EQ(none->GetRemainingBudget(), 0);
    EXPECT_FALSE(none->GetGrid().IsCellEnabled(last, BGrid::ColumnName));
    // Called directly, past the disabled command, to show that the handler checks the budget
    // itself and adds no record.
    none->OnAddRow();
    EXPECT_TRUE(none->GetRecords().empty());
    EXPECT_FALSE(CommandEnabled(*none, CmdAddRow));
    // Destroys the form but not its group, so the next count starts from n + 1 ids.
    none.reset();

    // The first new group stays in the scheme; the second one takes a place too.
    m_rights->SetRestrictionValue(Keprms::MaxBehaviors, static_cast<long>(Behaviors().size()) + 2);
    // The limit is now (n + 1) + 2 = n + 3. The second group brings the count to n + 2, which
    // leaves one row to start.
    auto one = New(false);
    EXPECT_EQ(one->GetRemainingBudget(), 1);
    Type(*one, QStringLiteral("Run"));
    EXPECT_EQ(one->GetRecords().size(), 1u);
    EXPECT_EQ(one->GetRemainingBudget(), 0);
    EXPECT_FALSE(one->GetGrid().IsCellEnabled(one->GetGrid().LastRow(), BGrid::ColumnName));
    one->OnAddRow();
    EXPECT_EQ(one->GetRecords().size(), 1u);
    // Deleting the new row gives its place back.
    one->GetGrid().setCurrentCell(kFirst, BGrid::ColumnName);
    one->OnDeleteRow();
    EXPECT_EQ(one->GetRemainingBudget(), 1);
    EXPECT_TRUE(one->GetGrid().IsCellEnabled(one->GetGrid().LastRow(), BGrid::ColumnName));
}

TEST_F(BehaviorGroupDlgTest, RowsThatMustStayCannotBeDeleted)
{
    auto play = Edit(7);
    auto affect = Edit(12);
    // Committing an empty name leaves a started row at the end, in the place of the new-behavior
    // row. The third case below needs it.
    Type(*affect, QString());
    struct Case
    {
        ZRCCdsAddNewBehaviorGroupNewDlg* dialog;
        int row;
        const char* what;
    };
    // The table holds plain pointers into play and affect, and LastRow() is read once here. Both
    // stay valid because no case removes a row.
    const Case cases[] = {
        {play.get(), kFirst, "default row of an exhaustive group"},
        {affect.get(), kFirst, "scored behavior"},
        {affect.get(), affect->GetGrid().LastRow(), "started, empty new row"},
        {play.get(), play->GetGrid().LastRow(), "new-behavior row"},
    };
    for (const Case& c : cases) {
        const QStringList before = Names(*c.dialog);
        const std::size_t records = c.dialog->GetRecords().size();
        // Drops the selection left by an earlier case on the same dialog, so the state of the
        // command depends on this row alone.
        c.dialog->GetGrid().clearSelection();
        c.dialog->GetGrid().setCurrentCell(c.row, BGrid::ColumnName);
        EXPECT_FALSE(CommandEnabled(*c.dialog, CmdDeleteRow)) << c.what;
        // The handler has to refuse by itself too, since it is called here although its command is
        // disabled.
        c.dialog->OnDeleteRow();
        EXPECT_EQ(Names(*c.dialog), before) << c.what;
        EXPECT_EQ(c.dialog->GetRecords().size(), records) << c.what;
    }
    // A plain row goes.
    affect->GetGrid().setCurrentCell(kFirst + 1, BGrid::ColumnName);
    EXPECT_TRUE(CommandEnabled(*affect, CmdDeleteRow));
    affect->OnDeleteRow();
    EXPECT_EQ(Names(*affect), (QStringList{"Smiling", QString()})) << "the started row stays last";
}

TEST_F(BehaviorGroupDlgTest, OkMergesNewRowsOfOneNameAndTrimsThem)
{
    long group = -1;
    auto dialog = New(false, &group);
    dialog->findChild<QLineEdit*>(QStringLiteral("groupName"))->setText(QStringLiteral(" Moves "));
    // Trimming happens when the edit ends, so the grid already shows "Run" before OK. Both rows
    // then have the same name, and since both are new, OK may merge them into one behavior.
    Type(*dialog, QStringLiteral(" Run "));
    Type(*dialog, QStringLiteral("Run"));
    EXPECT_EQ(dialog->GetGrid().GetName(kFirst), QStringLiteral("Run"));
    dialog->GetGrid().SelectRadio(kFirst, BGrid::ColumnPoint);
    dialog->GetGrid().ActivateCell(kFirst, BGrid::ColumnPoint);
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(QStr(Scheme().GetElement(group)->GetName()), QStringLiteral("Moves"));
    ASSERT_EQ(ChildNames(group), QStringList{"Run"});
    const long run = Children(group).front();
    // The merged behavior takes the colour of the first of the two rows.
    EXPECT_EQ(Scheme().GetElementColor(run), dialog->GetRecords().front().fillColour);
    // The second row is dropped silently: merging new rows is not treated as an error.
    EXPECT_TRUE(m_errors->ReportedIds().empty());
}

TEST_F(BehaviorGroupDlgTest, AnExistingBehaviorIsNeverDroppedAtOk)
{
    const QString before = SavedScheme();
    auto affect = Edit(12);
    // Crying now has the name of its neighbour. Both exist in the scheme, so merging them would
    // lose a behavior; OK has to ask for another name instead.
    Rename(*affect, kFirst + 1, QStringLiteral("Smiling"));
    // The expected message must be registered before OnOK, which shows it during the call.
    m_ui.ExpectMessage(QStringLiteral("Smiling"));
    affect->OnOK();
    EXPECT_TRUE(affect->isVisible()) << "stays open";
    EXPECT_EQ(affect->GetGrid().currentRow(), kFirst + 1);
    EXPECT_EQ(SavedScheme(), before) << "nothing written";

    // An emptied name of an existing behavior comes back when the edit ends.
    Rename(*affect, kFirst + 1, QString());
    // The row said "Smiling" just before, so the name that returns is the one stored in the scheme
    // and not the previous text of the cell. This also ends the clash, and the next OK goes
    // through.
    EXPECT_EQ(affect->GetGrid().GetName(kFirst + 1), QStringLiteral("Crying"));
    affect->OnOK();
    EXPECT_EQ(affect->result(), QDialog::Accepted);
    EXPECT_EQ(ChildNames(12), (QStringList{"Smiling", "Crying"}));
}

TEST_F(BehaviorGroupDlgTest, OkCreatesTheDefaultBehaviorAndKeepsInactiveChildren)
{
    long group = -1;
    auto dialog = New(true, &group);
    dialog->findChild<QLineEdit*>(QStringLiteral("groupName"))->setText(QStringLiteral("Posture"));
    // The default row of a new group has no stored name to go back to. When it is left empty, OK
    // creates the behavior with text 11885 as its name.
    Rename(*dialog, kFirst, QString());
    Type(*dialog, QStringLiteral("Sit"));
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(ChildNames(group), (QStringList{Txts::GetString(11885), "Sit"}));
    // The default behavior is the first child, ahead of the typed one, just as its row comes first
    // in the grid.
    EXPECT_TRUE(Scheme().IsBehaviorDefault(Children(group).front()));
    EXPECT_TRUE(Scheme().IsExhaustiveGroup(group));

    // The inactive row can be neither edited nor deleted; OK keeps the behavior as it is.
    auto talk = Edit(15);
    EXPECT_FALSE(talk->GetGrid().IsCellEnabled(kFirst + 2, BGrid::ColumnName));
    talk->OnOK();
    EXPECT_EQ(talk->result(), QDialog::Accepted);
    // "Question" is stored without the suffix that the grid shows.
    EXPECT_EQ(ChildNames(15), (QStringList{"Praise", "Instruction", "Question"}));
    EXPECT_TRUE(Scheme().IsElementInactive(18));
}

TEST_F(BehaviorGroupDlgTest, ARefusedAdditionIsReportedAndTheDialogCloses)
{
    auto affect = Edit(12);
    Type(*affect, QStringLiteral("Laugh"));
    // The limit is lowered after the row was typed. The form accepted the row under the old
    // budget, so the refusal comes only when OK tries to add the behavior.
    m_rights->SetRestrictionValue(Keprms::MaxBehaviors, 1);
    affect->OnOK();
    // A refused addition does not keep the form open. The id is reported, the group keeps its two
    // behaviors, and the dialog is accepted.
    EXPECT_EQ(affect->result(), QDialog::Accepted);
    const std::vector<unsigned> reported = m_errors->ReportedIds();
    EXPECT_NE(std::find(reported.begin(), reported.end(), 0xA02B2E1Bu), reported.end());
    EXPECT_EQ(ChildNames(12), (QStringList{"Smiling", "Crying"}));
}

TEST_F(BehaviorGroupDlgTest, TheSwitchChangesTheGroupAtOnceAndCancelTakesItBack)
{
    ZRCCdsDialogLauncherImpl launcher;
    // The launcher lives on the stack, so the previous one must be installed again before this
    // test returns.
    ZRCCdsDialogLauncher* previous = ZRCCdsDialogLauncher::Install(&launcher);
    // With a default behavior (group 7), and without one (group 12 made exhaustive).
    Scheme().SetMutExclusiveBehTree(12, true);
    Scheme().SetExhaustive(12, true);
    for (const long group : {7L, 12L}) {
        const QString before = SavedScheme();
        bool liveOff = true;
        // The callback runs inside EditBehaviorGroup while the form is open, so the locals it
        // captures by reference are still alive.
        m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewBehaviorGroupNewDlg"), [&](QDialog& dialog) {
            auto& form = static_cast<ZRCCdsAddNewBehaviorGroupNewDlg&>(dialog);
            EXPECT_TRUE(form.HasDefaultRow());
            Click(dialog, "notMutuallyExclusive");
            // Read while the form is still open: one click has already cleared the exhaustive flag
            // and the default behavior in the scheme, without OK.
            liveOff = !Scheme().IsExhaustiveGroup(group) && Scheme().GetDefaultBehavior(group) == -1;
            EXPECT_FALSE(form.HasDefaultRow());
            Click(dialog, "mutuallyExclusive");
            EXPECT_TRUE(form.HasDefaultRow());
            EXPECT_EQ(form.GetGrid().GetRowKind(kFirst), Kind::Default);
            // The sequence is off, on, off, so cancelling starts from the switched-off state and
            // must also undo what the step back on has done.
            Click(dialog, "notMutuallyExclusive");
            return static_cast<int>(QDialog::Rejected);
        });
        EXPECT_FALSE(launcher.EditBehaviorGroup(Doc(), group, true, false, nullptr));
        EXPECT_TRUE(liveOff) << group;
        // For group 7 this means the default behavior is back; for group 12 it means none has been
        // left behind.
        EXPECT_EQ(SavedScheme(), before) << group;
    }
    ZRCCdsDialogLauncher::Install(previous);
}

TEST_F(BehaviorGroupDlgTest, TheLauncherOpensTheFormOfTheSamplingMethod)
{
    ZRCCdsDialogLauncherImpl launcher;
    ZRCCdsDialogLauncher* previous = ZRCCdsDialogLauncher::Install(&launcher);
    EXPECT_EQ(ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::BehaviorGroup), &launcher);
    EXPECT_EQ(ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::AssignRestrictions), &launcher);
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewBehaviorGroupISDlg"), [](QDialog& dialog) {
        Click(dialog, "okButton");
        return dialog.result();
    });
    // The fourth argument chooses the form: true opens the instantaneous one, false the one with
    // event types. The return value follows the dialog result, true after OK and false after
    // closing without changes.
    EXPECT_TRUE(launcher.EditBehaviorGroup(Doc(), 15, false, true, nullptr));
    m_ui.ExpectModal(QStringLiteral("ZRCCdsAddNewBehaviorGroupNewDlg"), [](QDialog& dialog) {
        Click(dialog, "closeWithoutChanges");
        return dialog.result();
    });
    EXPECT_FALSE(launcher.EditBehaviorGroup(Doc(), 12, false, false, nullptr));
    ZRCCdsDialogLauncher::Install(previous);
}

TEST_F(BehaviorGroupDlgTest, TheInstantaneousFormWritesNamesAndOrderOnly)
{
    // This form can be passed to Names(), Type() and Rename() because it derives from the form
    // they take.
    auto dialog = std::make_unique<ZRCCdsAddNewBehaviorGroupISDlg>(Doc(), 15, false, true, true);
    Show(*dialog);
    EXPECT_EQ(dialog->windowTitle(), Txts::GetString(11893));
    EXPECT_EQ(dialog->GetGrid().columnCount(), 2);
    EXPECT_EQ(dialog->findChild<QRadioButton*>(), nullptr);
    EXPECT_EQ(dialog->findChild<QAbstractButton*>(QStringLiteral("help")), nullptr);
    EXPECT_EQ(dialog->findChild<QAbstractButton*>(QStringLiteral("closeWithoutChanges")), nullptr);
    EXPECT_FALSE(dialog->isSizeGripEnabled());
    // Colour and event type have no columns here. Both are compared after OK to show that renaming
    // behavior 16 leaves them alone.
    const std::uint32_t colour = Scheme().GetElementColor(16);
    Rename(*dialog, kFirst, QStringLiteral("Praise!"));
    Type(*dialog, QStringLiteral("Wave"));
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The new behavior is added behind the inactive one, which keeps its place.
    EXPECT_EQ(ChildNames(15), (QStringList{"Praise!", "Instruction", "Question", "Wave"}));
    EXPECT_FALSE(Scheme().IsStateBehavior(16));
    EXPECT_EQ(Scheme().GetElementColor(16), colour);

    // Group 12 has two behaviors, but with false as the last argument they are not loaded. The
    // rows are there without Show(), so the constructor fills the grid.
    auto fresh = std::make_unique<ZRCCdsAddNewBehaviorGroupISDlg>(Doc(), 12, false, true, false);
    EXPECT_EQ(Names(*fresh), QStringList{Txts::GetString(11804)}) << "a new group lists nothing";
}

TEST_F(BehaviorGroupDlgTest, TheStatisticsShowCountsDurationsAndHyphens)
{
    ScopedTimeSettings time;
    BGrid grid;
    grid.SetUpLayout(800);
    std::vector<BehaviorRowInfo> records(3);
    // Lengths 10 and 15 give a total of 25 and a mean of 25 / 2 = 12.5, one unit being shown as
    // one second. isState is left at its default, which counts as a state.
    records[0].segments = {{0, 10}, {20, 35}};
    records[1].isState = false;
    // A point event has equal start and end. It is counted, but total and mean show a hyphen
    // because it has no duration.
    records[1].segments = {{30, 30}};
    // A state without bars must give a mean of 0 and not divide by its count of zero.
    records[2].segments = {};
    for (int i = 0; i < 3; ++i) {
        grid.AppendBehaviorRow(QStringLiteral("B%1").arg(i), -1);
    }
    grid.AppendNewBehaviorRow(true);
    grid.SetRecords(&records);
    grid.UpdateStatistics();
    EXPECT_EQ(grid.GetCellText(kFirst, BGrid::ColumnOccurrences), QStringLiteral("2"));
    EXPECT_EQ(grid.GetCellText(kFirst, BGrid::ColumnTotal), QStringLiteral("00:00:25.000"));
    EXPECT_EQ(grid.GetCellText(kFirst, BGrid::ColumnMean), QStringLiteral("00:00:12.500")) << "not cut";
    EXPECT_EQ(grid.GetCellText(kFirst + 1, BGrid::ColumnTotal), QStringLiteral("-"));
    EXPECT_EQ(grid.GetCellText(kFirst + 1, BGrid::ColumnMean), QStringLiteral("-"));
    EXPECT_EQ(grid.GetCellText(kFirst + 2, BGrid::ColumnOccurrences), QStringLiteral("0"));
    EXPECT_EQ(grid.GetCellText(kFirst + 2, BGrid::ColumnMean), QStringLiteral("0"));
    EXPECT_TRUE(grid.GetCellText(grid.LastRow(), BGrid::ColumnOccurrences).isEmpty()) << "new-behavior row";
    // The grid keeps the pointer it was given. records is declared after grid and is destroyed
    // first, so the pointer is cleared here.
    grid.SetRecords(nullptr);
}

// ---- The example ------------------------------------------------------------------------------------------

std::vector<BehaviorRowInfo> Records(int states, int points)
{
    // States come first, then points. State rows keep the default value of isState, so only the
    // tail has to be changed.
    std::vector<BehaviorRowInfo> records(static_cast<std::size_t>(states + points));
    for (std::size_t i = static_cast<std::size_t>(states); i < records.size(); ++i) {
        records[i].isState = false;
    }
    return records;
}

TEST(BehaviorPreviewTest, ExhaustiveBarsCoverTheLineFromTheDefaultBehavior)
{
    // Each seed gives a fixed sequence, so a failure that names its seed can be repeated. The
    // number of states runs from 1 to 7; seed 7 gives 1, where the default behavior has to fill
    // the line alone.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SeededRandom random(seed);
        std::vector<BehaviorRowInfo> records = Records(1 + static_cast<int>(seed % 7), 1);
        ZRCCdsBehaviorPreview::Regenerate(records, true, true);
        std::vector<PreviewSegment> bars;
        for (const BehaviorRowInfo& record : records) {
            if (record.isState) {
                bars.insert(bars.end(), record.segments.begin(), record.segments.end());
            }
        }
        // Stops the test here, because front() on an empty list in the next check would be
        // undefined.
        ASSERT_FALSE(records.front().segments.empty());
        EXPECT_EQ(records.front().segments.front().start, 0) << seed;
        // Bars are stored by behavior, so they must be sorted by start before neighbours can be
        // compared.
        std::sort(bars.begin(), bars.end(), [](auto& a, auto& b) { return a.start < b.start; });
        int reached = 0;
        for (const PreviewSegment& bar : bars) {
            // Equality rules out gaps and overlaps at once. With bars 0-30 and 30-100, reached
            // goes from 0 to 30 to 100, the end of the line.
            EXPECT_EQ(bar.start, reached) << "gap or overlap, seed " << seed;
            EXPECT_GT(bar.end, bar.start);
            reached = bar.end;
        }
        EXPECT_EQ(reached, 100) << seed;
    }
}

TEST(BehaviorPreviewTest, ExclusiveBarsNeverOverlapAndLastAtLeastFour)
{
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SeededRandom random(seed);
        std::vector<BehaviorRowInfo> records = Records(1 + static_cast<int>(seed % 9), 0);
        ZRCCdsBehaviorPreview::Regenerate(records, true, false);
        std::vector<PreviewSegment> bars;
        for (const BehaviorRowInfo& record : records) {
            bars.insert(bars.end(), record.segments.begin(), record.segments.end());
        }
        std::sort(bars.begin(), bars.end(), [](auto& a, auto& b) { return a.start < b.start; });
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_GE(bars[i].end - bars[i].start, 4) << seed;
            EXPECT_LE(bars[i].end, 100);
            if (i > 0) {
                // Without the exhaustive flag gaps are allowed, so a bar may start at or after the
                // end of the one before.
                EXPECT_GE(bars[i].start, bars[i - 1].end) << "overlap, seed " << seed;
            }
        }
    }
}

TEST(BehaviorPreviewTest, IndependentBarsAndPointTicksKeepTheirBounds)
{
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SeededRandom random(seed);
        std::vector<BehaviorRowInfo> records = Records(3, 2);
        ZRCCdsBehaviorPreview::Regenerate(records, false, false);
        for (const BehaviorRowInfo& record : records) {
            if (record.isState) {
                EXPECT_LE(record.segments.size(), 7u) << seed;
                for (const PreviewSegment& bar : record.segments) {
                    EXPECT_LT(bar.start, 99) << seed;
                    EXPECT_LE(bar.end, 100) << seed;
                }
                continue;
            }
            // Low enough for the first tick to pass the distance check: even 13 is 113 away from
            // it.
            int previous = -100;
            for (const PreviewSegment& tick : record.segments) {
                EXPECT_EQ(tick.start, tick.end);
                EXPECT_GE(tick.start, 13) << seed;
                EXPECT_LE(tick.start, 98) << seed;
                // Ticks are compared in stored order, so this also requires them to ascend. From
                // 13 to 98 in steps of at least 10 there is room for nine: 13, 23 and so on up to
                // 93.
                EXPECT_GE(tick.start - previous, 10) << seed;
                previous = tick.start;
            }
        }
    }
}

} // namespace

namespace {

// Pictures of the dialogs for a person to look at, in <temp>/cds-dialogs/.
class BehaviorGroupDlgLook : public BehaviorGroupDlgTest
{
protected:
    static QString Folder()
    {
        const QString folder = QDir::tempPath() + QStringLiteral("/cds-dialogs");
        QDir().mkpath(folder);
        return folder;
    }
    static void Save(QWidget& window, const QString& name)
    {
        // Pending layout and paint work is done first, so the picture shows the final state. The
        // .png ending selects the format, and a file that cannot be written fails the test.
        QCoreApplication::processEvents();
        const QString path = Folder() + u'/' + name + QStringLiteral(".png");
        EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
    }
};

TEST_F(BehaviorGroupDlgLook, TheDialogsAsTheyOpen)
{
    for (const int method : {1, 3}) {
        // Set before the forms open, so that they are built for this sampling method.
        Scheme().SetSamplingMethod(method);
        const QString suffix = QStringLiteral("-method%1").arg(method);
        auto independent = Edit(12);
        {
            // The seeded source is in force just for this redraw, which gives the same example
            // bars in each run.
            SeededRandom random(7);
            independent->RegeneratePreview();
        }
        Save(*independent, QStringLiteral("behavior-group-not-exclusive") + suffix);
        auto exhaustive = Edit(7);
        {
            SeededRandom random(7);
            exhaustive->RegeneratePreview();
        }
        Save(*exhaustive, QStringLiteral("behavior-group-exhaustive") + suffix);
        // These clicks follow the picture and do not show in it. They switch the live scheme off
        // and on again before the next round opens group 7.
        Click(*exhaustive, "notMutuallyExclusive");
        Click(*exhaustive, "mutuallyExclusive");
        auto talk = Edit(15);
        {
            SeededRandom random(3);
            talk->RegeneratePreview();
        }
        Save(*talk, QStringLiteral("behavior-group-points-inactive") + suffix);
    }
    auto exclusive = New(false);
    Type(*exclusive, QStringLiteral("Walk"));
    Type(*exclusive, QStringLiteral("Run"));
    Type(*exclusive, QStringLiteral("Stand"));
    {
        SeededRandom random(11);
        exclusive->RegeneratePreview();
    }
    Save(*exclusive, QStringLiteral("behavior-group-new-exclusive"));
    // Shows the form at the smallest size its layout asks for, where cut texts would be seen.
    exclusive->resize(exclusive->minimumSizeHint());
    Save(*exclusive, QStringLiteral("behavior-group-narrowest"));
    exclusive->ShowHelp();
    // Must stop the test on null, since the next line dereferences the window.
    ASSERT_NE(exclusive->GetHelpWindow(), nullptr);
    Save(*exclusive->GetHelpWindow(), QStringLiteral("behavior-group-help"));

    Scheme().SetSamplingMethod(2);
    auto samples = std::make_unique<ZRCCdsAddNewBehaviorGroupISDlg>(Doc(), 15, false, true, true);
    Show(*samples);
    Save(*samples, QStringLiteral("behavior-group-instantaneous"));
}

} // namespace
