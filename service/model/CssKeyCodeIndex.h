#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The key codes used in one key-code scope, each with the number of elements using it.
//
// Besides the codes themselves it counts, for the two standard alphabets of proposals (lower case: a-z and
// 0-9; upper case: A-Z and 0-9), how many distinct codes of each length start with each prefix. A proposal
// can then see in constant time that every code below a prefix is taken and skip it, so proposing stays fast
// even when a scope is nearly or completely full. The counts are kept in a small table from the moment the
// index holds kAlphabetSize codes; below that no prefix can be full and none are needed.
class CssKeyCodeIndex
{
public:
    enum class Alphabet
    {
        Lower,
        Upper,
    };
    static constexpr int kAlphabetSize = 36;
    static constexpr std::size_t kCountedLength = 3;

    void Add(const std::wstring& code);
    // Removes one use of the code; codes that are not there are ignored.
    void Remove(const std::wstring& code);
    int Uses(const std::wstring& code) const;
    // Distinct codes of the given length (1 to kCountedLength), all in the alphabet, that start with prefix.
    int CountWithPrefix(Alphabet alphabet, std::size_t length, const std::wstring& prefix) const;
    std::size_t DistinctCodes() const { return m_packed.size() + m_other.size(); }
    // Which last symbols (bit = symbol number: a-z 0-25, digits 26-35) complete prefix to a used code of
    // the given length, prefix being one symbol shorter and all in the alphabet. False while the index is
    // too small to keep the table; ask Uses then.
    bool UsedLastSymbols(Alphabet alphabet, std::size_t length, const std::wstring& prefix,
                         std::uint64_t& mask) const;
    // Which next symbols lead from prefix (all in the alphabet, at least two shorter than length) to a
    // subtree of codes of the given length that are all used. False while no table is kept.
    bool FullChildren(Alphabet alphabet, std::size_t length, const std::wstring& prefix,
                      std::uint64_t& mask) const;
    // The bit of a character in UsedLastSymbols and FullChildren masks, 0 when it is not in the alphabet.
    static std::uint64_t SymbolBit(Alphabet alphabet, wchar_t c)
    {
        const int symbol = Symbol(alphabet, c);
        return symbol < 0 ? 0 : std::uint64_t{1} << symbol;
    }

    // 0..35 for a symbol of the alphabet (a-z or A-Z first, then 0-9), -1 otherwise.
    static int Symbol(Alphabet alphabet, wchar_t c)
    {
        if (c >= L'0' && c <= L'9') {
            return 26 + (c - L'0');
        }
        const wchar_t first = alphabet == Alphabet::Lower ? L'a' : L'A';
        return (c >= first && c < first + 26) ? c - first : -1;
    }
    static bool InAlphabet(Alphabet alphabet, wchar_t c) { return Symbol(alphabet, c) >= 0; }
    static bool InAlphabet(Alphabet alphabet, const std::wstring& code)
    {
        for (wchar_t c : code) {
            if (Symbol(alphabet, c) < 0) {
                return false;
            }
        }
        return true;
    }

private:
    // Codes of up to three characters below U+200000 without NUL fit one number; others are kept as text.
    static bool Pack(const std::wstring& code, std::uint64_t& key);
    static std::wstring Unpack(std::uint64_t key);
    void CountPrefixes(const std::wstring& code, int delta);
    void StartCounting();

    std::unordered_map<std::uint64_t, int> m_packed;
    std::unordered_map<std::wstring, int> m_other;
    std::vector<int> m_prefixCounts[2];          // per alphabet, by Slot; empty until counting starts
    std::vector<std::uint64_t> m_lastSymbols[2]; // per alphabet, by MaskSlot; kept with the counts
};
