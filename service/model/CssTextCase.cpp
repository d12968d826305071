/*
 * Maps characters between cases by fixed offsets per Unicode range, and tests which characters may
 * stand in a key code. ToLower and ToUpper try the ranges in turn and return the character
 * unchanged when none fits. Both share the two Latin Extended-A helpers, since in that block the
 * case depends on whether the code point is odd or even.
 */
#include "CssTextCase.h"

namespace {

// 0xD7 and 0xF7 are the multiplication and division signs, which sit among the letters.
bool IsLatin1Letter(wchar_t c)
{
    return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

// Latin Extended-A alternates upper (even) and lower (odd) case, except for 0x0139..0x0148 and
// 0x0179..0x017E, where the upper-case letter is odd; 0x0138 (kra) has no pair.
bool LatinExtendedAIsUpper(wchar_t c)
{
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) {
        return (c % 2) == 1;
    }
    return (c % 2) == 0;
}

// The excluded characters have no case partner right beside them; 0x0178, for one, pairs with
// 0x00FF in Latin-1.
bool IsLatinExtendedAPaired(wchar_t c)
{
    return c >= 0x0100 && c <= 0x017F && c != 0x0130 && c != 0x0131 && c != 0x0138 && c != 0x0149 &&
           c != 0x017F && c != 0x0178;
}

} // namespace

namespace CssTextCase {

wchar_t ToLower(wchar_t c)
{
    if (c >= L'A' && c <= L'Z') {
        return static_cast<wchar_t>(c + 0x20);
    }
    // The range ends at 0xDE, so the sharp s at 0xDF stays as it is in both directions.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return static_cast<wchar_t>(c + 0x20);
    }
    if (c == 0x0178) {
        return 0x00FF;
    }
    // 0x0100 is even and upper, giving 0x0101; 0x0139 is odd but upper, giving 0x013A.
    if (IsLatinExtendedAPaired(c) && LatinExtendedAIsUpper(c)) {
        return static_cast<wchar_t>(c + 1);
    }
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) {
        return static_cast<wchar_t>(c + 0x20);
    }
    if (c >= 0x0410 && c <= 0x042F) {
        return static_cast<wchar_t>(c + 0x20);
    }
    // These Cyrillic letters lie 0x50 below their lower-case forms, not 0x20: 0x0401 becomes
    // 0x0451.
    if (c >= 0x0400 && c <= 0x040F) {
        return static_cast<wchar_t>(c + 0x50);
    }
    return c;
}

wchar_t ToUpper(wchar_t c)
{
    if (c >= L'a' && c <= L'z') {
        return static_cast<wchar_t>(c - 0x20);
    }
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
        return static_cast<wchar_t>(c - 0x20);
    }
    if (c == 0x00FF) {
        return 0x0178;
    }
    if (IsLatinExtendedAPaired(c) && !LatinExtendedAIsUpper(c)) {
        return static_cast<wchar_t>(c - 1);
    }
    // Final sigma, 0x03C2, is left alone, because 0x20 below it is the unassigned 0x03A2.
    if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) {
        return static_cast<wchar_t>(c - 0x20);
    }
    if (c >= 0x0430 && c <= 0x044F) {
        return static_cast<wchar_t>(c - 0x20);
    }
    if (c >= 0x0450 && c <= 0x045F) {
        return static_cast<wchar_t>(c - 0x50);
    }
    return c;
}

bool IsCodeCharacter(wchar_t c)
{
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
        return true;
    }
    return IsLatin1Letter(c) || (c >= 0x0100 && c <= 0x017F) || (c >= 0x0386 && c <= 0x03CE && c != 0x0387) ||
           (c >= 0x0400 && c <= 0x045F);
}

} // namespace CssTextCase
