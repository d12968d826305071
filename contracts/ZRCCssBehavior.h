#pragma once

#include "ZRCCssElement.h"

// A behavior or a behavior group. A behavior is a state event (start and stop) or a point event; a group
// may be mutually exclusive and exhaustive, and then one of its behaviors is the default.
class ZRCCssBehavior : public ZRCCssElement
{
public:
    explicit ZRCCssBehavior(long id);

    bool GetIsState() const { return m_state; }
    bool GetIsDefault() const { return m_default; }
    const std::wstring& GetStopCode() const { return m_stopCode; }
    bool GetMutualExclusive() const { return m_mutualExclusive; }
    bool GetExhaustive() const { return m_exhaustive; }

    std::wstring GetGroupAnnotation() const override;

    void SetIsState(bool state);
    void SetIsDefault(bool isDefault);
    void SetStopCode(const std::wstring& code);
    void SetMutualExclusive(bool mutualExclusive);
    void SetExhaustive(bool exhaustive);

private:
    bool m_state = true;
    bool m_default = false;
    std::wstring m_stopCode;
    bool m_mutualExclusive = false;
    bool m_exhaustive = false;
};
