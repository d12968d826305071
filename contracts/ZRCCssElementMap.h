#pragma once

#include "ZRCCssElement.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// The elements of a scheme by id, ascending: one contiguous vector of slots in id order that owns the
// elements. Read like a map of id to element (find, upper_bound, iteration in id order).
//
// Ids are handed out ascending and never reused, so a new element goes at the end. A slot whose element was
// erased stays as an empty slot (the id may come back by undo), and small gaps between ids are filled with
// empty slots, so that in a scheme of mostly consecutive ids an id's slot sits at id - first id and a look-up
// is one step; otherwise (a file with sparse ids) it is a binary search. Elements keep their address for as
// long as they are in the map.
class ZRCCssElementMap
{
    struct Slot
    {
        long id;
        std::unique_ptr<ZRCCssElement> element; // null: an empty slot
    };
    using Slots = std::vector<Slot>;

public:
    using key_type = long;
    using mapped_type = ZRCCssElement*;
    using value_type = std::pair<const long, ZRCCssElement*>;
    using size_type = std::size_t;

    // Goes over the elements (empty slots skipped); yields the pair of id and element by value.
    class const_iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = ZRCCssElementMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;
        struct pointer
        {
            value_type pair;
            const value_type* operator->() const { return &pair; }
        };

        const_iterator() = default;
        value_type operator*() const { return {m_at->id, m_at->element.get()}; }
        pointer operator->() const { return {**this}; }
        const_iterator& operator++()
        {
            do {
                ++m_at;
            } while (m_at != m_end && !m_at->element);
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--()
        {
            do {
                --m_at;
            } while (!m_at->element);
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator before = *this;
            --*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        friend class ZRCCssElementMap;
        const_iterator(Slots::const_iterator at, Slots::const_iterator end) : m_at(at), m_end(end) {}

        Slots::const_iterator m_at{};
        Slots::const_iterator m_end{};
    };
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const_iterator begin() const { return Skip(m_slots.begin()); }
    const_iterator end() const { return {m_slots.end(), m_slots.end()}; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    const_iterator find(long id) const;
    // The first element with an id above id.
    const_iterator upper_bound(long id) const;
    const_iterator lower_bound(long id) const;
    std::size_t count(long id) const { return Get(id) != nullptr ? 1 : 0; }
    bool contains(long id) const { return Get(id) != nullptr; }

    // The element of the id; null when there is none.
    ZRCCssElement* Get(long id) const
    {
        const Slot* slot = SlotOf(id);
        return slot != nullptr ? slot->element.get() : nullptr;
    }

    // Takes the element in under its id, which must not be in the map.
    void Insert(std::unique_ptr<ZRCCssElement> element);
    // Takes the element out; null when the id is not in the map.
    std::unique_ptr<ZRCCssElement> Erase(long id);
    void Reserve(std::size_t elements) { m_slots.reserve(elements); }
    // Every element out, the slots dropped.
    void Clear();

private:
    const Slot* SlotOf(long id) const
    {
        if (m_slots.empty()) {
            return nullptr;
        }
        const long at = id - m_slots.front().id;
        if (at >= 0 && static_cast<std::size_t>(at) < m_slots.size() &&
            m_slots[static_cast<std::size_t>(at)].id == id) {
            return &m_slots[static_cast<std::size_t>(at)];
        }
        return Search(id);
    }
    const Slot* Search(long id) const;
    Slots::const_iterator LowerSlot(long id) const;
    const_iterator Skip(Slots::const_iterator at) const
    {
        while (at != m_slots.end() && !at->element) {
            ++at;
        }
        return {at, m_slots.end()};
    }

    Slots m_slots; // ascending ids
    std::size_t m_count = 0;
};
