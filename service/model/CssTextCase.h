#pragma once

// Case mapping and letter tests for key codes, independent of the process locale.
//
// Covers the scripts a keyboard layout for key codes is likely to offer: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic. Characters of other scripts are not code letters.
namespace CssTextCase {

wchar_t ToLower(wchar_t c);
wchar_t ToUpper(wchar_t c);
// A letter or digit that can stand in a key code.
bool IsCodeCharacter(wchar_t c);

} // namespace CssTextCase
