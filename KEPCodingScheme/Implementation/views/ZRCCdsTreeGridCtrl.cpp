/*
 * Passes the grid's events, queries and paint steps to the view that owns the pane, so that a pane
 * changes the grid's behavior by overriding view methods instead of deriving its own grid. The
 * grid calls a method here, the view answers, and the result goes back to the grid unchanged.
 * While m_view is set, the grid's own handling does not run unless the view calls for it. A view
 * method must not answer by calling the same method of this class, as the call would come straight
 * back to it.
 */
#include "ZRCCdsTreeGridCtrl.h"

#include "ZRCCdsTreeGridView.h"

#include <QEvent>

// The view serves twice: it is handed to the base constructor and kept as the target of all
// forwarding.
ZRCCdsTreeGridCtrl::ZRCCdsTreeGridCtrl(ZRCCdsTreeGridView& view) : ZCTgcTreeGridView(&view), m_view(&view)
{
    setObjectName(QStringLiteral("cdsTreeGrid"));
}

void ZRCCdsTreeGridCtrl::RecalcColumns(bool redraw)
{
    if (m_view) {
        m_view->RecalcColumns(redraw);
    } else {
        ZCTgcTreeGridView::RecalcColumns(redraw);
    }
}

bool ZRCCdsTreeGridCtrl::MoveSelectionHorizontal(bool forward)
{
    return m_view ? m_view->MoveSelectionHorizontal(forward)
                  : ZCTgcTreeGridView::MoveSelectionHorizontal(forward);
}

void ZRCCdsTreeGridCtrl::InvokeItemEditing(QTreeWidgetItem* row, int column)
{
    if (m_view) {
        m_view->InvokeItemEditing(row, column);
    } else {
        ZCTgcTreeGridView::InvokeItemEditing(row, column);
    }
}

QString ZRCCdsTreeGridCtrl::GetToolTipText(QTreeWidgetItem* row, int column)
{
    return m_view ? m_view->GetToolTipText(row, column) : ZCTgcTreeGridView::GetToolTipText(row, column);
}

QString ZRCCdsTreeGridCtrl::MakeDeferredText(QTreeWidgetItem* row, int column)
{
    // Without a view there is no source for the text, so the cell gets an empty string instead of
    // a base result.
    return m_view ? m_view->MakeDeferredText(row, column) : QString();
}

QString ZRCCdsTreeGridCtrl::GetHeaderToolTipText(int column)
{
    return m_view ? m_view->GetHeaderToolTipText(column) : ZCTgcTreeGridView::GetHeaderToolTipText(column);
}

bool ZRCCdsTreeGridCtrl::UserSetItemString(QTreeWidgetItem* row, int column, const QString& text)
{
    // The view's answer is returned as it is; in the subjects pane, false means for instance that
    // the row has no subject.
    return m_view ? m_view->UserSetItemString(row, column, text)
                  : ZCTgcTreeGridView::UserSetItemString(row, column, text);
}

void ZRCCdsTreeGridCtrl::OnEndInPlaceEdit(QTreeWidgetItem* row, int column, bool cancelled)
{
    // No base call stands in when there is no view: the end of an edit is then simply dropped.
    // Context menus, column tracking, selection changes, expansion and the start of a drag work
    // the same way.
    if (m_view) {
        m_view->OnEndInPlaceEdit(row, column, cancelled);
    }
}

void ZRCCdsTreeGridCtrl::OnSubItmClicked(QTreeWidgetItem* row, int column)
{
    // In the subjects pane this is the way a click on the add row becomes a new subject.
    if (m_view) {
        m_view->OnSubItmClicked(row, column);
    } else {
        ZCTgcTreeGridView::OnSubItmClicked(row, column);
    }
}

void ZRCCdsTreeGridCtrl::OnSubItmDblClicked(QTreeWidgetItem* row, int column)
{
    if (m_view) {
        m_view->OnSubItmDblClicked(row, column);
    } else {
        ZCTgcTreeGridView::OnSubItmDblClicked(row, column);
    }
}

void ZRCCdsTreeGridCtrl::OnKeyDown(QKeyEvent* event)
{
    // The view receives the whole key event, so keys it does not handle must be passed on by the
    // view itself.
    if (m_view) {
        m_view->OnKeyDown(event);
    } else {
        ZCTgcTreeGridView::OnKeyDown(event);
    }
}

void ZRCCdsTreeGridCtrl::OnContextMenu(const QPoint& globalPos, bool fromKeyboard)
{
    if (m_view) {
        m_view->OnContextMenu(globalPos, fromKeyboard);
    }
}

void ZRCCdsTreeGridCtrl::TrackColumnResize(int column, int delta)
{
    if (m_view) {
        m_view->TrackColumnResize(column, delta);
    }
}

int ZRCCdsTreeGridCtrl::OnGetDispInfo(QTreeWidgetItem* row, bool selectedImage)
{
    return m_view ? m_view->OnGetDispInfo(row, selectedImage)
                  : ZCTgcTreeGridView::OnGetDispInfo(row, selectedImage);
}

void ZRCCdsTreeGridCtrl::OnSelChanged(QTreeWidgetItem* caret)
{
    if (m_view) {
        m_view->OnSelChanged(caret);
    }
}

void ZRCCdsTreeGridCtrl::OnItemExpanded(QTreeWidgetItem* row, bool expanded)
{
    if (m_view) {
        m_view->OnItemExpanded(row, expanded);
    }
}

void ZRCCdsTreeGridCtrl::OnBeginDrag()
{
    if (m_view) {
        m_view->OnBeginDrag();
    }
}

Qt::DropAction ZRCCdsTreeGridCtrl::OnDragOver(const QMimeData* mime, Qt::KeyboardModifiers keys,
                                              const QPoint& pos)
{
    // Without a view the drag is refused, and OnDrop below reports false to match.
    return m_view ? m_view->OnDragOver(mime, keys, pos) : Qt::IgnoreAction;
}

bool ZRCCdsTreeGridCtrl::OnDrop(const QMimeData* mime, Qt::DropAction action, const QPoint& pos)
{
    return m_view && m_view->OnDrop(mime, action, pos);
}

void ZRCCdsTreeGridCtrl::OnDragLeave()
{
    if (m_view) {
        m_view->OnDragLeave();
    } else {
        ZCTgcTreeGridView::OnDragLeave();
    }
}

void ZRCCdsTreeGridCtrl::PickItemBkgnd(ZCTgcPaintContext& pc)
{
    // The context is passed by reference, so what the view picks here and in the other Pick
    // methods lands in the grid's own paint context.
    if (m_view) {
        m_view->PickItemBkgnd(pc);
    } else {
        ZCTgcTreeGridView::PickItemBkgnd(pc);
    }
}

void ZRCCdsTreeGridCtrl::PickIconBkgnd(ZCTgcPaintContext& pc)
{
    if (m_view) {
        m_view->PickIconBkgnd(pc);
    } else {
        ZCTgcTreeGridView::PickIconBkgnd(pc);
    }
}

void ZRCCdsTreeGridCtrl::PickTextColors(ZCTgcPaintContext& pc)
{
    if (m_view) {
        m_view->PickTextColors(pc);
    } else {
        ZCTgcTreeGridView::PickTextColors(pc);
    }
}

void ZRCCdsTreeGridCtrl::PickTextFont(ZCTgcPaintContext& pc)
{
    if (m_view) {
        m_view->PickTextFont(pc);
    } else {
        ZCTgcTreeGridView::PickTextFont(pc);
    }
}

void ZRCCdsTreeGridCtrl::DrawSubItem(ZCTgcPaintContext& pc)
{
    if (m_view) {
        m_view->DrawSubItem(pc);
    } else {
        ZCTgcTreeGridView::DrawSubItem(pc);
    }
}

void ZRCCdsTreeGridCtrl::DrawHeader(ZCTgcHeaderPaintContext& hc)
{
    if (m_view) {
        m_view->DrawHeader(hc);
    } else {
        ZCTgcTreeGridView::DrawHeader(hc);
    }
}

void ZRCCdsTreeGridCtrl::DrawDisabledRect(QPainter* painter, const QRect& rect)
{
    if (m_view) {
        m_view->DrawDisabledRect(painter, rect);
    } else {
        ZCTgcTreeGridView::DrawDisabledRect(painter, rect);
    }
}

bool ZRCCdsTreeGridCtrl::viewportEvent(QEvent* event)
{
    // The base sees the event first, so the view's OnSize runs after the grid has dealt with its
    // new size. The view is told in addition: the return value remains the base's, and other
    // events than Resize do not reach OnSize.
    const bool handled = ZCTgcTreeGridView::viewportEvent(event);
    if (event->type() == QEvent::Resize && m_view) {
        m_view->OnSize();
    }
    return handled;
}
