/*
 * Moves a modifier's range bounds between float and the stored 32-bit integers without changing a
 * bit, so 1.0 is kept as 0x3F800000 and reads back exactly.
 */
#include "CDSClipboardElement.h"

#include <bit>

float CDSClipboardElement::RangeFrom() const
{
    return std::bit_cast<float>(m_rangeFromBits);
}

float CDSClipboardElement::RangeTo() const
{
    return std::bit_cast<float>(m_rangeToBits);
}

void CDSClipboardElement::SetRangeFrom(float value)
{
    m_rangeFromBits = std::bit_cast<std::int32_t>(value);
}

void CDSClipboardElement::SetRangeTo(float value)
{
    m_rangeToBits = std::bit_cast<std::int32_t>(value);
}
