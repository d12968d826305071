/*
 * Draws check, mixed and radio marks with a painter the caller supplies. Each paint method starts
 * with BeginMark, which saves the painter, applies the dimming and returns the square to draw in,
 * and ends with the matching restore, so the caller's pen, brush and opacity survive. Shapes
 * inside the square are mostly fractions of its side or fixed insets from it.
 */
#include "ZCGuiCheckPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QRectF CentredBox(const QRectF& cell, qreal side)
{
    // For a cell from 0 to 20 and a side of 14 the centre is 10, so the box runs from 3 to 17. A
    // cell smaller than the side gets a box that reaches beyond it.
    return QRectF(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
}

void PaintTick(QPainter& painter, const QRectF& box, const QColor& color, qreal width)
{
    QPainterPath tick;
    // The corners are fractions of the box. In a box of side 13 the tick starts at (3.12, 6.76),
    // turns at (5.59, 9.23) and ends at (10.01, 4.03).
    tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.71);
    tick.lineTo(box.left() + box.width() * 0.77, box.top() + box.height() * 0.31);
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // drawPath also fills with the current brush; the brush left from the box would fill the angle
    // of the tick.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

// Saves the painter and sets it up for a mark in cell (dimmed when disabled); returns the mark's square.
// The caller restores the painter.
QRectF BeginMark(QPainter& painter, const QRectF& cell, bool enabled)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!enabled) {
        painter.setOpacity(0.45);
    }
    // The one-pixel pen is centred on the outline. Taking half a pixel off each side leaves a
    // square of 13, whose stroked outline again measures the full 14.
    return CentredBox(cell, ZCGuiCheckPainter::kBoxSize).adjusted(0.5, 0.5, -0.5, -0.5);
}

} // namespace

QColor ZCGuiCheckPainter::Accent()
{
    return QColor(53, 110, 170);
}

void ZCGuiCheckPainter::PaintCheck(QPainter& painter, const QRectF& cell, bool checked, Style style,
                                   bool enabled)
{
    const QRectF box = BeginMark(painter, cell, enabled);
    const QColor accent = Accent();
    // The Plain tick is white on an accent ground; the Child tick is the accent itself, so its
    // ground has to stay pale.
    if (style == Style::Plain) {
        if (checked) {
            painter.setPen(QPen(accent.darker(115), 1.0));
            painter.setBrush(accent);
            painter.drawRoundedRect(box, 3, 3);
            PaintTick(painter, box, Qt::white, 2.0);
        } else {
            painter.setPen(QPen(QColor(0x86, 0x86, 0x86), 1.0));
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(box, 3, 3);
        }
    } else {
        // Child style: a pale, dotted frame; checked shows the accent tick on a tinted ground.
        QPen frame(QColor(0x8C, 0x9C, 0xB2), 1.0, Qt::DotLine);
        painter.setPen(frame);
        painter.setBrush(checked ? QColor(0xE3, 0xEB, 0xF5) : QColor(0xF2, 0xF4, 0xF7));
        painter.drawRoundedRect(box, 3, 3);
        if (checked) {
            QColor tick = accent;
            tick.setAlphaF(0.75);
            PaintTick(painter, box, tick, 1.6);
        }
    }
    // Pairs with the save in BeginMark; without it the opacity of a disabled mark would carry over
    // to whatever is painted next.
    painter.restore();
}

void ZCGuiCheckPainter::PaintMixed(QPainter& painter, const QRectF& cell, Style style, bool enabled)
{
    const QRectF box = BeginMark(painter, cell, enabled);
    const QColor accent = Accent();
    if (style == Style::Plain) {
        painter.setPen(QPen(accent.darker(115), 1.0));
        painter.setBrush(Qt::white);
    } else {
        painter.setPen(QPen(QColor(0x8C, 0x9C, 0xB2), 1.0, Qt::DotLine));
        painter.setBrush(QColor(0xF2, 0xF4, 0xF7));
    }
    painter.drawRoundedRect(box, 3, 3);
    // A bar, not a tick: told apart from checked and unchecked at a glance.
    QColor bar = accent;
    if (style == Style::Child) {
        bar.setAlphaF(0.75);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar);
    // With a side of 13 the inset is 2.86, which leaves a bar 7.28 wide. It is 3 high and starts
    // 1.5 above the centre, so it lies in the middle.
    const qreal inset = box.width() * 0.22;
    painter.drawRoundedRect(QRectF(box.left() + inset, box.center().y() - 1.5, box.width() - 2 * inset, 3), 1, 1);
    painter.restore();
}

void ZCGuiCheckPainter::PaintRadio(QPainter& painter, const QRectF& cell, bool selected, bool enabled)
{
    const QRectF ring = BeginMark(painter, cell, enabled);
    const QColor accent = Accent();
    painter.setPen(QPen(selected ? accent : QColor(0x86, 0x86, 0x86), 1.0));
    painter.setBrush(Qt::white);
    painter.drawEllipse(ring);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        // The ring of 13 loses 3.5 on each side, which leaves a dot of 6 with the same centre.
        painter.drawEllipse(ring.adjusted(3.5, 3.5, -3.5, -3.5));
    }
    painter.restore();
}
