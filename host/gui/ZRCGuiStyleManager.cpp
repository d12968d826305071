#include "ZRCGuiStyleManager.h"

#include <QApplication>
#include <algorithm>

namespace {

QFont Resized(QFont font, qreal points, bool bold)
{
    const qreal base = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    font.setPointSizeF(std::max<qreal>(6.0, base + points));
    font.setBold(bold);
    return font;
}

} // namespace

QFont ZRCGuiStyleManager::MakeFontStyle(int style)
{
    const QFont font = QApplication::font();
    switch (style) {
    case 3:
        return Resized(font, 0, false);
    case 5:
        return Resized(font, -1, false);
    case 6:
        return Resized(font, 3, true);
    case 7:
        return Resized(font, 5, true);
    case 8:
        return Resized(font, 1, true);
    default:
        return font;
    }
}
