#pragma once

#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

// A set of links between two elements, first -> second, looked up from either side.
// Used for connections (behavior element -> modifier) and restrictions (subject element -> behavior element).
class CssLinkStore
{
public:
    // False when the link exists already.
    bool Add(long first, long second);
    // False when there was no such link.
    bool Remove(long first, long second);
    bool Has(long first, long second) const;
    // Removes every link in which the element takes part, on either side.
    void RemoveElement(long id);

    // The seconds linked to first, ascending; the firsts linked to second, ascending.
    const std::set<long>& SecondsOf(long first) const;
    const std::set<long>& FirstsOf(long second) const;
    bool HasAny(long first) const { return m_forward.count(first) != 0; }
    // Every link, sorted by first then second.
    std::vector<std::pair<long, long>> All() const;

private:
    std::unordered_map<long, std::set<long>> m_forward;
    std::unordered_map<long, std::set<long>> m_backward;
    std::size_t m_size = 0;
};
