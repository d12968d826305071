/*
 * Reduces Mersenne Twister output to an integer below a given bound.
 */
#include "ZRCCdsPreviewRandom.h"

ZRCCdsPreviewRandom::ZRCCdsPreviewRandom() : m_engine(std::random_device{}()) {}

int ZRCCdsPreviewRandom::Draw(int n)
{
    if (n < 1) {
        return 0;
    }
    return static_cast<int>(m_engine() % static_cast<std::uint32_t>(n));
}
