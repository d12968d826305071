#pragma once

#include "WizardElementRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CssCodingScheme;

// Creates the behavior groups and behaviors that the new-element wizard collected.
//
// Groups go to the top level, behaviors under the group their parent id names, each with its name (a
// fallback name when empty), state flag and fill colour (colour 0 keeps the default fill). Creation follows
// the order vector; a behavior listed before its group is created right after the group. Every group but
// the default group (record 1) is mutually exclusive, and every group is open to every subject
// (SetAllRestrictions). Afterwards every
// created element gets a proposed start code, in creation order.
//
// Records that cannot be created are skipped and each is reported to the scheme's message sink
// (ZRICssMessageSink::kWizardElementRefused with the record's name, or its record id when it has none):
// an order id without a record, an id listed twice, a behavior whose parent is not a group record, a
// behavior whose group is never listed, a record missing from the order, and any record once the scheme's
// ids are used up.
class CssWizardImporter
{
public:
    explicit CssWizardImporter(CssCodingScheme& scheme) : m_scheme(scheme) {}

    // True when every record was created.
    bool Import(const std::vector<std::int32_t>& order, const WizardElementRecordMap& records);

private:
    void Refuse(const WizardElementRecord* record, std::int32_t recordId);
    long Create(const WizardElementRecord& record, long parent);

    CssCodingScheme& m_scheme;
    std::vector<std::wstring> m_refused;
};
