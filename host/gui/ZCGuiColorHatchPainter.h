#pragma once

#include "services/ZRCGuiColorRef.h"

#include <QRectF>

class QPainter;
class QPixmap;
class QSize;

// Paints a fill of colour and hatch pattern the way every control shows it: the hatch lines in the
// colour over white, or the colour alone when there is no pattern, in a rounded frame. A disabled fill is
// washed out towards the window colour so that it reads as unavailable without losing its hue.
class ZCGuiColorHatchPainter
{
public:
    // Paints the fill into rect (the frame is drawn inside rect).
    static void Paint(QPainter& painter, const QRectF& rect, COLORREF color, int pattern,
                      bool enabled = true);
    // A small picture of the fill for lists and icons, at devicePixelRatio.
    static QPixmap Pixmap(const QSize& size, COLORREF color, int pattern, qreal devicePixelRatio = 1.0);
};
