// The modifiers pane over the example scheme: columns, the free-values row standing for its group, the
// launcher dialogs, F2 below a numeric range group, hints, command enabling and the drop refusals.
#include "views/ZRCCdsAttributesView.h"

#include "PaneTestSupport.h"
#include "ZRCCssAttribute.h"
#include "document/ZRCCdsCommandIds.h"
#include "framework/ZCGuiCmdUI.h"
#include "services/Txts.h"
#include "services/ZRCGuiColorRef.h"

#include <QMimeData>

namespace {

// Ids in these tests refer to the example scheme: 19 is a nominal group with four values, among
// them 20 and 21, and 24 is a numeric group whose single child is the free-values row.
class ZRCCdsAttributesViewTest : public PaneFixture
{
protected:
    ZRCCdsAttributesView& Open() { return OpenPane<ZRCCdsAttributesView>(); }
    // The free-values row carries -1 instead of an element id, so it cannot be found by id. It is
    // recognised as the only child of its group with that data; a missing group, another child
    // count or a real element gives null.
    QTreeWidgetItem* FreeValuesRow(long group) const
    {
        QTreeWidgetItem* row = PaneRow(group);
        return row && row->childCount() == 1 && ZCTgcTreeGridView::GetItemData(row->child(0)) == -1
                   ? row->child(0)
                   : nullptr;
    }
    // Reads only the resulting state. Unlike ViewFixture::Enabled, it ignores whether OnCommandUI
    // reported the command as handled.
    bool Enabled(unsigned command)
    {
        ZCGuiCmdUI state(command);
        Pane().view->OnCommandUI(state);
        return state.IsEnabled();
    }

    using Column = ZRCCdsAttributesView::Column;
};

} // namespace

TEST_F(ZRCCdsAttributesViewTest, ColumnsRowsAndClipboardFormat)
{
    ZRCCdsAttributesView& view = Open();
    // Only the name and start-code columns are shown at first, although the grid holds all
    // ColumnCount columns; a test that needs the fill column has to show it.
    EXPECT_EQ(ShownColumns(), (std::vector<int>{0, 2}));
    EXPECT_EQ(PaneGrid().GetColumnCount(), ZRCCdsAttributesView::ColumnCount);
    EXPECT_EQ(PaneGrid().GetColumnCellKind(Column::ColumnFill), ZCTgcTreeGridView::CellKind::FillSwatch);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(PaneGrid().GetFirstSelectedItem()), 19);
    EXPECT_EQ(PaneRow(19)->childCount(), 4);
    ASSERT_NE(FreeValuesRow(24), nullptr);
    EXPECT_EQ(view.GetClipboardFormatName(), QStringLiteral("Zantor Coding scheme clipboard format 1.0"));
    EXPECT_EQ(PaneGrid().headerItem()->text(0),
              Txts::GetString(10340) + QLatin1Char(' ') + Txts::GetString(10223));
}

TEST_F(ZRCCdsAttributesViewTest, WithoutTheGroupDialogAGroupIsRenamedInPlace)
{
    ZRCCdsAttributesView& view = Open();
    // Installing null takes the dialogs away, and the returned pointer is the launcher to put back
    // at the end. The last check then proves that neither the rename nor the editor went through
    // it.
    ZRCCdsDialogLauncher* launcher = ZRCCdsDialogLauncher::Install(nullptr);
    view.InvokeItemEditing(PaneRow(19), ZRCCdsTreeGridView::ColumnName);
    EXPECT_TRUE(PaneGrid().IsEditing());
    // The editor is closed first, so the new name below arrives only through UserSetItemString.
    PaneGrid().EndInPlaceEdit(false);
    ASSERT_TRUE(view.UserSetItemString(PaneRow(19), ZRCCdsTreeGridView::ColumnName, QStringLiteral("Object")));
    EXPECT_EQ(PaneScheme().GetElement(19)->GetName(), L"Object");
    ZRCCdsDialogLauncher::Install(launcher);
    EXPECT_TRUE(m_launcher.calls.empty());
}

TEST_F(ZRCCdsAttributesViewTest, TheFreeValuesRowStandsForItsGroup)
{
    ZRCCdsAttributesView& view = Open();
    QTreeWidgetItem* free = FreeValuesRow(24);
    ASSERT_NE(free, nullptr);
    // The row has no element of its own, so the text is written to attribute 24, the group above
    // it. The row is then looked up again instead of reusing the pointer from before the change.
    ASSERT_TRUE(view.UserSetItemString(free, ZRCCdsTreeGridView::ColumnStartCode, QStringLiteral("x")));
    EXPECT_EQ(PaneScheme().GetAttribute(24)->GetStartCode(), L"x");
    EXPECT_EQ(FreeValuesRow(24)->text(ZRCCdsTreeGridView::ColumnStartCode), QStringLiteral("x"));

    // Its name column opens the numeric group dialog, since the group takes no values.
    view.InvokeItemEditing(FreeValuesRow(24), ZRCCdsTreeGridView::ColumnName);
    // Other columns of a group row open the group's own dialog.
    view.InvokeItemEditing(PaneRow(19), ZRCCdsTreeGridView::ColumnDescription);
    // The recorded calls are compared as one ordered list, which also rules out extra dialogs: the
    // free-values row leads to its group 24, and the description cell of 19 to group 19 itself.
    EXPECT_EQ(m_launcher.calls, (std::vector<std::string>{"numeric group 24", "nominal group 19"}));
    EXPECT_FALSE(PaneGrid().IsEditing());

    // Its tooltip is the group's.
    EXPECT_EQ(view.GetToolTipText(FreeValuesRow(24), Column::ColumnFill),
              view.GetToolTipText(PaneRow(24), Column::ColumnFill));
    // A group's own columns show the group tooltip too.
    EXPECT_EQ(view.GetToolTipText(PaneRow(19), Column::ColumnFill),
              Txts::GetString(11710).replace("%s", "Toy"));
}

TEST_F(ZRCCdsAttributesViewTest, F2BelowANumericRangeGroupOpensTheGroupDialog)
{
    Open();
    QTreeWidgetItem* free = FreeValuesRow(24);
    ASSERT_NE(free, nullptr);
    PaneGrid().EnsureVisible(free);
    PaneGrid().SetCaretItem(free, true);
    PaneGrid().SetCurrentColumn(ZRCCdsTreeGridView::ColumnStartCode);
    // The count is taken before the key press so that a value added by F2 would show, even if the
    // dialog opened as well.
    const long before = PaneScheme().GetNrOfElements(Css::Modifier, false);
    SendKey(PaneGrid(), Qt::Key_F2);
    EXPECT_EQ(m_launcher.calls, (std::vector<std::string>{"numeric group 24"}));
    EXPECT_EQ(PaneScheme().GetNrOfElements(Css::Modifier, false), before) << "no value was added";

    // Below a nominal group F2 edits the cell.
    PaneGrid().SetCaretItem(PaneRow(21), true);
    // F2 works on the caret row and the current column together, so the column is set explicitly;
    // the previous half left it on the start code.
    PaneGrid().SetCurrentColumn(ZRCCdsTreeGridView::ColumnName);
    SendKey(PaneGrid(), Qt::Key_F2);
    EXPECT_TRUE(PaneGrid().IsEditing());
    PaneGrid().EndInPlaceEdit(false);
}

TEST_F(ZRCCdsAttributesViewTest, DropsIntoGroupsOfAnotherKindAreRefused)
{
    ZRCCdsAttributesView& view = Open();
    // A nominal group that takes free entry.
    const long freeGroup = PaneScheme().AddNewGroup(Css::Modifier);
    ASSERT_NE(freeGroup, -1);
    PaneScheme().SetAttribPredefined(freeGroup, false);
    // The group was added straight to the scheme, so the pane has no row for it until the reload
    // hint rebuilds the rows. Without it PaneRow(freeGroup) could not serve as a drop target.
    Pane().doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintReloadAll, nullptr);

    struct Case
    {
        long target;
        std::vector<long> dragged;
        bool accepted;
        unsigned error;
        const char* what;
    };
    // The rule depends on the target group: a numeric group refuses with one error, a nominal
    // group without predefined values with another, and a nominal group with values accepts. In
    // the accepted case 21 already belongs to 19, so its parent is the same afterwards.
    const Case cases[] = {
        {24, {20, 21}, false, 0xA02B2E19u, "nominal values into a numeric group"},
        {freeGroup, {20}, false, 0xA02B2E1Au, "values into a group with free entry"},
        {19, {21}, true, 0, "a nominal value into a nominal group with values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QTreeWidgetItem*> rows;
        for (const long id : c.dragged) {
            rows.push_back(PaneRow(id));
        }
        // Reports pile up over the cases, so only those after this mark are compared. If two are
        // present when the third case starts, the comparison begins at index 2 and must find
        // nothing.
        const std::size_t reported = m_errors->Reports().size();
        EXPECT_EQ(view.AcceptDropUnderGroup(PaneRow(c.target), rows, true), c.accepted);
        const std::vector<unsigned> ids = m_errors->ReportedIds();
        EXPECT_EQ(std::vector<unsigned>(ids.begin() + static_cast<long>(reported), ids.end()),
                  c.accepted ? std::vector<unsigned>{} : std::vector<unsigned>{c.error});
    }

    // Through a whole drop: nothing moves and the drop reports failure.
    QMimeData mime;
    mime.setData(
        QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(view.GetClipboardFormatName()),
        QByteArray("x"));
    // The dragged rows and the highlighted target are set on the grid directly, which stands in
    // for a mouse drag. The drop point is the centre of the same target row, so position and
    // highlight agree.
    PaneGrid().SetDraggedItems({PaneRow(20), PaneRow(21)});
    PaneGrid().SetDropHilightItem(PaneRow(24));
    EXPECT_FALSE(view.OnDrop(&mime, Qt::MoveAction, PaneGrid().visualItemRect(PaneRow(24)).center()));
    EXPECT_EQ(PaneScheme().GetParentId(20), 19);
    EXPECT_EQ(PaneScheme().GetParentId(21), 19);
    EXPECT_EQ(PaneRow(19)->childCount(), 4);
}

TEST_F(ZRCCdsAttributesViewTest, HintsRebuildOrRepaint)
{
    Open();
    PaneGrid().SetCaretItem(PaneRow(21), true);
    // The selection tells a repaint from a rebuild. With the caret on 21, a repaint leaves it
    // there, whereas the rebuild further down moves the selection to 24.
    Pane().doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintAttribNumericChanged, nullptr);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(PaneGrid().GetFirstSelectedItem()), 21) << "a repaint only";
    PaneScheme().SetElementFill(21, 0x00FF00, 2);
    // The fill was changed in the scheme alone; this hint is what brings the new colour into the
    // row's cell.
    Pane().doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintFillChanged, nullptr);
    const auto fill = PaneGrid().GetItemFill(PaneRow(21), Column::ColumnFill);
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(fill->color, 0x00FF00u);
    Pane().doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintAttribPredefinedChanged, nullptr);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(PaneGrid().GetFirstSelectedItem()), 24) << "rebuilt";
}

TEST_F(ZRCCdsAttributesViewTest, CommandsFollowWhetherTheGroupHoldsValues)
{
    Open();
    PaneGrid().SetCaretItem(PaneRow(19), true);
    EXPECT_TRUE(Enabled(CmdElementCommandA));
    EXPECT_TRUE(Enabled(CmdToggleActive));
    PaneGrid().SetCaretItem(PaneRow(24), true);
    // Group 24 holds no values of its own, so the command that was enabled on group 19 is refused
    // here. The free-values row below it still allows cell editing until the configuration is
    // locked.
    EXPECT_FALSE(Enabled(CmdElementCommandA));
    PaneGrid().EnsureVisible(FreeValuesRow(24));
    PaneGrid().SetCaretItem(FreeValuesRow(24), true);
    EXPECT_FALSE(Enabled(CmdToggleActive));
    EXPECT_TRUE(Enabled(CmdEditCell));
    m_rights->SetConfigLocked(true);
    EXPECT_FALSE(Enabled(CmdEditCell));
}

TEST_F(ZRCCdsAttributesViewTest, RendersTheExample)
{
    Open();
    // The fill column is hidden by default and is shown here so that the swatches appear in the
    // picture.
    PaneGrid().ShowColumn(Column::ColumnFill, true);
    PaneGrid().EnsureVisible(FreeValuesRow(24));
    RenderPane(QStringLiteral("/tmp/pane_modifiers.png"));
}

TEST_F(ZRCCdsAttributesViewTest, ActivePlainRowsGetThePlainBackgroundAndFreeValuesGreyWithTheirGroup)
{
    auto& view = OpenPane<TextColourProbe<ZRCCdsAttributesView>>();
    PaneScheme().SetInactive(21, true);
    // The three rows are, in order, an active value, a group and a value just made inactive. Only
    // the first may have the plain background.
    view.ExpectPlainBackgroundOnlyBehindActivePlainRows(PaneRow(20), PaneRow(19), PaneRow(21));

    const QColor greyed = ZRCGuiColorRef::ToQColor(0xB5A99C);
    QTreeWidgetItem* free = FreeValuesRow(24);
    ASSERT_NE(free, nullptr);
    EXPECT_NE(view.Pick(free, ZRCCdsTreeGridView::ColumnName).textColor, greyed) << "active group";
    PaneScheme().SetInactive(24, true);
    // No hint is sent after group 24 becomes inactive, so the paint context must reflect the
    // scheme's present state. The row is grey because of its group, not through a flag of its own,
    // and selection overrides the grey.
    const ZCTgcPaintContext pc = view.Pick(free, ZRCCdsTreeGridView::ColumnName);
    EXPECT_EQ(pc.textColor, greyed);
    EXPECT_EQ(pc.textBackground, view.RowBackground());
    EXPECT_NE(view.Pick(free, ZRCCdsTreeGridView::ColumnName, true).textColor, greyed) << "selected";
}
