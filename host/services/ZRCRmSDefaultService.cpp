/*
 * Keeps the lock, the hidden functions and the limits in memory. The constructor fills in the
 * limits; the setters change what the getters answer from then on.
 */
#include "ZRCRmSDefaultService.h"

#include "Keprms.h"

#include <QtGlobal>

ZRCRmSDefaultService::ZRCRmSDefaultService()
    : m_restrictions{
          {Keprms::MaxSubjects, 100000},        {Keprms::MaxBehaviors, 100000},
          {Keprms::MaxModifiers, 100000},       {Keprms::MaxHierarchyDepth, 2},
          {Keprms::MaxGroupsOfAKind, 10000},    {Keprms::MaxNameLength, 64},
          {Keprms::MaxDescriptionLength, 1000},
      }
{
}

bool ZRCRmSDefaultService::IsConfigLocked() const
{
    return m_locked;
}

bool ZRCRmSDefaultService::GetIsHidden(int functionality) const
{
    return m_hidden.contains(functionality);
}

long ZRCRmSDefaultService::GetRestrictionValue(long id) const
{
    // A lookup with find leaves the map unchanged, so an unknown id stays unknown and warns again
    // next time.
    const auto found = m_restrictions.find(id);
    if (found == m_restrictions.end()) {
        qWarning("Rights service: unknown restriction value id %ld; treating it as 0", id);
        return 0;
    }
    return found->second;
}

void ZRCRmSDefaultService::SetConfigLocked(bool locked)
{
    m_locked = locked;
}

void ZRCRmSDefaultService::SetHidden(int functionality, bool hidden)
{
    if (hidden) {
        m_hidden.insert(functionality);
    } else {
        // Showing a function that was not hidden changes nothing.
        m_hidden.erase(functionality);
    }
}

bool ZRCRmSDefaultService::SetRestrictionValue(long id, long value)
{
    if (value < 0) {
        qWarning("Rights service: restriction %ld cannot be negative (%ld)", id, value);
        return false;
    }
    // An id without a default is added here and is known from then on; 0 is accepted as a limit.
    m_restrictions[id] = value;
    return true;
}
