/*
 * Reads, formats and describes the values of modifiers, and stores their settings. Entered text
 * goes through ParseNumber and then FormatNumber, which rounds it to the element's precision. The
 * setters announce the change, write the field and then report it, all with Field::Attribute, so
 * an observer has to look at the element to learn which setting changed.
 */
#include "ZRCCssAttribute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>

namespace {

std::wstring Trim(const std::wstring& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c); });
    const auto last =
        std::find_if_not(text.rbegin(), text.rend(), [](wchar_t c) { return std::iswspace(c); }).base();
    // For text of blanks alone, first is the end and last the beginning, so the comparison keeps a
    // reversed range from reaching the constructor.
    return first < last ? std::wstring(first, last) : std::wstring();
}

}  // namespace

ZRCCssAttribute::ZRCCssAttribute(long id) : ZRCCssElement(id, Css::Modifier) {}

bool ZRCCssAttribute::ParseNumber(const std::wstring& text, double& value)
{
    const std::wstring trimmed = Trim(text);
    if (trimmed.empty() || trimmed.size() > 64) {
        return false;
    }
    // Only digits, one separator and a leading sign are let through, which keeps out the
    // exponents, hexadecimal numbers, "inf" and "nan" that strtod would accept. "1,5" becomes 1.5,
    // while "1.000,5" is refused at its second separator.
    std::string ascii;
    bool seenSeparator = false;
    bool seenDigit = false;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const wchar_t c = trimmed[i];
        if (c >= L'0' && c <= L'9') {
            ascii.push_back(static_cast<char>(c));
            seenDigit = true;
        } else if ((c == L'.' || c == L',') && !seenSeparator) {
            ascii.push_back('.');
            seenSeparator = true;
        } else if ((c == L'-' || c == L'+') && i == 0) {
            ascii.push_back(static_cast<char>(c));
        } else {
            return false;
        }
    }
    // Refuses a lone sign or separator, such as "-" or ".".
    if (!seenDigit) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(ascii.c_str(), &end);
    return end != nullptr && *end == '\0' && std::isfinite(value);
}

std::wstring ZRCCssAttribute::FormatNumber(double value, long precision)
{
    const int decimals = static_cast<int>(std::clamp(precision, 0L, kMaxPrecision));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::wstring out(buffer, buffer + std::char_traits<char>::length(buffer));
    // Rounding can leave a minus sign on zero: -0.001 with two decimals prints as "-0.00", which
    // holds nothing but zeros, sign and point, and comes back as "0.00".
    if (out.size() > 1 && out[0] == L'-' && out.find_first_not_of(L"-0.") == std::wstring::npos) {
        out.erase(0, 1);  // no "-0.0"
    }
    return out;
}

std::wstring ZRCCssAttribute::FormatNumAttrValue(const std::wstring& text) const
{
    double value = 0.0;
    // The range is not consulted here; only the form of the text decides. With a precision of 2,
    // "3,14159" becomes "3.14".
    if (!ParseNumber(text, value)) {
        return Trim(text);
    }
    return FormatNumber(value, m_precision);
}

std::wstring ZRCCssAttribute::GetFreeItemsText() const
{
    if (!m_numeric) {
        return L"<free text>";
    }
    // With the initial range and precision this reads "0 to 10, 0 decimals".
    std::wstring text = FormatNumber(m_rangeFrom, m_precision) + L" to " + FormatNumber(m_rangeTo, m_precision);
    text += L", " + std::to_wstring(m_precision) + (m_precision == 1 ? L" decimal" : L" decimals");
    return text;
}

std::wstring ZRCCssAttribute::GetGroupAnnotation() const
{
    if (!IsGroup()) {
        return {};
    }
    std::wstring kind = m_numeric ? L"numeric" : L"nominal";
    if (!m_predefined) {
        kind += L", free entry";
    }
    // The leading space lets the text follow a name directly, as in " (numeric, free entry)".
    return L" (" + kind + L")";
}

void ZRCCssAttribute::SetNumeric(bool numeric)
{
    Changing(Field::Attribute);
    m_numeric = numeric;
    Changed(Field::Attribute);
}

void ZRCCssAttribute::SetPredefined(bool predefined)
{
    Changing(Field::Attribute);
    m_predefined = predefined;
    Changed(Field::Attribute);
}

void ZRCCssAttribute::SetRequired(bool required)
{
    Changing(Field::Attribute);
    m_required = required;
    Changed(Field::Attribute);
}

void ZRCCssAttribute::SetMutExclusive(bool mutExclusive)
{
    Changing(Field::Attribute);
    m_mutExclusive = mutExclusive;
    Changed(Field::Attribute);
}

void ZRCCssAttribute::SetPrecision(long precision)
{
    Changing(Field::Attribute);
    m_precision = std::clamp(precision, 0L, kMaxPrecision);
    Changed(Field::Attribute);
}

void ZRCCssAttribute::SetRangeFrom(float value)
{
    Changing(Field::Attribute);
    m_rangeFrom = value;
    Changed(Field::Attribute);
}

void ZRCCssAttribute::SetRangeTo(float value)
{
    Changing(Field::Attribute);
    m_rangeTo = value;
    Changed(Field::Attribute);
}
