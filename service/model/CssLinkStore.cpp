#include "CssLinkStore.h"

#include <algorithm>

namespace {

const std::set<long>& Empty()
{
    static const std::set<long> empty;
    return empty;
}

void EraseFrom(std::unordered_map<long, std::set<long>>& map, long key, long value)
{
    const auto found = map.find(key);
    if (found != map.end()) {
        found->second.erase(value);
        if (found->second.empty()) {
            map.erase(found);
        }
    }
}

} // namespace

bool CssLinkStore::Add(long first, long second)
{
    if (!m_forward[first].insert(second).second) {
        return false;
    }
    m_backward[second].insert(first);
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
    return found != m_forward.end() && found->second.count(second) != 0;
}

void CssLinkStore::RemoveElement(long id)
{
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

const std::set<long>& CssLinkStore::SecondsOf(long first) const
{
    const auto found = m_forward.find(first);
    return found == m_forward.end() ? Empty() : found->second;
}

const std::set<long>& CssLinkStore::FirstsOf(long second) const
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
