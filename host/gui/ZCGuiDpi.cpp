/*
 * Derives one scale factor from the primary screen's logical dots per inch and applies it to pixel
 * sizes.
 */
#include "ZCGuiDpi.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

double ComputeFactor()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A first call made without a screen fixes the factor at 1.0 for good.
    if (!screen) {
        return 1.0;
    }
    const double dpi = screen->logicalDotsPerInch();
    return dpi > 0.0 ? dpi / 96.0 : 1.0;
}

} // namespace

double ZCGuiDpi::Factor()
{
    static const double factor = ComputeFactor();
    return factor;
}

int ZCGuiDpi::Scale(int value)
{
    // At 120 dpi the factor is 1.25, so 10 becomes 12.5 and rounds to 13.
    return static_cast<int>(std::lround(value * Factor()));
}
