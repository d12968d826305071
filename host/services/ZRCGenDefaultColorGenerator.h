#pragma once

#include "ZRCGenColorGenerator.h"

// Colours spread around the colour wheel by the golden angle, so that neighbours in the sequence are far
// apart in hue, in soft tones (medium saturation, high value) that keep black text readable on them.
class ZRCGenDefaultColorGenerator : public ZRCGenColorGenerator
{
public:
    COLORREF GetNextColor() override;
    void Reset() override { m_index = 0; }

private:
    unsigned m_index = 0;
};
