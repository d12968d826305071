/*
 * Implements the tree-grid control on top of QTreeWidget. Row and cell properties live in item
 * data roles; column properties live in m_columns and are kept in step with the header. Two stores
 * shadow the model: m_rowsByValue finds rows by their value, and m_selectionOrder with
 * m_selectedSet remembers the order in which rows were selected. Rows leave both in
 * rowsAboutToBeRemoved and reset, so that no later lookup meets a deleted row. Mouse, key,
 * selection and drag events end in hooks such as OnSubItmClicked, OnKeyDown and OnSelChanged.
 */
#include "ZCTgcTreeGridView.h"

#include "ZCTgcHeaderView.h"
#include "ZCTgcItemDelegate.h"
#include "ZCTgcTreeGridItem.h"
#include "ZCTgcTreeGridViewMetrics.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <map>

using namespace ZCTgcMetrics;

ZCTgcTreeGridView::ZCTgcTreeGridView(QWidget* parent)
    : QTreeWidget(parent), m_bkColor(kDefaultBackground), m_textColor(kDefaultText),
      m_selTextColor(kDefaultText), m_selBkColor(kDefaultSelection), m_gridLineColor(kDefaultGridLine),
      m_dropLineColor(kDefaultAccent), m_frameBrush(kDefaultFrame), m_headerFont(font()), m_labelFont(font())
{
    setObjectName(QStringLiteral("tgcTreeGrid"));
    m_header = new ZCTgcHeaderView(this);
    setHeader(m_header);
    m_delegate = new ZCTgcItemDelegate(this);
    setItemDelegate(m_delegate);

    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows can carry a height of their own (SetItemHeight), so Qt has to ask for the size of each
    // row instead of reusing the first one.
    setUniformRowHeights(false);
    setAllColumnsShowFocus(true);
    // No trigger of Qt opens an editor; editing starts from the hooks below, where F2 and a double
    // click call InvokeItemEditing.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click belongs to OnSubItmDblClicked and must not open or close the row as well.
    setExpandsOnDoubleClick(false);
    // With this on, Qt offers Tab to keyPressEvent first and moves the focus on only if the event
    // comes back unaccepted. OnKeyDown relies on that at the first and last column.
    setTabKeyNavigation(true);
    setRootIsDecorated(true);
    setIndentation(16);
    setSortingEnabled(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    setAutoScroll(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetBkColor(m_bkColor);

    // Column 0, the tree column, exists from the start and cannot be hidden later: SetColumnWidth
    // and ShowColumn refuse it, and RepositionColumn does not move it.
    setColumnCount(1);
    m_columns.push_back(std::make_shared<ZCTgcColHeaderInfo>(0, QString(), ZCTgcColHeaderInfo::FormatLeft,
                                                             kTreeColumnWidth, 0, -1, CellKind::Text, true));
    // Runs before the section signals are connected, so no slot sees this first size; the record
    // already holds the same width.
    m_header->resizeSection(0, kTreeColumnWidth);

    // The connections are stored because the destructor has to cut them one by one before the base
    // class takes the rows down.
    m_connections.push_back(connect(this, &QTreeWidget::itemExpanded, this,
                                    [this](QTreeWidgetItem* row) { OnItemExpanded(row, true); }));
    m_connections.push_back(connect(this, &QTreeWidget::itemCollapsed, this,
                                    [this](QTreeWidgetItem* row) { OnItemExpanded(row, false); }));
    m_connections.push_back(
        connect(m_header, &QHeaderView::sectionResized, this, &ZCTgcTreeGridView::OnSectionResized));
    m_connections.push_back(
        connect(m_header, &QHeaderView::sectionMoved, this, &ZCTgcTreeGridView::OnSectionMoved));
    m_connections.push_back(
        connect(model(), &QAbstractItemModel::rowsRemoved, this, &ZCTgcTreeGridView::OnRowsRemoved));
    m_connections.push_back(
        connect(model(), &QAbstractItemModel::rowsInserted, this, &ZCTgcTreeGridView::OnRowsInserted));
}

// The rows go with the tree widget's model after this destructor; nothing of ours may run then.
ZCTgcTreeGridView::~ZCTgcTreeGridView()
{
    m_shuttingDown = true;
    for (const QMetaObject::Connection& connection : m_connections) {
        disconnect(connection);
    }
}

// ---- Rows ------------------------------------------------------------------------------------------------

QTreeWidgetItem* ZCTgcTreeGridView::InsertItem(const QString& text, QTreeWidgetItem* parent,
                                               QTreeWidgetItem* after, qint32 value)
{
    // The row gets its value before it enters the tree, so that OnRowsInserted can enter it into
    // m_rowsByValue.
    QTreeWidgetItem* row = CreateItem(text, value);
    InsertRow(row, parent, after);
    return row;
}

QTreeWidgetItem* ZCTgcTreeGridView::InsertItem(const QString& text, QTreeWidgetItem* parent, InsertPos pos,
                                               qint32 value)
{
    QTreeWidgetItem* row = CreateItem(text, value);
    InsertRow(row, parent, pos);
    return row;
}

// Unlike InsertItem, this does not fall back to the top level: owner must not be null. index must
// lie between 0 and the child count, because insertChild takes no row outside that range.
QTreeWidgetItem* ZCTgcTreeGridView::InsertAt(const QString& text, QTreeWidgetItem* owner, int index,
                                             qint32 value)
{
    QTreeWidgetItem* row = CreateItem(text, value);
    owner->insertChild(index, row);
    return row;
}

QTreeWidgetItem* ZCTgcTreeGridView::CreateItem(const QString& text, qint32 value)
{
    auto* row = new ZCTgcTreeGridItem(QStringList{text});
    // Qt refuses to open an editor on an item without this flag, even when the view itself asks
    // for one.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    row->setData(0, kItemDataRole, value);
    return row;
}

// Puts row directly behind after. A null after makes it the first child, and an after that is not
// a child of the owner makes it the last.
void ZCTgcTreeGridView::InsertRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, QTreeWidgetItem* after)
{
    QTreeWidgetItem* owner = parent ? parent : invisibleRootItem();
    const int count = owner->childCount();
    int index = 0;
    if (after) {
        // Testing the last child first spares the search through all children when rows are
        // appended one after another: with 1000 children and after being the last, afterIndex is
        // 999 and the row goes to 1000.
        const int afterIndex =
            count > 0 && owner->child(count - 1) == after ? count - 1 : owner->indexOfChild(after);
        index = afterIndex >= 0 ? afterIndex + 1 : count;
    }
    owner->insertChild(index, row);
}

void ZCTgcTreeGridView::InsertRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, InsertPos pos)
{
    QTreeWidgetItem* owner = parent ? parent : invisibleRootItem();
    owner->insertChild(pos == InsertPos::First ? 0 : owner->childCount(), row);
}

// While this guard lives the model sends no signals, so a series of cell writes causes no repaint
// for each; the destructor asks for one at the end. Rows must not be inserted or removed
// meanwhile, since neither Qt's view nor m_rowsByValue would hear of it. Guards can be nested,
// because each restores the blocking state it found.
ZCTgcTreeGridView::QuietCellWrites::QuietCellWrites(ZCTgcTreeGridView& control)
    : m_control(control), m_wasBlocked(control.model()->blockSignals(true))
{
}

ZCTgcTreeGridView::QuietCellWrites::~QuietCellWrites()
{
    m_control.model()->blockSignals(m_wasBlocked);
    m_control.viewport()->update();
}

void ZCTgcTreeGridView::DeleteItem(QTreeWidgetItem* row)
{
    // The item's destructor reports the removal to the model first, so rowsAboutToBeRemoved can
    // still read the row and its children. Null does nothing.
    delete row;
}

void ZCTgcTreeGridView::DeleteItems(const std::vector<QTreeWidgetItem*>& rows)
{
    // Each removal has the view lay its rows out again: neighbouring rows under one parent go together.
    const std::unordered_set<const QTreeWidgetItem*> doomed(rows.begin(), rows.end());
    std::map<QTreeWidgetItem*, std::vector<int>> byParent;
    for (QTreeWidgetItem* row : rows) {
        if (!row || row->treeWidget() != this) {
            continue;
        }
        // A row below another doomed row goes together with it; listed on its own it would be
        // removed twice.
        bool underDoomed = false;
        for (const QTreeWidgetItem* p = row->parent(); p && !underDoomed; p = p->parent()) {
            underDoomed = doomed.count(p) > 0;
        }
        if (!underDoomed) {
            QTreeWidgetItem* owner = row->parent() ? row->parent() : invisibleRootItem();
            byParent[owner].push_back(owner->indexOfChild(row));
        }
    }
    for (auto& [owner, indexes] : byParent) {
        // Sorting makes neighbours adjacent for the run search below, and a row that the caller
        // passed twice is reduced to one index.
        std::sort(indexes.begin(), indexes.end());
        indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
        // Looked up only now, since removals under an earlier owner may have moved this one to
        // another row. The owner itself still exists, because rows below a doomed row were left
        // out above.
        const QModelIndex parent = owner == invisibleRootItem() ? QModelIndex() : indexFromItem(owner);
        // From the last run back, so that the indexes of the runs before stay as they are.
        std::size_t end = indexes.size();
        // For the indexes 2, 3, 4, 7 the first pass removes one row at 7 and the second removes
        // three rows from 2 on.
        while (end > 0) {
            std::size_t start = end - 1;
            while (start > 0 && indexes[start - 1] + 1 == indexes[start]) {
                --start;
            }
            model()->removeRows(indexes[start], static_cast<int>(end - start), parent);
            end = start;
        }
    }
}

void ZCTgcTreeGridView::DeleteAllItems()
{
    // This resets the model rather than removing rows one by one, so the control's own lists are
    // emptied in reset.
    clear();
}

QTreeWidgetItem* ZCTgcTreeGridView::GetRootItem() const
{
    return invisibleRootItem();
}

// -1 stands for no value: a null row and a row without the role both give it, and rows holding -1
// are not entered into m_rowsByValue.
qint32 ZCTgcTreeGridView::GetItemData(const QTreeWidgetItem* row)
{
    if (!row) {
        return -1;
    }
    const QVariant value = row->data(0, kItemDataRole);
    return value.isValid() ? value.toInt() : -1;
}

void ZCTgcTreeGridView::SetItemData(QTreeWidgetItem* row, qint32 value)
{
    if (!row) {
        return;
    }
    auto* control = dynamic_cast<ZCTgcTreeGridView*>(row->treeWidget());
    if (control) {
        // Must come before the write, because Unindex finds the entry by the row's current value;
        // afterwards the old entry would stay behind. A row that is not in a control yet is
        // indexed when it is inserted.
        control->Unindex(row, false);
    }
    row->setData(0, kItemDataRole, value);
    if (control) {
        control->Index(row, false);
    }
}

// A value written to one row concerns that row alone, while an inserted or removed row takes its
// children along; subtree tells the two cases apart.
void ZCTgcTreeGridView::Index(QTreeWidgetItem* row, bool subtree)
{
    if (const qint32 value = GetItemData(row); value != -1) {
        m_rowsByValue.emplace(value, row);
    }
    for (int i = 0; subtree && i < row->childCount(); ++i) {
        Index(row->child(i), true);
    }
}

void ZCTgcTreeGridView::Unindex(QTreeWidgetItem* row, bool subtree)
{
    if (const qint32 value = GetItemData(row); value != -1) {
        // Several rows may share a value, so the entry to erase is the one that points to this
        // very row; the others stay.
        auto [first, last] = m_rowsByValue.equal_range(value);
        for (auto it = first; it != last; ++it) {
            if (it->second == row) {
                m_rowsByValue.erase(it);
                break;
            }
        }
    }
    for (int i = 0; subtree && i < row->childCount(); ++i) {
        Unindex(row->child(i), true);
    }
}

void ZCTgcTreeGridView::OnRowsInserted(const QModelIndex& parent, int first, int last)
{
    // The signal names only the rows put directly under parent. Children that come attached to
    // them are reached through the subtree flag of Index.
    QTreeWidgetItem* owner = parent.isValid() ? ItemOf(parent) : invisibleRootItem();
    for (int r = first; owner && r <= last; ++r) {
        if (QTreeWidgetItem* row = owner->child(r)) {
            Index(row, true);
        }
    }
}

bool ZCTgcTreeGridView::SetRole(QTreeWidgetItem* row, int column, int role, const QVariant& value)
{
    // An equal value is not written, which spares the change notice and the repaint. An invalid
    // QVariant as value clears the property, and the result tells whether anything was written.
    if (!row || column < 0 || row->data(column, role) == value) {
        return false;
    }
    row->setData(column, role, value);
    return true;
}

void ZCTgcTreeGridView::SetItemText(QTreeWidgetItem* row, int column, const QString& text)
{
    // For a deferred cell this comparison asks for the text and so has it made. Only a different
    // text is written and turns the cell into an ordinary one.
    if (row && column >= 0 && row->text(column) != text) {
        row->setText(column, text);
    }
}

// Rows of the control's own type are only marked. Another row gets its text at once, provided it
// is already in a control that can make it.
void ZCTgcTreeGridView::SetItemTextDeferred(QTreeWidgetItem* row, int column)
{
    if (ZCTgcTreeGridItem* item = ZCTgcTreeGridItem::Of(row)) {
        item->MarkDeferred(column);
    } else if (auto* control = row ? qobject_cast<ZCTgcTreeGridView*>(row->treeWidget()) : nullptr) {
        SetItemText(row, column, control->MakeDeferredText(row, column)); // a row made elsewhere
    }
}

QString ZCTgcTreeGridView::MakeDeferredText(QTreeWidgetItem*, int)
{
    return {};
}

QTreeWidgetItem* ZCTgcTreeGridView::FindItemByData(qint32 value) const
{
    // The index answers alone when it holds the value once; several rows with the value are searched in
    // the documented order.
    const auto [first, last] = m_rowsByValue.equal_range(value);
    if (first == last) {
        return nullptr;
    }
    if (std::next(first) == last) {
        return first->second;
    }
    // Children are searched before their parent: if a row and its child both hold the value, the
    // child is returned. The invisible root is passed through but is not a result.
    const std::function<QTreeWidgetItem*(QTreeWidgetItem*)> search =
        [&](QTreeWidgetItem* node) -> QTreeWidgetItem* {
        for (int i = 0; i < node->childCount(); ++i) {
            if (QTreeWidgetItem* found = search(node->child(i))) {
                return found;
            }
        }
        return node != invisibleRootItem() && GetItemData(node) == value ? node : nullptr;
    };
    return search(invisibleRootItem());
}

int ZCTgcTreeGridView::GetItemHeight(const QTreeWidgetItem* row) const
{
    const QVariant height = row ? row->data(0, kRowHeightRole) : QVariant();
    // Only rows given a height of their own store one, so a change of the default reaches the
    // others without touching them.
    return height.isValid() ? height.toInt() : m_defaultRowHeight;
}

void ZCTgcTreeGridView::SetItemHeight(QTreeWidgetItem* row, int height)
{
    SetRole(row, 0, kRowHeightRole, qMax(1, height));
}

void ZCTgcTreeGridView::SetDefaultItemHeight(int height)
{
    m_defaultRowHeight = qMax(1, height);
    // The layout is delayed, so several changes in a row cost one layout pass.
    scheduleDelayedItemsLayout();
}

int ZCTgcTreeGridView::GetItemImage(const QTreeWidgetItem* row)
{
    const QVariant image = row ? row->data(0, kRowImageRole) : QVariant();
    return image.isValid() ? image.toInt() : -1;
}

void ZCTgcTreeGridView::SetItemImage(QTreeWidgetItem* row, int image)
{
    SetRole(row, 0, kRowImageRole, image);
}

bool ZCTgcTreeGridView::IsItemSpanned(const QTreeWidgetItem* row)
{
    return row && row->data(0, kSpannedRole).toBool();
}

void ZCTgcTreeGridView::SetItemSpanned(QTreeWidgetItem* row, bool spanned)
{
    // The model's change notice repaints the row; nothing else is needed (and a row not yet in the
    // control has no place to repaint).
    SetRole(row, 0, kSpannedRole, spanned ? QVariant(true) : QVariant());
}

void ZCTgcTreeGridView::RedrawItem(QTreeWidgetItem* row)
{
    // Only a row of this control has a place to repaint. One that is out of sight below a
    // collapsed parent gives an invalid rectangle and is skipped too.
    if (!row || row->treeWidget() != this) {
        return;
    }
    const QRect rect = visualItemRect(row);
    if (rect.isValid()) {
        // The update spans the whole viewport width, because the row background also covers the
        // area beside the last column.
        viewport()->update(QRect(0, rect.y(), viewport()->width(), rect.height()));
    }
}

// ---- Cells -----------------------------------------------------------------------------------------------

std::optional<bool> ZCTgcTreeGridView::GetItemCheck(const QTreeWidgetItem* row, int column) const
{
    const QVariant value = row ? row->data(column, kCheckRole) : QVariant();
    // The result has three states: no value means that the cell has no check box, which differs
    // from an unchecked one.
    return value.isValid() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

void ZCTgcTreeGridView::SetItemCheck(QTreeWidgetItem* row, int column, bool checked)
{
    SetRole(row, column, kCheckRole, checked);
}

int ZCTgcTreeGridView::GetItemPicture(const QTreeWidgetItem* row, int column) const
{
    const QVariant value = row ? row->data(column, kPictureRole) : QVariant();
    return value.isValid() ? value.toInt() : -1;
}

void ZCTgcTreeGridView::SetItemPicture(QTreeWidgetItem* row, int column, int image)
{
    SetRole(row, column, kPictureRole, image);
}

std::optional<ZCTgcTreeGridView::Fill> ZCTgcTreeGridView::GetItemFill(const QTreeWidgetItem* row,
                                                                      int column) const
{
    const QVariant color = row ? row->data(column, kFillColorRole) : QVariant();
    // The colour decides whether there is a fill at all; a pattern without a colour counts as
    // none.
    if (!color.isValid()) {
        return std::nullopt;
    }
    return Fill{static_cast<COLORREF>(color.toUInt()), row->data(column, kFillPatternRole).toInt()};
}

void ZCTgcTreeGridView::SetItemFill(QTreeWidgetItem* row, int column, COLORREF color, int pattern)
{
    // The pattern goes first, so that the fill is already complete when the notice for the colour
    // goes out.
    SetRole(row, column, kFillPatternRole, pattern);
    SetRole(row, column, kFillColorRole, static_cast<uint>(color));
}

bool ZCTgcTreeGridView::IsCellDisabled(const QTreeWidgetItem* row, int column) const
{
    return row && row->data(column, kDisabledRole).toBool();
}

void ZCTgcTreeGridView::SetCellDisabled(QTreeWidgetItem* row, int column, bool disabled)
{
    // Enabling stores an empty value instead of false, so that SetRole finds nothing to change on
    // a cell that was never disabled.
    SetRole(row, column, kDisabledRole, disabled ? QVariant(true) : QVariant());
}

void ZCTgcTreeGridView::ClearItemCell(QTreeWidgetItem* row, int column)
{
    if (!row || column < 0) {
        return;
    }
    // Clears the cell's content only. The height, row icon, value and spanning mark of the row use
    // other roles and stay, even for column 0.
    SetItemText(row, column, QString());
    for (const int role : {kCheckRole, kPictureRole, kFillColorRole, kFillPatternRole, kDisabledRole}) {
        SetRole(row, column, role, QVariant());
    }
}

// ---- Columns ---------------------------------------------------------------------------------------------

ZCGuiColHeaderInfo ZCTgcTreeGridView::GetColumnInfo(int column) const
{
    // Null comes back for an id out of range as well as for a column that was skipped and has no
    // record yet, so callers have to test the result.
    return column >= 0 && static_cast<std::size_t>(column) < m_columns.size() ? m_columns[column] : nullptr;
}

void ZCTgcTreeGridView::InsertColumn(const ZCGuiColHeaderInfo& info)
{
    if (!info || info->GetId() < 0) {
        return;
    }
    const int column = info->GetId();
    if (static_cast<std::size_t>(column) >= m_columns.size()) {
        m_columns.resize(static_cast<std::size_t>(column) + 1);
    }
    // The control shares the caller's record instead of copying it, so width, position and
    // visibility written later show up in the caller's object too.
    m_columns[column] = info;
    if (column >= columnCount()) {
        // With 3 columns, defining column 5 raises the count to 6 and hides columns 3 and 4.
        const int first = columnCount();
        setColumnCount(column + 1);
        // Columns skipped over have no record yet: they stay hidden until they are defined.
        for (int skipped = first; skipped < column; ++skipped) {
            m_header->hideSection(skipped);
        }
    }
    headerItem()->setText(column, info->GetText());
    const int width = info->GetWidth() > 0 ? info->GetWidth() : kShownColumnWidth;
    // Read before SetColumnWidth, which marks the record as visible. A hidden column still gets
    // its width first and is hidden afterwards, so that it comes back with that width.
    const bool visible = info->IsVisible();
    SetColumnWidth(column, width);
    if (!visible) {
        SetColumnWidth(column, 0);
    }
    m_header->viewport()->update();
}

void ZCTgcTreeGridView::InsertColumn(int column, const QString& text, int width, int image, CellKind kind)
{
    // A width of 0 or less defines a column that starts hidden and takes kShownColumnWidth once it
    // is shown. A negative id is turned away by the other overload.
    InsertColumn(std::make_shared<ZCTgcColHeaderInfo>(column, text, ZCTgcColHeaderInfo::FormatLeft, width,
                                                      qMax(0, column), image, kind, width > 0));
}

void ZCTgcTreeGridView::SetColumnHeading(int column, const QString& text)
{
    if (column < 0 || column >= columnCount()) {
        return;
    }
    // The heading is held twice, in the record and in Qt's header item, and both have to change
    // together.
    if (const ZCGuiColHeaderInfo info = GetColumnInfo(column)) {
        info->SetText(text);
    }
    headerItem()->setText(column, text);
    m_header->viewport()->update();
}

void ZCTgcTreeGridView::SetColumnImage(int column, int image)
{
    if (const ZCGuiColHeaderInfo info = GetColumnInfo(column)) {
        info->SetImage(image);
        m_header->viewport()->update();
    }
}

ZCTgcTreeGridView::CellKind ZCTgcTreeGridView::GetColumnCellKind(int column) const
{
    const ZCGuiColHeaderInfo info = GetColumnInfo(column);
    return info ? info->GetCellKind() : CellKind::Text;
}

void ZCTgcTreeGridView::SetColumnCellKind(int column, CellKind kind)
{
    if (const ZCGuiColHeaderInfo info = GetColumnInfo(column)) {
        info->SetCellKind(kind);
        viewport()->update();
    }
}

int ZCTgcTreeGridView::GetColumnWidth(int column) const
{
    // 0 stands for hidden as well as for an unknown column; IsColumnShown rests on this.
    if (column < 0 || column >= columnCount() || m_header->isSectionHidden(column)) {
        return 0;
    }
    return m_header->sectionSize(column);
}

void ZCTgcTreeGridView::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount()) {
        return;
    }
    const ZCGuiColHeaderInfo info = GetColumnInfo(column);
    // Hiding leaves the width in the record untouched, so that ShowColumn can bring the column
    // back as it was.
    if (width <= 0) {
        if (column == 0) {
            return;
        }
        m_header->hideSection(column);
        if (info) {
            info->SetVisible(false);
        }
        return;
    }
    if (m_header->isSectionHidden(column)) {
        m_header->showSection(column);
    }
    m_header->resizeSection(column, width);
    // OnSectionResized stores a width too, but it runs only when the section's size really
    // changes; setting the record here covers the case of an equal size.
    if (info) {
        info->SetWidth(width);
        info->SetVisible(true);
    }
}

bool ZCTgcTreeGridView::IsColumnShown(int column) const
{
    return GetColumnWidth(column) > 0;
}

void ZCTgcTreeGridView::ShowColumn(int column, bool show)
{
    if (column <= 0 || column >= columnCount()) {
        return;
    }
    const ZCGuiColHeaderInfo info = GetColumnInfo(column);
    if (show) {
        // A column hidden at 80 pixels comes back with 80; one without a stored width gets
        // kShownColumnWidth.
        SetColumnWidth(column, info && info->GetWidth() > 0 ? info->GetWidth() : kShownColumnWidth);
        return;
    }
    if (info && IsColumnShown(column)) {
        info->SetWidth(GetColumnWidth(column));
    }
    SetColumnWidth(column, 0);
}

void ZCTgcTreeGridView::ShowColumns(const ZCGuiColHeaderList& list)
{
    for (const ZCGuiColHeaderInfo& info : list) {
        if (info) {
            // Only the id and the visible flag of the entries count here; the width comes from the
            // control's own record of that column.
            ShowColumn(info->GetId(), info->IsVisible());
        }
    }
}

bool ZCTgcTreeGridView::RepositionColumn(int index1, int index2)
{
    const int count = m_header->count();
    // Both arguments are display positions, not column ids, and position 0 is refused because the
    // tree column stays there. With the columns 0, 1, 2, 3 in order, swapping 1 and 3 gives 0, 3,
    // 2, 1.
    if (index1 <= 0 || index2 <= 0 || index1 >= count || index2 >= count) {
        return false;
    }
    if (index1 != index2) {
        m_header->swapSections(index1, index2);
    }
    return true;
}

int ZCTgcTreeGridView::GetColumnIndex(int column) const
{
    // Ids and display positions differ as soon as columns have been moved. This call leads from id
    // to position, GetColumnAt leads back, and both give -1 for a value out of range.
    return column >= 0 && column < columnCount() ? m_header->visualIndex(column) : -1;
}

int ZCTgcTreeGridView::GetColumnAt(int index) const
{
    return index >= 0 && index < columnCount() ? m_header->logicalIndex(index) : -1;
}

int ZCTgcTreeGridView::sizeHintForColumn(int column) const
{
    // While the flag is set the delegate's sizeHint returns content widths. It has to be off again
    // for the row layout, which needs heights only.
    m_measuringWidths = true;
    const int width = QTreeWidget::sizeHintForColumn(column);
    m_measuringWidths = false;
    return width;
}

void ZCTgcTreeGridView::RecalcColumns(bool redraw)
{
    updateGeometries();
    if (redraw) {
        viewport()->update();
        m_header->viewport()->update();
    }
}

void ZCTgcTreeGridView::RecalcScrollBars()
{
    // The scroll ranges depend on the row positions, so a layout that is still pending is carried
    // out first.
    executeDelayedItemsLayout();
    updateGeometries();
}

void ZCTgcTreeGridView::OnSectionResized(int column, int oldWidth, int newWidth)
{
    if (m_shuttingDown) {
        return;
    }
    // Hiding a section is reported as size 0; skipping it keeps the last shown width in the
    // record.
    if (newWidth > 0) {
        if (const ZCGuiColHeaderInfo info = GetColumnInfo(column)) {
            info->SetWidth(newWidth);
        }
    }
    // TrackColumnResize may resize other columns and thereby enter this slot again; the flag keeps
    // those changes from being reported as the user's. A drag step from 100 to 130 pixels is
    // passed on as 30.
    if (m_header->IsUserResizing() && !m_inTrackResize) {
        m_inTrackResize = true;
        TrackColumnResize(column, newWidth - oldWidth);
        m_inTrackResize = false;
    }
}

void ZCTgcTreeGridView::OnSectionMoved()
{
    // Moving one column also shifts those between its old and its new place, so the positions are
    // read afresh for the whole list.
    for (const ZCGuiColHeaderInfo& info : m_columns) {
        if (info && info->GetId() < columnCount()) {
            info->SetPosition(m_header->visualIndex(info->GetId()));
        }
    }
}

// ---- Selection -------------------------------------------------------------------------------------------

std::vector<QTreeWidgetItem*> ZCTgcTreeGridView::GetSelectedItems() const
{
    return m_selectionOrder;
}

QTreeWidgetItem* ZCTgcTreeGridView::GetFirstSelectedItem() const
{
    return m_selectionOrder.empty() ? nullptr : m_selectionOrder.front();
}

int ZCTgcTreeGridView::GetSelectedCount() const
{
    return static_cast<int>(m_selectionOrder.size());
}

void ZCTgcTreeGridView::SelectItem(QTreeWidgetItem* row, bool select)
{
    if (row && row->treeWidget() == this) {
        selectionModel()->select(indexFromItem(row, 0),
                                 (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                     QItemSelectionModel::Rows);
    }
}

QTreeWidgetItem* ZCTgcTreeGridView::GetLastVisibleItem() const
{
    QTreeWidgetItem* row = topLevelItemCount() > 0 ? topLevelItem(topLevelItemCount() - 1) : nullptr;
    // Follows the last child as long as rows are expanded: if the last top-level row is open and
    // its last child is closed, that child is the result.
    while (row && row->isExpanded() && row->childCount() > 0) {
        row = row->child(row->childCount() - 1);
    }
    return row;
}

// The walk only goes down from first, so first must not stand below last; if last is never met,
// everything down to the end is selected.
void ZCTgcTreeGridView::SelectRange(QTreeWidgetItem* first, QTreeWidgetItem* last)
{
    if (!first || !last) {
        return;
    }
    // Consecutive rows of one parent make one range, so that selecting everything stays a few ranges.
    QItemSelection selection;
    QModelIndex rangeStart;
    QModelIndex rangeEnd;
    for (QTreeWidgetItem* row = first; row; row = itemBelow(row)) {
        const QModelIndex index = indexFromItem(row, 0);
        // With top-level rows 0 to 2 and row 1 open with two children, this gives three ranges:
        // rows 0 and 1, the two children, and row 2. A range cannot span two parents.
        if (rangeEnd.isValid() && index.parent() == rangeEnd.parent() && index.row() == rangeEnd.row() + 1) {
            rangeEnd = index;
        } else {
            if (rangeStart.isValid()) {
                selection.select(rangeStart, rangeEnd);
            }
            rangeStart = rangeEnd = index;
        }
        if (row == last) {
            break;
        }
    }
    if (rangeStart.isValid()) {
        selection.select(rangeStart, rangeEnd);
    }
    selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ZCTgcTreeGridView::SetCaretItem(QTreeWidgetItem* row, bool selectOnly)
{
    if (!row) {
        // Takes the caret away but leaves the selection as it is.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    selectionModel()->setCurrentIndex(
        indexFromItem(row, 0), selectOnly ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                          : QItemSelectionModel::NoUpdate);
}

std::vector<QTreeWidgetItem*> ZCTgcTreeGridView::CleanupSelection()
{
    // The rows are collected first and deselected in one step, because deselecting runs
    // selectionChanged, which alters the very list walked here.
    QItemSelection dropped;
    for (QTreeWidgetItem* row : m_selectionOrder) {
        for (const QTreeWidgetItem* p = row->parent(); p; p = p->parent()) {
            // A row is dropped when an ancestor is selected, which already covers it, or when an
            // ancestor is collapsed, so that the row is out of sight.
            if (m_selectedSet.count(p) > 0 || !p->isExpanded()) {
                const QModelIndex index = indexFromItem(row, 0);
                dropped.select(index, index);
                break;
            }
        }
    }
    if (!dropped.isEmpty()) {
        selectionModel()->select(dropped, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    return GetSelectedItems();
}

void ZCTgcTreeGridView::EnsureVisible(QTreeWidgetItem* row, int column)
{
    if (!row || row->treeWidget() != this) {
        return;
    }
    // A column out of range falls back to the tree column, so that the row is scrolled into view
    // in any case.
    scrollTo(indexFromItem(row, column >= 0 && column < columnCount() ? column : 0));
}

void ZCTgcTreeGridView::SetCurrentColumn(int column)
{
    if (column >= 0 && column < columnCount() && column != m_currentColumn) {
        m_currentColumn = column;
        // The current cell belongs to the caret row, so no other row has to be repainted.
        RedrawItem(currentItem());
    }
}

void ZCTgcTreeGridView::SetCellSelection(bool on)
{
    m_cellSelection = on;
    viewport()->update();
}

bool ZCTgcTreeGridView::MoveSelectionHorizontal(bool forward)
{
    const int step = forward ? 1 : -1;
    // Steps through display positions rather than ids and passes over hidden columns: with the
    // display order 0, 2, 1 and column 2 hidden, forward from 0 leads to 1. At either end the
    // result is false and the current column stays.
    const int from = qMax(0, GetColumnIndex(m_currentColumn));
    for (int index = from + step; index >= 0 && index < columnCount(); index += step) {
        const int column = GetColumnAt(index);
        if (IsColumnShown(column)) {
            SetCurrentColumn(column);
            EnsureVisible(currentItem(), column);
            return true;
        }
    }
    return false;
}

void ZCTgcTreeGridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeWidget::selectionChanged(selected, deselected);
    if (m_shuttingDown) {
        return;
    }
    // Deselected rows are gathered first and then taken out in one pass over the order list,
    // instead of one pass for each row.
    std::unordered_set<const QTreeWidgetItem*> gone;
    for (const QItemSelectionRange& range : deselected) {
        for (int r = range.top(); r <= range.bottom(); ++r) {
            if (const QTreeWidgetItem* row = ItemOf(model()->index(r, 0, range.parent()))) {
                if (m_selectedSet.erase(row) > 0) {
                    gone.insert(row);
                }
            }
        }
    }
    if (!gone.empty()) {
        std::erase_if(m_selectionOrder, [&](const QTreeWidgetItem* row) { return gone.count(row) > 0; });
    }
    // Rows selected together (a range, select all) go in display order: the order of their paths.
    std::vector<std::pair<std::vector<int>, QTreeWidgetItem*>> added;
    for (const QItemSelectionRange& range : selected) {
        for (int r = range.top(); r <= range.bottom(); ++r) {
            const QModelIndex index = model()->index(r, 0, range.parent());
            QTreeWidgetItem* row = ItemOf(index);
            // insert fails for a row that is already in the set, so such a row keeps its earlier
            // place in the order.
            if (row && m_selectedSet.insert(row).second) {
                std::vector<int> path;
                for (QModelIndex i = index; i.isValid(); i = i.parent()) {
                    path.push_back(i.row());
                }
                std::reverse(path.begin(), path.end());
                added.emplace_back(std::move(path), row);
            }
        }
    }
    // Paths compare number by number: row 3 has the path 3 and its second child the path 3, 1, so
    // the parent comes first and both stand before row 4.
    std::sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [path, row] : added) {
        m_selectionOrder.push_back(row);
    }
    // Called last, so that the hook already finds the new order in GetSelectedItems.
    OnSelChanged(currentItem());
}

void ZCTgcTreeGridView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Qt calls this while the rows are still in the tree, which is the last moment at which their
    // values and children can be read.
    QTreeWidgetItem* owner = parent.isValid() ? ItemOf(parent) : invisibleRootItem();
    std::unordered_set<const QTreeWidgetItem*> removed;
    for (int r = start; owner && r <= end; ++r) {
        removed.insert(owner->child(r));
        Unindex(owner->child(r), true);
    }
    // Only the topmost removed rows are in the set, so a deeper row is recognised by climbing its
    // parents.
    const auto isRemoved = [&](const QTreeWidgetItem* row) {
        for (const QTreeWidgetItem* p = row; p; p = p->parent()) {
            if (removed.count(p) > 0) {
                return true;
            }
        }
        return false;
    };
    std::erase_if(m_selectionOrder, [&](const QTreeWidgetItem* row) {
        if (!isRemoved(row)) {
            return false;
        }
        // The set has to lose the same rows as the order list, or a new row at the same address
        // would be taken for a selected one.
        m_selectedSet.erase(row);
        return true;
    });
    if (m_editor && m_editIndex.isValid()) {
        const QTreeWidgetItem* edited = ItemOf(m_editIndex);
        // The edit is given up while its row can still be read. NotifyLostEdit follows from
        // OnRowsRemoved, once the removal is complete.
        if (edited && isRemoved(edited)) {
            LoseEdit();
        }
    }
    QTreeWidget::rowsAboutToBeRemoved(parent, start, end);
}

void ZCTgcTreeGridView::reset()
{
    if (m_editor) {
        // Qt's reset releases the editor itself; the edited index is already gone.
        m_lostEditor = m_editor;
        m_lostEditColumn = m_editColumn;
        m_lostEditCommitted = m_editCommitted;
        m_editor = nullptr;
        m_editIndex = QPersistentModelIndex();
        m_editCommitted = false;
    }
    // A reset does not report single removals, so everything that points to rows is dropped here
    // in one go.
    m_selectionOrder.clear();
    m_selectedSet.clear();
    m_rowsByValue.clear();
    QTreeWidget::reset();
    // Runs after the base class, so that whoever is notified meets a control that has finished its
    // reset.
    NotifyLostEdit();
}

void ZCTgcTreeGridView::OnRowsRemoved()
{
    NotifyLostEdit();
}

// ---- Hooks: bases ----------------------------------------------------------------------------------------

QString ZCTgcTreeGridView::GetToolTipText(QTreeWidgetItem* row, int column)
{
    if (!row || column < 0) {
        return {};
    }
    // The tree column counts as text whatever its record says.
    const CellKind kind = column == 0 ? CellKind::Text : GetColumnCellKind(column);
    if (kind != CellKind::Text && kind != CellKind::LinkList && kind != CellKind::ChoiceList) {
        return {};
    }
    const QString text = row->text(column);
    const int room = GetCellRect(row, column, true).width() - kTextPaddingLeft - kTextPaddingRight;
    // The tip only helps out where the cell cuts the text off; a text that just fits gets none.
    return QFontMetrics(m_labelFont).horizontalAdvance(text) > room ? text : QString();
}

QString ZCTgcTreeGridView::GetHeaderToolTipText(int column)
{
    const ZCGuiColHeaderInfo info = GetColumnInfo(column);
    return info ? info->GetText() : headerItem()->text(column);
}

bool ZCTgcTreeGridView::UserSetItemString(QTreeWidgetItem* row, int column, const QString& text)
{
    row->setText(column, text);
    return true;
}

void ZCTgcTreeGridView::OnEndInPlaceEdit(QTreeWidgetItem* /*row*/, int /*column*/, bool /*cancelled*/) {}

void ZCTgcTreeGridView::OnSubItmClicked(QTreeWidgetItem* row, int column)
{
    SetCurrentColumn(column);
    // SetCurrentColumn repaints the caret row, and only when the column changes, so the clicked
    // row is repainted here in any case.
    RedrawItem(row);
}

void ZCTgcTreeGridView::OnSubItmDblClicked(QTreeWidgetItem* row, int column)
{
    InvokeItemEditing(row, column);
}

void ZCTgcTreeGridView::OnKeyDown(QKeyEvent* event)
{
    // Keys from the number pad carry a flag of their own, which would upset the comparison with
    // NoModifier.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if ((modifiers & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
            // Shift+Tab arrives as Key_Backtab or as Key_Tab with Shift held; both go backward.
            const bool forward = event->key() == Qt::Key_Tab && (modifiers & Qt::ShiftModifier) == 0;
            // When no column is left in that direction the event stays unaccepted, and Qt moves
            // the focus to the next widget.
            event->setAccepted(MoveSelectionHorizontal(forward));
            return;
        }
        break;
    case Qt::Key_F2:
        if (modifiers == Qt::NoModifier) {
            if (QTreeWidgetItem* caret = currentItem()) {
                InvokeItemEditing(caret, m_currentColumn);
            }
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTreeWidget::keyPressEvent(event);
}

void ZCTgcTreeGridView::OnContextMenu(const QPoint& /*globalPos*/, bool /*fromKeyboard*/) {}

void ZCTgcTreeGridView::TrackColumnResize(int /*column*/, int /*delta*/) {}

int ZCTgcTreeGridView::OnGetDispInfo(QTreeWidgetItem* row, bool /*selectedImage*/)
{
    return GetItemImage(row);
}

void ZCTgcTreeGridView::OnSelChanged(QTreeWidgetItem* /*caret*/) {}

void ZCTgcTreeGridView::OnItemExpanded(QTreeWidgetItem* /*row*/, bool /*expanded*/) {}

void ZCTgcTreeGridView::OnBeginDrag() {}

Qt::DropAction ZCTgcTreeGridView::OnDragOver(const QMimeData* /*data*/, Qt::KeyboardModifiers /*keys*/,
                                             const QPoint& /*pos*/)
{
    // Refuses the drag; a control that takes drops has to override this together with OnDrop.
    return Qt::IgnoreAction;
}

bool ZCTgcTreeGridView::OnDrop(const QMimeData* /*data*/, Qt::DropAction /*action*/, const QPoint& /*pos*/)
{
    return false;
}

void ZCTgcTreeGridView::OnDragLeave()
{
    SetDropHilightItem(nullptr);
}

// ---- Events ----------------------------------------------------------------------------------------------

bool ZCTgcTreeGridView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const HitInfo hit = HitTestViewport(help->pos());
        const QString text = hit.row && hit.column >= 0 ? GetToolTipText(hit.row, hit.column) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), text, viewport(), GetCellRect(hit.row, hit.column));
        }
        // Tool tip events end here even without a text, so that Qt does not show one of its own
        // from the model.
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

void ZCTgcTreeGridView::keyPressEvent(QKeyEvent* event)
{
    OnKeyDown(event);
}

void ZCTgcTreeGridView::mousePressEvent(QMouseEvent* event)
{
    const HitInfo hit = HitTestViewport(event->position().toPoint());
    // A persistent index follows the cell when rows are inserted or removed before the release and
    // turns invalid if its row goes, which a plain row pointer would not.
    m_pressIndex = hit.row && hit.column >= 0 ? QPersistentModelIndex(indexFromItem(hit.row, hit.column))
                                              : QPersistentModelIndex();
    m_pressOnExpander = hit.onExpander;
    m_dragStarted = false;
    QTreeWidget::mousePressEvent(event);
}

void ZCTgcTreeGridView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // Copied and cleared before the tests below, so that no way out of this method leaves an old
    // press behind.
    const QPersistentModelIndex pressed = m_pressIndex;
    m_pressIndex = QPersistentModelIndex();
    // Ctrl and Shift clicks only change the selection.
    if (event->button() != Qt::LeftButton || m_dragStarted || m_pressOnExpander || !pressed.isValid() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) != 0) {
        return;
    }
    const HitInfo hit = HitTestViewport(event->position().toPoint());
    // A click needs press and release on the same cell, off the expander; moving to another cell
    // in between cancels it.
    if (hit.row && !hit.onExpander && hit.column >= 0 && indexFromItem(hit.row, hit.column) == pressed) {
        OnSubItmClicked(hit.row, hit.column);
    }
}

void ZCTgcTreeGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const HitInfo hit = HitTestViewport(event->position().toPoint());
    // Taken before Qt handles the event, since code that runs from there may remove the row; the
    // index is tested again before the hook is called.
    const QPersistentModelIndex index = hit.row && hit.column >= 0
                                            ? QPersistentModelIndex(indexFromItem(hit.row, hit.column))
                                            : QPersistentModelIndex();
    QTreeWidget::mouseDoubleClickEvent(event);
    // The release that ends a double click is not a click of its own: the first click of the pair was.
    m_pressIndex = QPersistentModelIndex();
    if (event->button() == Qt::LeftButton && !hit.onExpander && index.isValid()) {
        OnSubItmDblClicked(ItemOf(index), index.column());
    }
}

void ZCTgcTreeGridView::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenu(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
    event->accept();
}
