/*
 * Keeps a set of links as two mirrored hash maps, one from each first to its seconds and one from
 * each second to its firsts, with every list sorted and free of duplicates. Add, Remove and
 * RemoveElement change both maps and the link count together, so either side can answer a lookup
 * by itself. A key whose last link goes is erased, because HasAny only tests whether the key is
 * present. Assign rebuilds both maps from a whole list.
 */
#include "CssLinkStore.h"

#include <algorithm>

namespace {

// One shared empty list lets SecondsOf and FirstsOf return a reference for an element without
// links.
const CssLinkStore::Ids& Empty()
{
    static const CssLinkStore::Ids empty;
    return empty;
}

// Inserts value in the sorted ids; false when it is there already.
bool InsertSorted(CssLinkStore::Ids& ids, long value)
{
    if (ids.empty() || ids.back() < value) {
        ids.push_back(value);
        return true;
    }
    // The last id is now known to be no smaller than value, so lower_bound cannot return end() and
    // reading *at is valid.
    const auto at = std::lower_bound(ids.begin(), ids.end(), value);
    if (*at == value) {
        return false;
    }
    ids.insert(at, value);
    return true;
}

bool Contains(const CssLinkStore::Ids& ids, long value)
{
    return std::binary_search(ids.begin(), ids.end(), value);
}

void EraseFrom(std::unordered_map<long, CssLinkStore::Ids>& map, long key, long value)
{
    const auto found = map.find(key);
    if (found != map.end()) {
        auto& ids = found->second;
        const auto at = std::lower_bound(ids.begin(), ids.end(), value);
        if (at != ids.end() && *at == value) {
            ids.erase(at);
        }
        if (ids.empty()) {
            map.erase(found);
        }
    }
}

} // namespace

bool CssLinkStore::Add(long first, long second)
{
    // A key created here by operator[] always receives its first id, so a failed insert leaves no
    // empty list behind.
    if (!InsertSorted(m_forward[first], second)) {
        return false;
    }
    InsertSorted(m_backward[second], first);
    ++m_size;
    return true;
}

bool CssLinkStore::Remove(long first, long second)
{
    if (!Has(first, second)) {
        return false;
    }
    EraseFrom(m_forward, first, second);
    EraseFrom(m_backward, second, first);
    --m_size;
    return true;
}

bool CssLinkStore::Has(long first, long second) const
{
    const auto found = m_forward.find(first);
    return found != m_forward.end() && Contains(found->second, second);
}

void CssLinkStore::RemoveElement(long id)
{
    // Each loop walks a list in one map and erases only from the other, so the iteration stays
    // valid. A link from an element to itself is gone from m_backward after the first pass and is
    // counted once.
    if (const auto found = m_forward.find(id); found != m_forward.end()) {
        for (long second : found->second) {
            EraseFrom(m_backward, second, id);
            --m_size;
        }
        m_forward.erase(found);
    }
    if (const auto found = m_backward.find(id); found != m_backward.end()) {
        for (long first : found->second) {
            EraseFrom(m_forward, first, id);
            --m_size;
        }
        m_backward.erase(found);
    }
}

void CssLinkStore::Assign(std::vector<std::pair<long, long>> links)
{
    if (!std::is_sorted(links.begin(), links.end())) {
        std::sort(links.begin(), links.end());
    }
    links.erase(std::unique(links.begin(), links.end()), links.end());
    m_forward.clear();
    m_backward.clear();
    m_size = links.size();
    // Sorted by first then second: each first's seconds come ascending, and so do the firsts of a second.
    std::unordered_map<long, std::size_t> perSecond;
    // Counting the links per second first lets each backward list be reserved at its final size.
    for (const auto& link : links) {
        ++perSecond[link.second];
    }
    m_backward.reserve(perSecond.size());
    for (const auto& [second, count] : perSecond) {
        m_backward[second].reserve(count);
    }
    // Each round takes the run of links with the same first: (1,5), (1,6), (2,5) gives 1 the list
    // 5, 6, then 2 the list 5, while 5 collects 1, 2.
    for (auto begin = links.begin(); begin != links.end();) {
        auto end = begin;
        while (end != links.end() && end->first == begin->first) {
            ++end;
        }
        Ids& seconds = m_forward[begin->first];
        seconds.reserve(static_cast<std::size_t>(end - begin));
        for (auto it = begin; it != end; ++it) {
            seconds.push_back(it->second);
            m_backward[it->second].push_back(it->first);
        }
        begin = end;
    }
}

// The reference points into the store, so adding or removing links can change or destroy the list
// while a caller walks it.
const CssLinkStore::Ids& CssLinkStore::SecondsOf(long first) const
{
    const auto found = m_forward.find(first);
    return found == m_forward.end() ? Empty() : found->second;
}

const CssLinkStore::Ids& CssLinkStore::FirstsOf(long second) const
{
    const auto found = m_backward.find(second);
    return found == m_backward.end() ? Empty() : found->second;
}

std::vector<std::pair<long, long>> CssLinkStore::All() const
{
    std::vector<std::pair<long, long>> links;
    links.reserve(m_size);
    for (const auto& [first, seconds] : m_forward) {
        for (long second : seconds) {
            links.emplace_back(first, second);
        }
    }
    std::sort(links.begin(), links.end());
    return links;
}
