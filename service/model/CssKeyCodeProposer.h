#pragma once

#include "CssKeyCodeIndex.h"

#include <string>
#include <vector>

// The codes a proposal must avoid: those of some scope indexes, not counting one use of the proposing
// element's own code in an index (so that an element may keep its code), plus a few single codes.
struct CssTakenCodes
{
    struct Source
    {
        const CssKeyCodeIndex* index = nullptr;
        std::wstring ownCode; // one use of this code in index belongs to the proposing element
        // Whether no other element uses ownCode; looked up on first need (-1 until then).
        mutable int ownIsSole = -1;

        bool OwnIsSole() const;
    };
    std::vector<Source> sources;
    std::vector<std::wstring> extra;

    void AddSource(const CssKeyCodeIndex& index, const std::wstring& ownCode);

    bool IsTaken(const std::wstring& code) const;
    bool IsExtra(const std::wstring& code) const;
    // Every code of the given length that starts with prefix and lies in the alphabet is taken in one source.
    bool AllTaken(CssKeyCodeIndex::Alphabet alphabet, std::size_t length, const std::wstring& prefix) const;
    // The last symbols that complete prefix (one shorter than length) to a code taken in some index, as in
    // CssKeyCodeIndex::UsedLastSymbols; false when an index keeps no such table. Extra codes are not
    // included.
    bool TakenLastSymbols(CssKeyCodeIndex::Alphabet alphabet, std::size_t length, const std::wstring& prefix,
                          std::uint64_t& mask) const;
    // The next symbols below which every code is taken in some source (CssKeyCodeIndex::FullChildren, less
    // the subtree holding a source's own code); false when an index keeps no table.
    bool FullChildren(CssKeyCodeIndex::Alphabet alphabet, std::size_t length, const std::wstring& prefix,
                      std::uint64_t& mask) const;
};

// Proposes key codes.
//
// The candidate characters are the letters and digits of the name in their order (lower case for start
// codes, upper case for stop codes, each once), then the rest of a-z (A-Z), then the digits 0-9. Codes of one
// character come first, then two, then three, up to maxLength; codes of one length are tried in the
// lexicographic order of the candidate characters ("pl" before "pa" for "Play": p, l, a, y, b, c, ...).
class CssKeyCodeProposer
{
public:
    // The first code that is not taken; empty when every candidate is taken.
    static std::wstring Propose(const std::wstring& name, CssKeyCodeIndex::Alphabet alphabet, int maxLength,
                                const CssTakenCodes& taken);
    static std::wstring CandidateCharacters(const std::wstring& name, CssKeyCodeIndex::Alphabet alphabet);
};
