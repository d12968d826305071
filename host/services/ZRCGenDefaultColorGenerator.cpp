#include "ZRCGenDefaultColorGenerator.h"

#include <array>
#include <cmath>

namespace {

constexpr double kGoldenAngle = 137.50776405003785;
constexpr double kFirstHue = 205.0; // a calm blue to start with

// Saturation and value cycle too, so that colours whose hues come close again later in the sequence still
// differ in tone.
constexpr std::array<float, 3> kSaturations = {0.45f, 0.60f, 0.35f};
constexpr std::array<float, 2> kValues = {0.95f, 0.82f};

} // namespace

COLORREF ZRCGenDefaultColorGenerator::GetNextColor()
{
    const unsigned index = m_index++;
    const double hue = std::fmod(kFirstHue + index * kGoldenAngle, 360.0);
    const QColor color =
        QColor::fromHsvF(static_cast<float>(hue / 360.0), kSaturations[index % kSaturations.size()],
                         kValues[(index / kSaturations.size()) % kValues.size()]);
    return ZRCGuiColorRef::FromQColor(color);
}
