/*
 * Drives the grid list through simulated clicks and keys and checks what it signals. ErrorsGrid
 * builds a small list and writes its push, check and radio signals as strings into one log, so a
 * test can compare both their content and their order. ClickCell turns a row and column into a
 * mouse position, in the grid or in another view on the same model. The tests after the push,
 * check and radio cells cover in-place editing, column widths and frozen rows, which are read from
 * the grid and its child widgets.
 */
#include "ControlsTestInput.h"
#include "gui/ZCSgrCGXGridListCtrl.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ECellKind = ZCSgrCGXGridListCtrl::ECellKind;

// An errors list: error text, element push cell, conflict push cell (or an empty disabled cell).
struct ErrorsGrid
{
    ErrorsGrid()
    {
        grid.setObjectName(QStringLiteral("errorsGrid"));
        grid.setColumnCount(3);
        grid.setHorizontalHeaderLabels(
            {QStringLiteral("Error"), QStringLiteral("Element"), QStringLiteral("Conflict")});
        grid.SetCell(0, 0, ECellKind::Text, QStringLiteral("Key code used twice"));
        grid.SetCell(0, 1, ECellKind::Push, QStringLiteral("Walk"));
        grid.SetCell(0, 2, ECellKind::Push, QStringLiteral("Run"));
        grid.SetCell(1, 0, ECellKind::Text, QStringLiteral("Group without behaviors"));
        grid.SetCell(1, 1, ECellKind::Text);
        grid.SetCellEnabled(1, 1, false);
        grid.SetCell(1, 2, ECellKind::Text);
        grid.setColumnWidth(0, 200);
        grid.setColumnWidth(1, 120);
        grid.setColumnWidth(2, 120);
        grid.resize(460, 200);
        // Connected after the cells are filled, so the log starts empty whatever the filling may
        // emit.
        QObject::connect(&grid, &ZCSgrCGXGridListCtrl::PushCellClicked, &grid,
                         [this](int row, int column) { log.push_back("push:" + Cell(row, column)); });
        QObject::connect(&grid, &ZCSgrCGXGridListCtrl::CheckCellChanged, &grid,
                         [this](int row, int column, bool on) {
                             log.push_back("check:" + Cell(row, column) + (on ? "=on" : "=off"));
                         });
        QObject::connect(&grid, &ZCSgrCGXGridListCtrl::RadioCellSelected, &grid,
                         [this](int row, int column) { log.push_back("radio:" + Cell(row, column)); });
        grid.show();
    }
    static std::string Cell(int row, int column)
    {
        return std::to_string(row) + "," + std::to_string(column);
    }
    // The rectangle comes from the target view but the index from the grid's model, so a view
    // passed in has to show that same model; for an index of another model visualRect gives no
    // usable place. The cell must also be scrolled into view.
    void ClickCell(int row, int column, QTableView* view = nullptr)
    {
        QTableView* target = view ? view : &grid;
        ControlsTestInput::Click(target->viewport(),
                                 target->visualRect(grid.model()->index(row, column)).center());
    }

    ZCSgrCGXGridListCtrl grid;
    std::vector<std::string> log;
};

} // namespace

TEST(ControlsGridList, PushCellsSignalTheirRowAndColumn)
{
    ErrorsGrid f;
    f.ClickCell(0, 2);
    f.ClickCell(0, 1);
    f.ClickCell(1, 1); // disabled
    f.ClickCell(1, 0); // text
    EXPECT_EQ(f.log, (std::vector<std::string>{"push:0,2", "push:0,1"}));

    // The click also selected the whole row, one row at a time.
    f.ClickCell(0, 0);
    // selectedRows() lists fully selected rows. Rows 0 and 1 were both clicked before, so a single
    // entry for row 0 proves that a new click replaces the old selection.
    const QModelIndexList rows = f.grid.selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().row(), 0);

    // Space presses the current push cell; a disabled grid presses nothing.
    f.grid.setCurrentCell(0, 2);
    ControlsTestInput::Key(&f.grid, Qt::Key_Space, QStringLiteral(" "));
    f.grid.setEnabled(false);
    EXPECT_FALSE(f.grid.ActivateCell(0, 1));
    EXPECT_EQ(f.log.back(), "push:0,2");
    // Two clicks and one Space make three entries; ActivateCell on the disabled grid returned
    // false and added none.
    EXPECT_EQ(f.log.size(), 3u);
}

TEST(ControlsGridList, CheckAndRadioCellsFollowTheUser)
{
    ErrorsGrid f;
    // A behavior row of the group dialog: name, state and point radios (one choice), and a check.
    f.grid.setColumnCount(5);
    f.grid.SetCell(2, 0, ECellKind::Edit, QStringLiteral("Walk"));
    f.grid.SetCell(2, 1, ECellKind::Radio);
    f.grid.SetCell(2, 2, ECellKind::Radio);
    f.grid.SetCell(2, 3, ECellKind::Check);
    f.grid.SetCell(2, 4, ECellKind::Radio); // another choice of its own
    // Puts this radio into group 1, while columns 1 and 2 stay together in the default group.
    // Choosing column 2 therefore clears column 1 but not column 4.
    f.grid.SetRadioGroup(2, 4, 1);
    f.grid.SelectRadio(2, 1);
    f.grid.SelectRadio(2, 4);
    // Drops whatever the choices made from code may have logged, so that the comparison below
    // covers the clicks alone.
    f.log.clear();

    f.ClickCell(2, 2);
    f.ClickCell(2, 2); // already chosen: no change
    f.ClickCell(2, 3);
    f.ClickCell(2, 3);
    // Four clicks give three entries: the second click on the chosen radio changes nothing, and
    // the check cell goes on and then off.
    EXPECT_EQ(f.log, (std::vector<std::string>{"radio:2,2", "check:2,3=on", "check:2,3=off"}));
    EXPECT_FALSE(f.grid.IsRadioSelected(2, 1));
    EXPECT_TRUE(f.grid.IsRadioSelected(2, 2));
    EXPECT_TRUE(f.grid.IsRadioSelected(2, 4)) << "other groups keep their choice";

    f.grid.SetCellEnabled(2, 1, false);
    f.ClickCell(2, 1);
    EXPECT_TRUE(f.grid.IsRadioSelected(2, 2));
}

TEST(ControlsGridList, EditCellsTakeLimitAndNumericMode)
{
    ErrorsGrid f;
    f.grid.SetCell(2, 0, ECellKind::Edit, QStringLiteral("1.5"));
    std::vector<std::pair<int, int>> edited;
    QObject::connect(&f.grid, &ZCSgrCGXGridListCtrl::CellEdited, &f.grid,
                     [&edited](int row, int column) { edited.emplace_back(row, column); });

    struct Case
    {
        bool numeric;
        QString typed;
        bool acceptable;
    };
    // With two decimals allowed, 3.125 fails for its third decimal and 1,5 for its comma. The text
    // -12.25 is exactly six characters long, so it also just fits the length limit.
    const std::vector<Case> cases = {
        {true, QStringLiteral("-12.25"), true}, {true, QStringLiteral("3.125"), false},
        {true, QStringLiteral("1,5"), false},   {true, QStringLiteral("abc"), false},
        {false, QStringLiteral("abc"), true},
    };
    f.grid.SetMaxTextLength(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Set before editItem, because the checks look at the editor which that call opens.
        f.grid.SetNumericMode(c.numeric, 2);
        f.grid.setCurrentCell(2, 0);
        f.grid.editItem(f.grid.item(2, 0));
        auto* editor = f.grid.findChild<QLineEdit*>(QStringLiteral("cellEditor"));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->maxLength(), 6);
        // validate() takes text and position by reference and may change them, so it gets a copy
        // and the case stays as it is.
        QString text = c.typed;
        int position = 0;
        // An editor without a validator accepts everything, so it counts as valid.
        const bool valid =
            !editor->validator() || editor->validator()->validate(text, position) == QValidator::Acceptable;
        EXPECT_EQ(valid, c.acceptable);
        // Escape drops the edit, so the cell keeps 1.5 and nothing is added to edited. The editor
        // has to be gone before the next turn, as findChild could otherwise return the old one.
        ControlsTestInput::Key(editor, Qt::Key_Escape);
        ControlsTestInput::FinishEditing();
    }

    // A committed edit is announced only when the text changed.
    f.grid.SetNumericMode(false, 0);
    // The first turn changes 1.5 to Jump and is announced; the second commits the same text and is
    // not, which leaves the single entry {2, 0}.
    for (const QString& typed : {QStringLiteral("Jump"), QStringLiteral("Jump")}) {
        f.grid.editItem(f.grid.item(2, 0));
        auto* editor = f.grid.findChild<QLineEdit*>(QStringLiteral("cellEditor"));
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        ControlsTestInput::Key(editor, Qt::Key_Return);
        ControlsTestInput::FinishEditing();
    }
    EXPECT_EQ(f.grid.GetCellText(2, 0), QStringLiteral("Jump"));
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{2, 0}}));
}

TEST(ControlsGridList, ColumnsFitTheClientWidth)
{
    ErrorsGrid f;
    const int client = f.grid.viewport()->width();
    // 240 is the width of the two other columns, 120 each. With a viewport of 450 the free width
    // is 210, and fitting makes the column 209, one pixel less than the room there is.
    EXPECT_EQ(f.grid.FreeWidth(0), client - 240);
    f.grid.FitColumnToClient(0, 100);
    EXPECT_EQ(f.grid.columnWidth(0), client - 241);
    // Column 1 now fills the viewport, so the free width for column 0 is negative (-120) and the
    // minimum of 100 applies.
    f.grid.setColumnWidth(1, client);
    f.grid.FitColumnToClient(0, 100);
    EXPECT_EQ(f.grid.columnWidth(0), 100) << "never below the minimum";
    f.grid.setColumnHidden(1, true);
    EXPECT_EQ(f.grid.FreeWidth(0), client - 120) << "hidden columns take no room";
}

TEST(ControlsGridList, FrozenRowsStayWhileTheRestScrolls)
{
    ErrorsGrid f;
    f.grid.horizontalHeader()->hide();
    f.grid.setRowCount(40);
    f.grid.SetCell(0, 0, ECellKind::Text, QStringLiteral("Behavior"));
    f.grid.SetCell(0, 1, ECellKind::Text, QStringLiteral("Type"));
    // One row high and two columns wide from column 1, so Type covers columns 1 and 2; the frozen
    // view has to take over the span.
    f.grid.SetSpan(0, 1, 1, 2);
    // The fixture left this cell disabled. The click at the end of the test expects a signal from
    // it, so setting the cell anew must also enable it again.
    f.grid.SetCell(1, 1, ECellKind::Push, QStringLiteral("State"));
    for (int row = 2; row < 40; ++row) {
        f.grid.SetCell(row, 0, ECellKind::Edit, QStringLiteral("Behavior %1").arg(row));
    }
    f.grid.SetFrozenRows(2);
    auto* frozen = f.grid.findChild<QTableView*>(QStringLiteral("frozenRows"));
    ASSERT_NE(frozen, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(frozen->height(), f.grid.rowHeight(0) + f.grid.rowHeight(1));
    EXPECT_EQ(frozen->columnSpan(0, 1), 2);
    EXPECT_FALSE(frozen->isRowHidden(1));
    EXPECT_TRUE(frozen->isRowHidden(2));

    // Going down to the last row and back up to row 2: row 2 ends up right below the frozen rows, not
    // beneath them.
    f.grid.setCurrentCell(39, 0);
    EXPECT_GT(f.grid.verticalScrollBar()->value(), 0);
    f.grid.setCurrentCell(2, 0);
    // The frozen view lies over the top of the viewport. With two frozen rows of 30 pixels, row 2
    // has to start at 60 or lower to be seen.
    EXPECT_GE(f.grid.rowViewportPosition(2), frozen->height());

    // The frozen rows' cells work in the frozen view: its push cell signals.
    f.log.clear();
    f.ClickCell(1, 1, frozen);
    EXPECT_EQ(f.log, std::vector<std::string>{"push:1,1"});
}
