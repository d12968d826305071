#pragma once

#include <string>

// One consistency error: its small number (shown as E<number>), a one-line text naming the elements, the
// element it belongs to (-1 for errors of the scheme as a whole) and, for a conflict between two elements,
// the other one. A value: callers may keep copies across later checks and ask the error manager whether
// the error still exists.
class ZRCCssError
{
public:
    ZRCCssError() = default;
    ZRCCssError(int errorId, std::wstring text, long element, long conflictElement = -1);

    int GetErrorID() const { return m_errorId; }
    const std::wstring& GetErrorStr() const { return m_text; }
    long GetElement() const { return m_element; }
    long GetConflictElement() const { return m_conflictElement; }
    bool IsConflict() const { return m_conflictElement != -1; }

    bool operator==(const ZRCCssError&) const = default;

private:
    int m_errorId = 0;
    std::wstring m_text;
    long m_element = -1;
    long m_conflictElement = -1;
};
