/*
 * Keeps a separate element maximum for each kind and pulls out-of-range numbers into range instead
 * of refusing them, so the setters report no failure.
 */
#include "ZRCCodingSchemeSettings.h"

#include <algorithm>

int ZRCCodingSchemeSettings::GetRVMaxAllowedElements(Css::ZRCssElemType kind) const
{
    switch (kind) {
    case Css::Subject:
        return m_maxSubjects;
    case Css::Behavior:
        return m_maxBehaviors;
    case Css::Modifier:
        return m_maxModifiers;
    // A value that is not one of the three kinds reads as 0, and the setter ignores it.
    default:
        return 0;
    }
}

void ZRCCodingSchemeSettings::SetRVMaxAllowedElements(Css::ZRCssElemType kind, int maximum)
{
    maximum = std::max(0, maximum);
    switch (kind) {
    case Css::Subject:
        m_maxSubjects = maximum;
        break;
    case Css::Behavior:
        m_maxBehaviors = maximum;
        break;
    case Css::Modifier:
        m_maxModifiers = maximum;
        break;
    default:
        break;
    }
}

void ZRCCodingSchemeSettings::SetKeyCodeLength(int length)
{
    // A length of 0 is stored as 1, and 7 as 3.
    m_keyCodeLength = std::clamp(length, 1, kMaxKeyCodeLength);
}
