#pragma once

#include "CssTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ZRCCssElement;

// Every stored field of one element, with its place in the tree: what the undo journal keeps of an element
// that a step changed or deleted, to put it back exactly.
struct CssElementSnapshot
{
    long id = -1;
    Css::ZRCssElemType kind = Css::None;
    long parent = -1;
    double order = 0.0;
    std::wstring name;
    std::wstring longName;
    std::wstring description;
    std::wstring startCode;
    std::wstring stopCode;
    std::wstring pictureFile;
    std::wstring soundFile;
    std::wstring mediaFile;
    std::uint32_t fillColor = 0;
    long fillPattern = -1;
    long precision = 0;
    float rangeFrom = 0.0f;
    float rangeTo = 0.0f;
    bool addComment = false;
    bool group = false;
    bool inactive = false;
    bool scored = false;
    bool expanded = true;
    bool state = false;
    bool isDefault = false;
    bool mutualExclusive = false;
    bool exhaustive = false;
    bool numeric = false;
    bool predefined = false;
    bool required = false;
    bool attribMutExclusive = false;

    static std::unique_ptr<CssElementSnapshot> Capture(const ZRCCssElement& element);
    // Writes the fields through the element's setters (only those that differ), so that its observer sees
    // each change. Parent, order and the expanded state (view state) stay as they are.
    void ApplyFields(ZRCCssElement& element) const;
    // A new element object of the kind with every field, parent and order; it has no observer yet.
    std::unique_ptr<ZRCCssElement> Make() const;
    // What the snapshot holds in memory, texts included.
    std::size_t Bytes() const;
};
