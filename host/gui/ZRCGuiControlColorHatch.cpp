/*
 * Draws a button as a colour and hatch swatch with a ring for its state. Changes of fill, hover or
 * enabled state feed paintEvent, which reads the stored fields and the button's own flags anew
 * each time. The fill itself is left to ZCGuiColorHatchPainter, while the ring is drawn here.
 */
#include "ZRCGuiControlColorHatch.h"

#include "ZCGuiCheckPainter.h"
#include "ZCGuiColorHatchPainter.h"

#include <QEnterEvent>
#include <QPainter>

ZRCGuiControlColorHatch::ZRCGuiControlColorHatch(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ZRCGuiControlColorHatch::SetColorHatch(COLORREF color, int pattern)
{
    // Stored colours may carry a top byte; the fill ignores it, and so does the comparison.
    color &= 0x00FFFFFF;
    // With the top byte masked off, 0x02FFFFFF equals a stored 0x00FFFFFF, and no repaint is asked
    // for.
    if (color == m_color && pattern == m_pattern) {
        return;
    }
    m_color = color;
    m_pattern = pattern;
    update();
}

QSize ZRCGuiControlColorHatch::sizeHint() const
{
    return QSize(48, 22);
}

QSize ZRCGuiControlColorHatch::minimumSizeHint() const
{
    return QSize(12, 12);
}

void ZRCGuiControlColorHatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool enabled = isEnabled();
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // Room for the ring of the checked, hovered or focused state, so that the fill never jumps.
    QRectF fill = QRectF(rect()).adjusted(3, 3, -3, -3);
    // While pressed, the fill shrinks by one more pixel on each side.
    if (isDown()) {
        fill.adjust(1, 1, -1, -1);
    }
    ZCGuiColorHatchPainter::Paint(painter, fill, m_color, m_pattern, enabled);

    if (!enabled) {
        return;
    }
    QColor ring;
    // Checked or focused wins over hovered, which gets a lighter ring. In none of these states the
    // colour stays invalid and no ring is drawn.
    if (isChecked() || hasFocus()) {
        ring = ZCGuiCheckPainter::Accent();
    } else if (m_hovered) {
        ring = ZCGuiCheckPainter::Accent().lighter(160);
    }
    if (ring.isValid()) {
        painter.setPen(QPen(ring, isChecked() ? 2.0 : 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}

void ZRCGuiControlColorHatch::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ZRCGuiControlColorHatch::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ZRCGuiControlColorHatch::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Disabling drops the hover state; enabling does not bring it back, so the hover ring
        // returns with the next enterEvent.
        m_hovered = m_hovered && isEnabled();
    }
    QAbstractButton::changeEvent(event);
}
