#pragma once

#include "CDSClipboardElement.h"
#include "CssTypes.h"

#include <string>
#include <vector>

class CssCodingScheme;

// Fills one clipboard record per known id, in the order of ids (the field mapping is CDSClipboardElement's).
// A record's connections list the linked modifiers of a behavior element or the linked behavior elements of
// a modifier; its restrictions the behavior elements of a subject element or the subjects of a behavior
// element. Each list item carries kind, id and name, so that another scheme can find the element by name.
void CssClipboardCopy(const CssCodingScheme& scheme, const std::vector<long>& ids,
                      std::vector<CDSClipboardElement>& records);

// Recreates clipboard records in a scheme.
//
// The records are checked first and refused as a whole, with the scheme unchanged, when they make no sense:
// a record of another kind than the paste, a missing or repeated own key, a parent record that is not a group
// or of another kind, parent cycles, out-of-range values (fill pattern, precision, non-finite range), or a
// place the tree rules refuse (depth limit, a numeric modifier group that cannot hold the records).
//
// Placement: under targetId when it is a group; next to it, in its parent, when it is an element; at the top
// level for -1 (subjects then go under the fixed group of their record's sampling group). A record whose
// parent record is among the records goes under that record's new element; order among siblings is record
// order. Every element gets a new id; names and codes are kept. A link is kept when its other end exists in
// this scheme: the element with the item's id when that has the item's kind and name, else the only element
// of that kind with that exact name. Pasted values are fitted to their group (numeric or nominal).
class CssClipboardPaster
{
public:
    explicit CssClipboardPaster(CssCodingScheme& scheme) : m_scheme(scheme) {}

    // newIds gets the new ids in record order; false (and newIds empty) when refused or records is empty.
    bool Paste(std::vector<long>& newIds, const std::vector<CDSClipboardElement>& records, long targetId,
               Css::ZRCssElemType kind);
    // Why the last Paste was refused; empty after a paste.
    const std::wstring& Refusal() const { return m_refusal; }

private:
    long ResolveLink(const ClipboardElementID& item) const;

    CssCodingScheme& m_scheme;
    std::wstring m_refusal;
};
