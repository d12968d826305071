#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Check boxes and radio marks of the item views (checked trees, list grids), painted alike everywhere.
// Besides the plain box there is the child style: the mark of a row whose state follows from elsewhere (a
// value below a linked group, a cell shown read-only). It is lighter and has no strong frame, so that it
// is told apart from the plain style at a glance.
class ZCGuiCheckPainter
{
public:
    enum class Style
    {
        Plain,
        Child,
    };

    // The side of the box in logical pixels.
    static constexpr int kBoxSize = 14;
    // The accent of checked marks.
    static QColor Accent();

    // A box centred in cell.
    static void PaintCheck(QPainter& painter, const QRectF& cell, bool checked, Style style, bool enabled);
    // The three-state mark of a box whose rows below differ: a bar across the box.
    static void PaintMixed(QPainter& painter, const QRectF& cell, Style style, bool enabled);
    // A radio mark centred in cell.
    static void PaintRadio(QPainter& painter, const QRectF& cell, bool selected, bool enabled);
};
