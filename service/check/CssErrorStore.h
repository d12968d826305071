#pragma once

#include "ZRCCssError.h"

#include <map>
#include <unordered_map>
#include <vector>

// The errors found by the consistency check, kept in one canonical order: by element id, then error number,
// conflicting element and text. The order does not depend on the order in which checks found the errors, so
// a re-check of one element leaves the list exactly as a full check would.
//
// Several checks may find the same error (a conflict seen in two key-code scopes); the store counts how many
// found it and lists it once. It also counts, per element, the errors the element takes part in (as element
// or as conflicting element), which is what the element's error flag shows.
class CssErrorStore
{
public:
    using List = std::multimap<long, ZRCCssError>;
    // Stays valid until the last finding of its error is released.
    using Handle = List::const_iterator;

    void Clear();
    // One more finding of the error.
    Handle Add(const ZRCCssError& error);
    // The findings of a whole check in one go, into an empty store; handles[i] belongs to errors[i].
    std::vector<Handle> AddAll(std::vector<ZRCCssError> errors);
    // Forgets one finding; the error goes when no check finds it any more.
    void Release(Handle handle);

    const List& All() const { return m_all; }
    bool Contains(const ZRCCssError& error) const;
    // Errors where id is the element or the conflicting element, in list order.
    std::vector<ZRCCssError> ForElement(long id) const;
    bool IsInvolved(long id) const { return m_involvement.find(id) != m_involvement.end(); }
    bool Empty() const { return m_all.empty(); }
    // Elements that started or stopped taking part in errors since the last call.
    std::vector<long> TakeTouched();

private:
    static bool Before(const ZRCCssError& a, const ZRCCssError& b);
    void Listed(Handle handle);
    void Involve(long id, int delta);

    // The list is the one ordered container: an element has few errors of its own, so finding one by value
    // scans them.
    List m_all;
    // Findings beyond the first, for the few errors found by more than one check.
    std::unordered_map<const List::value_type*, int> m_moreFindings;
    // Conflicting element -> the errors naming it as such, in no order.
    std::unordered_map<long, std::vector<Handle>> m_asConflict;
    std::unordered_map<long, int> m_involvement;
    std::vector<long> m_touched;
};
