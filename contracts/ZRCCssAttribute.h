#pragma once

#include "ZRCCssElement.h"

// A modifier group or one of its values. A group is nominal or numeric; a predefined group holds its values
// as children, a free group takes free entry: text for a nominal group, a number in [range from, range to]
// with `precision` decimals for a numeric one.
class ZRCCssAttribute : public ZRCCssElement
{
public:
    static constexpr long kMaxPrecision = 6;

    explicit ZRCCssAttribute(long id);

    bool IsNumeric() const { return m_numeric; }
    bool IsPredefined() const { return m_predefined; }
    bool IsRequired() const { return m_required; }
    bool IsMutExclusive() const { return m_mutExclusive; }
    long GetPrecision() const { return m_precision; }
    float GetRangeFrom() const { return m_rangeFrom; }
    float GetRangeTo() const { return m_rangeTo; }

    // Parses a number (point or comma as decimal separator, blanks around it ignored) and formats it with
    // this group's precision and a point. Text that is not a number comes back trimmed but otherwise as it is.
    std::wstring FormatNumAttrValue(const std::wstring& text) const;
    // One short line describing free entry: "<free text>", or "0.0 to 10.0, 1 decimal".
    std::wstring GetFreeItemsText() const;

    std::wstring GetGroupAnnotation() const override;
    // A numeric group takes a code as well: its free-values row and its form show it.
    bool TakesKeyCode() const override { return !IsGroup() || m_numeric; }

    void SetNumeric(bool numeric);
    void SetPredefined(bool predefined);
    void SetRequired(bool required);
    void SetMutExclusive(bool mutExclusive);
    // Clamped to 0..kMaxPrecision.
    void SetPrecision(long precision);
    void SetRangeFrom(float value);
    void SetRangeTo(float value);

    // Parses a number with point or comma as decimal separator; false when text is not one number.
    static bool ParseNumber(const std::wstring& text, double& value);
    static std::wstring FormatNumber(double value, long precision);

private:
    bool m_numeric = false;
    bool m_predefined = true;
    bool m_required = false;
    bool m_mutExclusive = true;
    long m_precision = 0;
    float m_rangeFrom = 0.0f;
    float m_rangeTo = 10.0f;
};
