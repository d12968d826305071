/*
 * Implements a tree with text and check columns, rows whose children are made on demand, label
 * editing and drag and drop. What belongs to a row is stored in its item under private roles,
 * while m_columns describes the columns and has to match the column count. A user's toggle runs
 * from ClickCheck through OnCheckClicking, ApplyUserToggle and SetCheck to the CheckChanged
 * signal; a program's change enters at SetCheck and sends no CheckChanged. Deferred children are
 * asked for through ChildrenWanted when a row opens. Drag events go to OnDragEnter, OnDragOver,
 * OnDragLeave and OnDrop, whose defaults take no drop.
 */
#include "ZCTgcCheckedTreeGridCtrl.h"

#include "ZCTgcCheckedTreeGridDelegate.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <memory>

namespace {

// Roles of the item data; the check value is kept per column.
constexpr int kValueRole = Qt::UserRole + 1;
// Kept at column 0 and thus one per row, like the value, the image index and the deferred mark.
constexpr int kDataRole = Qt::UserRole + 2;
constexpr int kCheckRole = Qt::UserRole + 3;
constexpr int kImageRole = Qt::UserRole + 4;
// The presence of data is the mark, not its value; storing an invalid variant removes it.
constexpr int kDeferredRole = Qt::UserRole + 5;

// Guards the cast from a stored int to ECheck. An enumerator missing from this list would be read
// back by GetCheck as None.
bool IsKnownCheck(int code)
{
    using E = ZCTgcCheckedTreeGridCtrl::ECheck;
    switch (static_cast<E>(code)) {
    case E::Checked:
    case E::Unchecked:
    case E::Mixed:
    case E::CheckedChild:
    case E::UncheckedChild:
    case E::MixedChild:
    case E::None:
        return true;
    }
    return false;
}

// One runner shared by all trees of the process, created on first use. While it is empty,
// DoDragDrop runs a real Qt drag.
ZCTgcCheckedTreeGridCtrl::DragRunner& InstalledDragRunner()
{
    static ZCTgcCheckedTreeGridCtrl::DragRunner runner;
    return runner;
}

} // namespace

ZCTgcCheckedTreeGridCtrl::ZCTgcCheckedTreeGridCtrl(QWidget* parent) : QTreeWidget(parent)
{
    // Column 0 exists from the start, so its description must too; the first AddColumn therefore
    // returns 1.
    m_columns.push_back(Column{});
    setColumnCount(1);
    setItemDelegate(new ZCTgcCheckedTreeGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    // Lets Qt take one row height for the whole tree, which speeds up layout; rows of different
    // heights would not show properly.
    setUniformRowHeights(true);
    // No click or key opens an editor by itself; EditLabel does so explicitly.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Opening a row asks for its direct children; deferred rows among them wait until they are
    // opened themselves.
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { MakeDeferredChildren(item, false); });
}

ZCTgcCheckedTreeGridCtrl::~ZCTgcCheckedTreeGridCtrl() = default;

int ZCTgcCheckedTreeGridCtrl::AddColumn(const QString& title, Qt::Alignment alignment, int width,
                                        EColumnType type)
{
    const int column = columnCount();
    // Pushed before the column count grows, so the description is there as soon as the column is.
    // The vertical part of the alignment is dropped.
    m_columns.push_back(Column{type, alignment & Qt::AlignHorizontal_Mask});
    setColumnCount(column + 1);
    QTreeWidgetItem* head = headerItem();
    head->setText(column, title);
    head->setTextAlignment(column, (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    // A width of 0 or less keeps the header's default width.
    if (width > 0) {
        setColumnWidth(column, width);
    }
    return column;
}

void ZCTgcCheckedTreeGridCtrl::SetColumnTitle(int column, const QString& title)
{
    if (column >= 0 && column < columnCount()) {
        headerItem()->setText(column, title);
    }
}

// Null for a column out of range. The pointer goes into m_columns, so it must not be kept across
// AddColumn, which may move the entries.
const ZCTgcCheckedTreeGridCtrl::Column* ZCTgcCheckedTreeGridCtrl::ColumnAt(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_columns.size())) {
        return nullptr;
    }
    return &m_columns[static_cast<std::size_t>(column)];
}

ZCTgcCheckedTreeGridCtrl::EColumnType ZCTgcCheckedTreeGridCtrl::GetColumnType(int column) const
{
    const Column* info = ColumnAt(column);
    return info ? info->type : EColumnType::Text;
}

// A negative column is accepted and means none, which also stops Space from toggling. A column of
// another type is refused and the previous choice stays.
void ZCTgcCheckedTreeGridCtrl::SetCheckColumn(int column)
{
    if (column >= 0 && GetColumnType(column) != EColumnType::Check) {
        qWarning("Column %d is not a check column", column);
        return;
    }
    m_checkColumn = column;
}

void ZCTgcCheckedTreeGridCtrl::SetImageList(const QList<QIcon>& images)
{
    m_images = images;
    // Rows keep their image indices; show them with the new pictures.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        SetItemImage(*it, GetItemImage(*it));
    }
}

QTreeWidgetItem* ZCTgcCheckedTreeGridCtrl::InsertItem(const QString& text, int image, QTreeWidgetItem* parent,
                                                      int index)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    // Without the editable flag Qt would refuse the edit that EditLabel asks for.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    const int siblings = parent ? parent->childCount() : topLevelItemCount();
    // A negative or too large index appends: with 3 siblings, -1 and 7 both give position 3.
    const int position = index < 0 || index > siblings ? siblings : index;
    if (parent) {
        parent->insertChild(position, item);
    } else {
        insertTopLevelItem(position, item);
    }
    SetItemImage(item, image);
    return item;
}

// The index is kept even when the list has no such picture. With 3 images, image 5 is stored and
// an empty icon shown; a later SetImageList with 6 or more pictures brings it up.
void ZCTgcCheckedTreeGridCtrl::SetItemImage(QTreeWidgetItem* item, int image)
{
    if (!item) {
        return;
    }
    item->setData(0, kImageRole, image);
    item->setIcon(0, image >= 0 && image < m_images.size() ? m_images.at(image) : QIcon());
}

int ZCTgcCheckedTreeGridCtrl::GetItemImage(const QTreeWidgetItem* item) const
{
    const QVariant image = item ? item->data(0, kImageRole) : QVariant();
    return image.isValid() ? image.toInt() : -1;
}

void ZCTgcCheckedTreeGridCtrl::SetItemValue(QTreeWidgetItem* item, qint32 value)
{
    if (item) {
        item->setData(0, kValueRole, value);
    }
}

// -1 stands for a missing item as well as for a value never set, so a stored -1 cannot be told
// from either.
qint32 ZCTgcCheckedTreeGridCtrl::GetItemValue(const QTreeWidgetItem* item) const
{
    const QVariant value = item ? item->data(0, kValueRole) : QVariant();
    return value.isValid() ? value.toInt() : -1;
}

void ZCTgcCheckedTreeGridCtrl::SetItemData(QTreeWidgetItem* item, const QVariant& itemData)
{
    if (item) {
        item->setData(0, kDataRole, itemData);
    }
}

QVariant ZCTgcCheckedTreeGridCtrl::GetItemData(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, kDataRole) : QVariant();
}

// Walks the tree from the top, parents before children, and returns the first match, so duplicates
// further down are not found. Children still deferred have no rows yet and are missed. The
// const_cast is there because the iterator wants a non-const tree; the walk just reads.
QTreeWidgetItem* ZCTgcCheckedTreeGridCtrl::FindItemByValue(qint32 value) const
{
    for (QTreeWidgetItemIterator it(const_cast<ZCTgcCheckedTreeGridCtrl*>(this)); *it; ++it) {
        if (GetItemValue(*it) == value) {
            return *it;
        }
    }
    return nullptr;
}

void ZCTgcCheckedTreeGridCtrl::SetChildrenDeferred(QTreeWidgetItem* item, bool deferred)
{
    if (!item || HasDeferredChildren(item) == deferred) {
        return;
    }
    item->setData(0, kDeferredRole, deferred ? QVariant(true) : QVariant());
    // A deferred row has no children yet, so the expand mark has to be forced for the user to be
    // able to open it.
    item->setChildIndicatorPolicy(deferred ? QTreeWidgetItem::ShowIndicator
                                           : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool ZCTgcCheckedTreeGridCtrl::HasDeferredChildren(const QTreeWidgetItem* item) const
{
    return item && item->data(0, kDeferredRole).isValid();
}

// Asks the owner for the children of item if they are still deferred; deep goes on through all
// levels below. If the slot gives A the rows B and C, with B deferred again, a deep call asks for
// B's children as well.
void ZCTgcCheckedTreeGridCtrl::MakeDeferredChildren(QTreeWidgetItem* item, bool deep)
{
    if (!item || item->treeWidget() != this) {
        return;
    }
    if (HasDeferredChildren(item)) {
        // Cleared before the signal, so a slot that expands the row or comes back here does not
        // ask a second time.
        SetChildrenDeferred(item, false);
        // The slot may refill the whole tree: hold on to the row through the model.
        const QPersistentModelIndex row(indexFromItem(item));
        emit ChildrenWanted(item);
        if (!row.isValid()) {
            return;
        }
        // The row may have a new item after the slot, so the old pointer is not used again.
        item = itemFromIndex(row);
    }
    if (!deep) {
        return;
    }
    for (int i = 0; i < item->childCount(); ++i) {
        MakeDeferredChildren(item->child(i), true);
    }
}

// Children are made first so that the base call finds the complete tree. The base method is not
// virtual: a call through a QTreeWidget pointer does not come here and leaves deferred rows
// unfilled.
void ZCTgcCheckedTreeGridCtrl::expandAll()
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        MakeDeferredChildren(topLevelItem(i), true);
    }
    QTreeWidget::expandAll();
}

// Null stands for the invisible root and gives the first top-level row. A deferred row gives null,
// as nothing is asked for here.
QTreeWidgetItem* ZCTgcCheckedTreeGridCtrl::GetFirstChild(const QTreeWidgetItem* item) const
{
    if (!item) {
        return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
    }
    return item->childCount() > 0 ? item->child(0) : nullptr;
}

// Finds the position of item by searching its siblings, so stepping through a long level repeats
// that search at each step. Top-level rows have no parent item and are looked up in the tree
// instead.
QTreeWidgetItem* ZCTgcCheckedTreeGridCtrl::GetNextSibling(const QTreeWidgetItem* item)
{
    if (!item) {
        return nullptr;
    }
    if (QTreeWidgetItem* parent = item->parent()) {
        const int index = parent->indexOfChild(const_cast<QTreeWidgetItem*>(item));
        return index + 1 < parent->childCount() ? parent->child(index + 1) : nullptr;
    }
    QTreeWidget* tree = item->treeWidget();
    if (!tree) {
        return nullptr;
    }
    const int index = tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    return index >= 0 && index + 1 < tree->topLevelItemCount() ? tree->topLevelItem(index + 1) : nullptr;
}

QTreeWidgetItem* ZCTgcCheckedTreeGridCtrl::GetParentItem(const QTreeWidgetItem* item)
{
    return item ? item->parent() : nullptr;
}

void ZCTgcCheckedTreeGridCtrl::SetCheck(QTreeWidgetItem* item, ECheck value, int column)
{
    column = ResolveColumn(column);
    if (!item || GetColumnType(column) != EColumnType::Check) {
        return;
    }
    const ECheck previous = GetCheck(item, column);
    // A cell never set reads as None, so setting None would look like no change; the validity test
    // lets it be stored all the same, without a call of OnCheckValueChanged.
    if (previous == value && item->data(column, kCheckRole).isValid()) {
        return;
    }
    item->setData(column, kCheckRole, static_cast<int>(value));
    // The new value is already stored when the hook runs, so GetCheck returns it there and the old
    // one comes as the argument. A hook that sets other rows re-enters SetCheck; rows that already
    // hold the value end the chain.
    if (previous != value) {
        OnCheckValueChanged(item, column, previous);
    }
}

// None covers a missing item, a column of another type, a cell never set and an unknown stored
// code.
ZCTgcCheckedTreeGridCtrl::ECheck ZCTgcCheckedTreeGridCtrl::GetCheck(const QTreeWidgetItem* item,
                                                                    int column) const
{
    column = ResolveColumn(column);
    if (!item || GetColumnType(column) != EColumnType::Check) {
        return ECheck::None;
    }
    const QVariant code = item->data(column, kCheckRole);
    return code.isValid() && IsKnownCheck(code.toInt()) ? static_cast<ECheck>(code.toInt()) : ECheck::None;
}

bool ZCTgcCheckedTreeGridCtrl::IsChecked(const QTreeWidgetItem* item, int column) const
{
    return IsCheckedValue(GetCheck(item, column));
}

// Mixed values do not count as checked.
bool ZCTgcCheckedTreeGridCtrl::IsCheckedValue(ECheck value)
{
    return value == ECheck::Checked || value == ECheck::CheckedChild;
}

bool ZCTgcCheckedTreeGridCtrl::IsChildValue(ECheck value)
{
    return value == ECheck::CheckedChild || value == ECheck::UncheckedChild || value == ECheck::MixedChild;
}

// The child variants turn into plain values: MixedChild becomes Checked, and the next toggle gives
// Unchecked. None has no toggle, which callers take as nothing to do.
ZCTgcCheckedTreeGridCtrl::ECheck ZCTgcCheckedTreeGridCtrl::ToggledValue(ECheck value)
{
    switch (value) {
    case ECheck::Checked:
    case ECheck::CheckedChild:
        return ECheck::Unchecked;
    case ECheck::Unchecked:
    case ECheck::UncheckedChild:
    case ECheck::Mixed:
    case ECheck::MixedChild:
        return ECheck::Checked;
    case ECheck::None:
        break;
    }
    return ECheck::None;
}

bool ZCTgcCheckedTreeGridCtrl::ClickCheck(QTreeWidgetItem* item, int column)
{
    // The column is not resolved here as in SetCheck: a negative one has no check type, so the
    // click does nothing.
    if (!item || item->treeWidget() != this || GetColumnType(column) != EColumnType::Check || !isEnabled() ||
        !(item->flags() & Qt::ItemIsEnabled) || GetCheck(item, column) == ECheck::None) {
        return false;
    }
    // The owner may ask the user, refill the tree or change rows while it is asked: hold on to the row
    // through the model, and toggle the value that the row holds afterwards.
    const QPersistentModelIndex cell(indexFromItem(item, column));
    if (!OnCheckClicking(item, column) || !cell.isValid()) {
        return false;
    }
    item = itemFromIndex(cell);
    // Fails when the row has lost its check mark while the owner was asked; then no signal goes
    // out.
    if (!ApplyUserToggle(item, column)) {
        return false;
    }
    emit CheckChanged(item, column);
    return true;
}

bool ZCTgcCheckedTreeGridCtrl::ApplyUserToggle(QTreeWidgetItem* item, int column)
{
    const ECheck toggled = ToggledValue(GetCheck(item, column));
    if (toggled == ECheck::None) {
        return false;
    }
    SetCheck(item, toggled, column);
    return true;
}

// SetCheck calls this for changes by the user and by the program alike.
void ZCTgcCheckedTreeGridCtrl::OnCheckValueChanged(QTreeWidgetItem*, int, ECheck) {}

// The click is allowed unless a slot writes false. The answer is read as soon as emit returns and
// lives in a local variable, so slots need a direct connection; with several, the last one to
// write decides.
bool ZCTgcCheckedTreeGridCtrl::OnCheckClicking(QTreeWidgetItem* item, int column)
{
    bool allow = true;
    emit CheckClicking(item, column, &allow);
    return allow;
}

bool ZCTgcCheckedTreeGridCtrl::OnBeginLabelEdit(QTreeWidgetItem*, int)
{
    return true;
}

// An override may change the text through the reference, or return false to drop the edit.
bool ZCTgcCheckedTreeGridCtrl::OnEndLabelEdit(QTreeWidgetItem*, int, QString&)
{
    return true;
}

void ZCTgcCheckedTreeGridCtrl::DrawCustomCell(QPainter&, const QStyleOptionViewItem&, QTreeWidgetItem*,
                                              int) const
{
}

bool ZCTgcCheckedTreeGridCtrl::EditLabel(QTreeWidgetItem* item, int column, int maxLength)
{
    if (!item || item->treeWidget() != this || GetColumnType(column) != EColumnType::Text) {
        return false;
    }
    // Stays in force until the next EditLabel, as CommitLabelEdit reads it when the edit ends; 0
    // or less means no limit.
    m_editTextLimit = std::max(0, maxLength);
    const QModelIndex index = indexFromItem(item, column);
    scrollTo(index);
    // CommitOpenEdit looks for the editor on the current row, so the edited row has to be the
    // current one.
    setCurrentIndex(index);
    // AllEditTriggers forces the edit in spite of the NoEditTriggers set in the constructor. The
    // result is false when no editor opened.
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void ZCTgcCheckedTreeGridCtrl::CommitLabelEdit(QTreeWidgetItem* item, int column, QString text)
{
    if (!OnEndLabelEdit(item, column, text)) {
        return;
    }
    // The limit is applied after the hook, which may have lengthened the text: with limit 5,
    // "abcdefg" is stored as "abcde".
    if (m_editTextLimit > 0 && text.size() > m_editTextLimit) {
        text.truncate(m_editTextLimit);
    }
    // An unchanged text ends quietly, without LabelEdited.
    if (item->text(column) == text) {
        return;
    }
    item->setText(column, text);
    emit LabelEdited(item, column);
}

void ZCTgcCheckedTreeGridCtrl::keyPressEvent(QKeyEvent* event)
{
    // '*' opens everything below the current row, which has to be there first.
    if (event->key() == Qt::Key_Asterisk && state() != QAbstractItemView::EditingState) {
        MakeDeferredChildren(currentItem(), true);
    }
    // Space with a modifier, or typed during an edit, goes on to Qt.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
        event->modifiers() == Qt::NoModifier && m_checkColumn >= 0 &&
        state() != QAbstractItemView::EditingState) {
        if (QTreeWidgetItem* item = currentItem()) {
            ClickCheck(item, m_checkColumn);
            // Taken even when ClickCheck refused, so that Qt does not use the key for selection or
            // search.
            event->accept();
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}

// True means that an editor was found and closed, not that the text changed; LabelEdited tells
// that.
bool ZCTgcCheckedTreeGridCtrl::CommitOpenEdit()
{
    if (state() != QAbstractItemView::EditingState) {
        return false;
    }
    const QModelIndex current = currentIndex();
    for (int column = 0; column < columnCount(); ++column) {
        // indexWidget also returns the open editor of a cell. Just the current row is searched,
        // column by column.
        if (QWidget* editor = indexWidget(current.siblingAtColumn(column))) {
            // Must come before closeEditor, which gives up the editor and with it the typed text.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return false;
}

void ZCTgcCheckedTreeGridCtrl::SetDragEnabled(bool enabled)
{
    setDragEnabled(enabled);
    setAcceptDrops(enabled);
    viewport()->setAcceptDrops(enabled);
    setDragDropMode(enabled ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    // Qt's own indicator stays off because drawRow marks the target row.
    setDropIndicatorShown(false);
}

QTreeWidgetItem* ZCTgcCheckedTreeGridCtrl::GetDropHilightItem() const
{
    return m_dropHilight.isValid() ? itemFromIndex(m_dropHilight) : nullptr;
}

// Null or a row of another tree clears the mark. It is kept as a persistent index, so it also goes
// away when the row is removed.
void ZCTgcCheckedTreeGridCtrl::SetDropHilightItem(QTreeWidgetItem* row)
{
    const QPersistentModelIndex next =
        row && row->treeWidget() == this ? indexFromItem(row, 0) : QModelIndex();
    // Drag moves come in quick succession, mostly over the same row; this spares a repaint for
    // each of them.
    if (next == m_dropHilight) {
        return;
    }
    m_dropHilight = next;
    // The old and the new row both change, so the whole viewport is repainted.
    viewport()->update();
}

// Scrolls one step per call, so it has to be called again while the drag rests near an edge. In a
// viewport 200 high with margin 20, y below 20 steps up and y above 179 steps down. Both
// directions are tested on their own, so a corner scrolls both ways.
void ZCTgcCheckedTreeGridCtrl::ScrollForDrag(const QPoint& pos, int margin)
{
    const QRect area = viewport()->rect();
    if (pos.y() - area.top() < margin) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (area.bottom() - pos.y() < margin) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    if (pos.x() - area.left() < margin) {
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (area.right() - pos.x() < margin) {
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
}

// Takes ownership of mime on both paths. With a real drag the call returns after the drop or
// cancel, with the action that was taken.
Qt::DropAction ZCTgcCheckedTreeGridCtrl::DoDragDrop(QMimeData* mime, Qt::DropActions actions,
                                                    Qt::DropAction defaultAction)
{
    if (const DragRunner& runner = InstalledDragRunner()) {
        // mime is deleted when the runner returns, so a runner must not keep the pointer.
        const std::unique_ptr<QMimeData> owned(mime);
        return runner(*this, owned.get(), actions, defaultAction);
    }
    // Qt deletes the drag, and with it mime, when it is done.
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    return drag->exec(actions, defaultAction);
}

// Returns the runner it replaces, so the caller can put it back later; an empty runner restores
// real drags.
ZCTgcCheckedTreeGridCtrl::DragRunner ZCTgcCheckedTreeGridCtrl::InstallDragRunner(DragRunner runner)
{
    DragRunner previous = std::move(InstalledDragRunner());
    InstalledDragRunner() = std::move(runner);
    return previous;
}

Qt::DropAction ZCTgcCheckedTreeGridCtrl::OnDragEnter(const QMimeData*, const QPoint&)
{
    return Qt::IgnoreAction;
}

Qt::DropAction ZCTgcCheckedTreeGridCtrl::OnDragOver(const QMimeData*, const QPoint&)
{
    return Qt::IgnoreAction;
}

void ZCTgcCheckedTreeGridCtrl::OnDragLeave()
{
    SetDropHilightItem(nullptr);
}

// dropEvent does not clear the drop mark, and Qt sends no leave after a drop, so an override that
// has set a mark has to clear it itself.
bool ZCTgcCheckedTreeGridCtrl::OnDrop(const QMimeData*, Qt::DropAction, const QPoint&)
{
    return false;
}

// The base is not called, so Qt neither builds its own mime data nor removes rows after a move;
// both are up to OnBeginDrag.
void ZCTgcCheckedTreeGridCtrl::startDrag(Qt::DropActions)
{
    OnBeginDrag();
}

// The enter is always accepted, so that a drag entering where no drop is possible may still move on to a
// row that takes it; every move then asks OnDragOver.
void ZCTgcCheckedTreeGridCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    const Qt::DropAction action = OnDragEnter(event->mimeData(), event->position().toPoint());
    // With IgnoreAction the action proposed by the source stays in the event.
    if (action != Qt::IgnoreAction) {
        event->setDropAction(action);
    }
    event->accept();
}

void ZCTgcCheckedTreeGridCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    const Qt::DropAction action = OnDragOver(event->mimeData(), event->position().toPoint());
    if (action == Qt::IgnoreAction) {
        event->ignore();
    } else {
        event->setDropAction(action);
        event->accept();
    }
}

void ZCTgcCheckedTreeGridCtrl::dragLeaveEvent(QDragLeaveEvent* event)
{
    OnDragLeave();
    event->accept();
}

void ZCTgcCheckedTreeGridCtrl::dropEvent(QDropEvent* event)
{
    if (OnDrop(event->mimeData(), event->dropAction(), event->position().toPoint())) {
        // A drop that was taken must not report IgnoreAction, so a missing action becomes a move.
        // The source receives this action as the result of its drag.
        event->setDropAction(event->dropAction() == Qt::IgnoreAction ? Qt::MoveAction : event->dropAction());
        event->accept();
    } else {
        // Tells the source that nothing was taken, so it does not treat the drop as a move.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void ZCTgcCheckedTreeGridCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    // The row is drawn first, so the tint lies over its cells.
    QTreeWidget::drawRow(painter, option, index);
    // The mark is stored for column 0, while index may be of another column; both must be brought
    // to column 0 before they are compared.
    if (!m_dropHilight.isValid() || index.siblingAtColumn(0) != QModelIndex(m_dropHilight)) {
        return;
    }
    // The drop target: a tint over the row and a frame around it.
    QColor tint = palette().color(QPalette::Highlight);
    painter->save();
    // 70 of 255 is about 27 percent, which leaves the text readable; the frame is then drawn
    // opaque.
    tint.setAlpha(70);
    painter->fillRect(option.rect, tint);
    tint.setAlpha(255);
    painter->setPen(QPen(tint, 1));
    // A one-pixel pen draws one pixel beyond the width and height, so without the -1 the right and
    // bottom edges would fall outside the row.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
