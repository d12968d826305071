#pragma once

#include "CssTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ZRCCssElement;

// Every stored field of one element, with its place in the tree: what the undo journal keeps of an element
// that a step changed or deleted, to put it back exactly. The texts share one buffer, so that a snapshot
// costs one allocation and little more than the text it keeps.
struct CssElementSnapshot
{
    long id = -1;
    Css::ZRCssElemType kind = Css::None;
    long parent = -1;
    double order = 0.0;

    static std::unique_ptr<CssElementSnapshot> Capture(const ZRCCssElement& element);
    // Writes the fields through the element's setters (only those that differ), so that its observer sees
    // each change. Parent, order and the expanded state (view state) stay as they are.
    void ApplyFields(ZRCCssElement& element) const;
    // A new element object of the kind with every field, parent and order; it has no observer yet.
    std::unique_ptr<ZRCCssElement> Make() const;
    // What the snapshot holds in memory, texts included.
    std::size_t Bytes() const;

private:
    enum Text : std::size_t
    {
        Name,
        LongName,
        Description,
        StartCode,
        StopCode,
        Picture,
        Sound,
        Media,
        TextCount,
    };
    std::wstring_view Get(Text text) const;

    std::wstring m_texts;                          // the texts one after the other
    std::array<std::uint32_t, TextCount> m_ends{}; // where each ends in m_texts
    std::string m_foreign;                         // the fields of other programs
    std::uint32_t m_fillColor = 0;
    long m_fillPattern = -1;
    long m_precision = 0;
    float m_rangeFrom = 0.0f;
    float m_rangeTo = 0.0f;
    bool m_addComment = false;
    bool m_group = false;
    bool m_inactive = false;
    bool m_scored = false;
    bool m_expanded = true;
    bool m_state = false;
    bool m_isDefault = false;
    bool m_mutualExclusive = false;
    bool m_exhaustive = false;
    bool m_numeric = false;
    bool m_predefined = false;
    bool m_required = false;
    bool m_attribMutExclusive = false;
};
