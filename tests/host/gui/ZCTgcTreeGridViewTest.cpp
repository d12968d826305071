/*
 * Tests the behaviour of the tree-grid control apart from its painting: rows, columns, selection,
 * clicks, editing, tooltips and drag and drop. The fixture gives every test a new, shown
 * four-column ZCTgcTestGrid. Tests drive it through its methods or through events sent to the
 * viewport, the header or an open editor, then compare the grid's state and the calls its hooks
 * logged. Commits made with Enter are queued, so events must be processed before their result is
 * read. The last test uses the key code editor without a grid.
 */
#include "ZCTgcTestGrid.h"
#include "gui/ZCTgcChoiceEdit.h"
#include "gui/ZCTgcHeaderView.h"
#include "gui/ZCTgcKeyCodeEdit.h"

#include <QHelpEvent>
#include <QMimeData>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

using namespace tgctest;
using CellKind = ZCTgcColHeaderInfo::CellKind;

namespace {

ZCGuiColHeaderInfo Record(int id, const QString& text, int width, int position, bool visible,
                          CellKind kind = CellKind::Text)
{
    return std::make_shared<ZCTgcColHeaderInfo>(id, text, ZCTgcColHeaderInfo::FormatLeft, width, position, -1,
                                                kind, visible);
}

// Lists direct children only, from top to bottom; rows below those are left out.
QStringList Texts(QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i) {
        texts << parent->child(i)->text(0);
    }
    return texts;
}

// Keeps the order of the vector, which lets the tests check the order of selection as well as its
// content.
QStringList Texts(const std::vector<QTreeWidgetItem*>& rows)
{
    QStringList texts;
    for (const QTreeWidgetItem* row : rows) {
        texts << row->text(0);
    }
    return texts;
}

// A shown grid of four columns: name (tree), description, code, check box.
class ZCTgcGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = std::make_unique<ZCTgcTestGrid>();
        grid->SetColumnHeading(0, QStringLiteral("Name"));
        grid->SetColumnWidth(0, 160);
        grid->InsertColumn(Record(1, QStringLiteral("Description"), 140, 1, true));
        grid->InsertColumn(Record(2, QStringLiteral("Code"), 50, 2, true));
        grid->InsertColumn(Record(3, QStringLiteral("Comment"), 60, 3, true, CellKind::CheckBox));
        // The columns take 160 + 140 + 50 + 60 = 410 pixels, so all of them fit in 600 and clicks
        // hit their cells without scrolling.
        grid->resize(600, 320);
        grid->show();
    }

    QPoint CellCenter(QTreeWidgetItem* row, int column, bool content = true) const
    {
        return grid->GetCellRect(row, column, content).center();
    }
    QWidget* Viewport() const { return grid->viewport(); }

    // Made anew for every test, so the logs and callbacks of one test do not reach the next.
    std::unique_ptr<ZCTgcTestGrid> grid;
};

} // namespace

// ---- Rows
// --------------------------------------------------------------------------------------------------

TEST_F(ZCTgcGridTest, InsertsFirstLastAndAfterAGivenRow)
{
    using Pos = ZCTgcTreeGridView::InsertPos;
    QTreeWidgetItem* b = grid->InsertItem(QStringLiteral("b"), nullptr, Pos::Last, 2);
    // Passing the root item as the parent has the same effect as passing nullptr: d lands at the
    // top level beside b.
    grid->InsertItem(QStringLiteral("d"), grid->GetRootItem(), Pos::Last, 4);
    grid->InsertItem(QStringLiteral("a"), nullptr, Pos::First, 1);
    // The third argument is a row here, not a position, so c goes directly after b. The rows
    // arrive as b, d, a, c and end up as a, b, c, d.
    grid->InsertItem(QStringLiteral("c"), nullptr, b, 3);
    EXPECT_EQ(Texts(grid->GetRootItem()), (QStringList{"a", "b", "c", "d"}));

    QTreeWidgetItem* x = grid->InsertItem(QStringLiteral("x"), b, Pos::Last, 20);
    grid->InsertItem(QStringLiteral("z"), b, Pos::Last, 22);
    grid->InsertItem(QStringLiteral("y"), b, x, 21);
    // A null row to insert after means the front, so w precedes x.
    grid->InsertItem(QStringLiteral("w"), b, nullptr, 19);
    // A row that is not a child of the parent puts the new row last.
    grid->InsertItem(QStringLiteral("last"), b, grid->topLevelItem(0), 23);
    EXPECT_EQ(Texts(b), (QStringList{"w", "x", "y", "z", "last"}));

    // The values were given in a different order from the rows' final places, so this shows that
    // each value stays with its row.
    for (const auto& [row, value] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 4}}) {
        EXPECT_EQ(ZCTgcTreeGridView::GetItemData(grid->topLevelItem(row)), value);
    }
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(x), 20);
    // -1 stands both for no row and for a row inserted without a value.
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(nullptr), -1);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(grid->InsertItem(QStringLiteral("none"), nullptr, Pos::Last)),
              -1);
}

// A deferred cell is made when first read (painting reads the rows shown), kept until it is marked again,
// and becomes an ordinary cell when text is written to it. Rows never read cost nothing.
TEST_F(ZCTgcGridTest, DeferredCellsAreMadeWhenFirstReadAndKeptUntilMarkedAgain)
{
    QTreeWidgetItem* detached = ZCTgcTreeGridView::CreateItem(QStringLiteral("Detached"));
    ZCTgcTreeGridView::SetItemTextDeferred(detached, 1);
    EXPECT_EQ(detached->text(1), QString()); // outside a control nobody makes it
    grid->InsertRow(detached, nullptr, ZCTgcTreeGridView::InsertPos::Last);
    QTreeWidgetItem* other =
        grid->InsertItem(QStringLiteral("Other"), nullptr, ZCTgcTreeGridView::InsertPos::Last);
    ZCTgcTreeGridView::SetItemText(other, 1, QStringLiteral("old"));
    // Marking a cell as deferred discards the text just written; "old" must not come back below.
    ZCTgcTreeGridView::SetItemTextDeferred(other, 1);
    // MakeDeferredText numbers its texts by the size of this list, so clearing it makes the next
    // text "made 1".
    grid->deferredMade.clear();

    EXPECT_EQ(detached->text(1), QStringLiteral("made 1 for Detached"));
    // The same number on a second read proves that the text was kept and not made again.
    EXPECT_EQ(detached->text(1), QStringLiteral("made 1 for Detached"));
    ASSERT_EQ(grid->deferredMade.size(), 1u);
    EXPECT_EQ(grid->deferredMade[0].row, detached);
    EXPECT_EQ(grid->deferredMade[0].column, 1);
    EXPECT_EQ(detached->text(2), QString()); // other cells are untouched

    ZCTgcTreeGridView::SetItemTextDeferred(detached, 1);
    // The mark forces a new text, number 2; the first read of the other row then takes number 3.
    EXPECT_EQ(detached->text(1), QStringLiteral("made 2 for Detached"));
    EXPECT_EQ(other->text(1), QStringLiteral("made 3 for Other")); // the text written before is gone

    ZCTgcTreeGridView::SetItemText(detached, 1, QStringLiteral("written"));
    EXPECT_EQ(detached->text(1), QStringLiteral("written"));
    // Still three: writing a text and reading it back must not call the hook.
    EXPECT_EQ(grid->deferredMade.size(), 3u);
}

TEST_F(ZCTgcGridTest, FindsRowsByValueDescendantsFirstAndKeepsOwnHeights)
{
    using Pos = ZCTgcTreeGridView::InsertPos;
    QTreeWidgetItem* group = grid->InsertItem(QStringLiteral("group"), nullptr, Pos::Last, 7);
    QTreeWidgetItem* child = grid->InsertItem(QStringLiteral("child"), group, Pos::Last, 7);
    QTreeWidgetItem* other = grid->InsertItem(QStringLiteral("other"), nullptr, Pos::Last, 8);
    // Both group and child hold 7. The descendants are searched before the row itself, so the
    // child is found.
    EXPECT_EQ(grid->FindItemByData(7), child);
    EXPECT_EQ(grid->FindItemByData(8), other);
    EXPECT_EQ(grid->FindItemByData(99), nullptr);

    grid->expandAll();
    grid->SetItemHeight(other, 18);
    EXPECT_EQ(grid->GetItemHeight(group), ZCTgcTreeGridView::kDefaultRowHeight);
    EXPECT_EQ(grid->visualItemRect(group).height(), 20);
    EXPECT_EQ(grid->visualItemRect(other).height(), 18);
    // QRect's bottom is inclusive, so the next row starts one pixel below it; differing heights
    // must leave no gap or overlap.
    EXPECT_EQ(grid->visualItemRect(other).top(), grid->visualItemRect(child).bottom() + 1);
}

// ---- Columns
// -----------------------------------------------------------------------------------------------

TEST_F(ZCTgcGridTest, WidthZeroHidesAColumnAndShowingRestoresItsWidth)
{
    // A shared pointer to the grid's own record, so what the grid writes to it can be read here
    // without asking again.
    const ZCGuiColHeaderInfo description = grid->GetColumnInfo(1);
    grid->SetColumnWidth(1, 120);
    grid->ShowColumn(1, false);
    EXPECT_EQ(grid->GetColumnWidth(1), 0);
    EXPECT_FALSE(grid->IsColumnShown(1));
    EXPECT_FALSE(description->IsVisible());
    // The record keeps 120 while the column itself reports 0; showing the column restores the
    // width from there.
    EXPECT_EQ(description->GetWidth(), 120);

    grid->ShowColumn(1, true);
    EXPECT_EQ(grid->GetColumnWidth(1), 120);
    EXPECT_TRUE(description->IsVisible());

    // A width of 0 acts as hiding: it must not overwrite the 50 kept in the record.
    grid->SetColumnWidth(2, 0);
    EXPECT_FALSE(grid->IsColumnShown(2));
    EXPECT_EQ(grid->GetColumnInfo(2)->GetWidth(), 50);

    // The tree column is always shown.
    grid->SetColumnWidth(0, 0);
    grid->ShowColumn(0, false);
    EXPECT_EQ(grid->GetColumnWidth(0), 160);
}

TEST_F(ZCTgcGridTest, InsertedColumnsFollowTheirRecordsAndShowColumnsAppliesAList)
{
    // The columns so far end at id 3, so inserting id 5 leaves 4 as a gap and brings the count to
    // 6.
    grid->InsertColumn(Record(5, QStringLiteral("Links"), 90, 5, false, CellKind::LinkList));
    EXPECT_EQ(grid->GetColumnCount(), 6);
    EXPECT_FALSE(grid->IsColumnShown(4)); // skipped over, no record
    EXPECT_FALSE(grid->IsColumnShown(5));
    EXPECT_EQ(grid->GetColumnCellKind(5), CellKind::LinkList);
    EXPECT_EQ(grid->GetColumnInfo(5)->GetWidth(), 90);

    ZCGuiColHeaderList choice = grid->GetColumnList();
    for (const ZCGuiColHeaderInfo& info : choice) {
        // The gap at id 4 has no record, so the list holds a null entry that must be skipped.
        if (info) {
            // Makes every column but 2 visible, including 5, which was inserted hidden and must
            // now appear with its recorded 90 pixels.
            info->SetVisible(info->GetId() != 2);
        }
    }
    grid->ShowColumns(choice);
    EXPECT_TRUE(grid->IsColumnShown(0));
    EXPECT_TRUE(grid->IsColumnShown(1));
    EXPECT_FALSE(grid->IsColumnShown(2));
    EXPECT_TRUE(grid->IsColumnShown(3));
    EXPECT_EQ(grid->GetColumnWidth(5), 90);
}

TEST_F(ZCTgcGridTest, RepositionSwapsDisplayIndexesAndTheTreeColumnStaysFirst)
{
    // The two columns trade places and column 2 stays where it is, unlike a move, which would
    // shift the columns between them.
    EXPECT_TRUE(grid->RepositionColumn(1, 3));
    // GetColumnAt goes from display index to column id and GetColumnIndex the other way, so the
    // two are checked against each other.
    EXPECT_EQ(grid->GetColumnAt(1), 3);
    EXPECT_EQ(grid->GetColumnAt(3), 1);
    EXPECT_EQ(grid->GetColumnIndex(1), 3);
    EXPECT_EQ(grid->GetColumnInfo(1)->GetPosition(), 3);
    EXPECT_EQ(grid->GetColumnInfo(3)->GetPosition(), 1);

    EXPECT_FALSE(grid->RepositionColumn(0, 2));
    // With four columns the display indexes run from 0 to 3, so 4 is refused.
    EXPECT_FALSE(grid->RepositionColumn(1, 4));
    // Goes past RepositionColumn straight to the header, where a section can also be moved; the
    // grid must still bring the tree column back to the front.
    grid->header()->moveSection(grid->GetColumnIndex(0), 2);
    EXPECT_EQ(grid->GetColumnAt(0), 0);
}

TEST_F(ZCTgcGridTest, UserResizingReachesTheHookOnce)
{
    auto* header = static_cast<ZCTgcHeaderView*>(grid->header());
    // Giving the width back to the last column does not count as another user resize.
    grid->onTrack = [this](int, int delta) { grid->SetColumnWidth(3, grid->GetColumnWidth(3) - delta); };
    // The last pixel of the section, 160 + 140 - 1 = 299 with no scrolling, is within reach of the
    // header's resize handle.
    const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
    const int y = header->height() / 2;
    SendMouse(header->viewport(), QEvent::MouseButtonPress, {edge, y}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(header->viewport(), QEvent::MouseMove, {edge + 20, y}, Qt::NoButton, Qt::LeftButton);
    SendMouse(header->viewport(), QEvent::MouseButtonRelease, {edge + 20, y}, Qt::LeftButton, Qt::NoButton);

    ASSERT_EQ(grid->resizes.size(), 1u);
    // The hook gets the column and the change in width, not the new width: 140 becomes 160, so the
    // change is 20.
    EXPECT_EQ(grid->resizes[0], std::make_pair(1, 20));
    EXPECT_EQ(grid->GetColumnWidth(1), 160);
    EXPECT_EQ(grid->GetColumnInfo(1)->GetWidth(), 160);
    EXPECT_EQ(grid->GetColumnWidth(3), 40);

    grid->SetColumnWidth(2, 80); // by the program: not the user's
    EXPECT_EQ(grid->resizes.size(), 1u);
}

// ---- Selection and clicks
// ----------------------------------------------------------------------------------

TEST_F(ZCTgcGridTest, SelectionKeepsTheOrderOfCtrlClicks)
{
    using Pos = ZCTgcTreeGridView::InsertPos;
    std::vector<QTreeWidgetItem*> rows;
    for (const char* name : {"a", "b", "c", "d"}) {
        rows.push_back(grid->InsertItem(QString::fromLatin1(name), nullptr, Pos::Last));
    }
    // A plain click starts a new selection and the Ctrl clicks extend it. The result c, a, d is
    // the order of clicking, not that of the rows.
    Click(Viewport(), CellCenter(rows[2], 1));
    Click(Viewport(), CellCenter(rows[0], 1), Qt::ControlModifier);
    Click(Viewport(), CellCenter(rows[3], 1), Qt::ControlModifier);
    EXPECT_EQ(Texts(grid->GetSelectedItems()), (QStringList{"c", "a", "d"}));
    EXPECT_EQ(grid->GetFirstSelectedItem(), rows[2]);
    EXPECT_EQ(grid->GetCaretItem(), rows[3]);
    ASSERT_FALSE(grid->selChanges.empty());
    EXPECT_EQ(grid->selChanges.back(), rows[3]);

    // Ctrl on a selected row takes it out; the rest close up in their old order, and b, added
    // next, goes to the end.
    Click(Viewport(), CellCenter(rows[0], 1), Qt::ControlModifier);
    EXPECT_EQ(Texts(grid->GetSelectedItems()), (QStringList{"c", "d"}));
    Click(Viewport(), CellCenter(rows[1], 1), Qt::ControlModifier);
    EXPECT_EQ(Texts(grid->GetSelectedItems()), (QStringList{"c", "d", "b"}));

    // A deleted row leaves the selection; the others keep their order.
    grid->DeleteItem(rows[3]);
    EXPECT_EQ(Texts(grid->GetSelectedItems()), (QStringList{"c", "b"}));

    // Unlike a Ctrl click, setting the caret replaces the whole selection with that one row.
    grid->SetCaretItem(rows[0]);
    EXPECT_EQ(Texts(grid->GetSelectedItems()), (QStringList{"a"}));
    EXPECT_EQ(grid->GetCaretItem(), rows[0]);
}

TEST_F(ZCTgcGridTest, CleanupSelectionDropsRowsBelowSelectedOrCollapsedRows)
{
    using Pos = ZCTgcTreeGridView::InsertPos;
    QTreeWidgetItem* open = grid->InsertItem(QStringLiteral("open"), nullptr, Pos::Last);
    QTreeWidgetItem* child = grid->InsertItem(QStringLiteral("child"), open, Pos::Last);
    QTreeWidgetItem* grandchild = grid->InsertItem(QStringLiteral("grandchild"), child, Pos::Last);
    QTreeWidgetItem* closed = grid->InsertItem(QStringLiteral("closed"), nullptr, Pos::Last);
    QTreeWidgetItem* hidden = grid->InsertItem(QStringLiteral("hidden"), closed, Pos::Last);
    QTreeWidgetItem* single = grid->InsertItem(QStringLiteral("single"), nullptr, Pos::Last);
    open->setExpanded(true);
    child->setExpanded(true);
    // Selected out of display order on purpose. The rows child and grandchild fall away because
    // open, above them, is selected, and hidden because closed is collapsed. What remains, single
    // and open, keeps the order of selection.
    for (QTreeWidgetItem* row : {grandchild, single, open, hidden, child}) {
        grid->SelectItem(row);
    }
    EXPECT_EQ(Texts(grid->CleanupSelection()), (QStringList{"single", "open"}));
    // The call changes the grid's selection as well as returning the reduced list.
    EXPECT_EQ(Texts(grid->GetSelectedItems()), (QStringList{"single", "open"}));
    EXPECT_FALSE(hidden->isSelected());
}

TEST_F(ZCTgcGridTest, SelectRangeTakesTheVisibleRowsInDisplayOrder)
{
    using Pos = ZCTgcTreeGridView::InsertPos;
    QTreeWidgetItem* open = grid->InsertItem(QStringLiteral("open"), nullptr, Pos::Last);
    grid->InsertItem(QStringLiteral("inside"), open, Pos::Last);
    QTreeWidgetItem* closed = grid->InsertItem(QStringLiteral("closed"), nullptr, Pos::Last);
    QTreeWidgetItem* hidden = grid->InsertItem(QStringLiteral("hidden"), closed, Pos::Last);
    // Added under open after the top-level rows, so the display order is open, inside, last,
    // closed.
    QTreeWidgetItem* last = grid->InsertItem(QStringLiteral("last"), open, Pos::Last);
    open->setExpanded(true);
    EXPECT_EQ(grid->GetLastVisibleItem(), closed);
    closed->setExpanded(true);
    EXPECT_EQ(grid->GetLastVisibleItem(), hidden);
    // Collapsed again so that hidden has no place in the display order and the range must pass
    // over it.
    closed->setExpanded(false);

    grid->SelectItem(last);
    // The range covers open to closed. The row last is already selected and keeps its first place;
    // the others are appended in display order.
    grid->SelectRange(grid->topLevelItem(0), grid->GetLastVisibleItem());
    EXPECT_EQ(Texts(grid->GetSelectedItems()), (QStringList{"last", "open", "inside", "closed"}));
    EXPECT_FALSE(hidden->isSelected());
}

TEST_F(ZCTgcGridTest, ClicksReachTheHookOnlyAsPlainClicksOnTheirCell)
{
    using Pos = ZCTgcTreeGridView::InsertPos;
    QTreeWidgetItem* group = grid->InsertItem(QStringLiteral("group"), nullptr, Pos::Last);
    QTreeWidgetItem* child = grid->InsertItem(QStringLiteral("child"), group, Pos::Last);

    Click(Viewport(), CellCenter(group, 2));
    ASSERT_EQ(grid->clicks.size(), 1u);
    EXPECT_EQ(grid->clicks[0].row, group);
    EXPECT_EQ(grid->clicks[0].column, 2);
    EXPECT_EQ(grid->GetCurrentColumn(), 2);

    // The expander opens the row and is no cell click.
    const QRect tree = grid->GetCellRect(group, 0);
    // A top-level row has its expander in the first indentation step, so half the indentation from
    // the cell's left edge hits its middle.
    const QPoint expander(tree.x() + grid->indentation() / 2, tree.center().y());
    Click(Viewport(), expander);
    EXPECT_TRUE(group->isExpanded());
    EXPECT_EQ(grid->clicks.size(), 1u);

    // A click with Ctrl changes the selection and must not count as a click on the cell.
    Click(Viewport(), CellCenter(child, 1), Qt::ControlModifier);
    EXPECT_EQ(grid->clicks.size(), 1u);

    // Pressed on one cell, released on another: no click.
    SendMouse(Viewport(), QEvent::MouseButtonPress, CellCenter(child, 1), Qt::LeftButton, Qt::LeftButton);
    // The release is in column 2 of the same row, so a different column alone is enough to drop
    // the click.
    SendMouse(Viewport(), QEvent::MouseButtonRelease, CellCenter(child, 2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(grid->clicks.size(), 1u);
}

TEST_F(ZCTgcGridTest, TabMovesTheCurrentColumnOverShownColumns)
{
    QTreeWidgetItem* row =
        grid->InsertItem(QStringLiteral("row"), nullptr, ZCTgcTreeGridView::InsertPos::Last);
    grid->SetCaretItem(row);
    // Hidden, so Tab has to pass over it even though it keeps a display index.
    grid->SetColumnWidth(2, 0);
    grid->RepositionColumn(1, 3); // display order: 0, 3, 2 (hidden), 1

    const struct
    {
        int key;
        int expectedColumn;
    } steps[] = {
        {Qt::Key_Tab, 3}, {Qt::Key_Tab, 1}, {Qt::Key_Tab, 1}, {Qt::Key_Backtab, 3}, {Qt::Key_Backtab, 0},
    };
    // From column 0, Tab goes to 3, skips the hidden 2 and reaches 1, where another Tab stays put
    // because there is no wrapping. Backtab returns by the same way to 0.
    for (const auto& step : steps) {
        Key(grid.get(), step.key);
        EXPECT_EQ(grid->GetCurrentColumn(), step.expectedColumn);
    }
    // Column 0 is already the leftmost, so no move to the left is possible and the call reports
    // false.
    EXPECT_FALSE(grid->MoveSelectionHorizontal(false));
}

// ---- Editing
// -----------------------------------------------------------------------------------------------

TEST_F(ZCTgcGridTest, EnterCommitsThroughUserSetItemStringAndEscapeCancels)
{
    QTreeWidgetItem* row =
        grid->InsertItem(QStringLiteral("old"), nullptr, ZCTgcTreeGridView::InsertPos::Last);

    // The arguments after the row and column are the initial text, the length limit, where 0 means
    // none, and whether to use the key code editor.
    ASSERT_TRUE(grid->InvokeEdit(row, 0, QStringLiteral("old"), 0, false));
    auto* editor = qobject_cast<QLineEdit*>(grid->GetInPlaceEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(grid->GetEditItem(), row);
    // With everything selected, the first typed letter replaces "old" instead of being added to
    // it.
    editor->selectAll();
    Type(editor, QStringLiteral("new"));
    Enter(editor);
    EXPECT_FALSE(grid->IsEditing());
    ASSERT_EQ(grid->commits.size(), 1u);
    EXPECT_EQ(grid->commits[0].row, row);
    EXPECT_EQ(grid->commits[0].column, 0);
    EXPECT_EQ(grid->commits[0].text, QStringLiteral("new"));
    EXPECT_EQ(row->text(0), QStringLiteral("new"));
    ASSERT_EQ(grid->ends.size(), 1u);
    EXPECT_EQ(grid->ends[0].row, row);
    EXPECT_FALSE(grid->ends[0].cancelled);

    ASSERT_TRUE(grid->InvokeEdit(row, 1, QString(), 0, false));
    Type(grid->GetInPlaceEditor(), QStringLiteral("typed"));
    // No event processing follows, because Escape ends the edit within the key event, unlike
    // Enter.
    Key(grid->GetInPlaceEditor(), Qt::Key_Escape);
    EXPECT_FALSE(grid->IsEditing());
    // A cancelled edit must not reach UserSetItemString, so the count is still that of the first
    // edit.
    EXPECT_EQ(grid->commits.size(), 1u);
    EXPECT_EQ(row->text(1), QString());
    ASSERT_EQ(grid->ends.size(), 2u);
    EXPECT_EQ(grid->ends[1].column, 1);
    EXPECT_TRUE(grid->ends[1].cancelled);
}

TEST_F(ZCTgcGridTest, ARefusedCommitKeepsTheCellText)
{
    QTreeWidgetItem* row =
        grid->InsertItem(QStringLiteral("kept"), nullptr, ZCTgcTreeGridView::InsertPos::Last);
    grid->refuseCommits = true;
    ASSERT_TRUE(grid->InvokeEdit(row, 0, QStringLiteral("kept"), 0, false));
    grid->SetInPlaceEditText(QStringLiteral("refused"));
    Enter(grid->GetInPlaceEditor());
    ASSERT_EQ(grid->commits.size(), 1u);
    EXPECT_EQ(row->text(0), QStringLiteral("kept"));
    ASSERT_EQ(grid->ends.size(), 1u);
    // cancelled tells how the edit was ended, not whether the text was stored: a refused commit
    // still ends as not cancelled.
    EXPECT_FALSE(grid->ends[0].cancelled);
}

TEST_F(ZCTgcGridTest, TextAndKeyCodeEditorsKeepTheirLimits)
{
    QTreeWidgetItem* row =
        grid->InsertItem(QStringLiteral("row"), nullptr, ZCTgcTreeGridView::InsertPos::Last);
    const struct
    {
        int column;
        int limit;
        bool keyCode;
        QString initial;
        QString typed;
        QString pasted; // put in as the whole text, as pasting into an open editor does
        QString afterTyping;
        QString afterPasting;
    } cases[] = {
        {0, 5, false, "ab", "cdefg", "0123456789", "abcde", "01234"},
        {1, 0, false, "", "free text", "any length at all", "free text", "any length at all"},
        {2, 3, true, "x", "y z", " a\tb c d", "xyz", "abc"},
        {2, 2, true, "", "q r s", "12", "qr", "12"},
    };
    // In the first case "ab" plus "cdefg" stops at five characters, "abcde". In the third, the
    // blanks go before the limit is applied: " a\tb c d" becomes "abcd" and is then cut to "abc".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(grid->InvokeEdit(row, c.column, c.initial, c.limit, c.keyCode));
        auto* editor = qobject_cast<QLineEdit*>(grid->GetInPlaceEditor());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(qobject_cast<ZCTgcKeyCodeEdit*>(editor) != nullptr, c.keyCode);
        // Puts the cursor at the end with nothing selected, so typing adds to the initial text
        // instead of replacing it.
        editor->end(false);
        Type(editor, c.typed);
        EXPECT_EQ(editor->text(), c.afterTyping);
        // Text set by the program has to obey the same limits as typed text.
        grid->SetInPlaceEditText(c.pasted);
        EXPECT_EQ(editor->text(), c.afterPasting);
        Enter(editor);
        EXPECT_EQ(row->text(c.column), c.afterPasting);
    }
}

TEST_F(ZCTgcGridTest, ChoiceListCommitsTheChosenEntry)
{
    QTreeWidgetItem* row =
        grid->InsertItem(QStringLiteral("row"), nullptr, ZCTgcTreeGridView::InsertPos::Last);
    row->setText(2, QStringLiteral("State event"));
    const QStringList choices{"Point event", "State event", "Default state event"};

    // Column 2 is still a plain text column here: a direct call gives the choice editor whatever
    // the cell kind is.
    ASSERT_TRUE(grid->InvokeChoiceEdit(row, 2, choices, row->text(2), false));
    auto* choice = qobject_cast<ZCTgcChoiceEdit*>(grid->GetInPlaceEditor());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentText(), QStringLiteral("State event"));
    // Moves from "State event", entry 1, to "Default state event", entry 2, without committing.
    Key(choice, Qt::Key_Down);
    EXPECT_TRUE(grid->IsEditing()); // moving through the entries is no choice yet
    Enter(choice);
    ASSERT_EQ(grid->commits.size(), 1u);
    EXPECT_EQ(grid->commits[0].text, QStringLiteral("Default state event"));

    // A pick in the drop-down ends the edit at once.
    ASSERT_TRUE(grid->InvokeChoiceEdit(row, 2, choices, row->text(2), false));
    choice = qobject_cast<ZCTgcChoiceEdit*>(grid->GetInPlaceEditor());
    choice->hidePopup();
    choice->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for picks by the user, so the test
    // emits it itself.
    emit choice->activated(0);
    // The edit ends through a queued call, so it is still open until events are processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->IsEditing());
    ASSERT_EQ(grid->commits.size(), 2u);
    EXPECT_EQ(grid->commits[1].text, QStringLiteral("Point event"));

    // Choice-list columns offer their record's choices to the control's own editing.
    grid->SetColumnCellKind(2, CellKind::ChoiceList);
    grid->GetColumnInfo(2)->SetChoiceList(choices);
    // No choices are passed: the grid picks the editor from the column's cell kind and fills it
    // from the record.
    grid->InvokeItemEditing(row, 2);
    ASSERT_NE(qobject_cast<ZCTgcChoiceEdit*>(grid->GetInPlaceEditor()), nullptr);
    EXPECT_EQ(qobject_cast<ZCTgcChoiceEdit*>(grid->GetInPlaceEditor())->count(), 3);
    grid->EndInPlaceEdit(false);
}

TEST_F(ZCTgcGridTest, DoubleClickAndF2StartTheEditOfTheCell)
{
    QTreeWidgetItem* row =
        grid->InsertItem(QStringLiteral("row"), nullptr, ZCTgcTreeGridView::InsertPos::Last);
    grid->SetItemCheck(row, 3, false);

    DoubleClick(Viewport(), CellCenter(row, 3));
    ASSERT_EQ(grid->doubleClicks.size(), 1u);
    EXPECT_EQ(grid->doubleClicks[0].column, 3);
    // The whole press, release, double-click and release sequence must toggle the box just once; a
    // second toggle would bring back false.
    EXPECT_EQ(grid->GetItemCheck(row, 3), std::optional<bool>(true));
    EXPECT_FALSE(grid->IsEditing());

    DoubleClick(Viewport(), CellCenter(row, 1));
    EXPECT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->GetEditColumn(), 1);
    grid->EndInPlaceEdit(false);

    grid->SetCaretItem(row);
    // F2 has no position of its own, so the edited cell comes from the caret row and the current
    // column.
    grid->SetCurrentColumn(2);
    Key(grid.get(), Qt::Key_F2);
    EXPECT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->GetEditColumn(), 2);
    grid->EndInPlaceEdit(true);
    // The two edits end with opposite flags, and only one of them reaches UserSetItemString.
    EXPECT_EQ(grid->commits.size(), 1u);
}

TEST_F(ZCTgcGridTest, AnEditWhoseRowGoesAwayEndsOnce)
{
    using Pos = ZCTgcTreeGridView::InsertPos;
    QTreeWidgetItem* group = grid->InsertItem(QStringLiteral("group"), nullptr, Pos::Last);
    QTreeWidgetItem* child = grid->InsertItem(QStringLiteral("child"), group, Pos::Last);

    ASSERT_TRUE(grid->InvokeEdit(child, 0, QStringLiteral("child"), 0, false));
    // Deletes the edited row along with its parent, so the edit must notice a row that goes away
    // indirectly.
    grid->DeleteItem(group);
    EXPECT_FALSE(grid->IsEditing());
    ASSERT_EQ(grid->ends.size(), 1u);
    // The row no longer exists when the hook runs, so it is told null instead of a dangling
    // pointer.
    EXPECT_EQ(grid->ends[0].row, nullptr);
    EXPECT_TRUE(grid->ends[0].cancelled);

    // A commit that rebuilds the rows, as a document's reload does, still ends the edit once, committed.
    QTreeWidgetItem* row = grid->InsertItem(QStringLiteral("row"), nullptr, Pos::Last);
    // Runs inside UserSetItemString and destroys the row being committed while the grid is still
    // handling the commit.
    grid->onCommit = [this] {
        grid->DeleteAllItems();
        grid->InsertItem(QStringLiteral("rebuilt"), nullptr, ZCTgcTreeGridView::InsertPos::Last);
    };
    // Keeps the test grid from passing the deleted row on to the base after the callback.
    grid->refuseCommits = true;
    ASSERT_TRUE(grid->InvokeEdit(row, 0, QStringLiteral("row"), 0, false));
    Enter(grid->GetInPlaceEditor());
    // Runs events once more after those in Enter, so a leftover queued call that ended the edit
    // again would show in the counts.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->commits.size(), 1u);
    EXPECT_FALSE(grid->IsEditing());
    // One entry from the deleted child above and one from this edit.
    ASSERT_EQ(grid->ends.size(), 2u);
    EXPECT_EQ(grid->ends[1].row, nullptr);
    EXPECT_FALSE(grid->ends[1].cancelled);
    EXPECT_EQ(Texts(grid->GetRootItem()), (QStringList{"rebuilt"}));
}

// ---- Tooltips and drag and drop
// ----------------------------------------------------------------------------

TEST_F(ZCTgcGridTest, TooltipsComeFromTheHooks)
{
    QTreeWidgetItem* row =
        grid->InsertItem(QStringLiteral("row"), nullptr, ZCTgcTreeGridView::InsertPos::Last);
    const QPoint cell = CellCenter(row, 2);
    // Sent straight to the viewport with its coordinates, so no pointer has to rest over the cell
    // for a tooltip to appear.
    QHelpEvent cellHelp(QEvent::ToolTip, cell, Viewport()->mapToGlobal(cell));
    QApplication::sendEvent(Viewport(), &cellHelp);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("row / 2"));

    QHeaderView* header = grid->header();
    const QPoint section(header->sectionViewportPosition(3) + 5, header->height() / 2);
    QHelpEvent headerHelp(QEvent::ToolTip, section, header->viewport()->mapToGlobal(section));
    QApplication::sendEvent(header->viewport(), &headerHelp);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("header 3"));
    QToolTip::hideText();

    // The base shows the whole text of a cell only when it does not fit.
    ZCTgcTreeGridView plain;
    plain.InsertColumn(1, QStringLiteral("Description"), 60);
    QTreeWidgetItem* item =
        plain.InsertItem(QStringLiteral("x"), nullptr, ZCTgcTreeGridView::InsertPos::Last);
    item->setText(1, QStringLiteral("a description far too long for sixty pixels"));
    plain.resize(400, 200);
    plain.show();
    EXPECT_EQ(plain.GetToolTipText(item, 1), item->text(1));
    // "x" fits into the tree column, so the base returns an empty text and no tip is needed.
    EXPECT_EQ(plain.GetToolTipText(item, 0), QString());
    EXPECT_EQ(plain.GetHeaderToolTipText(1), QStringLiteral("Description"));
}

TEST_F(ZCTgcGridTest, DragOverSetsTheDropHighlightAndDropReachesTheHook)
{
    using Pos = ZCTgcTreeGridView::InsertPos;
    QTreeWidgetItem* first = grid->InsertItem(QStringLiteral("first"), nullptr, Pos::Last);
    QTreeWidgetItem* second = grid->InsertItem(QStringLiteral("second"), nullptr, Pos::Last);
    QMimeData ours;
    ours.setData(QStringLiteral("application/x-tgc-test"), "rows");
    QMimeData foreign;
    foreign.setText(QStringLiteral("text"));
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;

    const QRect secondRect = grid->visualItemRect(second);
    // Both points lie two pixels inside the row's edges, clearly on either side of its centre,
    // where the test grid's OnDragOver changes its target.
    const QPoint lowerHalf(100, secondRect.bottom() - 2);
    const QPoint upperHalf(100, secondRect.top() + 2);
    QDragEnterEvent enter(lowerHalf, actions, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());

    // The upper half of the second row stands for a drop after the row above it, so first is
    // highlighted. The foreign format comes last so that refusing it also has to clear an existing
    // highlight.
    const struct
    {
        const QMimeData* mime;
        QPoint pos;
        bool accepted;
        QTreeWidgetItem* highlight;
    } moves[] = {
        {&ours, lowerHalf, true, second},
        {&ours, upperHalf, true, first},
        {&foreign, lowerHalf, false, nullptr},
    };
    for (const auto& move : moves) {
        QDragMoveEvent event(move.pos, actions, move.mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &event);
        EXPECT_EQ(event.isAccepted(), move.accepted);
        EXPECT_EQ(grid->GetDropHilightItem(), move.highlight);
        if (move.accepted) {
            EXPECT_EQ(event.dropAction(), Qt::MoveAction);
        }
    }

    // The refused move above cleared the highlight; this one sets it again, so the null check
    // after the drop proves something.
    QDragMoveEvent over(lowerHalf, actions, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &over);
    QDropEvent drop(QPointF(lowerHalf), actions, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(grid->drops.size(), 1u);
    EXPECT_EQ(grid->drops[0], lowerHalf);
    EXPECT_EQ(grid->GetDropHilightItem(), nullptr);

    // Leaving the control takes the highlight away.
    QDragEnterEvent reenter(upperHalf, actions, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &reenter);
    QDragMoveEvent again(upperHalf, actions, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &again);
    EXPECT_EQ(grid->GetDropHilightItem(), first);
    QDragLeaveEvent leave;
    QApplication::sendEvent(Viewport(), &leave);
    EXPECT_EQ(grid->GetDropHilightItem(), nullptr);

    // The highlight forgets a row that goes away.
    grid->SetDropHilightItem(first);
    // Without this rule the highlight would keep a pointer to a deleted row.
    grid->DeleteItem(first);
    EXPECT_EQ(grid->GetDropHilightItem(), nullptr);
}

// ---- Editors on their own
// ----------------------------------------------------------------------------------

TEST(ZCTgcKeyCodeEdit, DropsBlanksAndKeepsItsLength)
{
    // Blanks, tabs and line breaks are dropped before the length is cut: " a b " gives "ab", and
    // "a\tb\nc" still has room for all three letters. A maxLength of 0 does not mean unlimited
    // here, as "wxyz" is cut to "wxy", while 5 keeps all of "12345".
    const struct
    {
        int maxLength;
        QString text;
        QString expected;
    } cases[] = {
        {3, "abc", "abc"},     {3, "abcdef", "abc"}, {3, " a b ", "ab"},
        {3, "a\tb\nc", "abc"}, {0, "wxyz", "wxy"},   {5, "12345", "12345"},
    };
    for (const auto& c : cases) {
        ZCTgcKeyCodeEdit edit(nullptr, c.maxLength);
        edit.setText(c.text);
        EXPECT_EQ(edit.text(), c.expected) << c.text.toStdString();
    }
}
