#pragma once

#include "CssTypes.h"

// Settings kept in the coding scheme.
class ZRCCodingSchemeSettings
{
public:
    static constexpr int kMaxKeyCodeLength = 3;

    // The automatic check: every edit re-checks what it touched.
    bool GetAutomaticCheck() const { return m_automaticCheck; }
    void SetAutomaticCheck(bool on) { m_automaticCheck = on; }

    // Compatibility check: keeps the scheme within the element maxima of a smaller edition.
    bool GetCheckRVCompatibility() const { return m_checkCompatibility; }
    void SetCheckRVCompatibility(bool on) { m_checkCompatibility = on; }
    int GetRVMaxAllowedElements(Css::ZRCssElemType kind) const;
    void SetRVMaxAllowedElements(Css::ZRCssElemType kind, int maximum);

    // Longest key code, 1 to 3 characters.
    int GetKeyCodeLength() const { return m_keyCodeLength; }
    void SetKeyCodeLength(int length);

    // Whether elements already used in an observation may be deleted.
    bool CanDeleteScoredElements() const { return m_canDeleteScored; }
    void SetCanDeleteScoredElements(bool on) { m_canDeleteScored = on; }

    bool operator==(const ZRCCodingSchemeSettings&) const = default;

private:
    bool m_automaticCheck = true;
    bool m_checkCompatibility = false;
    int m_maxSubjects = 10;
    int m_maxBehaviors = 100;
    int m_maxModifiers = 100;
    int m_keyCodeLength = kMaxKeyCodeLength;
    bool m_canDeleteScored = false;
};
