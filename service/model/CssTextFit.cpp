/*
 * Cleans names and key codes character by character, replacing or dropping control characters and
 * limiting the length.
 */
#include "CssTextFit.h"

namespace CssTextFit {

bool IsControl(wchar_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::wstring FitName(const std::wstring& name, std::size_t maxLength)
{
    std::wstring fitted;
    fitted.reserve(name.size());
    bool pendingBlank = false;
    for (const wchar_t c : name) {
        if (IsControl(c)) {
            // The blank is only noted here and written before the next ordinary character, so
            // leading and trailing runs leave nothing: "a", tab, line feed, "b" becomes "a b".
            pendingBlank = !fitted.empty();
            continue;
        }
        if (pendingBlank) {
            fitted.push_back(L' ');
            pendingBlank = false;
        }
        fitted.push_back(c);
    }
    if (maxLength != 0 && fitted.size() > maxLength) {
        fitted.resize(maxLength);
    }
    return fitted;
}

// Unlike in FitName, a maxLength of 0 yields an empty code.
std::wstring FitCode(const std::wstring& code, std::size_t maxLength)
{
    std::wstring fitted;
    for (const wchar_t c : code) {
        if (!IsControl(c) && fitted.size() < maxLength) {
            fitted.push_back(c);
        }
    }
    return fitted;
}

} // namespace CssTextFit
