#pragma once

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

// Values by element id for the consistency check. A full check appends them in ascending id order into one
// vector (read back in order, and found by binary search); elements created later go to a small hash map.
// Pointers to values stay valid until the value is removed or the table is cleared.
template <typename T>
class CssIdTable
{
public:
    void Clear()
    {
        m_ids.clear();
        m_values.clear();
        m_added.clear();
    }

    // Full build only: ids ascending, before any other change.
    void Append(long id, T value)
    {
        m_ids.push_back(id);
        m_values.emplace_back(std::move(value));
    }
    void Reserve(std::size_t count)
    {
        m_ids.reserve(count);
        m_values.reserve(count);
    }

    T* Find(long id) { return const_cast<T*>(static_cast<const CssIdTable&>(*this).Find(id)); }
    const T* Find(long id) const
    {
        const std::size_t at = Position(id);
        if (at != kNowhere) {
            return m_values[at] ? &*m_values[at] : nullptr;
        }
        const auto added = m_added.find(id);
        return added == m_added.end() ? nullptr : &added->second;
    }

    void Put(long id, T value)
    {
        const std::size_t at = Position(id);
        if (at != kNowhere) {
            m_values[at] = std::move(value);
        } else {
            m_added.insert_or_assign(id, std::move(value));
        }
    }

    void Remove(long id)
    {
        const std::size_t at = Position(id);
        if (at != kNowhere) {
            m_values[at].reset();
        }
        m_added.erase(id);
    }

private:
    static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

    // Ids are unique and ascending, so an id sits at most (id - first id) places in; with few gaps it sits
    // exactly there, which spares the search.
    std::size_t Position(long id) const
    {
        if (m_ids.empty() || id < m_ids.front() || id > m_ids.back()) {
            return kNowhere;
        }
        const std::size_t bound = std::min(static_cast<std::size_t>(id - m_ids.front()), m_ids.size() - 1);
        if (m_ids[bound] == id) {
            return bound;
        }
        const auto end = m_ids.begin() + static_cast<std::ptrdiff_t>(bound) + 1;
        const auto it = std::lower_bound(m_ids.begin(), end, id);
        return it != end && *it == id ? static_cast<std::size_t>(it - m_ids.begin()) : kNowhere;
    }

    std::vector<long> m_ids;
    std::vector<std::optional<T>> m_values;
    std::unordered_map<long, T> m_added;
};
