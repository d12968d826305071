/*
 * Draws the column header through the owning view and tells the view whether a size change comes
 * from the user. Painting walks the sections in display order and hands each one to
 * PaintHeaderSection; tool tips and context menus are passed to the view as well. The press and
 * double-click handlers set their flags before they call Qt, because Qt reports section sizes
 * while it handles the mouse and the view asks IsUserResizing at that moment.
 */
#include "ZCTgcHeaderView.h"

#include "ZCTgcTreeGridView.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kMinimumHeight = 24;

} // namespace

ZCTgcHeaderView::ZCTgcHeaderView(ZCTgcTreeGridView* view) : QHeaderView(Qt::Horizontal, view), m_view(view)
{
    setObjectName(QStringLiteral("tgcHeader"));
    setSectionsMovable(true);
    setSectionsClickable(true);
    setFirstSectionMovable(false);
    setStretchLastSection(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(16);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QHeaderView::sectionMoved, this, &ZCTgcHeaderView::KeepTreeColumnFirst);
}

QSize ZCTgcHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // The height follows the header font but has a floor: a font 18 pixels high gives 28, one of
    // 12 pixels gives 22 and is raised to 24.
    size.setHeight(qMax(kMinimumHeight, QFontMetrics(m_view->GetHeaderFont()).height() + 10));
    return size;
}

// Every section and the area right of the last one are painted by the view's hook, so that the header has
// one look whatever the widget style.
void ZCTgcHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    int right = 0;
    for (int visual = 0; visual < count(); ++visual) {
        const int column = logicalIndex(visual);
        if (isSectionHidden(column)) {
            continue;
        }
        const QRect rect(sectionViewportPosition(column), 0, sectionSize(column), area.height());
        // Counted before the clip test, so that the free area starts behind the last shown section
        // even when that section needs no repaint.
        right = qMax(right, rect.right() + 1);
        if (!rect.intersects(event->rect())) {
            continue;
        }
        // The clip and whatever the hook changes on the painter end with this section.
        painter.save();
        painter.setClipRect(rect);
        paintSection(&painter, rect, column);
        painter.restore();
    }
    if (right < area.width()) {
        m_view->PaintHeaderSection(&painter, QRect(right, 0, area.width() - right, area.height()), -1, false);
    }
}

void ZCTgcHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    m_view->PaintHeaderSection(painter, rect, logicalIndex, logicalIndex == m_pressedSection);
}

bool ZCTgcHeaderView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int column = logicalIndexAt(help->pos());
        const QString text = column >= 0 ? m_view->HeaderToolTip(column) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            const QRect rect(sectionViewportPosition(column), 0, sectionSize(column), viewport()->height());
            QToolTip::showText(help->globalPos(), text, viewport(), rect);
        }
        return true;
    }
    return QHeaderView::viewportEvent(event);
}

void ZCTgcHeaderView::mousePressEvent(QMouseEvent* event)
{
    // Another button clears both values, so it neither shows a pressed section nor counts as
    // resizing.
    m_mouseDown = event->button() == Qt::LeftButton;
    m_pressedSection = m_mouseDown ? logicalIndexAt(event->position().toPoint()) : -1;
    QHeaderView::mousePressEvent(event);
}

void ZCTgcHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt goes first, while m_mouseDown still holds, so that a size change made during the release
    // counts as the user's.
    QHeaderView::mouseReleaseEvent(event);
    m_mouseDown = false;
    m_pressedSection = -1;
    viewport()->update();
}

// A double click on a section edge fits the section to its contents: a size change by the user too.
void ZCTgcHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_handleDoubleClick = true;
    QHeaderView::mouseDoubleClickEvent(event);
    m_handleDoubleClick = false;
}

void ZCTgcHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    m_view->OnHeaderContextMenu(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
    event->accept();
}

// Qt already refuses to let the user drop a section at index 0 while the tree column is there; this also
// covers programmatic moves.
void ZCTgcHeaderView::KeepTreeColumnFirst()
{
    // moveSection emits sectionMoved and so enters this slot again; the flag ends that nested call
    // at once. With the order 1, 0, 2 column 0 stands at index 1 and is moved back, which gives 0,
    // 1, 2.
    if (m_restoringOrder || count() == 0 || visualIndex(0) == 0) {
        return;
    }
    m_restoringOrder = true;
    moveSection(visualIndex(0), 0);
    m_restoringOrder = false;
}
