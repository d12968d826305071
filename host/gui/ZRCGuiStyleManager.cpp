/*
 * Derives a style's font from the current application font by adding a step to its point size.
 */
#include "ZRCGuiStyleManager.h"

#include <QApplication>
#include <algorithm>

namespace {

// Point sizes added to the application font's size, per style.
int SizeStep(int style)
{
    switch (style) {
    case 5:
        return -1;
    case 6:
        return 1;
    case 8:
        return 5;
    case 3:
    case 7:
    default:
        return 0;
    }
}

} // namespace

void ZRCGuiStyleManager::MakeFontStyle(QFont& font, int style, bool bold)
{
    font = QApplication::font();
    // pointSizeF is -1 for a font sized in pixels, hence the fallback.
    const qreal base = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    // Style 8 on a 9-point font gives 14; style 5 on 6.5 stops at 6.
    font.setPointSizeF(std::max<qreal>(6.0, base + SizeStep(style)));
    font.setBold(bold);
}

QFont ZRCGuiStyleManager::MakeFontStyle(int style, bool bold)
{
    QFont font;
    MakeFontStyle(font, style, bold);
    return font;
}
