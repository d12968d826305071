#pragma once

#include <functional>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

// The display order of siblings: every element has an order value within its parent, and siblings show
// by ascending value (ties by id).
//
// A sibling list is named by a list key: the parent's id, or for top-level elements a negative key of their
// kind (see TopLevelKey). Insertions between two siblings take the middle value; when two neighbours get too
// close the list is renumbered 0, 1, 2, ..., so repeated insertions stay cheap. Every value that changes is
// reported to the change callback, so that the elements can mirror it.
class CssDisplayOrder
{
public:
    using OrderChanged = std::function<void(long id, double order)>;

    static long TopLevelKey(int kind) { return -kind; }

    void SetOrderChanged(OrderChanged callback) { m_orderChanged = std::move(callback); }
    // Makes room for this many elements at once (a scheme being read).
    void Reserve(std::size_t elements) { m_entries.reserve(elements); }

    // Places id at the given value (ids already placed are moved).
    void Place(long id, long listKey, double order);
    void Append(long id, long listKey);
    void Prepend(long id, long listKey);
    // Places id right after sibling `after` (which must be in listKey) and before the sibling that follows
    // it.
    void InsertAfter(long id, long listKey, long after);
    // Places id right before sibling `before`.
    void InsertBefore(long id, long listKey, long before);
    void Remove(long id);
    // Renumbers a list 0, 1, 2, ... in its current order.
    void Renumber(long listKey);

    // The order value of id; none when id is not placed.
    std::optional<double> OrderOf(long id) const
    {
        const auto found = m_entries.find(id);
        return found == m_entries.end() ? std::nullopt : std::optional<double>(found->second.order);
    }
    std::vector<long> Children(long listKey) const;
    bool HasChildren(long listKey) const;
    // The ids of a list in order, visited without copying.
    template <typename F> void ForEachChild(long listKey, F&& visit) const
    {
        const auto found = m_lists.find(listKey);
        if (found != m_lists.end()) {
            for (const auto& entry : found->second) {
                visit(entry.second);
            }
        }
    }

private:
    using Entry = std::pair<double, long>; // order value, id
    struct Location
    {
        long listKey;
        double order;
    };

    void Set(long id, long listKey, double order);
    void Insert(long id, long listKey, std::set<Entry>::const_iterator next);

    std::unordered_map<long, std::set<Entry>> m_lists;
    std::unordered_map<long, Location> m_entries;
    OrderChanged m_orderChanged;
};
