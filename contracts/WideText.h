#pragma once

#include <string>

// Conversions between the service's wide strings (UTF-32 on this platform) and UTF-16 / UTF-8.
namespace WideText {

// Invalid code points (surrogates, values above U+10FFFF) become U+FFFD.
std::u16string ToUtf16(const std::wstring& text);
// Lone surrogates become U+FFFD.
std::wstring FromUtf16(const std::u16string& text);

std::string ToUtf8(const std::wstring& text);
// Returns false on malformed UTF-8 (the output is then unspecified).
bool FromUtf8(const std::string& text, std::wstring& out);

}  // namespace WideText
