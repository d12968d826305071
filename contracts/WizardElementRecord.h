#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One behavior group or behavior collected by the new-element wizard and handed to the service at Finish.
// Record ids are the wizard's own (1 for the default group, 2, 3, ... for the others), not element ids.
struct WizardElementRecord
{
    std::wstring m_name;
    std::int32_t m_id = 0;
    bool m_isState = false;   // a state event (true) or a point event (false); false for groups
    bool m_isGroup = false;
    std::int32_t m_parentId = -1;  // the group record holding a behavior; -1 for groups
    std::uint32_t m_colour = 0;    // COLORREF fill colour; 0 for the default group
    std::int32_t m_reserved = -1;
    // Bars of the wizard's example timeline: start percentage in the low 32 bits, end in the high 32 bits.
    std::vector<std::uint64_t> m_exampleSegments;
};

// Record id -> record.
using WizardElementRecordMap = std::map<std::int32_t, WizardElementRecord>;
