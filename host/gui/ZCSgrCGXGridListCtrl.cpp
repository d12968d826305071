/*
 * Extends a table widget with cells that act as check boxes, radio buttons and push buttons, and
 * with rows frozen at the top. SetCell stores a cell's kind and state as item roles, and the other
 * cell methods consult the kind before they touch the state. ActivateCell turns a press into a
 * state change and then a signal, while the setters send none of this class's signals. The frozen
 * rows are a second view over the same model and selection, so only sizes, spans, hidden rows and
 * the horizontal scroll position have to be copied to it, which the connections and the geometry
 * overrides do.
 */
#include "ZCSgrCGXGridListCtrl.h"

#include "ZCSgrCGXGridListDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

namespace {

// Roles of the cell items beside Qt's; the owner's data is Qt::UserRole.
constexpr int kKindRole = Qt::UserRole + 10;
// Shared by check and radio cells. The kind decides who may read it, so IsChecked is false for a
// selected radio cell.
constexpr int kCheckedRole = Qt::UserRole + 11;
constexpr int kRadioGroupRole = Qt::UserRole + 12;

} // namespace

ZCSgrCGXGridListCtrl::ZCSgrCGXGridListCtrl(QWidget* parent) : QTableWidget(parent)
{
    m_delegate = new ZCSgrCGXGridListDelegate(this);
    setItemDelegate(m_delegate);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(21);
    // Lets rows be made as low as 8 pixels; the frozen view copies this minimum.
    verticalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Per-pixel scrolling makes scroll bar values pixels, which scrollTo and the frozen rows rely
    // on.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Mouse moves then arrive without a button held down.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover, true);
    // The mouse events of a scroll area arrive at its viewport, so the release that ends a press
    // has to be watched there.
    viewport()->installEventFilter(this);
    ApplySelectionMode(this);
}

ZCSgrCGXGridListCtrl::~ZCSgrCGXGridListCtrl()
{
    // The viewports outlive this part of the object; their events must not reach it any more.
    viewport()->removeEventFilter(this);
    // Deleted here rather than later as a child: it is the context of the lambdas connected in
    // CreateFrozenView, so they are cut off while the members they use still exist.
    delete m_frozen;
}

void ZCSgrCGXGridListCtrl::ApplySelectionMode(QAbstractItemView* view) const
{
    // The behaviour belongs to each view, not to the shared selection, so the grid and the frozen
    // view must both be given it.
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(m_listMode ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void ZCSgrCGXGridListCtrl::SetListMode(bool listMode)
{
    m_listMode = listMode;
    ApplySelectionMode(this);
    if (m_frozen) {
        ApplySelectionMode(m_frozen);
    }
    viewport()->update();
}

// Creates or redefines a cell, growing the grid to reach it: row 4 in a grid of two rows makes it
// five rows. A negative index gives null. The table owns the item returned.
QTableWidgetItem* ZCSgrCGXGridListCtrl::SetCell(int row, int column, ECellKind kind, const QString& text)
{
    if (row < 0 || column < 0) {
        return nullptr;
    }
    if (row >= rowCount()) {
        setRowCount(row + 1);
    }
    if (column >= columnCount()) {
        setColumnCount(column + 1);
    }
    // An existing item is reused, so its owner data and radio group stay, while its flags, kind,
    // text and checked state are set anew.
    QTableWidgetItem* cell = Cell(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only Edit cells get the editable flag, without which Qt opens no editor on them.
    if (kind == ECellKind::Edit) {
        flags |= Qt::ItemIsEditable;
    }
    cell->setFlags(flags);
    cell->setData(kKindRole, static_cast<int>(kind));
    cell->setData(kCheckedRole, false);
    cell->setText(text);
    if (kind == ECellKind::Check || kind == ECellKind::Radio || kind == ECellKind::Push) {
        // A check or radio cell is centred only when it has no caption; a push cell is centred
        // with or without one.
        if (text.isEmpty() || kind == ECellKind::Push) {
            cell->setTextAlignment(Qt::AlignCenter);
        }
    }
    return cell;
}

ZCSgrCGXGridListCtrl::ECellKind ZCSgrCGXGridListCtrl::GetCellKind(int row, int column) const
{
    const QTableWidgetItem* cell = Cell(row, column);
    const QVariant kind = cell ? cell->data(kKindRole) : QVariant();
    // A missing item, or one that was not made by SetCell, counts as plain text.
    return kind.isValid() ? static_cast<ECellKind>(kind.toInt()) : ECellKind::Text;
}

void ZCSgrCGXGridListCtrl::SetCellText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* cell = Cell(row, column)) {
        cell->setText(text);
    } else {
        // Writing to an empty position makes a Text cell there and grows the grid if needed.
        SetCell(row, column, ECellKind::Text, text);
    }
}

QString ZCSgrCGXGridListCtrl::GetCellText(int row, int column) const
{
    const QTableWidgetItem* cell = Cell(row, column);
    return cell ? cell->text() : QString();
}

void ZCSgrCGXGridListCtrl::SetCellEnabled(int row, int column, bool enabled)
{
    QTableWidgetItem* cell = Cell(row, column);
    if (!cell) {
        cell = SetCell(row, column, ECellKind::Text);
    }
    // Still null when the row or column is negative, since SetCell refuses those.
    if (cell) {
        cell->setFlags(enabled ? cell->flags() | Qt::ItemIsEnabled : cell->flags() & ~Qt::ItemIsEnabled);
    }
}

bool ZCSgrCGXGridListCtrl::IsCellEnabled(int row, int column) const
{
    const QTableWidgetItem* cell = Cell(row, column);
    // A position inside the grid without an item counts as enabled; one outside does not.
    return cell ? (cell->flags() & Qt::ItemIsEnabled) != 0
                : row >= 0 && column >= 0 && row < rowCount() && column < columnCount();
}

void ZCSgrCGXGridListCtrl::SetCellSelectable(int row, int column, bool selectable)
{
    QTableWidgetItem* cell = Cell(row, column);
    if (!cell) {
        cell = SetCell(row, column, ECellKind::Text);
    }
    if (cell) {
        cell->setFlags(selectable ? cell->flags() | Qt::ItemIsSelectable
                                  : cell->flags() & ~Qt::ItemIsSelectable);
    }
}

void ZCSgrCGXGridListCtrl::SetCellData(int row, int column, const QVariant& cellData)
{
    QTableWidgetItem* cell = Cell(row, column);
    if (!cell) {
        cell = SetCell(row, column, ECellKind::Text);
    }
    if (cell) {
        // Kept under Qt::UserRole, apart from the roles for kind and state, so the owner's value
        // never disturbs them.
        cell->setData(Qt::UserRole, cellData);
    }
}

QVariant ZCSgrCGXGridListCtrl::GetCellData(int row, int column) const
{
    const QTableWidgetItem* cell = Cell(row, column);
    return cell ? cell->data(Qt::UserRole) : QVariant();
}

void ZCSgrCGXGridListCtrl::SetChecked(int row, int column, bool checked)
{
    // Cells of another kind are left alone. Nothing is emitted here; CheckCellChanged comes from
    // ActivateCell.
    if (QTableWidgetItem* cell = Cell(row, column); cell && GetCellKind(row, column) == ECellKind::Check) {
        cell->setData(kCheckedRole, checked);
    }
}

bool ZCSgrCGXGridListCtrl::IsChecked(int row, int column) const
{
    const QTableWidgetItem* cell = Cell(row, column);
    return cell && GetCellKind(row, column) == ECellKind::Check && cell->data(kCheckedRole).toBool();
}

void ZCSgrCGXGridListCtrl::SetRadioGroup(int row, int column, int group)
{
    if (QTableWidgetItem* cell = Cell(row, column); cell && GetCellKind(row, column) == ECellKind::Radio) {
        cell->setData(kRadioGroupRole, group);
    }
}

void ZCSgrCGXGridListCtrl::SelectRadio(int row, int column)
{
    QTableWidgetItem* chosen = Cell(row, column);
    if (!chosen || GetCellKind(row, column) != ECellKind::Radio) {
        return;
    }
    // A radio cell without a group reads as 0, so all such cells in a row form one group.
    const int group = chosen->data(kRadioGroupRole).toInt();
    // Groups do not reach beyond their row. If columns 1, 2 and 3 share a group and column 2 is
    // chosen, 1 and 3 are cleared in the same pass.
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* cell = Cell(row, c);
        if (cell && GetCellKind(row, c) == ECellKind::Radio && cell->data(kRadioGroupRole).toInt() == group) {
            cell->setData(kCheckedRole, c == column);
        }
    }
}

bool ZCSgrCGXGridListCtrl::IsRadioSelected(int row, int column) const
{
    const QTableWidgetItem* cell = Cell(row, column);
    return cell && GetCellKind(row, column) == ECellKind::Radio && cell->data(kCheckedRole).toBool();
}

// Does what a press on the cell means for its kind. True says that something happened: false comes
// back for a missing or disabled cell, for text and edit cells, and for a radio cell already
// selected.
bool ZCSgrCGXGridListCtrl::ActivateCell(int row, int column)
{
    const QTableWidgetItem* cell = Cell(row, column);
    if (!cell || !isEnabled() || !(cell->flags() & Qt::ItemIsEnabled)) {
        return false;
    }
    switch (GetCellKind(row, column)) {
    case ECellKind::Check: {
        const bool checked = !IsChecked(row, column);
        SetChecked(row, column, checked);
        // Sent after the state is stored, so a slot that calls IsChecked gets the new value.
        emit CheckCellChanged(row, column, checked);
        return true;
    }
    case ECellKind::Radio:
        if (IsRadioSelected(row, column)) {
            return false;
        }
        SelectRadio(row, column);
        emit RadioCellSelected(row, column);
        return true;
    case ECellKind::Push:
        emit PushCellClicked(row, column);
        return true;
    case ECellKind::Text:
    case ECellKind::Edit:
        break;
    }
    return false;
}

void ZCSgrCGXGridListCtrl::SetNumericMode(bool numeric, int precision)
{
    m_numeric = numeric;
    // The precision is held within 0 to 15: -1 becomes 0 and 20 becomes 15.
    m_precision = std::clamp(precision, 0, 15);
}

void ZCSgrCGXGridListCtrl::CommitEdit(int row, int column, const QString& text)
{
    QString committed = text;
    // A limit of 0 or less means no limit. With a limit of 5, "1234567" is stored as "12345".
    if (m_maxTextLength > 0 && committed.size() > m_maxTextLength) {
        committed.truncate(m_maxTextLength);
    }
    QTableWidgetItem* cell = Cell(row, column);
    // Compared after the cut, so text that differs only beyond the limit is no change and sends no
    // CellEdited.
    if (!cell || cell->text() == committed) {
        return;
    }
    cell->setText(committed);
    emit CellEdited(row, column);
}

void ZCSgrCGXGridListCtrl::SetSpan(int row, int column, int rowSpan, int columnSpan)
{
    setSpan(row, column, rowSpan, columnSpan);
    // Spans belong to a view, not to the model, so one that starts in a frozen row is set in the
    // frozen view as well.
    if (m_frozen && row < m_frozenRows) {
        m_frozen->setSpan(row, column, rowSpan, columnSpan);
    }
}

// The viewport's width left over by the other visible columns; negative when they are wider than
// the viewport together.
int ZCSgrCGXGridListCtrl::FreeWidth(int column) const
{
    int width = viewport()->width();
    for (int c = 0; c < columnCount(); ++c) {
        if (c != column && !isColumnHidden(c)) {
            width -= columnWidth(c);
        }
    }
    return width;
}

void ZCSgrCGXGridListCtrl::FitColumnToClient(int column, int minimumWidth, int reserve)
{
    if (column >= 0 && column < columnCount()) {
        // With a viewport of 300, other columns of 100 and 80 and a reserve of 20, the column gets
        // 100; a minimumWidth of 150 would win over that.
        setColumnWidth(column, std::max(minimumWidth, FreeWidth(column) - reserve));
    }
}

void ZCSgrCGXGridListCtrl::SetGridLineColor(const QColor& color)
{
    m_gridColor = color;
    viewport()->update();
    if (m_frozen) {
        m_frozen->viewport()->update();
    }
}

void ZCSgrCGXGridListCtrl::CommitOpenEdit()
{
    if (state() != QAbstractItemView::EditingState) {
        return;
    }
    if (QWidget* editor = GetOpenEditor()) {
        commitData(editor);
        // NoHint closes the editor without opening one in a neighbouring cell. The data is
        // committed first, as closing alone would drop it.
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QWidget* ZCSgrCGXGridListCtrl::GetOpenEditor() const
{
    if (state() != QAbstractItemView::EditingState) {
        return nullptr;
    }
    // Closed editors linger hidden until they are deleted.
    for (QWidget* editor : viewport()->findChildren<QWidget*>(QStringLiteral("cellEditor"))) {
        if (editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

void ZCSgrCGXGridListCtrl::RemoveRow(int row)
{
    if (row < 0 || row >= rowCount()) {
        return;
    }
    // Read before the removal, which can move the current cell; currentColumn is -1 when there is
    // none.
    const int column = std::max(0, currentColumn());
    removeRow(row);
    if (rowCount() > 0) {
        // The row that moved up becomes current, or the new last one: after removing row 4 of five
        // rows, row 3 is current.
        setCurrentCell(std::min(row, rowCount() - 1), std::min(column, columnCount() - 1));
    }
}

void ZCSgrCGXGridListCtrl::SetTabLeavesGrid(bool leaves)
{
    m_tabLeaves = leaves;
    // Qt's own Tab navigation must be off as well, because with it on focusNextPrevChild moves
    // between cells instead of leaving the grid.
    setTabKeyNavigation(!leaves);
}

void ZCSgrCGXGridListCtrl::DrawCellOverlay(QPainter&, const QRect&, int, int) const {}

void ZCSgrCGXGridListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    // No signal goes out when the grid is left without a current cell.
    if (current.isValid()) {
        emit CurrentCellMoved(current.row(), current.column());
    }
}

void ZCSgrCGXGridListCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab and Shift+Tab in an editor arrive as these two hints, on which Qt would edit the next or
    // previous cell.
    const bool tab =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    if (!m_tabLeaves || !tab) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    // The editor is closed before the focus moves on, and without the hint, so that no other cell
    // is opened.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void ZCSgrCGXGridListCtrl::keyPressEvent(QKeyEvent* event)
{
    // The hook comes before all other handling; when it returns true, the key goes no further.
    if (m_keyHook && m_keyHook(*event)) {
        event->accept();
        return;
    }
    if (m_tabLeaves && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // Shift+Tab may come as Backtab or as Tab with Shift; both go backwards.
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
        event->modifiers() == Qt::NoModifier && state() != QAbstractItemView::EditingState) {
        const QModelIndex current = currentIndex();
        const ECellKind kind =
            current.isValid() ? GetCellKind(current.row(), current.column()) : ECellKind::Text;
        if (kind == ECellKind::Check || kind == ECellKind::Radio || kind == ECellKind::Push) {
            ActivateCell(current.row(), current.column());
            // Taken even when ActivateCell did nothing, as for a disabled cell, so that Space does
            // not go on to Qt's own key handling.
            event->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

bool ZCSgrCGXGridListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // A push cell stays pressed only while the button is down, wherever the button goes up.
    if (event->type() == QEvent::MouseButtonRelease && m_delegate->PressedCell().isValid()) {
        m_delegate->ReleasePress();
        viewport()->update();
        if (m_frozen) {
            m_frozen->viewport()->update();
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

// Frozen rows follow Qt's frozen-column example: a second view over the same model and selection shows
// the top rows above the scrolling grid, which scrolls them away beneath it.

void ZCSgrCGXGridListCtrl::SetFrozenRows(int count)
{
    // A negative count means no frozen rows.
    m_frozenRows = std::max(0, count);
    if (m_frozenRows > 0 && !m_frozen) {
        CreateFrozenView();
    }
    if (m_frozen) {
        // Spans copied for an earlier count would otherwise stay.
        m_frozen->clearSpans();
        CopySpansToFrozenRows();
        // With a count of 0 the view is only hidden, and it is used again when rows are frozen
        // later.
        m_frozen->setVisible(m_frozenRows > 0);
        UpdateFrozenRows();
    }
}

void ZCSgrCGXGridListCtrl::CreateFrozenView()
{
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("frozenRows"));
    m_frozen->setModel(model());
    // With one selection model, the current and selected cells are the same in both views.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setItemDelegate(m_delegate);
    // Keeps the keyboard focus in the grid, so that keys go through its own keyPressEvent.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->horizontalHeader()->hide();
    m_frozen->verticalHeader()->hide();
    // As low as the grid's own rows may be, or its rows would come out taller than the rows they cover.
    m_frozen->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setShowGrid(false);
    m_frozen->setWordWrap(false);
    m_frozen->setEditTriggers(editTriggers());
    m_frozen->setMouseTracking(true);
    m_frozen->viewport()->setAttribute(Qt::WA_Hover, true);
    m_frozen->viewport()->installEventFilter(this);
    ApplySelectionMode(m_frozen);

    connect(horizontalHeader(), &QHeaderView::sectionResized, m_frozen,
            [this](int column, int, int width) { m_frozen->setColumnWidth(column, width); });
    connect(verticalHeader(), &QHeaderView::sectionResized, m_frozen, [this](int row, int, int height) {
        // Rows further down are hidden in the frozen view, so their heights do not matter there.
        if (row < m_frozenRows) {
            m_frozen->setRowHeight(row, height);
            UpdateFrozenGeometry();
        }
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_frozen->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(model(), &QAbstractItemModel::rowsInserted, m_frozen,
            [this](const QModelIndex&, int first, int last) {
                // Rows added below the frozen ones are only hidden there: a grid filled row by row stays
                // linear.
                if (first < m_frozenRows) {
                    UpdateFrozenRows();
                    return;
                }
                for (int row = first; row <= last; ++row) {
                    m_frozen->setRowHidden(row, true);
                }
            });
    connect(model(), &QAbstractItemModel::rowsRemoved, m_frozen, [this] { UpdateFrozenRows(); });
    connect(model(), &QAbstractItemModel::columnsInserted, m_frozen, [this] { UpdateFrozenRows(); });
    connect(model(), &QAbstractItemModel::modelReset, m_frozen, [this] { UpdateFrozenRows(); });
}

void ZCSgrCGXGridListCtrl::UpdateFrozenRows()
{
    if (!m_frozen) {
        return;
    }
    for (int column = 0; column < columnCount(); ++column) {
        m_frozen->setColumnWidth(column, columnWidth(column));
    }
    for (int row = 0; row < rowCount(); ++row) {
        const bool frozen = row < m_frozenRows;
        // The frozen view knows all rows of the shared model; hiding the rest leaves just the top
        // ones.
        m_frozen->setRowHidden(row, !frozen);
        if (frozen) {
            m_frozen->setRowHeight(row, rowHeight(row));
        }
    }
    UpdateFrozenGeometry();
}

void ZCSgrCGXGridListCtrl::CopySpansToFrozenRows()
{
    // Spans report their size on every cell they cover; only the top-left cell of each is set again.
    const int rows = std::min(m_frozenRows, rowCount());
    // One flag per cell, row by row: in a grid of 4 columns, cell (1, 2) has index 1 * 4 + 2 = 6.
    std::vector<bool> covered(static_cast<std::size_t>(rows * columnCount()), false);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (covered[static_cast<std::size_t>(row * columnCount() + column)]) {
                continue;
            }
            const int down = rowSpan(row, column);
            const int across = columnSpan(row, column);
            if (down > 1 || across > 1) {
                m_frozen->setSpan(row, column, down, across);
                // The marks stop at the last frozen row even when the span goes on below it, which
                // keeps the index inside the vector.
                for (int r = row; r < std::min(rows, row + down); ++r) {
                    for (int c = column; c < std::min(columnCount(), column + across); ++c) {
                        covered[static_cast<std::size_t>(r * columnCount() + c)] = true;
                    }
                }
            }
        }
    }
}

int ZCSgrCGXGridListCtrl::FrozenHeight() const
{
    int height = 0;
    // There may be fewer rows than are to be frozen, and hidden rows take no height.
    for (int row = 0; row < std::min(m_frozenRows, rowCount()); ++row) {
        if (!isRowHidden(row)) {
            height += rowHeight(row);
        }
    }
    return height;
}

void ZCSgrCGXGridListCtrl::UpdateFrozenGeometry()
{
    if (!m_frozen || m_frozenRows == 0) {
        return;
    }
    // The frozen view is a child of the grid, not of the viewport, so the viewport's geometry puts
    // it exactly over the top of the cells.
    const QRect area = viewport()->geometry();
    // Three frozen rows of 21 pixels need 63; in a viewport only 40 high, the view is cut to 40.
    m_frozen->setGeometry(area.x(), area.y(), area.width(), std::min(FrozenHeight(), area.height()));
    m_frozen->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_frozen->raise();
}

void ZCSgrCGXGridListCtrl::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    UpdateFrozenGeometry();
}

void ZCSgrCGXGridListCtrl::updateGeometries()
{
    // Qt may move or resize the viewport here, for headers or scroll bars, without resizing the
    // grid, so the frozen view is placed again afterwards.
    QTableWidget::updateGeometries();
    UpdateFrozenGeometry();
}

void ZCSgrCGXGridListCtrl::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!m_frozen || m_frozenRows == 0) {
        QTableWidget::scrollTo(index, hint);
        return;
    }
    // Frozen rows are always in view; other rows must not end up beneath them.
    if (index.row() < m_frozenRows) {
        // The horizontal scrolling is wanted for a frozen row, but the rows below must stay where
        // they are, so the vertical position is put back.
        const int vertical = verticalScrollBar()->value();
        QTableWidget::scrollTo(index, hint);
        verticalScrollBar()->setValue(vertical);
        return;
    }
    QTableWidget::scrollTo(index, hint);
    const int top = rowViewportPosition(index.row());
    // With 42 pixels of frozen rows and the target row at 10, 32 pixels are covered. Lowering the
    // scroll value by 32 moves the row down to 42, just below the frozen ones.
    const int covered = FrozenHeight() - top;
    if (covered > 0) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() - covered);
    }
}
