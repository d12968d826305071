/*
 * Adds the behavior settings to the common element and describes a group by them. The setters call
 * Changing before they write and Changed afterwards, even when the value stays the same.
 */
#include "ZRCCssBehavior.h"

ZRCCssBehavior::ZRCCssBehavior(long id) : ZRCCssElement(id, Css::Behavior) {}

std::wstring ZRCCssBehavior::GetGroupAnnotation() const
{
    if (!IsGroup()) {
        return {};
    }
    if (m_mutualExclusive && m_exhaustive) {
        return L" (mutually exclusive, exhaustive)";
    }
    if (m_mutualExclusive) {
        return L" (mutually exclusive)";
    }
    if (m_exhaustive) {
        return L" (exhaustive)";
    }
    // Reached when neither flag is set.
    return L" (start-stop)";
}

void ZRCCssBehavior::SetIsState(bool state)
{
    Changing(Field::Behavior);
    m_state = state;
    Changed(Field::Behavior);
}

void ZRCCssBehavior::SetIsDefault(bool isDefault)
{
    // Touches this element alone; the flag of another behavior in the group stays as it is.
    Changing(Field::Behavior);
    m_default = isDefault;
    Changed(Field::Behavior);
}

void ZRCCssBehavior::SetStopCode(const std::wstring& code)
{
    Changing(Field::StopCode);
    // Taken after Changing, so the observer can still read the old code there, and handed to
    // Changed afterwards.
    std::wstring previous = std::move(m_stopCode);
    m_stopCode = code;
    Changed(Field::StopCode, previous);
}

void ZRCCssBehavior::SetMutualExclusive(bool mutualExclusive)
{
    Changing(Field::Behavior);
    m_mutualExclusive = mutualExclusive;
    Changed(Field::Behavior);
}

void ZRCCssBehavior::SetExhaustive(bool exhaustive)
{
    Changing(Field::Behavior);
    m_exhaustive = exhaustive;
    Changed(Field::Behavior);
}
