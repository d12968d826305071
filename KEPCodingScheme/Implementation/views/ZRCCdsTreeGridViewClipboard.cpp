// ZRCCdsTreeGridView: copy, cut and paste, and moving rows by drag and drop.
#include "CDSClipboardElement.h"
#include "ClipboardBlockCodec.h"
#include "ZRCCdsTreeGridCtrl.h"
#include "ZRCCdsTreeGridView.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRCCdsUndoStep.h"
#include "services/Txts.h"
#include "services/ZRCFWEmsUtils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <span>

namespace {

constexpr unsigned kErrorUnreadableClipboard = 0xA02B2E3Au;

// What a drag of a pane carries under the pane's format; the rows themselves stay with the pane.
constexpr char16_t kDragMarker[] = u"Ouch, you dropped me!";

// The byte array takes its own copy of the data, so the vector may be a temporary, as it is in
// OnCopy.
QByteArray ToBytes(const std::vector<std::uint8_t>& block)
{
    return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
}

// Text for one line of an editor: up to the first line break.
QString FirstLine(const QString& text)
{
    // Either break character ends the line: "Start\r\nStop" gives "Start", and text that begins
    // with a break gives an empty string.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

// Climbs from row through its parents until it meets top. A row counts as part of its own subtree,
// and a null row is in none.
bool IsInSubtree(const QTreeWidgetItem* row, const QTreeWidgetItem* top)
{
    for (const QTreeWidgetItem* r = row; r; r = r->parent()) {
        if (r == top) {
            return true;
        }
    }
    return false;
}

} // namespace

// ---- Copy, cut, paste ---------------------------------------------------------------------------------

QString ZRCCdsTreeGridView::CopyText(const std::vector<QTreeWidgetItem*>& rows)
{
    // Columns in id order, hidden ones included, so that the first three fields are always name,
    // description and key code, as a text paste reads them.
    const int count = m_grid->GetColumnCount();
    QString text;
    for (int column = 0; column < count; ++column) {
        const ZCGuiColHeaderInfo info = m_grid->GetColumnInfo(column);
        const QString caption = info ? info->GetText() : QString();
        // A column without a caption is headed by its tooltip text. Each field, the last one
        // included, ends with a tab, both here and in the rows below.
        text += (caption.isEmpty() ? GetHeaderToolTipText(column) : caption) + QLatin1Char('\t');
    }
    text += QStringLiteral("\r\n");
    for (const QTreeWidgetItem* row : rows) {
        // The depth is the number of parents and becomes two spaces per level before the first
        // field: a row with two parents starts with four spaces.
        int level = 0;
        for (const QTreeWidgetItem* p = row->parent(); p; p = p->parent()) {
            ++level;
        }
        text += QString(level * 2, QLatin1Char(' '));
        for (int column = 0; column < count; ++column) {
            // Column 0 goes out as text whatever its cell kind. A check box without a state adds
            // no text, but its tab is still written, so later fields stay in their columns.
            if (column > 0 && m_grid->GetColumnCellKind(column) == CellKind::CheckBox) {
                if (const std::optional<bool> checked = m_grid->GetItemCheck(row, column)) {
                    text += Txts::GetString(*checked ? TextYes : TextNo);
                }
            } else {
                text += row->text(column);
            }
            text += QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

void ZRCCdsTreeGridView::OnCopy()
{
    ZRCCdsDoc* document = GetCdsDocument();
    const std::vector<QTreeWidgetItem*> rows = m_grid->GetSelectedItems();
    // Nothing selected: the clipboard keeps what it holds.
    if (!document || rows.empty()) {
        return;
    }
    std::vector<long> ids;
    // Rows without an id (-1) are left out of the element block, yet CopyText still lists them, as
    // it gets the whole selection.
    for (const QTreeWidgetItem* row : rows) {
        if (const long id = GetItemId(row); id != -1) {
            ids.push_back(id);
        }
    }
    std::vector<CDSClipboardElement> records;
    document->Copy(ids, records);
    auto* mime = new QMimeData;
    // The same selection goes out in two forms: the block under the pane's own format, which
    // PasteElements looks for first, and plain text for everything else.
    mime->setData(GetClipboardMimeType(), ToBytes(ClipboardBlockCodec::Encode(records)));
    mime->setText(CopyText(rows));
    // The clipboard takes ownership of the mime object, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

void ZRCCdsTreeGridView::OnCut()
{
    ZRCCdsDoc* document = GetCdsDocument();
    if (!document) {
        return;
    }
    // The names are read while the elements still exist, and the step lives to the end of the
    // function, so that the delete falls within it.
    const ZRCCdsUndoStep step(*document, QStringLiteral("Cut ") + document->NamesOf(GetSelectedIds(true)));
    // The copy has to come first, because it reads the selected rows that OnDelete is about to
    // work on.
    OnCopy();
    OnDelete();
}

void ZRCCdsTreeGridView::PasteIntoEditor()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText() || GetItemId(m_grid->GetFirstSelectedItem()) == -1) {
        return;
    }
    // The length limit belongs to the column being edited. Zero or less means that the column
    // takes no pasted text.
    const int limit = GetMaxTextLength(m_grid->GetColumnInfo(m_grid->GetEditColumn()));
    if (limit <= 0) {
        return;
    }
    // The line break is cut off before the limit is applied: with a limit of 5, "Heating\nPump"
    // becomes "Heating" and then "Heati".
    m_grid->SetInPlaceEditText(FirstLine(mime->text()).left(limit));
    if (IsAutomaticCheckOn()) {
        if (ZRCCdsDoc* document = GetCdsDocument()) {
            document->CheckAllElem();
        }
    }
}

void ZRCCdsTreeGridView::OnPaste()
{
    // While an editor is open the paste belongs to it, and just the clipboard's text is used, even
    // if an element block is there too.
    if (m_grid->IsEditing()) {
        PasteIntoEditor();
        return;
    }
    // Without a selection (an empty pane, say) the elements go to the pane's top level.
    QTreeWidgetItem* first = m_grid->GetFirstSelectedItem();
    // -1 has two meanings here. From a selected row it says that the row has no id, and the paste
    // stops; from GetTopLevelPasteTarget it is a valid target and is passed on.
    const long target = first ? GetItemId(first) : GetTopLevelPasteTarget();
    if (first && target == -1) {
        return;
    }
    PasteElements(target);
}

long ZRCCdsTreeGridView::GetTopLevelPasteTarget() const
{
    return -1;
}

bool ZRCCdsTreeGridView::PasteElements(long targetId)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!document || !mime) {
        return false;
    }
    // The pane's own format decides the paste once it is present: a block that cannot be decoded
    // or holds no records ends in false, without falling back to the text beside it.
    if (mime->hasFormat(GetClipboardMimeType())) {
        const QByteArray bytes = mime->data(GetClipboardMimeType());
        std::vector<CDSClipboardElement> records;
        std::string why;
        // The span is a view into bytes and copies nothing, so bytes must stay alive and unchanged
        // until Decode returns.
        const std::span<const std::uint8_t> block(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                  static_cast<std::size_t>(bytes.size()));
        if (!ClipboardBlockCodec::Decode(block, records, why)) {
            // Whatever wrote it, the block is not ours to guess at: nothing is pasted.
            ReportError(kErrorUnreadableClipboard, {QString::fromStdString(why)}, ZRC_FWEMS_HERE);
            return false;
        }
        if (records.empty()) {
            return false;
        }
        // Paste needs this list as an argument; its content is not used here.
        std::vector<long> newIds;
        return document->Paste(newIds, records, targetId, m_kind);
    }
    if (mime->hasText()) {
        return document->Paste(mime->text(), targetId, m_kind);
    }
    return false;
}

// ---- Drag and drop --------------------------------------------------------------------------------------

QMimeData* ZRCCdsTreeGridView::CreateDragData() const
{
    // The marker travels under the same format as a copied block, but OnDragOver and OnDrop test
    // just for the format and take the rows from the grid. The size counts bytes: 21 characters
    // and the zero, two bytes each, make 44.
    auto* mime = new QMimeData;
    // UTF-16 with its terminating zero.
    mime->setData(GetClipboardMimeType(), QByteArray(reinterpret_cast<const char*>(kDragMarker),
                                                     static_cast<qsizetype>(sizeof kDragMarker)));
    return mime;
}

void ZRCCdsTreeGridView::OnBeginDrag()
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read || IsLocked()) {
        return;
    }
    std::vector<QTreeWidgetItem*> rows;
    for (QTreeWidgetItem* row : m_grid->CleanupSelection()) {
        const long id = GetItemId(row);
        // Rows without an id and inactive elements drop out of the drag one by one; the rest of
        // the selection can still be dragged.
        if (id != -1 && !read->IsElementInactive(id)) {
            rows.push_back(row);
        }
    }
    // Must be set before the drag starts, since OnDragOver and OnDrop read this list. An empty
    // list is stored too, replacing that of an earlier drag.
    m_grid->SetDraggedItems(rows);
    if (rows.empty()) {
        return;
    }
    // The drag handles events until the drop, and the view may be destroyed meanwhile. The pointer
    // then turns null, and neither this object nor m_grid may be touched.
    const QPointer<ZRCCdsTreeGridView> alive(this);
    m_grid->DoDragDrop(CreateDragData(), Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (alive) {
        // Rows of a finished drag must not be taken by the drag of another pane of this kind.
        m_grid->SetDraggedItems({});
        m_grid->SetDropHilightItem(nullptr);
    }
}

bool ZRCCdsTreeGridView::ScoredElementMayGo(long draggedId, long targetId) const
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read || !read->IsElementScored(draggedId)) {
        return true;
    }
    // A scored element never changes group.
    const long group = read->GetParentId(draggedId);
    // The target may be the group itself or one of its direct children. A scored element in group
    // 3 can go onto 3 or next to another child of 3, but not next to a child of group 4.
    return targetId == group || read->GetParentId(targetId) == group;
}

Qt::DropAction ZRCCdsTreeGridView::OnDragOver(const QMimeData* mime, Qt::KeyboardModifiers /*keys*/,
                                              const QPoint& pos)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read || !mime || !mime->hasFormat(GetClipboardMimeType())) {
        m_grid->SetDropHilightItem(nullptr);
        return Qt::IgnoreAction;
    }
    const std::vector<QTreeWidgetItem*> dragged = m_grid->GetDraggedItems();
    // An empty list gives -1, which is refused below as soon as the pointer is over a row.
    const long draggedId = dragged.empty() ? -1 : GetItemId(dragged.front());
    QTreeWidgetItem* hit = m_grid->itemAt(pos);
    if (!hit) {
        // Over empty space the move is accepted but nothing is highlighted, so OnDrop finds no
        // target and moves no row.
        m_grid->SetDropHilightItem(nullptr);
        return Qt::MoveAction;
    }
    const long targetId = GetItemId(hit);
    if (targetId == -1 || draggedId == -1 || !ScoredElementMayGo(draggedId, targetId) ||
        read->IsElementInactive(targetId)) {
        m_grid->SetDropHilightItem(nullptr);
        return Qt::IgnoreAction;
    }
    // The highlighted row is the one the dragged rows will follow.
    QTreeWidgetItem* highlight = hit;
    // The upper half of a row stands for the gap above it. For a row from y 40 to 59 the centre is
    // 49: at 45 the row above is highlighted, from 49 on the row itself. Above the first row there
    // is none, so the highlight is cleared.
    if (pos.y() < m_grid->visualItemRect(hit).center().y()) {
        highlight = m_grid->itemAbove(hit);
    }
    m_grid->SetDropHilightItem(highlight);
    return Qt::MoveAction;
}

void ZRCCdsTreeGridView::OnDragLeave()
{
    m_grid->BaseOnDragLeave();
}

// Accepts each drop. A false result makes OnDrop stop before any row is moved.
bool ZRCCdsTreeGridView::AcceptDropUnderGroup(QTreeWidgetItem* /*target*/,
                                              const std::vector<QTreeWidgetItem*>& /*rows*/,
                                              bool /*pointOnTarget*/)
{
    return true;
}

// Called by MoveItemsAfter once the document has made the move, but before the grid row is taken
// out and inserted again.
void ZRCCdsTreeGridView::OnMovedBetween(long /*anchorId*/, long /*movedId*/) {}

// The counterpart for DropUnderGroup, called at the same point; groupId is -1 when the element
// went to the top level.
void ZRCCdsTreeGridView::OnMovedUnder(long /*groupId*/, long /*movedId*/) {}

void ZRCCdsTreeGridView::DropUnderGroup(QTreeWidgetItem* target, const std::vector<QTreeWidgetItem*>& rows,
                                        bool pointOnTarget)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const long targetId = GetItemId(target);
    // Ids are collected first because rows are deleted and created again in the loop, so row
    // pointers cannot be relied on across passes.
    std::vector<long> ids;
    for (const QTreeWidgetItem* row : rows) {
        ids.push_back(GetItemId(row));
    }
    for (const long id : ids) {
        // A dragged row that is itself the target goes to the top level if the pointer was off it.
        // With the pointer on it, destination equals id and the check below skips it.
        const long destination = id == targetId && !pointOnTarget ? -1 : targetId;
        QTreeWidgetItem* row = m_grid->FindItemByData(static_cast<qint32>(id));
        QTreeWidgetItem* destinationRow =
            destination == -1 ? nullptr : m_grid->FindItemByData(static_cast<qint32>(destination));
        // Nothing goes into itself or below itself.
        if (!row || destination == id || (destinationRow && IsInSubtree(destinationRow, row))) {
            continue;
        }
        // The document decides first. If it refuses, the grid row stays where it is and the next
        // id is tried.
        if (!document->MoveElementUnder(destination, id)) {
            continue;
        }
        OnMovedUnder(destination, id);
        // Both rows are looked up again, as the document call, the hook and the deletion may have
        // left the earlier pointers stale.
        m_grid->DeleteItem(m_grid->FindItemByData(static_cast<qint32>(id)));
        destinationRow =
            destination == -1 ? nullptr : m_grid->FindItemByData(static_cast<qint32>(destination));
        QTreeWidgetItem* owner = destinationRow ? destinationRow : m_grid->GetRootItem();
        InsertChildItems({{0, id}}, owner, owner);
        if (destinationRow) {
            destinationRow->setExpanded(true);
        }
    }
}

bool ZRCCdsTreeGridView::OnDrop(const QMimeData* mime, Qt::DropAction /*action*/, const QPoint& pos)
{
    m_grid->StopDragScroll();
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!document || !read || !mime || !mime->hasFormat(GetClipboardMimeType())) {
        m_grid->SetDropHilightItem(nullptr);
        return false;
    }
    // The target is the row highlighted by OnDragOver, which can differ from the one under pos.
    QTreeWidgetItem* target = m_grid->GetDropHilightItem();
    const std::vector<QTreeWidgetItem*> dragged = m_grid->GetDraggedItems();
    if (target && !dragged.empty()) {
        const long targetId = GetItemId(target);
        const long draggedId = GetItemId(dragged.front());
        std::vector<long> draggedIds;
        for (const QTreeWidgetItem* row : dragged) {
            draggedIds.push_back(GetItemId(row));
        }
        if (!ScoredElementMayGo(draggedId, targetId)) {
            m_grid->SetDropHilightItem(nullptr);
            return true;
        }
        // The step covers the moves and the new selection and ends with this block; the automatic
        // check further down runs after it.
        const ZRCCdsUndoStep step(*document, QStringLiteral("Move ") + document->NamesOf(draggedIds));
        const bool targetIsGroup = read->IsGroup(targetId);
        const bool draggedIsGroup = read->IsGroup(draggedId);
        // An element dropped on a group goes under it, and like dropped on like goes after it. A
        // group dropped on a plain element moves nothing.
        if (targetIsGroup != draggedIsGroup) {
            if (targetIsGroup) {
                // Tells the target's own lower half from the upper half of the row below it, since
                // both highlight the same target.
                const bool pointOnTarget = m_grid->itemAt(pos) == target;
                if (!AcceptDropUnderGroup(target, dragged, pointOnTarget)) {
                    m_grid->SetDropHilightItem(nullptr);
                    return false;
                }
                DropUnderGroup(target, dragged, pointOnTarget);
            }
        } else {
            MoveItemsAfter(dragged, target);
        }
        m_grid->RecalcScrollBars();
        ReselectMoved(draggedIds);
    }
    m_grid->SetDropHilightItem(nullptr);
    if (IsAutomaticCheckOn()) {
        document->CheckAllElem();
        RepaintRows();
    }
    return true;
}

void ZRCCdsTreeGridView::ReselectMoved(const std::vector<long>& ids)
{
    // The moved rows were taken out and put back: select them again, so that the properties and the
    // footer's add buttons follow them as they followed the rows before the drop.
    QTreeWidgetItem* first = nullptr;
    for (const long id : ids) {
        if (QTreeWidgetItem* row = id == -1 ? nullptr : m_grid->FindItemByData(static_cast<qint32>(id))) {
            // The old selection is cleared when the first row is found, so it stays as it was if
            // none of the ids has a row.
            if (!first) {
                m_grid->clearSelection();
                m_grid->SetCaretItem(row, true);
                first = row;
            } else {
                m_grid->SelectItem(row);
            }
        }
    }
    if (first) {
        UpdateFromSelection();
    }
}

void ZRCCdsTreeGridView::MoveItemsAfter(const std::vector<QTreeWidgetItem*>& rows, QTreeWidgetItem* target)
{
    ZRCCdsDoc* document = GetCdsDocument();
    if (!document || !target) {
        return;
    }
    const long targetId = GetItemId(target);
    // A top-level row has no parent item, so the root item stands in as the owner of its siblings.
    const QTreeWidgetItem* owner = target->parent() ? target->parent() : m_grid->GetRootItem();
    // Read once, before anything moves. With A followed by D, moving B and C calls the document
    // with (A, D, B) and then (B, D, C), which gives A, B, C, D.
    const long nextId = GetItemId(owner->child(owner->indexOfChild(target) + 1));
    std::vector<long> ids;
    for (const QTreeWidgetItem* row : rows) {
        ids.push_back(GetItemId(row));
    }
    // Each moved row follows the one moved before it, so that the rows keep their order.
    long anchorId = targetId;
    QTreeWidgetItem* anchorRow = target;
    for (const long id : ids) {
        QTreeWidgetItem* row = m_grid->FindItemByData(static_cast<qint32>(id));
        // Skips the target itself, rows no longer found, and a row that contains the anchor, which
        // would otherwise be placed inside itself.
        if (id == -1 || id == targetId || !row || IsInSubtree(anchorRow, row)) {
            continue;
        }
        if (!document->MoveElementBetween(anchorId, nextId, id)) {
            continue;
        }
        OnMovedBetween(anchorId, id);
        m_grid->DeleteItem(m_grid->FindItemByData(static_cast<qint32>(id)));
        // The anchor advances once the row is back in the grid; without a new row, the next one
        // follows the previous anchor.
        if (QTreeWidgetItem* moved = ReinsertElementsAfter({id}, anchorRow)) {
            anchorRow = moved;
            anchorId = id;
        }
    }
    m_grid->RecalcScrollBars();
}
