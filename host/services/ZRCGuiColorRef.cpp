/*
 * Translates stored colours and fill pattern numbers to Qt's types and back. Both pattern
 * directions read one table, so 0 to 5 survive a round trip.
 */
#include "ZRCGuiColorRef.h"

#include <array>

namespace {

// The index is the stored pattern number; reordering changes what existing patterns paint.
constexpr std::array<Qt::BrushStyle, 6> kHatchStyles = {
    Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
    Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
};

} // namespace

QColor ZRCGuiColorRef::ToQColor(COLORREF color)
{
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

COLORREF ZRCGuiColorRef::FromQColor(const QColor& color)
{
    if (!color.isValid()) {
        return 0;
    }
    const QColor rgb = color.toRgb();
    return Rgb(rgb.red(), rgb.green(), rgb.blue());
}

Qt::BrushStyle ZRCGuiColorRef::HatchToBrushStyle(int pattern)
{
    if (pattern >= 0 && pattern < static_cast<int>(kHatchStyles.size())) {
        return kHatchStyles[static_cast<std::size_t>(pattern)];
    }
    // -1 is a regular value, so it turns solid without a warning.
    if (pattern != -1) {
        qWarning("Fill pattern %d is not a hatch pattern (0 to 5, or -1 for none); filling solidly", pattern);
    }
    return Qt::SolidPattern;
}

int ZRCGuiColorRef::BrushStyleToHatch(Qt::BrushStyle style)
{
    for (std::size_t i = 0; i < kHatchStyles.size(); ++i) {
        if (kHatchStyles[i] == style) {
            return static_cast<int>(i);
        }
    }
    // Qt::NoBrush also ends here, and would come back as a solid fill.
    return -1;
}

QBrush ZRCGuiColorRef::FillBrush(COLORREF color, int pattern)
{
    return QBrush(ToQColor(color), HatchToBrushStyle(pattern));
}
