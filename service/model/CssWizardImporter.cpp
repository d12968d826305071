/*
 * Turns the wizard's records into elements of the coding scheme in one pass over the order list,
 * then accounts for whatever that pass left out. Import checks each id and passes its record to
 * Create, or to Refuse, which adds it to m_refused and reports it. A behavior met before its group
 * is parked until the group exists. Start codes come last, over the ids that were created, and the
 * result is simply whether m_refused stayed empty.
 */
#include "CssWizardImporter.h"

#include "CssCodingScheme.h"
#include "ZRCCssBehavior.h"
#include "ZRICssMessageSink.h"

#include <set>

namespace {

// The wizard's record of its default group.
constexpr std::int32_t kDefaultGroupRecord = 1;

} // namespace

void CssWizardImporter::Refuse(const WizardElementRecord* record, std::int32_t recordId)
{
    // A null record is reported by number as well: id 7 without a record becomes "#7".
    std::wstring name = record != nullptr ? record->m_name : std::wstring();
    if (name.empty()) {
        name = L"#" + std::to_wstring(recordId);
    }
    // Kept even when the scheme has no message sink, since Import's result depends on this list.
    m_refused.push_back(name);
    if (ZRICssMessageSink* sink = m_scheme.GetMessageSink()) {
        sink->Report(ZRICssMessageSink::kWizardElementRefused, {name});
    }
}

long CssWizardImporter::Create(const WizardElementRecord& record, long parent)
{
    ZRCCssElement* element = m_scheme.CreateElement(Css::Behavior, parent, record.m_isGroup, record.m_name);
    // The fallback name is made from the element's id, which exists only after CreateElement.
    if (record.m_name.empty()) {
        element->SetName(m_scheme.GetFallbackName(element->GetID()));
    }
    if (record.m_colour != 0) {
        element->SetFillColor(record.m_colour);
    }
    if (!record.m_isGroup) {
        static_cast<ZRCCssBehavior*>(element)->SetIsState(record.m_isState);
    }
    return element->GetID();
}

bool CssWizardImporter::Import(const std::vector<std::int32_t>& order, const WizardElementRecordMap& records)
{
    m_refused.clear();
    std::set<std::int32_t> listed;
    std::map<std::int32_t, long> createdGroups; // group record id -> element id
    std::map<std::int32_t, std::vector<std::int32_t>>
        waiting; // group record id -> behaviors listed before it
    std::vector<long> created;

    const auto createBehavior = [&](const WizardElementRecord& record, long group) {
        // The check at the top of the loop covers one id; a group with parked behaviors needs one
        // more for each of them.
        if (!m_scheme.IdsLeft(1)) {
            Refuse(&record, record.m_id);
            return;
        }
        created.push_back(Create(record, group));
    };

    for (std::int32_t recordId : order) {
        if (!m_scheme.IdsLeft(1)) {
            listed.insert(recordId);
            const auto found = records.find(recordId);
            Refuse(found == records.end() ? nullptr : &found->second, recordId);
            continue;
        }
        const auto found = records.find(recordId);
        // A repeated id is refused although its first occurrence may have been created, so Import
        // then returns false.
        if (found == records.end() || !listed.insert(recordId).second) {
            Refuse(found == records.end() ? nullptr : &found->second, recordId);
            continue;
        }
        const WizardElementRecord& record = found->second;
        if (record.m_isGroup) {
            const long group = Create(record, -1);
            created.push_back(group);
            createdGroups[recordId] = group;
            // The groups the user made in the wizard exclude their states; the default group (record 1)
            // holds independent behaviors. Every subject may show every new group, as for a group made
            // through its dialog.
            if (recordId != kDefaultGroupRecord) {
                m_scheme.SetMutExclusiveBehTree(group, true);
            }
            m_scheme.SetAllRestrictions(group);
            // With order {5, 2}, where 5 is a behavior of group 2, 5 is parked in waiting[2] and
            // created here right after its group.
            for (std::int32_t behaviorId : waiting[recordId]) {
                createBehavior(records.at(behaviorId), group);
            }
            // The erase leaves in waiting only behaviors whose group was not created, which the
            // loop after this one refuses.
            waiting.erase(recordId);
            continue;
        }
        const auto parent = records.find(record.m_parentId);
        if (parent == records.end() || !parent->second.m_isGroup) {
            Refuse(&record, recordId);
            continue;
        }
        const auto group = createdGroups.find(record.m_parentId);
        if (group == createdGroups.end()) {
            waiting[record.m_parentId].push_back(recordId);
        } else {
            createBehavior(record, group->second);
        }
    }
    // Behaviors whose group never came.
    for (const auto& [groupId, behaviors] : waiting) {
        for (std::int32_t behaviorId : behaviors) {
            Refuse(&records.at(behaviorId), behaviorId);
        }
    }
    for (const auto& [recordId, record] : records) {
        if (listed.count(recordId) == 0) {
            Refuse(&record, recordId);
        }
    }

    for (long id : created) {
        // Each code is stored before the next one is requested, so the scheme already holds the
        // earlier codes.
        const std::wstring code = m_scheme.GetNewStartCode(id);
        if (!code.empty()) {
            m_scheme.SetElementStartCode(id, code);
        }
    }
    return m_refused.empty();
}
