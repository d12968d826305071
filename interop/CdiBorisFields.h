#pragma once

#include <cstdint>
#include <set>
#include <string>

// How BORIS spells the values our fields map to, both ways.
class CdiBorisFields
{
public:
    // The project key of our block of fields that BORIS has no place for.
    static constexpr const char* kBlockKey = "cds_coding_scheme";
    static constexpr const char* kForeignKey = "boris";

    // "#rrggbb" (either case) -> COLORREF; false for "" and colour names.
    static bool ParseColour(const std::string& text, std::uint32_t& colour);
    static std::string ColourText(std::uint32_t colour); // "#rrggbb"

    // "name (k)" -> name and key code; a value without a key suffix is its own name.
    static void SplitValue(const std::string& value, std::string& name, std::string& code);
    static std::string JoinValue(const std::string& name, const std::string& code);

    // The codes of an "excluded" list ("walk,eat,drink").
    static std::set<std::string> SplitList(const std::string& text, char separator = ',');
    // Characters BORIS does not allow in a value or set name.
    static bool HasForbiddenCharacter(const std::string& name);
    // A function key ("F1" to "F12").
    static bool IsFunctionKey(const std::string& key);
    // Number of characters of UTF-8 text.
    static std::size_t Length(const std::string& text);
};
