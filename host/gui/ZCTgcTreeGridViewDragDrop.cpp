// ZCTgcTreeGridView: drag and drop.
#include "ZCTgcTreeGridView.h"
#include "ZCTgcTreeGridViewMetrics.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QToolTip>

using namespace ZCTgcMetrics;

QTreeWidgetItem* ZCTgcTreeGridView::GetDropHilightItem() const
{
    return ItemOf(m_dropHilight);
}

// A null row, or one from another tree, clears the highlight, because both give an invalid index.
// The target is kept as a persistent index, so it follows its row when others are inserted or
// removed, and turns invalid if the row is deleted.
void ZCTgcTreeGridView::SetDropHilightItem(QTreeWidgetItem* row)
{
    const QPersistentModelIndex next =
        row && row->treeWidget() == this ? indexFromItem(row, 0) : QModelIndex();
    if (next == m_dropHilight) {
        return;
    }
    // The old row has to be looked up before m_dropHilight is overwritten, or its highlight would
    // stay painted.
    QTreeWidgetItem* old = GetDropHilightItem();
    m_dropHilight = next;
    QToolTip::hideText();
    RedrawItem(old);
    RedrawItem(row);
}

// Rows deleted since SetDraggedItems are left out, so the result can be shorter than m_dragged, or
// empty.
std::vector<QTreeWidgetItem*> ZCTgcTreeGridView::GetDraggedItems() const
{
    std::vector<QTreeWidgetItem*> rows;
    rows.reserve(m_dragged.size());
    for (const QPersistentModelIndex& index : m_dragged) {
        if (QTreeWidgetItem* row = ItemOf(index)) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Replaces the earlier set. Null rows and rows of another tree are skipped; the order given is
// kept, and DragPixmap takes its label from the first row.
void ZCTgcTreeGridView::SetDraggedItems(const std::vector<QTreeWidgetItem*>& rows)
{
    m_dragged.clear();
    m_dragged.reserve(rows.size());
    for (QTreeWidgetItem* row : rows) {
        if (row && row->treeWidget() == this) {
            m_dragged.emplace_back(indexFromItem(row, 0));
        }
    }
}

// Draws a rounded label for the dragged rows, or for the selection when no dragged row is left.
// With neither it returns a null pixmap, and DoDragDrop then sets no picture.
QPixmap ZCTgcTreeGridView::DragPixmap() const
{
    std::vector<QTreeWidgetItem*> rows = GetDraggedItems();
    if (rows.empty()) {
        rows = GetSelectedItems();
    }
    if (rows.empty()) {
        return {};
    }
    QString text = rows.front()->text(0);
    if (rows.size() > 1) {
        // Three rows with "Alpha" first read "Alpha  +2".
        text += QStringLiteral("  +%1").arg(rows.size() - 1);
    }
    const QFontMetrics metrics(m_labelFont);
    // The 20 extra pixels are the 10 pixel margins at both sides. A text 400 wide would need 420,
    // is capped at 320, and is then elided to the 300 left between the margins.
    const QSize size(qMin(metrics.horizontalAdvance(text) + 20, 320), metrics.height() + 10);
    const qreal scale = devicePixelRatioF();
    // The pixmap is allocated in device pixels but painted in logical ones: at a scale of 2, a 200
    // by 26 label gets 400 by 52 pixels. The ratio must be set before the painter is opened.
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_frameBrush, 1));
    painter.setBrush(WithAlpha(m_selBkColor, 235));
    // The half pixel offset centres the one pixel pen on whole pixels, which keeps the straight
    // edges sharp.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    painter.setFont(m_labelFont);
    painter.setPen(m_selTextColor);
    const QRect textRect(10, 0, size.width() - 20, size.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideRight, textRect.width()));
    return pixmap;
}

// Takes ownership of mime through the drag. The call returns only when the drag has ended, and
// this view's own drag and drop handlers can run before that.
Qt::DropAction ZCTgcTreeGridView::DoDragDrop(QMimeData* mime, Qt::DropActions actions,
                                             Qt::DropAction defaultAction)
{
    // Qt deletes the drag when it is done.
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPixmap pixmap = DragPixmap();
    if (!pixmap.isNull()) {
        drag->setPixmap(pixmap);
        // A negative hot spot places the label 12 pixels right of and 8 below the pointer, so it
        // does not cover the drop position.
        drag->setHotSpot(QPoint(-12, -8));
    }
    return drag->exec(actions, defaultAction);
}

void ZCTgcTreeGridView::StopDragScroll()
{
    stopAutoScroll();
}

// Replaces Qt's own drag, which would be built from the model; OnBeginDrag decides what happens.
// The flag is set first, so it already holds while OnBeginDrag runs.
void ZCTgcTreeGridView::startDrag(Qt::DropActions /*supportedActions*/)
{
    m_dragStarted = true;
    OnBeginDrag();
}

// A drag may enter over a place where no drop is possible and move on to one where it is, so the enter is
// always accepted; every move then asks OnDragOver.
void ZCTgcTreeGridView::dragEnterEvent(QDragEnterEvent* event)
{
    const Qt::DropAction action =
        OnDragOver(event->mimeData(), event->modifiers(), event->position().toPoint());
    if (action != Qt::IgnoreAction) {
        event->setDropAction(action);
    }
    event->accept();
}

void ZCTgcTreeGridView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const Qt::DropAction action = OnDragOver(event->mimeData(), event->modifiers(), pos);
    if (action == Qt::IgnoreAction) {
        event->ignore();
    } else {
        event->setDropAction(action);
        event->accept();
    }
    // Qt's own move handler is not called, so edge scrolling is started here. It also starts where
    // the drop was refused, which lets the user reach rows outside the view. With a margin of 16,
    // a pointer 10 pixels below the top edge starts it.
    const QRect area = viewport()->rect();
    const int margin = autoScrollMargin();
    if (hasAutoScroll() && (pos.y() - area.top() < margin || area.bottom() - pos.y() < margin ||
                            pos.x() - area.left() < margin || area.right() - pos.x() < margin)) {
        startAutoScroll();
    }
}

void ZCTgcTreeGridView::dragLeaveEvent(QDragLeaveEvent* event)
{
    StopDragScroll();
    OnDragLeave();
    event->accept();
}

// Qt's drop handler is bypassed, so the model moves no rows by itself; OnDrop does the work and
// its result decides whether the event is accepted. Scrolling is stopped first, whatever OnDrop
// answers.
void ZCTgcTreeGridView::dropEvent(QDropEvent* event)
{
    StopDragScroll();
    if (OnDrop(event->mimeData(), event->dropAction(), event->position().toPoint())) {
        event->accept();
    } else {
        event->ignore();
    }
}
