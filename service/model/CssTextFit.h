#pragma once

#include <cstddef>
#include <string>

// What a name or a key code may hold, whatever path it comes by (editors, pastes, files, the wizard): no
// tabs, line breaks or other control characters, and no more characters than its limit allows.
namespace CssTextFit {

// Whether c is a control character: C0, DEL, C1, and the Unicode line and paragraph separators.
bool IsControl(wchar_t c);
// The name with each run of control characters turned into one blank (none at either end) and cut to
// maxLength characters (0: no limit).
std::wstring FitName(const std::wstring& name, std::size_t maxLength);
// The key code without its control characters, cut to maxLength characters.
std::wstring FitCode(const std::wstring& code, std::size_t maxLength);

} // namespace CssTextFit
