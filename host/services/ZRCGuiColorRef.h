#pragma once

#include <QBrush>
#include <QColor>
#include <cstdint>

// A colour as the coding scheme stores it: 0x00BBGGRR.
using COLORREF = std::uint32_t;

// The one place where stored colours and fill patterns become Qt's and back.
class ZRCGuiColorRef
{
public:
    static constexpr COLORREF Rgb(int red, int green, int blue)
    {
        return static_cast<COLORREF>(red & 0xFF) | (static_cast<COLORREF>(green & 0xFF) << 8) |
               (static_cast<COLORREF>(blue & 0xFF) << 16);
    }

    // The top byte is ignored.
    static QColor ToQColor(COLORREF color);
    // Alpha is dropped; an invalid colour gives black.
    static COLORREF FromQColor(const QColor& color);

    // Fill patterns: 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal, 4 cross, 5 diagonal
    // cross hatching; -1 none (the colour fills solidly). Any other value is treated as -1, with a warning.
    static Qt::BrushStyle HatchToBrushStyle(int pattern);
    // The pattern of a hatch brush style; -1 for every other style.
    static int BrushStyleToHatch(Qt::BrushStyle style);
    // The brush that paints a fill of color and pattern.
    static QBrush FillBrush(COLORREF color, int pattern);
};
