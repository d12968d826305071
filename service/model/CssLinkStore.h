#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

// A set of links between two elements, first -> second, looked up from either side.
// Used for connections (behavior element -> modifier) and restrictions (subject element -> behavior element).
//
// Each side keeps, per element, a sorted vector of the elements linked to it: a scheme can hold millions of
// restrictions (every subject allowed every behavior group), and one small vector per element holds them in
// a fraction of the memory and allocations one tree node per link would take. Links are mostly added in
// ascending order (new ids, files), which appends.
class CssLinkStore
{
public:
    using Ids = std::vector<long>;

    // False when the link exists already.
    bool Add(long first, long second);
    // False when there was no such link.
    bool Remove(long first, long second);
    bool Has(long first, long second) const;
    // Removes every link in which the element takes part, on either side.
    void RemoveElement(long id);
    // Replaces every link by these (duplicates are kept once), in one pass for a scheme being read.
    void Assign(std::vector<std::pair<long, long>> links);

    // The seconds linked to first, ascending; the firsts linked to second, ascending.
    const Ids& SecondsOf(long first) const;
    const Ids& FirstsOf(long second) const;
    bool HasAny(long first) const { return m_forward.count(first) != 0; }
    std::size_t Size() const { return m_size; }
    // Every link, sorted by first then second.
    std::vector<std::pair<long, long>> All() const;

private:
    std::unordered_map<long, Ids> m_forward;
    std::unordered_map<long, Ids> m_backward;
    std::size_t m_size = 0;
};
