#pragma once

#include "ZRCCssError.h"

#include <map>
#include <string>
#include <vector>

// The consistency check of a coding scheme and the errors it found. The lists stay as the last check left
// them until the next check.
class ZRCCssErrorManager
{
public:
    virtual ~ZRCCssErrorManager() = default;

    // Checks the whole scheme; true when it has no errors.
    virtual bool CheckAllElements() = 0;
    // Re-checks what the element takes part in (its own rules, its siblings, its key-code scopes), replacing
    // the errors those checks produce; true when the element has no errors afterwards.
    virtual bool CheckElement(long id) = 0;
    // The errors of one element (as element or as conflicting element), in list order.
    virtual std::vector<ZRCCssError> GetErrorsForElement(long id) const = 0;
    // Every error by element id, ascending, errors without an element (-1) first.
    virtual const std::multimap<long, ZRCCssError>& GetAllErrors() const = 0;
    // A longer explanation of an error with what the user can do about it.
    virtual std::wstring GetErrorDescr(const ZRCCssError& error) const = 0;
    // Whether an error (kept from an earlier check) is still among the current errors.
    virtual bool ContainsError(const ZRCCssError& error) const = 0;
};
