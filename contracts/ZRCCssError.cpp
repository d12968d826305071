/*
 * Builds an error value, moving the by-value text into place.
 */
#include "ZRCCssError.h"

ZRCCssError::ZRCCssError(int errorId, std::wstring text, long element, long conflictElement)
    : m_errorId(errorId), m_text(std::move(text)), m_element(element), m_conflictElement(conflictElement)
{
}
