// The subjects pane over the example scheme: the sampling-method filter, cells, hints, editing, command
// enabling, the restrictions of new subjects and the sampling group after moves.
#include "views/ZRCCdsSubjectsView.h"

#include "PaneTestSupport.h"
#include "dialogs/ZRCCdsAssignRestrictDlg.h"
#include "dialogs/ZRCCdsDialogLauncherImpl.h"
#include "document/ZRCCdsCommandIds.h"
#include "gui/ZRCGuiCtlTree3StateCheck.h"
#include "testing/ZRCGuiScriptedInteraction.h"
#include "framework/ZCGuiCmdUI.h"
#include "services/Txts.h"
#include "views/ZRICdsFooterBar.h"

#include <QMimeData>

namespace {

// The pane with its drop reachable from the tests.
class DroppableSubjectsView : public ZRCCdsSubjectsView
{
public:
    using ZRCCdsSubjectsView::OnDrop;
    using ZRCCdsSubjectsView::ZRCCdsSubjectsView;
};

// Rows are addressed by element id: in the example scheme 1 is the continuous sampling group and 3
// the instantaneous one, 2 and 5 are subjects of group 1, and 7, 12 and 15 are behavior groups,
// which appear here just as restrictions. A test calls Open first and then reaches the pane
// through the accessors of PaneFixture.
class ZRCCdsSubjectsViewTest : public PaneFixture
{
protected:
    // The default of 3 shows both sampling groups, which the tests that move a subject from one
    // group to the other depend on.
    DroppableSubjectsView& Open(int samplingMethod = 3)
    {
        return OpenPane<DroppableSubjectsView>(samplingMethod);
    }

    using Column = ZRCCdsSubjectsView::Column;
};

} // namespace

TEST_F(ZRCCdsSubjectsViewTest, TheSamplingMethodChoosesTheSubjectGroups)
{
    struct Case
    {
        int method;
        QStringList rows;
    };
    // Method 1 gives the continuous group alone, 2 the instantaneous group alone and 3 both, in
    // that order. Two leading spaces mark a subject below its group.
    const Case cases[] = {
        {1, {"Continuous sampling", "  Parent", "  Child"}},
        {2, {"Instantaneous sampling", "  Sibling", "  Peer"}},
        {3, {"Continuous sampling", "  Parent", "  Child", "Instantaneous sampling", "  Sibling", "  Peer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Open(c.method);
        EXPECT_EQ(Rows(PaneGrid()), c.rows);
        EXPECT_EQ(PaneGrid().GetSelectedCount(), 0) << "the subjects pane selects no row";
        // A reload keeps the filter.
        Pane().doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintSubjectsReloaded, nullptr);
        EXPECT_EQ(Rows(PaneGrid()), c.rows);
    }
}

TEST_F(ZRCCdsSubjectsViewTest, ColumnsCellsAndClipboardFormat)
{
    DroppableSubjectsView& view = Open();
    // Two columns are shown at first, but the grid still holds all ColumnCount of them, so the
    // cells of hidden columns can be checked below without showing them.
    EXPECT_EQ(ShownColumns(), (std::vector<int>{0, 2}));
    EXPECT_EQ(PaneGrid().GetColumnCount(), ZRCCdsSubjectsView::ColumnCount);
    EXPECT_EQ(PaneGrid().GetColumnCellKind(Column::ColumnAddComment), ZCTgcTreeGridView::CellKind::CheckBox);
    EXPECT_EQ(PaneGrid().GetColumnCellKind(Column::ColumnRestrictions),
              ZCTgcTreeGridView::CellKind::LinkList);
    EXPECT_EQ(PaneRow(5)->text(Column::ColumnRestrictions), QStringLiteral("Play type, Affect"));
    // Comparing with an optional that holds true fails both for an unchecked box and for a cell
    // that has no box at all.
    EXPECT_EQ(PaneGrid().GetItemCheck(PaneRow(6), Column::ColumnAddComment), std::optional<bool>(true));
    EXPECT_EQ(view.GetToolTipText(PaneRow(2), ZRCCdsTreeGridView::ColumnStartCode),
              QStringLiteral("Start key code: p"));
    EXPECT_EQ(view.GetClipboardFormatName(),
              QStringLiteral("Zantor Coding scheme clipboard format 1.0: Attributes"));
}

TEST_F(ZRCCdsSubjectsViewTest, HintsRefreshTheRestrictionsAndTheCommentFlag)
{
    Open();
    // Changing the scheme does not touch the pane; the cell is refreshed by the hint that follows.
    // The hint names no element, so the pane has to find the changed subjects itself.
    PaneScheme().AddNewRestriction(4, 15);
    Pane().doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintRestrictionAdded, nullptr);
    EXPECT_EQ(PaneRow(4)->text(Column::ColumnRestrictions), QStringLiteral("Play type, Parent talk"));

    // Element 7 is a behavior group and has no row in this pane, yet its name is part of the cell
    // of subject 4, so a rename elsewhere must reach that text too.
    PaneScheme().SetElementName(7, L"Play");
    Pane().doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintElementNameChanged, nullptr);
    EXPECT_EQ(PaneRow(4)->text(Column::ColumnRestrictions), QStringLiteral("Play, Parent talk"));

    // A restricting group moved into another names its new place.
    const std::wstring before = PaneRow(4)->text(Column::ColumnRestrictions).toStdWString();
    ASSERT_TRUE(PaneScheme().MoveElementUnder(15, 7));
    Pane().doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintElementMoved, nullptr);
    // This has to stand beside the next check: if display names ignored the place of a group, the
    // next check would pass even though the text had not changed.
    EXPECT_NE(PaneRow(4)->text(Column::ColumnRestrictions).toStdWString(), before);
    EXPECT_EQ(PaneRow(4)->text(Column::ColumnRestrictions).toStdWString(),
              PaneScheme().GetElementDisplayName(7, true) + L", " +
                  PaneScheme().GetElementDisplayName(15, true));
}

TEST_F(ZRCCdsSubjectsViewTest, ClicksEditSubjectsButNeverTheirGroups)
{
    DroppableSubjectsView& view = Open();
    // Both sides are checked after the click, the flag in the scheme and the box in the cell,
    // because either could change without the other.
    view.OnSubItmClicked(PaneRow(2), Column::ColumnAddComment);
    EXPECT_TRUE(PaneScheme().GetSubject(2)->GetAddComment());
    EXPECT_EQ(PaneGrid().GetItemCheck(PaneRow(2), Column::ColumnAddComment), std::optional<bool>(true));

    // Row 1 is a group. Neither cell may react: its flag stays off and the launcher records no
    // call.
    view.OnSubItmClicked(PaneRow(1), Column::ColumnAddComment);
    view.OnSubItmClicked(PaneRow(1), Column::ColumnRestrictions);
    EXPECT_FALSE(PaneScheme().GetSubject(1)->GetAddComment());
    EXPECT_TRUE(m_launcher.calls.empty());
    view.OnSubItmClicked(PaneRow(5), Column::ColumnRestrictions);
    EXPECT_EQ(m_launcher.calls, (std::vector<std::string>{"assign restrictions"}));
    // Without the dialog the restrictions go to the link tree of the properties, showing that subject.
    ZRCCdsDialogLauncher* launcher = ZRCCdsDialogLauncher::Install(nullptr);
    // With no launcher installed the same click takes the other path. Install returned the
    // launcher it replaced, and that one is put back right after the click so that later steps
    // find it again.
    view.OnSubItmClicked(PaneRow(4), Column::ColumnRestrictions);
    ZRCCdsDialogLauncher::Install(launcher);
    EXPECT_EQ(Pane().properties->Last(), 4);
    EXPECT_EQ(Pane().properties->focused,
              (std::vector<std::pair<Css::ZRCssElemType, int>>{{Css::Subject, 6}}));

    // Activate and edit-cell follow the first selected row.
    const auto enabled = [&view](unsigned command) {
        // Each query gets a fresh state object, so the answer for one command cannot carry over to
        // the next.
        ZCGuiCmdUI state(command);
        view.OnCommandUI(state);
        return state.IsEnabled();
    };
    // Row 3 is a group and row 4 a subject, so moving the caret from one to the other is what
    // turns both commands on.
    PaneGrid().SetCaretItem(PaneRow(3), true);
    EXPECT_FALSE(enabled(CmdToggleActive));
    EXPECT_FALSE(enabled(CmdEditCell));
    PaneGrid().SetCaretItem(PaneRow(4), true);
    EXPECT_TRUE(enabled(CmdToggleActive));
    EXPECT_TRUE(enabled(CmdEditCell));
    // The selection stays on row 4, so the lock alone accounts for the command being disabled.
    m_rights->SetConfigLocked(true);
    EXPECT_FALSE(enabled(CmdToggleActive));
}

TEST_F(ZRCCdsSubjectsViewTest, ANewSubjectStartsWithEveryRestriction)
{
    DroppableSubjectsView& view = Open();
    PaneGrid().SetCaretItem(PaneRow(2), true);
    // Inserting leaves the new subject pending with its name editor open; an id of -1 would mean
    // that nothing was inserted.
    view.InsertElementAtSelection();
    const long added = view.GetPendingNewElement();
    ASSERT_NE(added, -1);
    std::vector<long> restrictions;
    PaneScheme().GetRestrictions(restrictions, added);
    EXPECT_EQ(restrictions, (std::vector<long>{7, 12, 15}));
    // The new subject gets its sampling group from the selection: row 2 lies in the continuous
    // group.
    EXPECT_EQ(PaneScheme().GetSubjectGroupMembership(added), Css::ContinuousSampling);
    // Closing the editor comes last, since the checks above look at the subject while it is still
    // pending.
    PaneGrid().EndInPlaceEdit(false);
}

TEST_F(ZRCCdsSubjectsViewTest, AMovedSubjectTakesTheSamplingGroupOfWhereItWent)
{
    DroppableSubjectsView& view = Open();
    QMimeData mime;
    // The drop needs the pane's own format to be present, but one byte is enough as content: the
    // rows to move come from SetDraggedItems.
    mime.setData(
        QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(view.GetClipboardFormatName()),
        QByteArray("x"));

    // Dropped onto the instantaneous group.
    PaneGrid().SetDraggedItems({PaneRow(2)});
    // The drag-over step is skipped here, so the highlighted row that it would leave for the drop
    // is set by hand.
    PaneGrid().SetDropHilightItem(PaneRow(3));
    const QPoint onGroup = PaneGrid().visualItemRect(PaneRow(3)).center();
    EXPECT_TRUE(view.OnDrop(&mime, Qt::MoveAction, onGroup));
    EXPECT_EQ(PaneScheme().GetParentId(2), 3);
    EXPECT_EQ(PaneScheme().GetSubjectGroupMembership(2), Css::InstantaneousSampling);

    // Dropped after a subject of the continuous group.
    PaneGrid().SetDraggedItems({PaneRow(4)});
    PaneGrid().SetDropHilightItem(PaneRow(5));
    // The position is read again after the first drop, because that move has changed where the
    // rows lie.
    EXPECT_TRUE(view.OnDrop(&mime, Qt::MoveAction, PaneGrid().visualItemRect(PaneRow(5)).center()));
    EXPECT_EQ(PaneScheme().GetParentId(4), 1);
    EXPECT_EQ(PaneScheme().GetSubjectGroupMembership(4), Css::ContinuousSampling);
}

TEST_F(ZRCCdsSubjectsViewTest, RendersTheExample)
{
    Open();
    // These two columns are hidden at first and are switched on so that the picture contains the
    // check boxes and the link lists. The test states no expectation of its own about the image.
    PaneGrid().ShowColumn(Column::ColumnAddComment, true);
    PaneGrid().ShowColumn(Column::ColumnRestrictions, true);
    PaneGrid().SetCaretItem(PaneRow(5), true);
    RenderPane(QStringLiteral("/tmp/pane_subjects.png"));
}

namespace {

// Stands in for the real footer and keeps just the arguments of the last call.
class RecordingFooter : public QWidget, public ZRICdsFooterBar
{
public:
    void EnableButtons(bool first, bool second) override { buttons = {first, second}; }

    // Starts as a pair that no test expects, so a view that never calls EnableButtons fails
    // instead of passing by chance.
    std::pair<bool, bool> buttons{true, true};
};

} // namespace

TEST_F(ZRCCdsSubjectsViewTest, TheFooterOffersNewSubjectsWhileEditableAndNeverNewGroups)
{
    ZRCCdsSubjectsView& view = Open();
    RecordingFooter footer;
    view.SetFooterBar(&footer);
    PaneGrid().SetCaretItem(PaneRow(2), true);
    // The first button offers a new subject, the second a new group, which stays off even while
    // editing is allowed.
    EXPECT_EQ(footer.buttons, std::make_pair(true, false));
    m_rights->SetConfigLocked(true);
    // The caret moves to another row after the lock so that the selection change makes the view
    // set the buttons again.
    PaneGrid().SetCaretItem(PaneRow(5), true);
    EXPECT_EQ(footer.buttons, std::make_pair(false, false));
}

TEST_F(ZRCCdsSubjectsViewTest, OnlyActivePlainRowsGetThePlainBackground)
{
    auto& view = OpenPane<TextColourProbe<ZRCCdsSubjectsView>>();
    // Gives the probe its third kind of row: 2 is an active subject, 1 a group and 5 now an
    // inactive subject.
    PaneScheme().SetInactive(5, true);
    view.ExpectPlainBackgroundOnlyBehindActivePlainRows(PaneRow(2), PaneRow(1), PaneRow(5));
}

TEST_F(ZRCCdsSubjectsViewTest, TheRestrictionsCellOpensTheDialogAndShowsWhatItWrote)
{
    DroppableSubjectsView& view = Open();
    // The real launcher replaces the recording one so that the click opens the actual dialog; the
    // recording one is kept to be put back afterwards.
    ZRCCdsDialogLauncher* recording = ZRCCdsDialogLauncher::Install(&ZRCCdsDialogLauncherImpl::Library());
    const QString before = PaneRow(4)->text(Column::ColumnRestrictions);
    long added = -1;
    {
        ZRCGuiScriptedInteraction ui;
        // The script must be registered before the click, because the modal dialog runs inside
        // OnSubItmClicked and the call returns only after it has closed.
        ui.ExpectModal(QStringLiteral("ZRCCdsAssignRestrictDlg"), [&added](QDialog& dialog) {
            auto& restrict = static_cast<ZRCCdsAssignRestrictDlg&>(dialog);
            ZRCGuiCtlTree3StateCheck& grid = restrict.GetGrid();
            QTreeWidgetItem* row = restrict.FindRow(4);
            // The first behavior group the subject does not have yet.
            for (int column = 1; column < grid.columnCount() && added == -1; ++column) {
                if (!grid.IsChecked(row, column)) {
                    grid.SetCheck(row, ZCTgcCheckedTreeGridCtrl::ECheck::Checked, column);
                    // Remembers which group the ticked column stands for, so that the checks after
                    // the dialog need no fixed id. Setting it also ends the loop, so exactly one
                    // restriction is added.
                    added = restrict.GetColumnElement(column);
                }
            }
            restrict.OnOK();
            return dialog.result();
        });
        view.OnSubItmClicked(PaneRow(4), Column::ColumnRestrictions);
    }
    ZRCCdsDialogLauncher::Install(recording);
    // Still -1 if the dialog never ran or the subject already had every group; the checks below
    // would then have nothing to look up.
    ASSERT_NE(added, -1);
    EXPECT_TRUE(PaneScheme().HasRestriction(4, added));
    const QString after = PaneRow(4)->text(Column::ColumnRestrictions);
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.contains(QString::fromStdWString(PaneScheme().GetElement(added)->GetName(true))))
        << after.toStdString();
}
