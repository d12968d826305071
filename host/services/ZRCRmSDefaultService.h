#pragma once

#include "ZRCRmSService.h"

#include <map>
#include <set>

// The rights service of a stand-alone installation: nothing hidden, not locked, and generous limits, all of
// which the application (settings dialog, command line) may change.
//
// Defaults: 100 000 subjects, behaviors and modifiers each; 10 000 groups of a kind; hierarchy depth 2;
// names of 64 and descriptions of 1 000 characters.
class ZRCRmSDefaultService : public ZRCRmSService
{
public:
    ZRCRmSDefaultService();

    bool IsConfigLocked() const override;
    bool GetIsHidden(int functionality) const override;
    long GetRestrictionValue(long id) const override;

    void SetConfigLocked(bool locked);
    void SetHidden(int functionality, bool hidden);
    // Refuses (false, nothing changed) a negative value.
    bool SetRestrictionValue(long id, long value);

private:
    bool m_locked = false;
    std::set<int> m_hidden;
    std::map<long, long> m_restrictions;
};
