/*
 * Keeps a list of check errors in which equal errors are stored once, ordered by element and then
 * by Before. Adding an error that is already listed only counts another finding, and Release takes
 * findings back one at a time, so the entry disappears with its last finding. Alongside the list,
 * an index finds errors by the conflict element they name, and a count per element tells whether
 * any listed error involves it. Elements whose count starts or stops being positive are collected
 * until TakeTouched hands them over.
 */
#include "CssErrorStore.h"

#include <algorithm>
#include <numeric>
#include <tuple>

bool CssErrorStore::Before(const ZRCCssError& a, const ZRCCssError& b)
{
    return std::forward_as_tuple(a.GetElement(), a.GetErrorID(), a.GetConflictElement(), a.GetErrorStr()) <
           std::forward_as_tuple(b.GetElement(), b.GetErrorID(), b.GetConflictElement(), b.GetErrorStr());
}

void CssErrorStore::Clear()
{
    // Every element that had errors loses them here, so all are reported as touched; m_touched
    // itself is kept. Handles given out earlier become invalid.
    for (const auto& [id, count] : m_involvement) {
        m_touched.push_back(id);
    }
    m_moreFindings.clear();
    m_asConflict.clear();
    m_involvement.clear();
    m_all.clear();
}

// Only a change between no errors and some errors is recorded. With two errors on element 7, the
// count goes 0, 1, 2, 1, 0, and 7 is noted at the first and last step only.
void CssErrorStore::Involve(long id, int delta)
{
    if (id == -1) {
        return;
    }
    const auto entry = m_involvement.try_emplace(id, 0).first;
    const bool before = entry->second > 0;
    entry->second += delta;
    const bool after = entry->second > 0;
    if (!after) {
        m_involvement.erase(entry);
    }
    if (before != after) {
        m_touched.push_back(id);
    }
}

void CssErrorStore::Listed(Handle handle)
{
    const ZRCCssError& error = handle->second;
    if (error.IsConflict()) {
        m_asConflict[error.GetConflictElement()].push_back(handle);
    }
    Involve(error.GetElement(), 1);
    Involve(error.GetConflictElement(), 1);
}

bool CssErrorStore::Contains(const ZRCCssError& error) const
{
    const auto [first, last] = m_all.equal_range(error.GetElement());
    return std::any_of(first, last, [&error](const auto& entry) { return entry.second == error; });
}

CssErrorStore::Handle CssErrorStore::Add(const ZRCCssError& error)
{
    // The element's errors are in canonical order: the error goes before the first one that follows it.
    auto [at, last] = m_all.equal_range(error.GetElement());
    for (; at != last && !Before(error, at->second); ++at) {
        if (at->second == error) {
            // The entry's address serves as key, which works because multimap nodes stay in place
            // until erased. The count holds findings beyond the first.
            ++m_moreFindings[&*at];
            return at;
        }
    }
    const Handle handle = m_all.emplace_hint(at, error.GetElement(), error);
    Listed(handle);
    return handle;
}

std::vector<CssErrorStore::Handle> CssErrorStore::AddAll(std::vector<ZRCCssError> errors)
{
    // The append path below needs an empty list, as existing entries could sort after new ones.
    if (!m_all.empty()) {
        std::vector<Handle> handles;
        handles.reserve(errors.size());
        for (const ZRCCssError& error : errors) {
            handles.push_back(Add(error));
        }
        return handles;
    }
    // In canonical order every insertion is an append.
    std::vector<std::size_t> order(errors.size());
    // Sorting indexes instead of errors lets the handles be returned in input order: for A, B, A,
    // handles 0 and 2 are the same.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&errors](std::size_t a, std::size_t b) { return Before(errors[a], errors[b]); });
    m_involvement.reserve(errors.size());
    std::vector<Handle> handles(errors.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        ZRCCssError& error = errors[order[i]];
        // The preceding error was moved into the list, so it is compared through its handle.
        if (i > 0 && error == handles[order[i - 1]]->second) {
            const Handle same = handles[order[i - 1]];
            ++m_moreFindings[&*same];
            handles[order[i]] = same;
            continue;
        }
        const long element = error.GetElement();
        const Handle handle = m_all.emplace_hint(m_all.end(), element, std::move(error));
        Listed(handle);
        handles[order[i]] = handle;
    }
    return handles;
}

void CssErrorStore::Release(Handle handle)
{
    const auto more = m_moreFindings.find(&*handle);
    if (more != m_moreFindings.end()) {
        if (--more->second == 0) {
            m_moreFindings.erase(more);
        }
        return;
    }
    const ZRCCssError& error = handle->second;
    if (error.IsConflict()) {
        const auto named = m_asConflict.find(error.GetConflictElement());
        if (named != m_asConflict.end()) {
            std::vector<Handle>& handles = named->second;
            const auto at = std::find(handles.begin(), handles.end(), handle);
            if (at != handles.end()) {
                *at = handles.back();
                // Filling the gap with the last handle loses the order, which is why ForElement
                // sorts.
                handles.pop_back();
            }
            if (handles.empty()) {
                m_asConflict.erase(named);
            }
        }
    }
    Involve(error.GetElement(), -1);
    Involve(error.GetConflictElement(), -1);
    // The erase comes last because error refers into this entry.
    m_all.erase(handle);
}

std::vector<ZRCCssError> CssErrorStore::ForElement(long id) const
{
    std::vector<ZRCCssError> result;
    auto [own, end] = m_all.equal_range(id);
    std::vector<Handle> named;
    if (const auto found = m_asConflict.find(id); found != m_asConflict.end()) {
        named = found->second;
        std::sort(named.begin(), named.end(), [](Handle a, Handle b) { return Before(a->second, b->second); });
    }
    // Both sequences are in canonical order; merging them keeps list order.
    auto conflict = named.begin();
    while (own != end || conflict != named.end()) {
        if (conflict == named.end() || (own != end && Before(own->second, (*conflict)->second))) {
            result.push_back((own++)->second);
        } else {
            result.push_back((*conflict++)->second);
        }
    }
    return result;
}

// Sorted, without duplicates, and emptied by the call. An id may be included although its state
// changed back in between.
std::vector<long> CssErrorStore::TakeTouched()
{
    std::vector<long> touched;
    touched.swap(m_touched);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    return touched;
}
