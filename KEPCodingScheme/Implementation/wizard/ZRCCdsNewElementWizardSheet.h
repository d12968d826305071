#pragma once

#include "WizardElementRecord.h"
#include "document/ZRCCdsWizardRoom.h"
#include "gui/ZCGuiPropertySheet.h"

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ZRCCdsNewElementPage1;
class ZRCCdsNewElementPage2;
class ZRCCdsNewElementPage3;
class ZRCCdsNewElementPage4;
class ZRCCdsNewElementPage5;

// The new-element wizard: five pages over one record store. The pages collect behavior and group records
// here; nothing reaches the coding scheme before Finish, when the document hands GetOrder() and
// GetRecords() to the service. Cancel discards everything with the sheet.
//
// Record ids are the wizard's own: 1 is the default group (always the first entry of the order), NextId()
// hands out 2, 3, ... The order lists the records as they are shown and created; after page 4 it lists each
// group followed by its behaviors.
class ZRCCdsNewElementWizardSheet : public ZCGuiPropertySheet
{
    Q_OBJECT

public:
    using Room = ZRCCdsWizardRoom;

    ZRCCdsNewElementWizardSheet();
    explicit ZRCCdsNewElementWizardSheet(Room room);
    ~ZRCCdsNewElementWizardSheet() override;

    const Room& GetRoom() const { return m_room; }
    // Whether one more record (and, for a group, one more group) fits; reports the limit when not.
    bool HasRoomForRecord(bool group) const;
    // name, or name followed by " 2", " 3", ... : the first that no record and no group of the scheme has.
    std::wstring UniqueName(const std::wstring& name) const;

    // ---- The record store -------------------------------------------------------------------------------
    // Increments the id counter and returns it; the first call gives 2.
    std::int32_t NextId() { return ++m_idCounter; }
    std::int32_t DefaultGroupId() const { return m_defaultGroupId; }
    // Stores record under its id and appends the id to the order. An id already stored is replaced in place.
    void AddRecord(WizardElementRecord record);
    // Deletes the record and takes its id out of the order; an unknown id is ignored.
    void RemoveRecord(std::int32_t id);
    // Exchanges the places of two ids in the order; the first entry (the default group) never moves.
    void SwapOrder(std::int32_t a, std::int32_t b);
    void SetOrder(std::vector<std::int32_t> order) { m_order = std::move(order); }
    int OrderCount() const { return static_cast<int>(m_order.size()); }
    // The record at an order position or with an id; null when there is none.
    const WizardElementRecord* GetRecordAt(int position) const;
    const WizardElementRecord* GetRecord(std::int32_t id) const;
    void SetName(std::int32_t id, const std::wstring& name);
    void SetIsState(std::int32_t id, bool isState);
    void SetParentId(std::int32_t id, std::int32_t groupId);
    // One bar (start %, end %) of the example timeline of page 5; ClearSegments empties every record's.
    void AddSegment(std::int32_t id, std::int32_t start, std::int32_t end);
    void ClearSegments();
    int CountBehaviors() const { return m_behaviorCount; }
    int CountGroups() const { return m_groupCount; }
    bool GroupHasBehaviors(std::int32_t groupId) const;
    // Exact, case-sensitive, against every record, groups included.
    bool NameExists(const std::wstring& name) const { return m_names.count(name) > 0; }
    void SetDontShowAgain(bool dontShow) { m_dontShowAgain = dontShow; }
    bool DontShowAgain() const { return m_dontShowAgain; }

    // The result, read after the sheet has closed.
    const std::vector<std::int32_t>& GetOrder() const { return m_order; }
    const WizardElementRecordMap& GetRecords() const { return m_records; }

    // A segment packed as the record keeps it, and unpacked.
    static std::uint64_t PackSegment(std::int32_t start, std::int32_t end);
    static std::int32_t SegmentStart(std::uint64_t segment);
    static std::int32_t SegmentEnd(std::uint64_t segment);

    ZRCCdsNewElementPage1& Page1() { return *m_page1; }
    ZRCCdsNewElementPage2& Page2() { return *m_page2; }
    ZRCCdsNewElementPage3& Page3() { return *m_page3; }
    ZRCCdsNewElementPage4& Page4() { return *m_page4; }
    ZRCCdsNewElementPage5& Page5() { return *m_page5; }

private:
    void Unindex(const WizardElementRecord& record);
    void Index(const WizardElementRecord& record);

    Room m_room;
    std::int32_t m_idCounter = 1;
    std::int32_t m_defaultGroupId = 1;
    bool m_dontShowAgain = false;
    std::vector<std::int32_t> m_order;
    WizardElementRecordMap m_records;
    std::multiset<std::wstring> m_names;
    std::map<std::int32_t, int> m_childCount; // group id -> records naming it as parent
    int m_behaviorCount = 0;
    int m_groupCount = 0;
    // Pages are destroyed before the sheet's base, which lets them go.
    std::unique_ptr<ZRCCdsNewElementPage1> m_page1;
    std::unique_ptr<ZRCCdsNewElementPage2> m_page2;
    std::unique_ptr<ZRCCdsNewElementPage3> m_page3;
    std::unique_ptr<ZRCCdsNewElementPage4> m_page4;
    std::unique_ptr<ZRCCdsNewElementPage5> m_page5;
};
