/*
 * Keeps elements in a vector sorted by id, where erased and skipped ids remain as empty slots.
 * Look-ups try the position id - first id through SlotOf and fall back to the binary search here.
 * Insert and Erase keep m_count at the number of filled slots, so it can be below m_slots.size().
 */
#include "ZRCCssElementMap.h"

#include <algorithm>

namespace {

// The largest run of missing ids filled with empty slots when an element goes in past the end: enough for
// the gaps deletions leave, too little for a file's stray large id to cost memory.
std::size_t GapToFill(std::size_t slots)
{
    return std::max<std::size_t>(slots, 1024);
}

} // namespace

ZRCCssElementMap::Slots::const_iterator ZRCCssElementMap::LowerSlot(long id) const
{
    return std::lower_bound(m_slots.begin(), m_slots.end(), id,
                            [](const Slot& slot, long value) { return slot.id < value; });
}

const ZRCCssElementMap::Slot* ZRCCssElementMap::Search(long id) const
{
    const auto at = LowerSlot(id);
    return at != m_slots.end() && at->id == id ? &*at : nullptr;
}

ZRCCssElementMap::const_iterator ZRCCssElementMap::find(long id) const
{
    // SlotOf can return an empty slot, which counts as not found.
    const Slot* slot = SlotOf(id);
    if (slot == nullptr || !slot->element) {
        return end();
    }
    return {m_slots.begin() + (slot - m_slots.data()), m_slots.end()};
}

ZRCCssElementMap::const_iterator ZRCCssElementMap::lower_bound(long id) const
{
    // Skip passes empty slots: with 4 erased and 6 next, lower_bound(4) gives 6.
    return Skip(LowerSlot(id));
}

ZRCCssElementMap::const_iterator ZRCCssElementMap::upper_bound(long id) const
{
    return Skip(std::upper_bound(m_slots.begin(), m_slots.end(), id,
                                 [](long value, const Slot& slot) { return value < slot.id; }));
}

void ZRCCssElementMap::Insert(std::unique_ptr<ZRCCssElement> element)
{
    const long id = element->GetID();
    if (m_slots.empty() || m_slots.back().id < id) {
        if (!m_slots.empty()) {
            const long gap = id - m_slots.back().id - 1;
            // With ids 1 to 3 held, inserting 6 adds empty slots 4 and 5, so 6 lands at index 5,
            // its id minus the first.
            if (gap > 0 && static_cast<std::size_t>(gap) <= GapToFill(m_slots.size())) {
                for (long missing = m_slots.back().id + 1; missing < id; ++missing) {
                    m_slots.push_back({missing, nullptr});
                }
            }
        }
        m_slots.push_back({id, std::move(element)});
        ++m_count;
        return;
    }
    const auto at = m_slots.begin() + (LowerSlot(id) - m_slots.cbegin());
    if (at != m_slots.end() && at->id == id) {
        // Refilling an empty slot raises the count; replacing a held element destroys it and
        // leaves the count alone.
        if (!at->element) {
            ++m_count;
        }
        at->element = std::move(element);
        return;
    }
    m_slots.insert(at, Slot{id, std::move(element)});
    ++m_count;
}

std::unique_ptr<ZRCCssElement> ZRCCssElementMap::Erase(long id)
{
    Slot* slot = const_cast<Slot*>(SlotOf(id));
    if (slot == nullptr || !slot->element) {
        return nullptr;
    }
    --m_count;
    // The slot stays, now null, so later ids keep their positions.
    return std::move(slot->element);
}

void ZRCCssElementMap::Clear()
{
    m_slots.clear();
    m_count = 0;
}
