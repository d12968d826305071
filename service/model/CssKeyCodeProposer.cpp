/*
 * Searches depth-first for the first free key code, shortest length first, trying characters in an
 * order taken from the name. Propose builds the character list and starts one Search per length;
 * Run extends a prefix by one character at a time and asks CssTakenCodes whether a code or a whole
 * subtree is taken. CssTakenCodes combines the answers of several scope indexes and discounts one
 * use of the element's own code in each. The mask and count questions only save work: where an
 * index has no table, the search goes on code by code with IsTaken.
 */
#include "CssKeyCodeProposer.h"

#include "CssTextCase.h"

#include <algorithm>
#include <cstdint>

namespace {

using Alphabet = CssKeyCodeIndex::Alphabet;

long Power(long base, std::size_t exponent)
{
    long result = 1;
    for (std::size_t i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

struct Search
{
    const std::wstring& characters;
    bool allStandard; // every candidate character is in the standard alphabet
    Alphabet alphabet;
    std::size_t length;
    const CssTakenCodes& taken;

    // Works on prefix in place. On true it holds the free code; on false every character added
    // here has been taken off again, so the calling level can go on with its next candidate.
    bool Run(std::wstring& prefix) const
    {
        if (prefix.size() == length) {
            return !taken.IsTaken(prefix);
        }
        // Below a prefix whose standard codes are all taken only codes with other characters can be free.
        const bool standardFull =
            CssKeyCodeIndex::InAlphabet(alphabet, prefix) && taken.AllTaken(alphabet, length, prefix);
        if (standardFull && allStandard) {
            return false;
        }
        const bool lastPosition = prefix.size() + 1 == length;
        std::uint64_t takenLast = 0;
        if (lastPosition && CssKeyCodeIndex::InAlphabet(alphabet, prefix) &&
            taken.TakenLastSymbols(alphabet, length, prefix, takenLast)) {
            // The last character from the table: no lookup per candidate.
            for (wchar_t c : characters) {
                const std::uint64_t bit = CssKeyCodeIndex::SymbolBit(alphabet, c);
                // A bit of 0 means a character outside the alphabet, about which the table says
                // nothing.
                if (bit != 0 && (takenLast & bit) != 0) {
                    continue;
                }
                prefix.push_back(c);
                // For a standard character the mask has already covered the indexes, so only the
                // extra codes remain to be checked. Any other character needs the full IsTaken.
                if (bit != 0 ? !taken.IsExtra(prefix) : !taken.IsTaken(prefix)) {
                    return true;
                }
                prefix.pop_back();
            }
            return false;
        }
        // Skip the children whose subtrees are full, from one table look per level.
        std::uint64_t fullChildren = 0;
        // Full subtrees count standard codes only. If the name adds "ä", then "aä" may be free
        // although all 36 standard codes after "a" are used, so nothing may be skipped then.
        if (!lastPosition && allStandard && CssKeyCodeIndex::InAlphabet(alphabet, prefix)) {
            taken.FullChildren(alphabet, length, prefix, fullChildren);
        }
        for (wchar_t c : characters) {
            // Matters when one index shows the prefix as full while another keeps no table, so
            // that the mask loop above could not be used.
            if (standardFull && lastPosition && CssKeyCodeIndex::InAlphabet(alphabet, c)) {
                continue;
            }
            if ((fullChildren & CssKeyCodeIndex::SymbolBit(alphabet, c)) != 0) {
                continue;
            }
            prefix.push_back(c);
            if (Run(prefix)) {
                return true;
            }
            prefix.pop_back();
        }
        return false;
    }
};

} // namespace

// Only the address of index is kept, so the index must outlive this object. An empty ownCode means
// there is no use to discount.
void CssTakenCodes::AddSource(const CssKeyCodeIndex& index, const std::wstring& ownCode)
{
    sources.push_back({&index, ownCode});
}

bool CssTakenCodes::Source::OwnIsSole() const
{
    // The answer is kept after the first call, so changes to the index after that are not noticed.
    if (ownIsSole < 0) {
        ownIsSole = !ownCode.empty() && index->Uses(ownCode) == 1 ? 1 : 0;
    }
    return ownIsSole == 1;
}

bool CssTakenCodes::IsTaken(const std::wstring& code) const
{
    for (const Source& source : sources) {
        int uses = source.index->Uses(code);
        // If two elements use the own code, one use is left after this and the code still counts
        // as taken.
        if (uses > 0 && code == source.ownCode) {
            --uses;
        }
        if (uses > 0) {
            return true;
        }
    }
    return IsExtra(code);
}

bool CssTakenCodes::IsExtra(const std::wstring& code) const
{
    return std::find(extra.begin(), extra.end(), code) != extra.end();
}

bool CssTakenCodes::TakenLastSymbols(Alphabet alphabet, std::size_t length, const std::wstring& prefix,
                                     std::uint64_t& mask) const
{
    mask = 0;
    for (const Source& source : sources) {
        std::uint64_t used = 0;
        // One index without a table makes the whole answer unusable. The mask may then hold the
        // bits of earlier sources and must not be read.
        if (!source.index->UsedLastSymbols(alphabet, length, prefix, used)) {
            return false;
        }
        const std::wstring& own = source.ownCode;
        const std::uint64_t ownBit = own.size() == length && own.compare(0, prefix.size(), prefix) == 0
                                         ? CssKeyCodeIndex::SymbolBit(alphabet, own.back())
                                         : 0;
        if ((used & ownBit) != 0 && source.OwnIsSole()) {
            used &= ~ownBit;
        }
        mask |= used;
    }
    return true;
}

bool CssTakenCodes::FullChildren(Alphabet alphabet, std::size_t length, const std::wstring& prefix,
                                 std::uint64_t& mask) const
{
    mask = 0;
    for (const Source& source : sources) {
        std::uint64_t full = 0;
        if (!source.index->FullChildren(alphabet, length, prefix, full)) {
            // Run uses the mask without looking at the result, so no bits of earlier sources may
            // remain in it.
            mask = 0;
            return false;
        }
        const std::wstring& own = source.ownCode;
        const std::uint64_t ownBit = own.size() == length && own.compare(0, prefix.size(), prefix) == 0 &&
                                             CssKeyCodeIndex::InAlphabet(alphabet, own)
                                         ? CssKeyCodeIndex::SymbolBit(alphabet, own[prefix.size()])
                                         : 0;
        // A full subtree in which the element alone uses its own code has one code to offer and
        // must be searched. With the own code "pl" and all 36 codes after "p" used, the bit of p
        // is dropped here.
        if ((full & ownBit) != 0 && source.OwnIsSole()) {
            full &= ~ownBit;
        }
        mask |= full;
    }
    return true;
}

// Looks at each source by itself: two sources that fill a prefix only together give false, and the
// search then finds that out further down. The prefix must not be longer than length, because the
// difference is unsigned.
bool CssTakenCodes::AllTaken(Alphabet alphabet, std::size_t length, const std::wstring& prefix) const
{
    const long capacity = Power(CssKeyCodeIndex::kAlphabetSize, length - prefix.size());
    for (const Source& source : sources) {
        long count = source.index->CountWithPrefix(alphabet, length, prefix);
        const std::wstring& own = source.ownCode;
        // With 36 codes of length 2 below "p" and the own code "pl" used by no other element, the
        // count drops to 35 and the prefix stays open. An own code with other characters was never
        // counted, so it is not taken off.
        if (count >= capacity && own.size() == length && own.compare(0, prefix.size(), prefix) == 0 &&
            CssKeyCodeIndex::InAlphabet(alphabet, own) && source.OwnIsSole()) {
            --count;
        }
        if (count >= capacity) {
            return true;
        }
    }
    return false;
}

std::wstring CssKeyCodeProposer::CandidateCharacters(const std::wstring& name, Alphabet alphabet)
{
    std::wstring characters;
    characters.reserve(name.size() + CssKeyCodeIndex::kAlphabetSize);
    // One bit per ASCII character, 64 to a word: "a" (97) is bit 33 of the second word.
    std::uint64_t seenAscii[2] = {0, 0};
    auto add = [&](wchar_t c) {
        if (c >= 0 && c < 128) {
            std::uint64_t& word = seenAscii[c / 64];
            const std::uint64_t bit = std::uint64_t{1} << (c % 64);
            if ((word & bit) == 0) {
                word |= bit;
                characters.push_back(c);
            }
        } else if (characters.find(c) == std::wstring::npos) {
            characters.push_back(c);
        }
    };
    const bool lower = alphabet == Alphabet::Lower;
    for (wchar_t c : name) {
        if (c >= 0 && c < 128) {
            // ASCII without the table look-ups of CssTextCase.
            if (c >= L'A' && c <= L'Z') {
                add(lower ? static_cast<wchar_t>(c + 0x20) : c);
            } else if (c >= L'a' && c <= L'z') {
                add(lower ? c : static_cast<wchar_t>(c - 0x20));
            } else if (c >= L'0' && c <= L'9') {
                add(c);
            }
        } else if (CssTextCase::IsCodeCharacter(c)) {
            add(lower ? CssTextCase::ToLower(c) : CssTextCase::ToUpper(c));
        }
    }
    // Completes the alphabet. Letters the name already gave are dropped by add, so they keep their
    // early place.
    for (wchar_t c = L'a'; c <= L'z'; ++c) {
        add(alphabet == Alphabet::Lower ? c : static_cast<wchar_t>(c - 0x20));
    }
    for (wchar_t c = L'0'; c <= L'9'; ++c) {
        add(c);
    }
    return characters;
}

std::wstring CssKeyCodeProposer::Propose(const std::wstring& name, Alphabet alphabet, int maxLength,
                                         const CssTakenCodes& taken)
{
    const std::wstring characters = CandidateCharacters(name, alphabet);
    const bool allStandard = std::all_of(characters.begin(), characters.end(), [alphabet](wchar_t c) {
        return CssKeyCodeIndex::InAlphabet(alphabet, c);
    });
    for (int length = 1; length <= maxLength; ++length) {
        // Each length starts from an empty code. For "Play" with "p" taken and "l" free, the first
        // round returns "l" before any code of two characters is tried.
        const Search search{characters, allStandard, alphabet, static_cast<std::size_t>(length), taken};
        std::wstring code;
        if (search.Run(code)) {
            return code;
        }
    }
    return {};
}
