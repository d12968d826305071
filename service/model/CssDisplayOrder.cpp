/*
 * Keeps sorted sibling lists in two containers that mirror each other: m_lists holds (order, id)
 * pairs per list key, m_entries leads from an id to its list and value. Both must hold exactly the
 * same double, because a pair is found in its set by value and id together. The public methods
 * work out a value and pass it to Set, which stores and reports it; Renumber rewrites a whole list
 * when a gap is used up.
 */
#include "CssDisplayOrder.h"

#include <cmath>
#include <iterator>

void CssDisplayOrder::Set(long id, long listKey, double order)
{
    // The old pair is sorted under its old value and would otherwise stay in its list beside the
    // new one.
    Remove(id);
    m_lists[listKey].emplace(order, id);
    m_entries[id] = {listKey, order};
    if (m_orderChanged) {
        m_orderChanged(id, order);
    }
}

void CssDisplayOrder::Place(long id, long listKey, double order)
{
    // NaN would break the sorting of the set, and next to an infinite value no further number
    // could be worked out. The id keeps its present place.
    if (!std::isfinite(order)) {
        return;
    }
    Set(id, listKey, order);
}

void CssDisplayOrder::Append(long id, long listKey)
{
    // Taken out first so that its own value doesn't count: an only child appended again gets 0.
    Remove(id);
    const auto& list = m_lists[listKey];
    // The next whole number after the last: both 2 and 2.5 lead to 3.
    Set(id, listKey, list.empty() ? 0.0 : std::floor(list.rbegin()->first) + 1.0);
}

void CssDisplayOrder::Prepend(long id, long listKey)
{
    Remove(id);
    const auto& list = m_lists[listKey];
    // Mirror image of Append: a first value of 0.5 leads to 0, and 0 leads to -1.
    Set(id, listKey, list.empty() ? 0.0 : std::ceil(list.begin()->first) - 1.0);
}

// Expects id to be out of the lists already; otherwise next could be its own entry, which Set
// removes.
void CssDisplayOrder::Insert(long id, long listKey, std::set<Entry>::const_iterator next)
{
    auto& list = m_lists[listKey];
    if (next == list.end()) {
        Set(id, listKey, list.empty() ? 0.0 : std::floor(list.rbegin()->first) + 1.0);
        return;
    }
    if (next == list.begin()) {
        Set(id, listKey, std::ceil(next->first) - 1.0);
        return;
    }
    const double high = next->first;
    const double low = std::prev(next)->first;
    const double middle = low + (high - low) / 2.0;
    // Between 1 and 2 this gives 1.5. A gap of 1 takes twenty insertions at the same spot; the
    // twenty-first finds less than 1e-6 left and renumbers.
    if (middle > low && middle < high && high - low > 1e-6) {
        Set(id, listKey, middle);
        return;
    }
    // No room left between the neighbours: spread the list out and try again.
    const long nextId = next->second;
    Renumber(listKey);
    const auto& renumbered = m_lists[listKey];
    // Renumber rebuilt the set, so next is no longer valid and is found again by its new value.
    // Neighbours are now 1 apart, so this second call finds a middle.
    Insert(id, listKey, renumbered.find({m_entries.at(nextId).order, nextId}));
}

void CssDisplayOrder::InsertAfter(long id, long listKey, long after)
{
    // Done before the lookup, so an id placed after itself is not found and goes to the end.
    Remove(id);
    const auto found = m_entries.find(after);
    if (found == m_entries.end() || found->second.listKey != listKey) {
        Append(id, listKey);
        return;
    }
    const auto& list = m_lists[listKey];
    // After the last sibling this is end(), which Insert treats as appending.
    Insert(id, listKey, std::next(list.find({found->second.order, after})));
}

void CssDisplayOrder::InsertBefore(long id, long listKey, long before)
{
    Remove(id);
    const auto found = m_entries.find(before);
    // If the sibling is unknown or in another list, id goes to the front.
    if (found == m_entries.end() || found->second.listKey != listKey) {
        Prepend(id, listKey);
        return;
    }
    const auto& list = m_lists[listKey];
    Insert(id, listKey, list.find({found->second.order, before}));
}

void CssDisplayOrder::Remove(long id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end()) {
        return;
    }
    auto list = m_lists.find(found->second.listKey);
    list->second.erase({found->second.order, id});
    // No empty list is kept, which lets HasChildren merely test for the key.
    if (list->second.empty()) {
        m_lists.erase(list);
    }
    m_entries.erase(found);
}

void CssDisplayOrder::Renumber(long listKey)
{
    // A copy, since the set is cleared before the ids are put back.
    const std::vector<long> ids = Children(listKey);
    auto& list = m_lists[listKey];
    list.clear();
    double order = 0.0;
    for (long id : ids) {
        list.emplace(order, id);
        m_entries[id] = {listKey, order};
        // The callback runs while the list is only partly rebuilt, so it must not change the order
        // itself.
        if (m_orderChanged) {
            m_orderChanged(id, order);
        }
        order += 1.0;
    }
    if (list.empty()) {
        m_lists.erase(listKey);
    }
}

std::vector<long> CssDisplayOrder::Children(long listKey) const
{
    std::vector<long> ids;
    const auto found = m_lists.find(listKey);
    if (found != m_lists.end()) {
        ids.reserve(found->second.size());
        for (const auto& entry : found->second) {
            ids.push_back(entry.second);
        }
    }
    return ids;
}

bool CssDisplayOrder::HasChildren(long listKey) const
{
    return m_lists.count(listKey) != 0;
}
