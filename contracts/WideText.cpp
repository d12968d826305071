/*
 * Converts text one code point at a time between wide strings, where one element holds one code
 * point, and UTF-16 or UTF-8. The two encoders pass their input through Sanitize first, so they
 * cannot fail and write U+FFFD for what has no valid encoding. The decoders differ: FromUtf16
 * repairs bad input with U+FFFD and carries on, while FromUtf8 stops at the first malformed
 * sequence and returns false.
 */
#include "WideText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

char32_t Sanitize(wchar_t wc)
{
    const auto c = static_cast<char32_t>(wc);
    return (IsSurrogate(c) || c > 0x10FFFF) ? kReplacement : c;
}

}  // namespace

namespace WideText {

std::u16string ToUtf16(const std::wstring& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        const char32_t c = Sanitize(wc);
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // The 20 bits left after subtracting 0x10000 are split into two halves of ten. U+1F600
            // gives v = 0xF600 and so the pair D83D DE00.
            const char32_t v = c - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::wstring FromUtf16(const std::u16string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // The bound on i + 1 comes before the read of the next unit, so a high surrogate at the
        // very end counts as a lone one.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            out.push_back(static_cast<wchar_t>(c));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(kReplacement));
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

std::string ToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        const char32_t c = Sanitize(wc);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Four, six and six bits: U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool FromUtf8(const std::string& text, std::wstring& out)
{
    out.clear();
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        // The smallest value that needs this many bytes; it serves to refuse overlong forms such
        // as C0 80 for zero.
        char32_t minimum = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
            minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
            minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
            minimum = 0x10000;
        } else {
            // A continuation byte (80 to BF) cannot start a character, and F8 to FF do not occur
            // in UTF-8.
            return false;
        }
        // i + extra is the index of the last byte of the sequence. E2 82 at the end of the text
        // lacks its third byte and is refused here, before the loop reads past the end.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        if (extra > 0 && (c < minimum || c > 0x10FFFF || IsSurrogate(c))) {
            return false;
        }
        out.push_back(static_cast<wchar_t>(c));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace WideText
