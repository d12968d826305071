/*
 * Converts single colours, values, lists and keys between BORIS's spelling and the scheme's; the
 * functions share no state. JoinValue restores what SplitValue took apart only for the usual
 * spacing, so a caller that needs the exact text must compare.
 */
#include "CdiBorisFields.h"

#include "file/CssSchemeFile.h"

bool CdiBorisFields::ParseColour(const std::string& text, std::uint32_t& colour)
{
    return CssSchemeFile::ParseColour(text, colour);
}

std::string CdiBorisFields::ColourText(std::uint32_t colour)
{
    static const char* digits = "0123456789abcdef";
    // A COLORREF has red in its low byte, so red and blue swap places: 0x0000FF becomes 0xFF0000
    // and is written "#ff0000".
    const std::uint32_t rgb = ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text.push_back(digits[(rgb >> shift) & 0xFu]);
    }
    return text;
}

void CdiBorisFields::SplitValue(const std::string& value, std::string& name, std::string& code)
{
    name = value;
    code.clear();
    const std::size_t close = value.find_last_not_of(' ');
    if (close == std::string::npos || value[close] != ')') {
        return;
    }
    const std::size_t open = value.rfind('(', close);
    if (open == std::string::npos || open + 1 == close) {
        return;
    }
    const std::string inside = value.substr(open + 1, close - open - 1);
    // Longer suffixes stay part of the name: "walk (fast)" has no code, while "walk (F12)" gives
    // "walk" and "F12".
    if (Length(inside) > 3 || inside.find_first_of("() ") != std::string::npos) {
        return;
    }
    std::size_t end = open;
    while (end > 0 && value[end - 1] == ' ') {
        --end;
    }
    name = value.substr(0, end);
    code = inside;
}

std::string CdiBorisFields::JoinValue(const std::string& name, const std::string& code)
{
    return code.empty() ? name : name + " (" + code + ")";
}

std::set<std::string> CdiBorisFields::SplitList(const std::string& text, char separator)
{
    std::set<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator, end is the text's size and the loop stops after this item.
        // Empty items are skipped: "a,,b" gives two.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            items.insert(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return items;
}

bool CdiBorisFields::HasForbiddenCharacter(const std::string& name)
{
    return name.find_first_of("(|),`~") != std::string::npos;
}

bool CdiBorisFields::IsFunctionKey(const std::string& key)
{
    // The size limit leaves stoi at most two digits; a non-digit becomes "0", which the range
    // check refuses.
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') {
        return false;
    }
    const int number =
        std::stoi(key.substr(1).find_first_not_of("0123456789") == std::string::npos ? key.substr(1)
                                                                                     : std::string("0"));
    return number >= 1 && number <= 12;
}

std::size_t CdiBorisFields::Length(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted.
        count += (c & 0xC0u) != 0x80u ? 1 : 0;
    }
    return count;
}
