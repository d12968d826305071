// The behaviors pane over the example scheme: columns and their rules, cells, hints, editors and their
// commits, the launcher dialogs, the look of the stop-code cells and the colour dialog.
#include "views/ZRCCdsBehaviorsView.h"

#include "PaneTestSupport.h"
#include "ZRCCssBehavior.h"
#include "document/ZRCCdsCommandIds.h"
#include "gui/ZCGuiDlgColorHatch.h"
#include "gui/ZCTgcChoiceEdit.h"
#include "services/Txts.h"
#include "services/ZRCGuiColorRef.h"
#include "views/ZRCCdsAttributesView.h"
#include "views/ZRICdsFooterBar.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSplitter>
#include <set>

namespace {

class ZRCCdsBehaviorsViewTest : public PaneFixture
{
protected:
    // The tests use 3 for continuous and 2 for instantaneous sampling. The method has to be chosen
    // at opening because it decides which columns the pane offers.
    ZRCCdsBehaviorsView& Open(int samplingMethod = 3)
    {
        return OpenPane<ZRCCdsBehaviorsView>(samplingMethod);
    }
    // Dereferences without a check, so the id must exist as a behavior or behavior group in the
    // open scheme; group ids such as 12 work too.
    const ZRCCssBehavior& Behavior(long id) const { return *PaneScheme().GetBehavior(id); }
    QString EventType(long id) const { return PaneRow(id)->text(ZRCCdsBehaviorsView::ColumnEventType); }

    // ShownColumns keeps the display order, which need not follow the indexes. This set drops the
    // order for tests that only ask which columns are visible.
    std::set<int> ShownSet() const
    {
        const std::vector<int> shown = ShownColumns();
        return {shown.begin(), shown.end()};
    }

    using Column = ZRCCdsBehaviorsView::Column;
};

// Spelled out here, while the other two event types are read by text id, so the checks also pin
// the wording of this one.
const QString kPoint = QStringLiteral("Point event");

} // namespace

TEST_F(ZRCCdsBehaviorsViewTest, ColumnsFollowTheirDefaultsTheSamplingMethodAndTheRights)
{
    Open();
    // The list is in display order, not index order: column 6 stands before column 5.
    EXPECT_EQ(ShownColumns(), (std::vector<int>{0, 2, 6, 5}));
    EXPECT_EQ(PaneGrid().GetColumnCount(), ZRCCdsBehaviorsView::ColumnCount);
    EXPECT_EQ(PaneGrid().GetColumnCellKind(Column::ColumnEventType), ZCTgcTreeGridView::CellKind::ChoiceList);
    // The longest event type fits its column (the cell keeps 5 + 4 pixels around its text).
    EXPECT_GE(PaneGrid().GetColumnWidth(Column::ColumnEventType),
              QFontMetrics(PaneGrid().font()).horizontalAdvance(Txts::GetString(11610)) + 9);
    EXPECT_EQ(PaneGrid().GetColumnCellKind(Column::ColumnFill), ZCTgcTreeGridView::CellKind::FillSwatch);
    EXPECT_EQ(PaneGrid().GetColumnCellKind(Column::ColumnModifiers), ZCTgcTreeGridView::CellKind::LinkList);
    EXPECT_EQ(PaneGrid().headerItem()->text(0),
              Txts::GetString(10339) + QLatin1Char(' ') + Txts::GetString(10223));

    // Show-all keeps the columns the rights and the sampling method do not offer hidden.
    m_rights->SetHidden(6, true);
    // The 6 passed to SetHidden is not a column index. Column 6 stays visible while column 8 is
    // held back, and 8 appears only once the right is restored and show-all runs again.
    Pane().view->OnCommand(CmdShowAllColumns);
    EXPECT_EQ(ShownSet(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    m_rights->SetHidden(6, false);
    Pane().view->OnCommand(CmdShowAllColumns);
    EXPECT_EQ(ShownSet(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ZRCCdsBehaviorsViewTest, InstantaneousSamplingHidesEventTypeAndStopCodeAndFixesThem)
{
    ZRCCdsBehaviorsView& view = Open(2);
    EXPECT_EQ(ShownColumns(), (std::vector<int>{0, 2}));
    view.OnCommand(CmdShowAllColumns);
    // Show-all brings back everything except 5 and 6, the event type and the stop code. The same
    // two are then listed as fixed, next to column 0.
    EXPECT_EQ(ShownSet(), (std::set<int>{0, 1, 2, 3, 4, 7, 8}));
    EXPECT_EQ(view.GetFixedColumns(), (std::vector<int>{0, 5, 6}));
}

TEST_F(ZRCCdsBehaviorsViewTest, ColumnsHiddenBySamplingComeBackWhenTheMethodChangesBack)
{
    // The user hides the start code under continuous sampling; the layout is stored.
    ZRCCdsBehaviorsView& continuous = Open(3);
    PaneGrid().ShowColumn(ZRCCdsTreeGridView::ColumnStartCode, false);
    // Deactivating the view is what stores its layout, and the later panes read it back. Without
    // this call the hidden start code would be lost with the pane.
    continuous.OnActivateView(false, Pane().properties, &continuous);
    // A session in instantaneous sampling stores its layout with event type and stop code hidden.
    ZRCCdsBehaviorsView& instantaneous = Open(2);
    // From the default 0, 2, 6, 5 the user's choice removes 2 and the sampling method removes 6
    // and 5, which leaves only the name column.
    EXPECT_EQ(ShownColumns(), (std::vector<int>{0}));
    instantaneous.OnActivateView(false, Pane().properties, &instantaneous);
    // Back in continuous sampling those columns return; the user's own choice stays.
    Open(3);
    // Columns 6 and 5 return although the last stored layout had them hidden, while 2 stays away.
    // The two reasons for hiding a column must therefore be kept apart in what is stored.
    EXPECT_EQ(ShownColumns(), (std::vector<int>{0, 6, 5}));
}

TEST_F(ZRCCdsBehaviorsViewTest, PopulatesTheExampleAndSelectsTheFirstRow)
{
    Open();
    // Rows indents by two blanks per level, so this one list checks names, order and nesting
    // together. Play type, Affect and Parent talk are the groups 7, 12 and 15.
    EXPECT_EQ(Rows(PaneGrid()),
              (QStringList{"Play type", "  Solitary play", "  Parallel play", "  Cooperative play",
                           "  No play", "Affect", "  Smiling", "  Crying", "Parent talk", "  Praise",
                           "  Instruction", "  Question"}));
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(PaneGrid().GetFirstSelectedItem()), 7);
    EXPECT_EQ(PaneGrid().GetSelectedCount(), 1);

    // Cells of the pane's own columns.
    EXPECT_EQ(EventType(8), Txts::GetString(11610));
    EXPECT_EQ(EventType(9), Txts::GetString(10232));
    EXPECT_EQ(EventType(16), kPoint);
    EXPECT_EQ(PaneRow(14)->text(Column::ColumnStopCode), QStringLiteral("R"));
    EXPECT_EQ(PaneRow(16)->text(Column::ColumnModifiers), QStringLiteral("Blocks"));
    EXPECT_EQ(PaneRow(17)->text(Column::ColumnModifiers), QStringLiteral("Distance (m)"));
    // An active behavior without links shows the text 11725 instead of an empty cell, whereas
    // linked behaviors show the names of their modifiers.
    EXPECT_EQ(PaneRow(14)->text(Column::ColumnModifiers), Txts::GetString(11725));
    // An inactive behavior does not invite linking.
    EXPECT_EQ(PaneRow(18)->text(Column::ColumnModifiers), QString());
    const auto fill = PaneGrid().GetItemFill(PaneRow(9), Column::ColumnFill);
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(fill->color, Behavior(9).GetFillColor());
    EXPECT_EQ(fill->pattern, 2);
}

TEST_F(ZRCCdsBehaviorsViewTest, StopCodeCellsAreDisabledForPointEventsAndExhaustiveGroups)
{
    Open();
    struct Case
    {
        long id;
        bool disabled;
        const char* why;
    };
    // The cell is enabled only for a state event outside an exhaustive group. Behavior 8 is a
    // state event but its group 7 is exhaustive, 14 is a state event in the non-exhaustive group
    // 12, and 16 is a point event.
    for (const Case& c : {Case{8, true, "state event of an exhaustive group"}, Case{14, false, "state event"},
                          Case{16, true, "point event"}}) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(PaneGrid().IsCellDisabled(PaneRow(c.id), Column::ColumnStopCode), c.disabled);
        Pane().view->GetTreeGrid().EndInPlaceEdit(false);
        static_cast<ZRCCdsBehaviorsView*>(Pane().view)
            ->InvokeItemEditing(PaneRow(c.id), Column::ColumnStopCode);
        // The disabled look and the refusal to edit are checked side by side, since a cell could
        // be drawn as disabled and still open an editor.
        EXPECT_EQ(PaneGrid().IsEditing(), !c.disabled)
            << "the stop-code editor opens only where it is enabled";
        PaneGrid().EndInPlaceEdit(false);
    }

    // Turning a point event into a state event enables its cell through the hints.
    auto& view = static_cast<ZRCCdsBehaviorsView&>(*Pane().view);
    // The test sends no hint itself: committing the cell has to change the scheme and refresh the
    // stop-code cell of the same row. Group 15 is not exhaustive, so being a state event is enough
    // to enable it.
    ASSERT_TRUE(view.UserSetItemString(PaneRow(16), Column::ColumnEventType, Txts::GetString(10232)));
    EXPECT_FALSE(PaneGrid().IsCellDisabled(PaneRow(16), Column::ColumnStopCode));
    EXPECT_EQ(EventType(16), Txts::GetString(10232));
}

TEST_F(ZRCCdsBehaviorsViewTest, TheEventTypeEditorIsAChoiceOfTheThreeTypes)
{
    ZRCCdsBehaviorsView& view = Open();
    view.InvokeItemEditing(PaneRow(9), Column::ColumnEventType);
    auto* choice = qobject_cast<ZCTgcChoiceEdit*>(PaneGrid().GetInPlaceEditor());
    ASSERT_NE(choice, nullptr);
    QStringList items;
    for (int i = 0; i < choice->count(); ++i) {
        items << choice->itemText(i);
    }
    EXPECT_EQ(items, ZRCCdsBehaviorsView::EventTypeChoices());
    // The order of the choices matters as well as their texts: point event, state event, default
    // state. Behavior 9 is a state event but not its group's default, so the second entry is the
    // current one.
    EXPECT_EQ(items, (QStringList{kPoint, Txts::GetString(10232), Txts::GetString(11610)}));
    EXPECT_EQ(choice->currentText(), Txts::GetString(10232));
    PaneGrid().EndInPlaceEdit(false);
}

TEST_F(ZRCCdsBehaviorsViewTest, ScoredBehaviorsNeverChangeBetweenStateAndPointEvent)
{
    ZRCCdsBehaviorsView& view = Open();
    PaneScheme().SetScored(16, true); // a scored point event; 13 is a scored state event
    struct Case
    {
        long id;
        unsigned text;
        bool accepted;
        bool stateAfter;
    };
    // What counts for a scored behavior is whether it would cross between state and point. Moving
    // 13 from state to default state keeps it a state event and passes, while 16 is refused for
    // both state texts. The unscored 14 may cross freely.
    const Case cases[] = {
        {13, 11612, false, true},  // scored state -> point
        {16, 10232, false, false}, // scored point -> state
        {16, 11610, false, false}, // scored point -> default state
        {13, 11610, true, true},   // scored state -> default state stays a state event
        {14, 11612, true, false},  // unscored state -> point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Marks how many errors exist before the edit, so each case sees only its own. A refusal
        // must add exactly one report and an accepted edit none.
        const std::size_t reported = m_errors->Reports().size();
        EXPECT_EQ(view.UserSetItemString(PaneRow(c.id), Column::ColumnEventType, Txts::GetString(c.text)),
                  c.accepted);
        EXPECT_EQ(Behavior(c.id).GetIsState(), c.stateAfter);
        const std::vector<unsigned> ids = m_errors->ReportedIds();
        EXPECT_EQ(std::vector<unsigned>(ids.begin() + static_cast<long>(reported), ids.end()),
                  c.accepted ? std::vector<unsigned>{} : std::vector<unsigned>{0xE02B2E2Cu});
    }
}

TEST_F(ZRCCdsBehaviorsViewTest, ChoosingTheDefaultStateClearsTheGroupsOtherDefaults)
{
    ZRCCdsBehaviorsView& view = Open();
    ASSERT_TRUE(Behavior(8).GetIsDefault());
    // Group 7 holds the behaviors 8 to 11 and may have one default at a time. Choosing 10 takes
    // the flag from 8, whose event type falls back to a plain state event without its own edit.
    ASSERT_TRUE(view.UserSetItemString(PaneRow(10), Column::ColumnEventType, Txts::GetString(11610)));
    EXPECT_FALSE(Behavior(8).GetIsDefault());
    EXPECT_TRUE(Behavior(10).GetIsDefault());
    EXPECT_TRUE(Behavior(10).GetIsState());
    EXPECT_EQ(EventType(8), Txts::GetString(10232));
    EXPECT_EQ(EventType(10), Txts::GetString(11610));

    // Back to a plain state event: no default is left in the group.
    ASSERT_TRUE(view.UserSetItemString(PaneRow(10), Column::ColumnEventType, Txts::GetString(10232)));
    // Taking the default away from 10 does not hand it back to 8, so a group may end up with no
    // default at all.
    for (const long id : {8L, 9L, 10L, 11L}) {
        EXPECT_FALSE(Behavior(id).GetIsDefault()) << id;
    }
    // A point event is never a default.
    ASSERT_TRUE(view.UserSetItemString(PaneRow(9), Column::ColumnEventType, Txts::GetString(11610)));
    // Behavior 9 is made the default first, so this change has to clear two things: the state flag
    // and the default flag.
    ASSERT_TRUE(view.UserSetItemString(PaneRow(9), Column::ColumnEventType, kPoint));
    EXPECT_FALSE(Behavior(9).GetIsDefault());
    EXPECT_FALSE(Behavior(9).GetIsState());
}

TEST_F(ZRCCdsBehaviorsViewTest, HintsRefreshTheirColumns)
{
    Open();
    CssCodingScheme& scheme = PaneScheme();
    // Each case pairs a scheme change with the one hint that announces it, and shown checks the
    // cell that depends on it. The check looks its row up when it runs, so it does not hold a row
    // pointer across an update.
    struct Case
    {
        long hint;
        std::function<void()> change;
        std::function<bool()> shown;
        const char* what;
    };
    // The cases share one scheme and build on each other: 14 is a point event from the third case
    // on and is still one when it is linked to modifier 21. Reordering them can change what a
    // later check sees.
    const Case cases[] = {
        {ZRCCdsDoc::HintStopCodeChanged, [&] { scheme.SetBehaviorStopCode(14, L"Z"); },
         [&] { return PaneRow(14)->text(Column::ColumnStopCode) == "Z"; }, "stop code"},
        {ZRCCdsDoc::HintFillChanged, [&] { scheme.SetElementFill(14, 0x0000FF, 1); },
         [&] {
             const auto fill = PaneGrid().GetItemFill(PaneRow(14), Column::ColumnFill);
             return fill && fill->color == 0x0000FFu && fill->pattern == 1;
         },
         "fill"},
        {ZRCCdsDoc::HintBehaviorStateChanged, [&] { scheme.SetBehaviorState(14, false); },
         [&] {
             return EventType(14) == kPoint && PaneGrid().IsCellDisabled(PaneRow(14), Column::ColumnStopCode);
         },
         "state"},
        {ZRCCdsDoc::HintConnectionAdded, [&] { scheme.AddNewConnection(14, 21); },
         [&] { return PaneRow(14)->text(Column::ColumnModifiers) == "Doll"; }, "link"},
        {ZRCCdsDoc::HintExhaustiveChanged,
         [&] {
             // Behavior 13 is a state event in group 12, so its stop code is editable until the
             // group becomes exhaustive. The change is made on the group, and the hint must
             // refresh the rows of its children.
             scheme.SetMutExclusiveBehTree(12, true);
             scheme.SetExhaustive(12, true);
         },
         [&] { return PaneGrid().IsCellDisabled(PaneRow(13), Column::ColumnStopCode); }, "exhaustive"},
        // An inactive behavior offers no link (Delete's "inactivate instead" sends only this hint).
        {ZRCCdsDoc::HintActiveStateChanged, [&] { scheme.SetInactive(13, true); },
         [&] { return PaneRow(13)->text(Column::ColumnModifiers) != Txts::GetString(11725); }, "inactivated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Pane().doc->UpdateAllViews(nullptr, c.hint, nullptr);
        EXPECT_TRUE(c.shown());
    }

    // Reload rebuilds the rows and selects the last top-level row.
    scheme.SetElementName(16, L"Compliment");
    Pane().doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintReloadAll, nullptr);
    EXPECT_EQ(PaneRow(16)->text(0), QStringLiteral("Compliment"));
    // A reload does not repeat the first selection: opening the pane selects 7, the first group,
    // and a reload ends on 15.
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(PaneGrid().GetFirstSelectedItem()), 15);
}

TEST_F(ZRCCdsBehaviorsViewTest, ClicksOpenTheirEditorsAndGroupsGoToTheLauncher)
{
    ZRCCdsBehaviorsView& view = Open();
    // The check box toggles on a single click.
    view.OnSubItmClicked(PaneRow(14), Column::ColumnAddComment);
    EXPECT_TRUE(Behavior(14).GetAddComment());
    // An inactive behavior keeps its flag.
    view.OnSubItmClicked(PaneRow(18), Column::ColumnAddComment);
    EXPECT_FALSE(Behavior(18).GetAddComment());

    view.OnSubItmClicked(PaneRow(14), Column::ColumnModifiers);
    view.InvokeItemEditing(PaneRow(7), ZRCCdsTreeGridView::ColumnDescription);
    view.InvokeItemEditing(PaneRow(12), ZRCCdsTreeGridView::ColumnName);
    // The order shows which cell led where: the modifiers cell of 14 opens the link dialog, and
    // both group rows open the group dialog from different columns. The first group call also
    // carries the exhaustive state, which 7 has and 12 does not.
    EXPECT_EQ(m_launcher.calls,
              (std::vector<std::string>{"assign modifiers 14", "behavior group 7 exhaustive",
                                        "behavior group 12"}));

    // Group rows open nothing in place; a double click on the stop code of a point event opens nothing.
    EXPECT_FALSE(PaneGrid().IsEditing());
    // The stop code of 16 is disabled because it is a point event, so the double click must be
    // refused just as a direct call to InvokeItemEditing is.
    view.OnSubItmDblClicked(PaneRow(16), Column::ColumnStopCode);
    EXPECT_FALSE(PaneGrid().IsEditing());
}

TEST_F(ZRCCdsBehaviorsViewTest, WithoutDialogsGroupsAreRenamedInPlaceAndLinksGoToTheProperties)
{
    ZRCCdsBehaviorsView& view = Open();
    // With null installed the pane has to fall back on its own means. The old launcher is kept to
    // be put back below, and its empty call list proves that it was not used in between.
    ZRCCdsDialogLauncher* launcher = ZRCCdsDialogLauncher::Install(nullptr);
    view.InvokeItemEditing(PaneRow(12), ZRCCdsTreeGridView::ColumnName);
    EXPECT_TRUE(PaneGrid().IsEditing());
    PaneGrid().EndInPlaceEdit(false);
    // A group's name goes through the same commit path as a behavior's name, so the scheme can be
    // checked directly afterwards.
    ASSERT_TRUE(view.UserSetItemString(PaneRow(12), ZRCCdsTreeGridView::ColumnName, QStringLiteral("Talk")));
    EXPECT_EQ(Behavior(12).GetName(), L"Talk");
    // Columns of the group dialog alone still open nothing.
    view.InvokeItemEditing(PaneRow(12), Column::ColumnEventType);
    EXPECT_FALSE(PaneGrid().IsEditing());
    // A behavior's modifier links go to the link tree of the properties, showing that behavior.
    view.InvokeItemEditing(PaneRow(14), Column::ColumnModifiers);
    EXPECT_EQ(Pane().properties->Last(), 14);
    // Two separate steps reach the panel: it is told to show behavior 14, and then to move the
    // focus to field 9 of the behavior kind. Showing the element alone would leave this list
    // empty.
    EXPECT_EQ(Pane().properties->focused,
              (std::vector<std::pair<Css::ZRCssElemType, int>>{{Css::Behavior, 9}}));
    ZRCCdsDialogLauncher::Install(launcher);
    EXPECT_TRUE(m_launcher.calls.empty());
}

TEST_F(ZRCCdsBehaviorsViewTest, TheColourDialogWritesToTheElementOfTheChosenRow)
{
    ZRCCdsBehaviorsView& view = Open();
    std::vector<qint64> listed;
    int current = -1;
    // The handler has to be registered before the edit starts, because the dialog runs modally
    // inside InvokeItemEditing. The handler plays the user there, and its return value becomes the
    // dialog's result. It writes to locals by reference, so they must stay in scope until the edit
    // returns.
    m_ui.ExpectModal(QStringLiteral("ZCGuiDlgColorHatch"), [&](QDialog& dialog) {
        auto& colours = static_cast<ZCGuiDlgColorHatch&>(dialog);
        // Each entry carries the id of its element, so collecting them tells which elements the
        // dialog offers and in what order.
        for (int i = 0; i < colours.GetElementCount(); ++i) {
            listed.push_back(colours.GetElementData(i));
        }
        current = colours.GetCurrentIndex();
        // The user moves to another row and gives it a colour of the palette.
        colours.SetCurrentIndex(colours.GetElementCount() - 1);
        dialog.findChild<QAbstractButton*>(QStringLiteral("paletteColor2"))->click();
        return static_cast<int>(QDialog::Accepted);
    });
    const COLORREF before = Behavior(10).GetFillColor();
    view.InvokeItemEditing(PaneRow(10), Column::ColumnFill);
    // Only behaviors are offered; the groups 7, 12 and 15 are missing. Behavior 10 sits at index
    // 2, where the dialog must start, and the handler moves on to index 8, which is behavior 18.
    EXPECT_EQ(listed, (std::vector<qint64>{8, 9, 10, 11, 13, 14, 16, 17, 18}));
    ASSERT_GE(current, 0);
    EXPECT_EQ(listed[static_cast<std::size_t>(current)], 10);
    // The colour must follow the row chosen in the dialog, not the row the edit began on. Checking
    // 10 as well as 18 catches a write to the wrong element.
    EXPECT_EQ(Behavior(10).GetFillColor(), before) << "the edited row was not changed in the dialog";
    EXPECT_NE(Behavior(18).GetFillColor(), 0xFFFFFFu) << "the chosen row's element got the colour";

    // Cancel writes nothing.
    m_ui.ExpectModal(QStringLiteral("ZCGuiDlgColorHatch"), [](QDialog& dialog) {
        // The palette button is clicked before the dialog is rejected, so there is a pending
        // change that must be dropped, not merely an untouched dialog.
        dialog.findChild<QAbstractButton*>(QStringLiteral("paletteColor5"))->click();
        return static_cast<int>(QDialog::Rejected);
    });
    const COLORREF kept = Behavior(9).GetFillColor();
    view.InvokeItemEditing(PaneRow(9), Column::ColumnFill);
    EXPECT_EQ(Behavior(9).GetFillColor(), kept);
}

TEST_F(ZRCCdsBehaviorsViewTest, TextLimitsTooltipsAndClipboardFormat)
{
    ZRCCdsBehaviorsView& view = Open();
    // The stop code takes at most three characters. The event type is picked from a list and
    // reports 0 as its limit.
    EXPECT_EQ(view.GetMaxTextLength(PaneGrid().GetColumnInfo(Column::ColumnStopCode)), 3);
    EXPECT_EQ(view.GetMaxTextLength(PaneGrid().GetColumnInfo(Column::ColumnEventType)), 0);
    EXPECT_EQ(view.GetToolTipText(PaneRow(14), Column::ColumnStopCode), QStringLiteral("Stop key code: R"));
    // Row 12 is a group, so the tooltip of its stop-code cell describes the group: the placeholder
    // in text 11710 is replaced by the group's name, Affect.
    EXPECT_EQ(view.GetToolTipText(PaneRow(12), Column::ColumnStopCode),
              Txts::GetString(11710).replace("%s", "Affect"));
    EXPECT_EQ(view.GetHeaderToolTipText(Column::ColumnEventType), Txts::GetString(11510));
    EXPECT_EQ(view.GetClipboardFormatName(),
              QStringLiteral("Zantor Coding scheme clipboard format 1.0: Behaviors"));
}

TEST_F(ZRCCdsBehaviorsViewTest, RendersTheExample)
{
    Open();
    // The fill, modifiers and add-comment columns are outside the default set, so they are shown
    // here to appear in the picture.
    PaneGrid().ShowColumn(Column::ColumnFill, true);
    PaneGrid().ShowColumn(Column::ColumnModifiers, true);
    PaneGrid().ShowColumn(Column::ColumnAddComment, true);
    RenderPane(QStringLiteral("/tmp/pane_behaviors.png"));
}

namespace {

// The footer bar of a pane, recording how its buttons were last enabled.
class RecordingFooter : public QWidget, public ZRICdsFooterBar
{
public:
    void EnableButtons(bool first, bool second) override { buttons = {first, second}; }

    // Starts as two disabled buttons, so the first expectation of two enabled ones can be met only
    // if the pane has called EnableButtons.
    std::pair<bool, bool> buttons{false, false};
};

} // namespace

TEST_F(ZRCCdsBehaviorsViewTest, FooterButtonsFollowTheSelection)
{
    ZRCCdsBehaviorsView& view = Open();
    RecordingFooter footer;
    view.SetFooterBar(&footer);
    PaneGrid().SetCaretItem(PaneRow(14), true);
    EXPECT_EQ(footer.buttons, std::make_pair(true, true));
    m_rights->SetConfigLocked(true);
    // The lock alone is not what the test relies on: it moves the caret to another behavior, since
    // the buttons are worked out again when the selection changes. Both then go off although a
    // behavior is selected.
    PaneGrid().SetCaretItem(PaneRow(13), true);
    EXPECT_EQ(footer.buttons, std::make_pair(false, false));
}

TEST_F(ZRCCdsBehaviorsViewTest, TabPastTheLastColumnGoesToTheModifiersPane)
{
    ZRCCdsBehaviorsView& view = Open();
    auto* split = qobject_cast<QSplitter*>(Pane().frame->centralWidget());
    ASSERT_NE(split, nullptr);
    // The second pane shares the document and sits in the same splitter, which owns it as its Qt
    // parent. It needs its own OnInitialUpdate, because only the first pane is set up when the
    // document is opened.
    auto* modifiers = new ZRCCdsAttributesView(Pane().doc.get(), split);
    split->addWidget(modifiers);
    modifiers->OnInitialUpdate();
    QCoreApplication::processEvents();

    PaneGrid().SetCaretItem(PaneRow(14), true);
    const std::vector<int> shown = ShownColumns();
    // The last and first columns are taken from the display order, since the pane shows 5 after 6
    // and the highest index need not be the right edge.
    PaneGrid().SetCurrentColumn(shown.back());
    // A true result means the move was carried out, here by activating the other pane. The
    // backward move below finds no pane to go to and must return false.
    EXPECT_TRUE(view.MoveSelectionHorizontal(true));
    EXPECT_EQ(Pane().frame->GetActiveView(), modifiers);

    // Backward from the first column: the scheme has subjects but no subjects pane is shown.
    PaneGrid().SetCurrentColumn(shown.front());
    EXPECT_FALSE(view.MoveSelectionHorizontal(false));
}

TEST_F(ZRCCdsBehaviorsViewTest, ActivePlainRowsGetThePlainBackgroundAndTheModifiersColumnShowsMissingLinks)
{
    auto& view = OpenPane<TextColourProbe<ZRCCdsBehaviorsView>>();
    // The arguments are an active behavior, a group and an inactive behavior, in that order.
    view.ExpectPlainBackgroundOnlyBehindActivePlainRows(PaneRow(16), PaneRow(15), PaneRow(18));

    const QColor text = ZRCGuiColorRef::ToQColor(0x39291C);
    const QColor greyed = ZRCGuiColorRef::ToQColor(0xB5A99C);
    EXPECT_EQ(view.Pick(PaneRow(16), ZRCCdsTreeGridView::ColumnName).textColor, text);
    EXPECT_EQ(view.Pick(PaneRow(16), Column::ColumnModifiers).textColor, text) << "linked to a modifier";
    // Behavior 13 is active, so the grey comes from its missing link and concerns the modifiers
    // column. Behavior 18 is grey in the same column for another reason, being inactive.
    EXPECT_EQ(view.Pick(PaneRow(13), Column::ColumnModifiers).textColor, greyed) << "no modifier linked";
    EXPECT_EQ(view.Pick(PaneRow(18), Column::ColumnModifiers).textColor, greyed) << "inactive";
}

// With the key-code length at 1 and more behaviors than codes, the generate commands give out what is free
// and say that some found none, from a key-code cell's menu and from the empty area's (the current column
// is then the name column, and they act on the start codes).
TEST_F(ZRCCdsBehaviorsViewTest, KeyCodeCommandsThatFindNoCodeSaySo)
{
    struct Case
    {
        unsigned command;
        int column;
        bool select;
    };
    // Each command runs from the start-code column and from the name column, which must give the
    // same outcome. Only the command for selected keys needs a selection, and it also asks for
    // confirmation.
    const Case cases[] = {
        {CmdGenerateMissingStartCodes, ZRCCdsTreeGridView::ColumnStartCode, false},
        {CmdGenerateMissingStartCodes, ZRCCdsTreeGridView::ColumnName, false},
        {CmdGenerateSelectedKeys, ZRCCdsTreeGridView::ColumnStartCode, true},
        {CmdGenerateSelectedKeys, ZRCCdsTreeGridView::ColumnName, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " in column " + std::to_string(c.column));
        // Every case opens a new pane on a newly loaded example, since the previous run has
        // already added behaviors and given out codes.
        auto& view = Open();
        CssCodingScheme& scheme = PaneScheme();
        // The settings are copied, changed and written back as a whole; changing the copy alone
        // would leave the scheme as it was.
        ZRCCodingSchemeSettings settings = scheme.GetSettings();
        settings.SetKeyCodeLength(1);
        scheme.SetSettings(settings);
        // Forty further behaviors in group 12, together with the existing ones, exceed the supply
        // of one-character codes, so some must go without.
        for (int i = 0; i < 40; ++i) {
            scheme.AddNewElement(Css::Behavior, 12);
        }
        Pane().doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintReloadAll, nullptr);
        std::vector<long> active;
        for (const long id : scheme.GetElementIds(Css::Behavior)) {
            // Clearing every start code makes all active behaviors compete for the same free
            // codes. Inactive ones are cleared too but kept out of the list, so the counts below
            // concern active rows only.
            scheme.SetElementStartCode(id, L"");
            if (!scheme.IsElementInactive(id)) {
                active.push_back(id);
            }
        }
        if (c.select) {
            PaneGrid().clearSelection();
            // The caret is set first and the rows are then added to the selection, so that all
            // active behaviors are selected together when the command runs.
            PaneGrid().SetCaretItem(PaneRow(active.front()), true);
            for (const long id : active) {
                PaneGrid().SelectItem(PaneRow(id), true);
            }
            // The answer is queued before the command, which would otherwise meet a warning nobody
            // has scripted. Done at the end of the loop confirms that it was asked for.
            m_ui.ExpectWarning(104).Accept();
        }
        // Set after the selection work, so that moving the caret cannot leave another column
        // current when the command reads it.
        PaneGrid().SetCurrentColumn(c.column);
        const std::size_t reportedBefore = m_errors->ReportedIds().size();
        view.OnCommand(c.command);

        int coded = 0;
        for (const long id : active) {
            coded += scheme.GetElement(id)->GetStartCode().empty() ? 0 : 1;
            // The cell is compared with the scheme for coded and uncoded rows alike, so the pane
            // must have refreshed itself after the command.
            EXPECT_EQ(PaneRow(id)->text(ZRCCdsTreeGridView::ColumnStartCode),
                      QString::fromStdWString(scheme.GetElement(id)->GetStartCode()));
        }
        EXPECT_GT(coded, 0) << "the free codes are given out";
        // Together the two bounds describe a partial success: with 40 behaviors added, neither
        // none nor all of the active ones may have a code.
        EXPECT_LT(coded, static_cast<int>(active.size()));
        const std::vector<unsigned> reported = m_errors->ReportedIds();
        // One report covers the whole command, however many behaviors were left without a code.
        EXPECT_EQ(std::vector<unsigned>(reported.begin() + static_cast<long>(reportedBefore), reported.end()),
                  (std::vector<unsigned>{0xA02B2E20u}));
        EXPECT_TRUE(m_ui.Done());
    }
}

namespace {

// Kept at file level because a Qt message handler is a plain function pointer and cannot capture a
// local list.
QStringList g_warnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg) {
        g_warnings << text;
    }
}

} // namespace

// Enter in an in-place editor ends the edit and nothing else: the edited row stays the selected one (the
// properties show it), and the edit is committed once, to this view.
TEST_F(ZRCCdsBehaviorsViewTest, EnterInAnEditorEndsTheEditOnly)
{
    ZRCCdsBehaviorsView& view = Open();
    struct Case
    {
        long id;
        int column;
        const char* text;
    };
    // Both cases edit behavior 9, so the final checks see the name from the first and the start
    // code from the second; the second edit must not undo the first.
    const Case cases[] = {
        {9, ZRCCdsTreeGridView::ColumnName, "Side-by-side play"},
        {9, ZRCCdsTreeGridView::ColumnStartCode, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        QTreeWidgetItem* row = PaneRow(c.id);
        ASSERT_NE(row, nullptr);
        PaneGrid().SetCaretItem(row, true);
        view.InvokeItemEditing(row, c.column);
        QWidget* editor = PaneGrid().GetInPlaceEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(PaneGrid().SetInPlaceEditText(QString::fromUtf8(c.text)));
        g_warnings.clear();
        // The collector is in place only around the key press and the events that follow it.
        // Setting up the editor stays outside, and the earlier handler is back before the checks
        // run.
        const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The key goes straight to the editor widget, so the test does not depend on which window
        // has the focus.
        QCoreApplication::sendEvent(editor, &press);
        // The end of the edit may queue further work, so events are processed twice before the
        // state is looked at.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        qInstallMessageHandler(previous);
        EXPECT_FALSE(PaneGrid().IsEditing());
        // The row is looked up again by id, and the count below makes sure that it is the only one
        // selected. Had Enter also moved the caret, the panel's last shown id would differ too.
        EXPECT_EQ(PaneGrid().GetFirstSelectedItem(), PaneRow(c.id))
            << "the selection stays on the edited row";
        EXPECT_EQ(PaneGrid().GetSelectedCount(), 1);
        EXPECT_EQ(Pane().properties->Last(), c.id);
        for (const QString& warning : g_warnings) {
            // Qt warns about commitData when an editor is handed to a view it does not belong to,
            // so the absence of that text shows the edit was not committed a second time through
            // the wrong path.
            EXPECT_FALSE(warning.contains(QStringLiteral("commitData"))) << warning.toStdString();
        }
    }
    EXPECT_EQ(PaneScheme().GetElement(9)->GetName(), L"Side-by-side play");
    EXPECT_EQ(PaneScheme().GetElement(9)->GetStartCode(), L"x");
}

// A double click on a check-box cell is one click and a double click: the box changes once.
TEST_F(ZRCCdsBehaviorsViewTest, ADoubleClickOnACheckBoxCellTogglesItOnce)
{
    Open();
    // The column is hidden by default, and its cell needs a place on the screen before the click
    // position can be taken from it. Processing events lets the new layout settle first.
    PaneGrid().ShowColumn(Column::ColumnAddComment, true);
    QCoreApplication::processEvents();
    const bool before = Behavior(14).GetAddComment();
    // Another row is the selected one: the first press also selects.
    PaneGrid().SetCaretItem(PaneRow(9), true);
    const QPointF at = PaneGrid().GetCellRect(PaneRow(14), Column::ColumnAddComment).center();
    QWidget* viewport = PaneGrid().viewport();
    const auto send = [&](QEvent::Type type) {
        // A mouse event reports the buttons held after it, so the release carries none while press
        // and double click carry the left one. The position is given in viewport coordinates and
        // sent to the viewport, not to the grid.
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    // What a window delivers for a double click: the second press comes before the double click.
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    QCoreApplication::processEvents();
    // Two toggles would bring the flag back to its starting value, so a changed flag shows that
    // the second press and the double click did not add one more.
    EXPECT_EQ(Behavior(14).GetAddComment(), !before);
}
