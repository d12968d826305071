#pragma once

#include <QHeaderView>

class ZCTgcTreeGridView;

// The column header of ZCTgcTreeGridView. Sections are painted by the view's DrawHeader hook, tooltips come
// from its GetHeaderToolTipText and context menus go to its OnContextMenu. It tells the view about sizes
// the user changes (dragging or double-clicking a section edge) and keeps the tree column first.
class ZCTgcHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit ZCTgcHeaderView(ZCTgcTreeGridView* view);

    QSize sizeHint() const override;
    // True while the user is resizing a section with the mouse.
    bool IsUserResizing() const { return m_mouseDown || m_handleDoubleClick; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void KeepTreeColumnFirst();

    ZCTgcTreeGridView* m_view;
    bool m_mouseDown = false;
    bool m_handleDoubleClick = false;
    bool m_restoringOrder = false;
    int m_pressedSection = -1;
};
