#include "ZRCGuiStyleManager.h"

#include <QApplication>
#include <QFont>

namespace {

// Point sizes added to the application font's size, per style.
int SizeStep(int style)
{
    switch (style) {
    case 6:
        return 1;
    case 7:
        return 0;
    case 8:
        return 5;
    default:
        return 0;
    }
}

} // namespace

void ZRCGuiStyleManager::MakeFontStyle(QFont& font, int style, bool bold)
{
    font = QApplication::font();
    const qreal base = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    font.setPointSizeF(base + SizeStep(style));
    font.setBold(bold);
}
