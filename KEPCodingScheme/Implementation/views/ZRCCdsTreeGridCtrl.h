/*
 * Sits between a tree-grid and its owning view and passes calls both ways. An event enters through
 * an overridden hook, which goes out through m_view. A view that wants the standard behaviour
 * comes back through a Base... wrapper. Those wrappers name ZCTgcTreeGridView explicitly, which
 * bypasses virtual dispatch; a plain call would land in the override again and recurse without
 * end. The shared state is the back pointer, set at construction and cleared by Detach before the
 * view goes away.
 */
#pragma once

#include "gui/ZCTgcTreeGridView.h"

// A forward declaration is enough because the header holds just a reference and a pointer to the
// view.
class ZRCCdsTreeGridView;

// The tree-grid control inside an element view. Every hook of the control goes to the view's operation of
// the same name, so that the element views change the control's behaviour by overriding the view; the
// Base... operations are the control's own behaviour, which the view's operations fall back on.
//
// Once detached (the view is being destroyed) the hooks take the control's own behaviour.
class ZRCCdsTreeGridCtrl final : public ZCTgcTreeGridView
{
public:
    // The view passes itself from inside its own constructor. A hook that fires that early reaches
    // ZRCCdsTreeGridView's operations, not a derived pane's overrides, because the pane does not
    // exist yet.
    explicit ZRCCdsTreeGridCtrl(ZRCCdsTreeGridView& view);

    // One-way: nothing here attaches a view again. The view's destructor calls it just before
    // deleting the control.
    void Detach() { m_view = nullptr; }

    // The control's own behaviour of the hooks.
    void BaseRecalcColumns(bool redraw) { ZCTgcTreeGridView::RecalcColumns(redraw); }
    bool BaseMoveSelectionHorizontal(bool forward)
    {
        return ZCTgcTreeGridView::MoveSelectionHorizontal(forward);
    }
    void BaseInvokeItemEditing(QTreeWidgetItem* row, int column)
    {
        ZCTgcTreeGridView::InvokeItemEditing(row, column);
    }
    QString BaseGetToolTipText(QTreeWidgetItem* row, int column)
    {
        return ZCTgcTreeGridView::GetToolTipText(row, column);
    }
    QString BaseGetHeaderToolTipText(int column) { return ZCTgcTreeGridView::GetHeaderToolTipText(column); }
    // The hook itself is protected below, and the view is not a subclass of the control, so this
    // public wrapper is its way to the standard commit.
    bool BaseUserSetItemString(QTreeWidgetItem* row, int column, const QString& text)
    {
        return ZCTgcTreeGridView::UserSetItemString(row, column, text);
    }
    void BaseOnSubItmClicked(QTreeWidgetItem* row, int column)
    {
        ZCTgcTreeGridView::OnSubItmClicked(row, column);
    }
    void BaseOnSubItmDblClicked(QTreeWidgetItem* row, int column)
    {
        ZCTgcTreeGridView::OnSubItmDblClicked(row, column);
    }
    void BaseOnKeyDown(QKeyEvent* event) { ZCTgcTreeGridView::OnKeyDown(event); }
    int BaseOnGetDispInfo(QTreeWidgetItem* row, bool selectedImage)
    {
        return ZCTgcTreeGridView::OnGetDispInfo(row, selectedImage);
    }
    void BasePickItemBkgnd(ZCTgcPaintContext& pc) { ZCTgcTreeGridView::PickItemBkgnd(pc); }
    void BasePickIconBkgnd(ZCTgcPaintContext& pc) { ZCTgcTreeGridView::PickIconBkgnd(pc); }
    void BasePickTextColors(ZCTgcPaintContext& pc) { ZCTgcTreeGridView::PickTextColors(pc); }
    void BasePickTextFont(ZCTgcPaintContext& pc) { ZCTgcTreeGridView::PickTextFont(pc); }
    void BaseDrawSubItem(ZCTgcPaintContext& pc) { ZCTgcTreeGridView::DrawSubItem(pc); }
    void BaseDrawHeader(ZCTgcHeaderPaintContext& hc) { ZCTgcTreeGridView::DrawHeader(hc); }
    void BaseDrawDisabledRect(QPainter* painter, const QRect& rect)
    {
        ZCTgcTreeGridView::DrawDisabledRect(painter, rect);
    }
    void BaseOnDragLeave() { ZCTgcTreeGridView::OnDragLeave(); }

    // Hooks of the control.
    void RecalcColumns(bool redraw) override;
    bool MoveSelectionHorizontal(bool forward) override;
    void InvokeItemEditing(QTreeWidgetItem* row, int column) override;
    QString GetToolTipText(QTreeWidgetItem* row, int column) override;
    QString GetHeaderToolTipText(int column) override;
    // This hook has no Base... wrapper, so a view operation cannot fall back on the control for
    // it. The same holds for OnContextMenu, OnSelChanged, OnBeginDrag and OnDrop, among others.
    QString MakeDeferredText(QTreeWidgetItem* row, int column) override;

protected:
    bool UserSetItemString(QTreeWidgetItem* row, int column, const QString& text) override;
    void OnEndInPlaceEdit(QTreeWidgetItem* row, int column, bool cancelled) override;
    void OnSubItmClicked(QTreeWidgetItem* row, int column) override;
    void OnSubItmDblClicked(QTreeWidgetItem* row, int column) override;
    void OnKeyDown(QKeyEvent* event) override;
    void OnContextMenu(const QPoint& globalPos, bool fromKeyboard) override;
    void TrackColumnResize(int column, int delta) override;
    int OnGetDispInfo(QTreeWidgetItem* row, bool selectedImage) override;
    void OnSelChanged(QTreeWidgetItem* caret) override;
    // Also reached when code expands a row; the view filters those calls out with its m_populating
    // flag.
    void OnItemExpanded(QTreeWidgetItem* row, bool expanded) override;
    void OnBeginDrag() override;
    Qt::DropAction OnDragOver(const QMimeData* mime, Qt::KeyboardModifiers keys, const QPoint& pos) override;
    bool OnDrop(const QMimeData* mime, Qt::DropAction action, const QPoint& pos) override;
    void OnDragLeave() override;
    void PickItemBkgnd(ZCTgcPaintContext& pc) override;
    void PickIconBkgnd(ZCTgcPaintContext& pc) override;
    void PickTextColors(ZCTgcPaintContext& pc) override;
    void PickTextFont(ZCTgcPaintContext& pc) override;
    void DrawSubItem(ZCTgcPaintContext& pc) override;
    void DrawHeader(ZCTgcHeaderPaintContext& hc) override;
    void DrawDisabledRect(QPainter* painter, const QRect& rect) override;
    // Qt's own virtual for events of the scroll area's viewport; ZRCCdsTreeGridView declares no
    // operation of this name.
    bool viewportEvent(QEvent* event) override;

private:
    // Not owned: the view owns and deletes the control, not the reverse. Null after Detach, so it
    // has to be tested before each use.
    ZRCCdsTreeGridView* m_view;
};
