/*
 * Draws a colour and hatch sample in three steps: fill colour, ground with hatch, then frame. All
 * of them use one rounded path, so fill and outline share the same corners. Pixmap runs the same
 * Paint on a transparent picture, so icons match the controls.
 */
#include "ZCGuiColorHatchPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr qreal kRadius = 3.0;

// Mixes colour towards the disabled background; keeps the hue recognisable.
QColor WashedOut(const QColor& color)
{
    const QColor window(0xF0, 0xF0, 0xF0);
    constexpr qreal keep = 0.35;
    // Each channel keeps 35 percent of its value and takes 65 percent of the grey 240, which adds
    // 156. Pure red (255, 0, 0) becomes about (245, 156, 156).
    return QColor::fromRgbF(color.redF() * keep + window.redF() * (1 - keep),
                            color.greenF() * keep + window.greenF() * (1 - keep),
                            color.blueF() * keep + window.blueF() * (1 - keep));
}

} // namespace

void ZCGuiColorHatchPainter::Paint(QPainter& painter, const QRectF& rect, COLORREF color, int pattern,
                                   bool enabled)
{
    // The half-pixel insets would leave less than one pixel for the fill.
    if (rect.width() < 2 || rect.height() < 2) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(inner, kRadius, kRadius);

    QColor fill = ZRCGuiColorRef::ToQColor(color);
    if (!enabled) {
        fill = WashedOut(fill);
    }
    const Qt::BrushStyle style = ZRCGuiColorRef::HatchToBrushStyle(pattern);
    painter.setPen(Qt::NoPen);
    if (style == Qt::SolidPattern) {
        painter.fillPath(path, fill);
    } else {
        // Hatch lines are drawn without antialiasing so that they stay crisp one-pixel lines.
        painter.fillPath(path, enabled ? QColor(Qt::white) : QColor(0xF7, 0xF7, 0xF7));
        // fillRect covers the whole rectangle; the clip keeps the hatch lines out of the rounded
        // corners.
        painter.setClipPath(path);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(inner, QBrush(fill, style));
        // Clipping ends before the frame is drawn, because the outer half of its pen lies outside
        // the path and would be cut off.
        painter.setClipping(false);
        painter.setRenderHint(QPainter::Antialiasing, true);
    }

    // The frame: a darker shade of the colour, so that light colours (white included) keep an edge.
    QColor frame = ZRCGuiColorRef::ToQColor(color).darker(150);
    if (frame.lightness() > 200 || !enabled) {
        frame = QColor(0xB4, 0xB4, 0xB4);
    }
    painter.setPen(QPen(frame, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

QPixmap ZCGuiColorHatchPainter::Pixmap(const QSize& size, COLORREF color, int pattern, qreal devicePixelRatio)
{
    // A size of 16 by 16 at ratio 2 allocates 32 by 32 pixels, while Paint below still works in 16
    // by 16 logical units.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined content, which would show in the corners outside the rounded
    // frame.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    Paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), color, pattern, true);
    return pixmap;
}
