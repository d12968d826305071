#pragma once

#include "CssSmallSortedSet.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

// A multimap from keys to values (element ids) for the consistency check, made for one big build followed
// by small changes. A full check stages every entry and sorts them once: entries sharing a key lie side by
// side and are read in one sequential pass, which keeps the full check fast on large schemes. Later changes
// mark base entries erased or go to a small ordered overlay; a look-up merges both.
template <typename Key>
class CssSortedIndex
{
public:
    using Value = std::int64_t;

    void Clear()
    {
        m_base.clear();
        m_added.clear();
    }

    // Full build: Stage every entry, then Build.
    void Stage(const Key& key, Value value) { m_base.push_back({key, value, false}); }
    void Build() { std::sort(m_base.begin(), m_base.end()); }

    void Insert(const Key& key, Value value)
    {
        if (Entry* entry = FindBase(key, value)) {
            entry->erased = false;
        } else {
            m_added[key].Insert(value);
        }
    }

    void Erase(const Key& key, Value value)
    {
        if (Entry* entry = FindBase(key, value)) {
            entry->erased = true;
        }
        const auto added = m_added.find(key);
        if (added != m_added.end()) {
            added->second.Erase(value);
            if (added->second.empty()) {
                m_added.erase(added);
            }
        }
    }

    // The values of the key, ascending.
    void Find(const Key& key, std::vector<Value>& values) const
    {
        values.clear();
        const auto [first, last] = BaseRange(key);
        for (auto it = first; it != last; ++it) {
            if (!it->erased) {
                values.push_back(it->value);
            }
        }
        const auto added = m_added.find(key);
        if (added != m_added.end()) {
            const auto middle = values.insert(values.end(), added->second.begin(), added->second.end());
            std::inplace_merge(values.begin(), middle, values.end());
        }
    }

    // Whether a value of the key passes the test; stops at the first that does.
    template <typename F>
    bool AnyOf(const Key& key, F&& test) const
    {
        const auto [first, last] = BaseRange(key);
        for (auto it = first; it != last; ++it) {
            if (!it->erased && test(it->value)) {
                return true;
            }
        }
        const auto added = m_added.find(key);
        return added != m_added.end() && std::any_of(added->second.begin(), added->second.end(), test);
    }

    std::size_t Count(const Key& key) const
    {
        std::size_t count = 0;
        const auto [first, last] = BaseRange(key);
        for (auto it = first; it != last; ++it) {
            count += it->erased ? 0 : 1;
        }
        const auto added = m_added.find(key);
        return count + (added == m_added.end() ? 0 : added->second.size());
    }

    // Every entry with a key from low to high (both included), in no particular order.
    template <typename F>
    void ForEachEntry(const Key& low, const Key& high, F&& f) const
    {
        for (auto it = std::lower_bound(m_base.begin(), m_base.end(), low, KeyLess{});
             it != m_base.end() && !(high < it->key); ++it) {
            if (!it->erased) {
                f(it->key, it->value);
            }
        }
        for (auto it = m_added.lower_bound(low); it != m_added.end() && !(high < it->first); ++it) {
            for (const Value value : it->second) {
                f(it->first, value);
            }
        }
    }

    // After a build, before any change: every key held by more than one entry, with its values.
    template <typename F>
    void ForEachShared(F&& f) const
    {
        std::vector<Value> values;
        for (auto it = m_base.begin(); it != m_base.end();) {
            auto next = it + 1;
            while (next != m_base.end() && next->key == it->key) {
                ++next;
            }
            if (next - it > 1) {
                values.clear();
                for (auto entry = it; entry != next; ++entry) {
                    values.push_back(entry->value);
                }
                f(it->key, values);
            }
            it = next;
        }
    }

private:
    struct Entry
    {
        Key key;
        Value value;
        bool erased;
        bool operator<(const Entry& other) const
        {
            return key < other.key || (key == other.key && value < other.value);
        }
    };
    struct KeyLess
    {
        bool operator()(const Entry& entry, const Key& key) const { return entry.key < key; }
        bool operator()(const Key& key, const Entry& entry) const { return key < entry.key; }
    };

    std::pair<typename std::vector<Entry>::const_iterator, typename std::vector<Entry>::const_iterator>
    BaseRange(const Key& key) const
    {
        return std::equal_range(m_base.begin(), m_base.end(), key, KeyLess{});
    }

    Entry* FindBase(const Key& key, Value value)
    {
        const Entry probe{key, value, false};
        const auto it = std::lower_bound(m_base.begin(), m_base.end(), probe);
        return it != m_base.end() && it->key == key && it->value == value ? &*it : nullptr;
    }

    std::vector<Entry> m_base;
    std::map<Key, CssSmallSortedSet<Value>> m_added;
};
