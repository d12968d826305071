/*
 * Draws and lays out a splitter from stored border, gap and colour values. The setters keep a
 * value, pass on what QSplitter itself must know (margins, handle width) and request a repaint.
 * QSplitter calls createHandle for its bars, and a bar fetches its colour from the splitter
 * whenever it paints. The draggable flag is stored too, so that existing and later bars both
 * follow it.
 */
#include "ZRCGuiSplitterWnd.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace {

// A bar filled with the splitter's bar colour.
class BarHandle : public QSplitterHandle
{
public:
    BarHandle(Qt::Orientation orientation, ZRCGuiSplitterWnd* parent)
        : QSplitterHandle(orientation, parent), m_owner(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), m_owner->GetBarColor());
    }

private:
    // Not owned: the splitter is also the bar's Qt parent and deletes the bar.
    ZRCGuiSplitterWnd* m_owner;
};

} // namespace

ZRCGuiSplitterWnd::ZRCGuiSplitterWnd(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent)
{
    const QPalette& palette = this->palette();
    m_shadow = palette.color(QPalette::Dark);
    m_highlight = palette.color(QPalette::Light);
    m_bar = palette.color(QPalette::Button);
    m_face = palette.color(QPalette::Button);
    setChildrenCollapsible(false);
    setHandleWidth(m_gap);
}

void ZRCGuiSplitterWnd::SetStyleValues(int borderX, int borderY, int gap)
{
    m_borderX = std::max(0, borderX);
    m_borderY = std::max(0, borderY);
    m_gap = std::max(0, gap);
    setContentsMargins(m_borderX, m_borderY, m_borderX, m_borderY);
    setHandleWidth(m_gap);
    update();
}

void ZRCGuiSplitterWnd::SetColors(const QColor& shadow, const QColor& highlight, const QColor& bar,
                                  const QColor& face)
{
    m_shadow = shadow;
    m_highlight = highlight;
    m_bar = bar;
    m_face = face;
    update();
    // Bars are child widgets with their own paintEvent, so they are asked to repaint as well.
    for (int i = 0; i < count(); ++i) {
        handle(i)->update();
    }
}

void ZRCGuiSplitterWnd::SetBarsDraggable(bool draggable)
{
    m_draggable = draggable;
    ApplyDraggable();
}

void ZRCGuiSplitterWnd::ApplyDraggable()
{
    for (int i = 0; i < count(); ++i) {
        QSplitterHandle* bar = handle(i);
        bar->setEnabled(m_draggable);
        bar->setCursor(m_draggable ? (orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor)
                                   : Qt::ArrowCursor);
    }
}

void ZRCGuiSplitterWnd::HideColumn(int index)
{
    // widget() gives null for an index out of range, which makes the call do nothing.
    if (QWidget* pane = widget(index)) {
        pane->hide();
    }
}

void ZRCGuiSplitterWnd::ShowColumn(int index)
{
    if (QWidget* pane = widget(index)) {
        pane->show();
    }
}

bool ZRCGuiSplitterWnd::IsColumnHidden(int index) const
{
    const QWidget* pane = widget(index);
    // A missing pane counts as hidden. isHidden looks at the pane's own state, so a pane does not
    // count as hidden merely because a window around it is.
    return !pane || pane->isHidden();
}

int ZRCGuiSplitterWnd::GetVisibleCount() const
{
    int visible = 0;
    for (int i = 0; i < count(); ++i) {
        visible += IsColumnHidden(i) ? 0 : 1;
    }
    return visible;
}

int ZRCGuiSplitterWnd::GetPaneSpace() const
{
    const QRect inner = contentsRect();
    const int extent = orientation() == Qt::Horizontal ? inner.width() : inner.height();
    const int visible = GetVisibleCount();
    // Bars stand only between visible panes: with an inner width of 390, three panes of which one
    // is hidden, and a gap of 4, this gives 390 - 1 * 4 = 386. The inner max keeps the bar count
    // at 0 when no pane is visible.
    return std::max(0, extent - std::max(0, visible - 1) * handleWidth());
}

QSplitterHandle* ZRCGuiSplitterWnd::createHandle()
{
    auto* bar = new BarHandle(orientation(), this);
    bar->setEnabled(m_draggable);
    // A new handle already has the split cursor of its orientation, so only a fixed bar needs
    // another one.
    if (!m_draggable) {
        bar->setCursor(Qt::ArrowCursor);
    }
    return bar;
}

void ZRCGuiSplitterWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_face);
    if (m_borderX > 0 || m_borderY > 0) {
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        painter.setPen(m_shadow);
        painter.drawLine(outer.topLeft(), outer.topRight());
        painter.drawLine(outer.topLeft(), outer.bottomLeft());
        // Drawn after the shadow, so the light edge wins at the two corners both share.
        painter.setPen(m_highlight);
        painter.drawLine(outer.bottomLeft(), outer.bottomRight());
        painter.drawLine(outer.topRight(), outer.bottomRight());
    }
}
