/*
 * Runs a row drag from start to end. OnBeginDrag stores the row and calls DoDragDrop; the drop
 * target, which gets the drag events from here, inserts a copy, and the original is deleted once
 * the result is a move. m_dragged links these steps, so it must be set before DoDragDrop.
 */
#include "ZRCCdsWizardDragAndDropTreeCtrl.h"

#include "ZRCCdsWizardOleDropTarget.h"
#include "services/ZRCRmSService.h"

#include <QMimeData>

ZRCCdsWizardDragAndDropTreeCtrl::ZRCCdsWizardDragAndDropTreeCtrl(QWidget* parent)
    : ZRCCdsWizardTreeCtrl(parent), m_dropTarget(std::make_unique<ZRCCdsWizardOleDropTarget>())
{
    SetDragEnabled(true);
}

// Defined here because the unique_ptr needs the complete drop target type to delete it.
ZRCCdsWizardDragAndDropTreeCtrl::~ZRCCdsWizardDragAndDropTreeCtrl() = default;

QTreeWidgetItem* ZRCCdsWizardDragAndDropTreeCtrl::GetDraggedItem() const
{
    return m_dragged.isValid() ? itemFromIndex(m_dragged) : nullptr;
}

QByteArray ZRCCdsWizardDragAndDropTreeCtrl::DragToken() const
{
    return QByteArray::number(reinterpret_cast<quintptr>(this), 16);
}

bool ZRCCdsWizardDragAndDropTreeCtrl::IsOwnDrag(const QMimeData* mime) const
{
    return mime && m_dragged.isValid() && mime->data(QString::fromLatin1(kMimeType)) == DragToken();
}

void ZRCCdsWizardDragAndDropTreeCtrl::OnBeginDrag()
{
    QTreeWidgetItem* row = currentItem();
    if (ZRCRmSService::Instance().IsConfigLocked() || !row) {
        return;
    }
    // A persistent index follows the row when the copy is inserted above it, and turns invalid if
    // the row is removed, so GetDraggedItem then gives null.
    m_dragged = QPersistentModelIndex(indexFromItem(row, 0));
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kMimeType), DragToken());
    const Qt::DropAction result =
        DoDragDrop(mime, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
    SetDropHilightItem(nullptr);
    if (result == Qt::MoveAction) {
        // The drop has put its copy in place.
        delete GetDraggedItem();
    }
    // Cleared before the signal, so listeners find no drag under way; the signal goes out even
    // when nothing moved.
    m_dragged = QPersistentModelIndex();
    emit DragEnded();
}

Qt::DropAction ZRCCdsWizardDragAndDropTreeCtrl::OnDragEnter(const QMimeData* mime, const QPoint& pos)
{
    return m_dropTarget->OnDragEnter(*this, mime, pos);
}

Qt::DropAction ZRCCdsWizardDragAndDropTreeCtrl::OnDragOver(const QMimeData* mime, const QPoint& pos)
{
    return m_dropTarget->OnDragOver(*this, mime, pos);
}

void ZRCCdsWizardDragAndDropTreeCtrl::OnDragLeave()
{
    m_dropTarget->OnDragLeave(*this);
}

bool ZRCCdsWizardDragAndDropTreeCtrl::OnDrop(const QMimeData* mime, Qt::DropAction, const QPoint& pos)
{
    return m_dropTarget->OnDrop(*this, mime, pos);
}
