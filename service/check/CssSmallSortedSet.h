#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// A sorted set of a few values that keeps a single value inline. Index buckets of the consistency check (one
// name within a parent, one key code within a scope) nearly always hold one element; keeping that one inline
// saves an allocation per bucket on large schemes.
template <typename T>
class CssSmallSortedSet
{
public:
    void Insert(const T& value)
    {
        if (!m_many.empty()) {
            const auto at = std::lower_bound(m_many.begin(), m_many.end(), value);
            if (at == m_many.end() || *at != value) {
                m_many.insert(at, value);
            }
        } else if (!m_hasSingle) {
            m_single = value;
            m_hasSingle = true;
        } else if (m_single != value) {
            m_many = m_single < value ? std::vector<T>{m_single, value} : std::vector<T>{value, m_single};
            m_hasSingle = false;
        }
    }

    void Erase(const T& value)
    {
        if (m_many.empty()) {
            if (m_hasSingle && m_single == value) {
                m_hasSingle = false;
            }
            return;
        }
        const auto at = std::lower_bound(m_many.begin(), m_many.end(), value);
        if (at != m_many.end() && *at == value) {
            m_many.erase(at);
        }
        if (m_many.size() == 1) {
            m_single = m_many.front();
            m_hasSingle = true;
            std::vector<T>().swap(m_many);
        }
    }

    std::size_t size() const { return m_many.empty() ? (m_hasSingle ? 1 : 0) : m_many.size(); }
    bool empty() const { return size() == 0; }
    // Ascending.
    const T* begin() const { return m_many.empty() ? &m_single : m_many.data(); }
    const T* end() const { return begin() + size(); }

private:
    T m_single{};
    bool m_hasSingle = false;
    std::vector<T> m_many;  // used from two values on
};
