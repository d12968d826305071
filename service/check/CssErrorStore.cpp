#include "CssErrorStore.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <tuple>

bool CssErrorStore::Order::operator()(const ZRCCssError& a, const ZRCCssError& b) const
{
    return std::forward_as_tuple(a.GetElement(), a.GetErrorID(), a.GetConflictElement(), a.GetErrorStr()) <
           std::forward_as_tuple(b.GetElement(), b.GetErrorID(), b.GetConflictElement(), b.GetErrorStr());
}

void CssErrorStore::Clear()
{
    for (const auto& [id, count] : m_involvement) {
        m_touched.push_back(id);
    }
    m_findings.clear();
    m_asConflict.clear();
    m_involvement.clear();
    m_all.clear();
}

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

CssErrorStore::Handle CssErrorStore::Add(const ZRCCssError& error)
{
    auto found = m_findings.lower_bound(error);
    if (found != m_findings.end() && !Order{}(error, found->first)) {
        ++found->second;
        return found->first;
    }
    // The next error in canonical order is also the next one in the list: insert right before it.
    const Handle where = m_all.insert(found == m_findings.end() ? m_all.end() : found->first,
                                      {error.GetElement(), error});
    m_findings.emplace_hint(found, where, 1);
    if (error.IsConflict()) {
        m_asConflict[error.GetConflictElement()].insert(where);
    }
    Involve(error.GetElement(), 1);
    Involve(error.GetConflictElement(), 1);
    return where;
}

std::vector<CssErrorStore::Handle> CssErrorStore::AddAll(std::vector<ZRCCssError> errors)
{
    if (!m_all.empty()) {
        std::vector<Handle> handles;
        handles.reserve(errors.size());
        for (const ZRCCssError& error : errors) {
            handles.push_back(Add(error));
        }
        return handles;
    }
    // In canonical order every insertion is an append: no searching in the trees.
    std::vector<std::size_t> order(errors.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&errors](std::size_t a, std::size_t b) { return Order{}(errors[a], errors[b]); });
    std::vector<Handle> handles(errors.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        ZRCCssError& error = errors[order[i]];
        if (i > 0 && error == handles[order[i - 1]]->second) {
            const Handle same = handles[order[i - 1]];
            ++m_findings.find(same)->second;
            handles[order[i]] = same;
            continue;
        }
        const long element = error.GetElement();
        const long conflict = error.GetConflictElement();
        const Handle where = m_all.emplace_hint(m_all.end(), element, std::move(error));
        m_findings.emplace_hint(m_findings.end(), where, 1);
        if (conflict != -1) {
            auto& named = m_asConflict[conflict];
            named.emplace_hint(named.end(), where);
        }
        Involve(element, 1);
        Involve(conflict, 1);
        handles[order[i]] = where;
    }
    return handles;
}

void CssErrorStore::Release(Handle handle)
{
    const auto found = m_findings.find(handle);
    if (found == m_findings.end() || --found->second > 0) {
        return;
    }
    const ZRCCssError& error = handle->second;
    if (error.IsConflict()) {
        const auto named = m_asConflict.find(error.GetConflictElement());
        if (named != m_asConflict.end()) {
            named->second.erase(handle);
            if (named->second.empty()) {
                m_asConflict.erase(named);
            }
        }
    }
    Involve(error.GetElement(), -1);
    Involve(error.GetConflictElement(), -1);
    m_findings.erase(found);
    m_all.erase(handle);
}

std::vector<ZRCCssError> CssErrorStore::ForElement(long id) const
{
    std::vector<ZRCCssError> result;
    auto [own, end] = m_all.equal_range(id);
    const auto named = m_asConflict.find(id);
    if (named == m_asConflict.end()) {
        for (; own != end; ++own) {
            result.push_back(own->second);
        }
        return result;
    }
    // Both sequences are in canonical order; merging them keeps list order.
    auto conflict = named->second.begin();
    while (own != end || conflict != named->second.end()) {
        if (conflict == named->second.end() || (own != end && Order{}(own->second, (*conflict)->second))) {
            result.push_back((own++)->second);
        } else {
            result.push_back((*conflict++)->second);
        }
    }
    return result;
}

std::vector<long> CssErrorStore::TakeTouched()
{
    std::vector<long> touched;
    touched.swap(m_touched);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    return touched;
}
