/*
 * Keeps a use count per code and, beside it, two tables per alphabet that answer questions about
 * whole groups of codes without looking the codes up one by one. Add and Remove pass on to
 * CountPrefixes only the first use and the last removal of a code, so the tables deal in distinct
 * codes. Once enough codes are held, StartCounting builds the tables from the codes already
 * stored. CountWithPrefix, FullChildren and UsedLastSymbols then read them through the same Slot
 * and MaskSlot layout that CountPrefixes writes with.
 */
#include "CssKeyCodeIndex.h"

namespace {

using Alphabet = CssKeyCodeIndex::Alphabet;

// One slot for length 1, 1 + 36 for length 2 and 1 + 36 + 1296 for length 3, 1371 in all. The
// offsets in Slot depend on this layout.
constexpr std::size_t kSlots = 1 + (1 + 36) + (1 + 36 + 36 * 36);

// Where the count of codes of `length` that start with the first `prefixLength` symbols is kept.
std::size_t Slot(std::size_t length, std::size_t prefixLength, const int* symbols)
{
    switch (length) {
    case 1:
        return 0;
    case 2:
        return prefixLength == 0 ? 1 : 2 + static_cast<std::size_t>(symbols[0]);
    default:
        if (prefixLength == 0) {
            return 38;
        }
        if (prefixLength == 1) {
            return 39 + static_cast<std::size_t>(symbols[0]);
        }
        // For "abc" and the prefix "ab" the symbols are 0 and 1, so the slot is 75 + 0 * 36 + 1 =
        // 76; the highest is 75 + 35 * 36 + 35 = 1370.
        return 75 + static_cast<std::size_t>(symbols[0]) * 36 + static_cast<std::size_t>(symbols[1]);
    }
}

constexpr std::size_t kMaskSlots = 1 + 36 + 36 * 36;

// Where the mask of last symbols after the first length - 1 symbols is kept.
std::size_t MaskSlot(std::size_t length, const int* symbols)
{
    switch (length) {
    case 1:
        return 0;
    case 2:
        return 1 + static_cast<std::size_t>(symbols[0]);
    default:
        return 37 + static_cast<std::size_t>(symbols[0]) * 36 + static_cast<std::size_t>(symbols[1]);
    }
}

} // namespace

bool CssKeyCodeIndex::UsedLastSymbols(Alphabet alphabet, std::size_t length, const std::wstring& prefix,
                                      std::uint64_t& mask) const
{
    const auto& masks = m_lastSymbols[alphabet == Alphabet::Lower ? 0 : 1];
    // The prefix must be exactly one symbol short of length. On false the mask is left as it was.
    if (masks.empty() || length == 0 || length > kCountedLength || prefix.size() + 1 != length) {
        return false;
    }
    int symbols[kCountedLength] = {};
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        symbols[i] = Symbol(alphabet, prefix[i]);
        if (symbols[i] < 0) {
            return false;
        }
    }
    mask = masks[MaskSlot(length, symbols)];
    return true;
}

bool CssKeyCodeIndex::FullChildren(Alphabet alphabet, std::size_t length, const std::wstring& prefix,
                                   std::uint64_t& mask) const
{
    const auto& counts = m_prefixCounts[alphabet == Alphabet::Lower ? 0 : 1];
    if (counts.empty() || length > kCountedLength || prefix.size() + 2 > length) {
        return false;
    }
    int symbols[kCountedLength] = {};
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        symbols[i] = Symbol(alphabet, prefix[i]);
        if (symbols[i] < 0) {
            return false;
        }
    }
    // How many codes lie below one child: for length 3 that is 36 * 36 = 1296 after an empty
    // prefix and 36 after one symbol.
    int capacity = 1;
    for (std::size_t i = prefix.size() + 1; i < length; ++i) {
        capacity *= kAlphabetSize;
    }
    // The children of one prefix sit next to each other in the table.
    symbols[prefix.size()] = 0;
    const int* child = counts.data() + Slot(length, prefix.size() + 1, symbols);
    mask = 0;
    for (int symbol = 0; symbol < kAlphabetSize; ++symbol) {
        if (child[symbol] >= capacity) {
            mask |= std::uint64_t{1} << symbol;
        }
    }
    return true;
}

// The first character takes the lowest 21 bits, so "ab" becomes 97 + 98 * 2^21. An empty code
// packs to 0, a key that Add never stores, so Uses and Remove find nothing for it.
bool CssKeyCodeIndex::Pack(const std::wstring& code, std::uint64_t& key)
{
    if (code.size() > 3) {
        return false;
    }
    key = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const auto c = static_cast<std::uint64_t>(static_cast<std::uint32_t>(code[i]));
        if (c == 0 || c >= 0x200000u) {
            return false;
        }
        key |= c << (21 * i);
    }
    return true;
}

std::wstring CssKeyCodeIndex::Unpack(std::uint64_t key)
{
    std::wstring code;
    // A zero rest marks the end of the code, which works because Pack refuses NUL characters.
    for (; key != 0; key >>= 21) {
        code.push_back(static_cast<wchar_t>(key & 0x1FFFFFu));
    }
    return code;
}

void CssKeyCodeIndex::CountPrefixes(const std::wstring& code, int delta)
{
    if (m_prefixCounts[0].empty() || code.size() > kCountedLength) {
        return;
    }
    // A code of digits only belongs to both alphabets and is counted in each. A code with a
    // character outside an alphabet stays out of that alphabet's tables.
    for (int a = 0; a < 2; ++a) {
        int symbols[kCountedLength] = {};
        bool standard = true;
        for (std::size_t i = 0; i < code.size() && standard; ++i) {
            symbols[i] = Symbol(static_cast<Alphabet>(a), code[i]);
            standard = symbols[i] >= 0;
        }
        if (!standard) {
            continue;
        }
        // "ab" changes the total for length 2 (slot 1) and the count below "a" (slot 2).
        for (std::size_t p = 0; p < code.size(); ++p) {
            m_prefixCounts[a][Slot(code.size(), p, symbols)] += delta;
        }
        // Called once when a code comes and once when it goes, so the bit follows exactly.
        m_lastSymbols[a][MaskSlot(code.size(), symbols)] ^= std::uint64_t{1} << symbols[code.size() - 1];
    }
}

void CssKeyCodeIndex::StartCounting()
{
    // The tables need their size before the loop, because CountPrefixes returns at once while they
    // are empty.
    m_prefixCounts[0].assign(kSlots, 0);
    m_prefixCounts[1].assign(kSlots, 0);
    m_lastSymbols[0].assign(kMaskSlots, 0);
    m_lastSymbols[1].assign(kMaskSlots, 0);
    // m_other can be left out: its codes are longer than three characters or hold one that is in
    // neither alphabet.
    for (const auto& entry : m_packed) {
        CountPrefixes(Unpack(entry.first), 1);
    }
}

void CssKeyCodeIndex::Add(const std::wstring& code)
{
    if (code.empty()) {
        return;
    }
    std::uint64_t key = 0;
    const bool packed = Pack(code, key);
    const int uses = packed ? ++m_packed[key] : ++m_other[code];
    if (uses == 1) {
        // For the code that reaches the threshold this does nothing, as the tables are still
        // empty; StartCounting counts it with the others. In the reverse order it would be counted
        // twice and its mask bit flipped back.
        CountPrefixes(code, 1);
        if (m_prefixCounts[0].empty() && DistinctCodes() >= static_cast<std::size_t>(kAlphabetSize)) {
            StartCounting();
        }
    }
}

void CssKeyCodeIndex::Remove(const std::wstring& code)
{
    std::uint64_t key = 0;
    if (Pack(code, key)) {
        const auto found = m_packed.find(key);
        if (found != m_packed.end() && --found->second == 0) {
            m_packed.erase(found);
            // Tables once built are kept up to date even when the index falls below the threshold
            // again.
            CountPrefixes(code, -1);
        }
        return;
    }
    const auto found = m_other.find(code);
    if (found != m_other.end() && --found->second == 0) {
        m_other.erase(found);
    }
}

int CssKeyCodeIndex::Uses(const std::wstring& code) const
{
    std::uint64_t key = 0;
    if (Pack(code, key)) {
        const auto found = m_packed.find(key);
        return found == m_packed.end() ? 0 : found->second;
    }
    const auto found = m_other.find(code);
    return found == m_other.end() ? 0 : found->second;
}

int CssKeyCodeIndex::CountWithPrefix(Alphabet alphabet, std::size_t length, const std::wstring& prefix) const
{
    const auto& counts = m_prefixCounts[alphabet == Alphabet::Lower ? 0 : 1];
    // 0 also stands for a question the table cannot answer, so a caller can read it only as "not
    // known to be full".
    if (counts.empty() || length == 0 || length > kCountedLength || prefix.size() >= length) {
        return 0;
    }
    int symbols[kCountedLength] = {};
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        symbols[i] = Symbol(alphabet, prefix[i]);
        if (symbols[i] < 0) {
            return 0;
        }
    }
    return counts[Slot(length, prefix.size(), symbols)];
}
