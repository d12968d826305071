/*
 * Holds the records of all wizard pages and hands out the order in which they are shown and
 * created. Names, group and behavior totals and children per parent are kept beside the records,
 * so that lookups need no scan. Index and Unindex maintain these extras, and a change to a name,
 * parent or kind has to update them along with the record. The order is a separate list of ids
 * which AddRecord and RemoveRecord adjust, while the pages rearrange it through SwapOrder and
 * SetOrder.
 */
#include "ZRCCdsNewElementWizardSheet.h"

#include "ZRCCdsNewElementPage1.h"
#include "ZRCCdsNewElementPage2.h"
#include "ZRCCdsNewElementPage3.h"
#include "ZRCCdsNewElementPage4.h"
#include "ZRCCdsNewElementPage5.h"
#include "services/ErrorManagerService.h"
#include "services/ZRCFWEmsUtils.h"

#include <algorithm>

namespace {

constexpr unsigned kErrorElementLimit = 0xA02B2E1Cu;
constexpr unsigned kErrorGroupLimit = 0xA02B2E24u;

void Report(unsigned errorId)
{
    if (ZRCFWEmsUtils::Report(errorId, {}, ZRC_FWEMS_HERE)) {
        ErrorManagerService::Display(0, 1);
    }
}

} // namespace

ZRCCdsNewElementWizardSheet::ZRCCdsNewElementWizardSheet() : ZRCCdsNewElementWizardSheet(Room{}) {}

// The AddPage calls fix the sequence of the wizard steps. No record is stored here: the default
// group, id 1, has to be added before any other record so that it takes the first place in the
// order.
ZRCCdsNewElementWizardSheet::ZRCCdsNewElementWizardSheet(Room room)
    : ZCGuiPropertySheet(QString()), m_room(std::move(room)),
      m_page1(std::make_unique<ZRCCdsNewElementPage1>()), m_page2(std::make_unique<ZRCCdsNewElementPage2>()),
      m_page3(std::make_unique<ZRCCdsNewElementPage3>()), m_page4(std::make_unique<ZRCCdsNewElementPage4>()),
      m_page5(std::make_unique<ZRCCdsNewElementPage5>())
{
    setObjectName(QStringLiteral("ZRCCdsNewElementWizardSheet"));
    // White behind everything; labels draw their text without a background of their own.
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::white);
    setPalette(look);
    setAutoFillBackground(true);
    AddPage(m_page1.get());
    AddPage(m_page2.get());
    AddPage(m_page3.get());
    AddPage(m_page4.get());
    AddPage(m_page5.get());
    resize(640, 520);
}

// Defined here because the header only declares the page classes, and unique_ptr needs the
// complete types to delete them.
ZRCCdsNewElementWizardSheet::~ZRCCdsNewElementWizardSheet() = default;

// Groups count as records too, so a new group has to pass both limits. The record limit is tested
// first, so one call reports at most one error. With room for 10 records, the tenth still fits and
// the eleventh is refused.
bool ZRCCdsNewElementWizardSheet::HasRoomForRecord(bool group) const
{
    if (OrderCount() >= m_room.records) {
        Report(kErrorElementLimit);
        return false;
    }
    if (group && m_groupCount >= m_room.groups) {
        Report(kErrorGroupLimit);
        return false;
    }
    return true;
}

std::wstring ZRCCdsNewElementWizardSheet::UniqueName(const std::wstring& name) const
{
    std::wstring candidate = name;
    // The number is always added to the original name: if "Group" and "Group 2" are taken, the
    // result is "Group 3" and not "Group 2 3".
    for (int n = 2; NameExists(candidate) || m_room.takenGroups.count(candidate) > 0; ++n) {
        candidate = name + L" " + std::to_wstring(n);
    }
    return candidate;
}

// Nothing here checks for duplicates. Names are kept in a multiset, so two records with the same
// name are counted separately.
void ZRCCdsNewElementWizardSheet::Index(const WizardElementRecord& record)
{
    m_names.insert(record.m_name);
    if (record.m_isGroup) {
        ++m_groupCount;
    } else {
        ++m_behaviorCount;
        ++m_childCount[record.m_parentId];
    }
}

// Needs the record exactly as it was indexed, so it has to run before the name, parent or kind
// changes.
void ZRCCdsNewElementWizardSheet::Unindex(const WizardElementRecord& record)
{
    if (const auto name = m_names.find(record.m_name); name != m_names.end()) {
        // Erasing through the iterator removes one entry. Erasing by value would also drop the
        // entries of other records with the same name.
        m_names.erase(name);
    }
    if (record.m_isGroup) {
        --m_groupCount;
    } else {
        --m_behaviorCount;
        // An entry that reaches zero is removed, because GroupHasBehaviors only tests whether an
        // entry exists.
        if (--m_childCount[record.m_parentId] <= 0) {
            m_childCount.erase(record.m_parentId);
        }
    }
}

void ZRCCdsNewElementWizardSheet::AddRecord(WizardElementRecord record)
{
    const std::int32_t id = record.m_id;
    if (const auto found = m_records.find(id); found != m_records.end()) {
        // The old record leaves the index before it is overwritten. The id keeps its place in the
        // order.
        Unindex(found->second);
        Index(record);
        found->second = std::move(record);
        return;
    }
    // Indexing comes before the move, which may leave the name empty.
    Index(record);
    m_records.emplace(id, std::move(record));
    m_order.push_back(id);
}

// Behaviors of a removed group are not touched and keep naming it as parent, so the caller has to
// give them a new one. Rebuild on page 4 also catches such leftovers.
void ZRCCdsNewElementWizardSheet::RemoveRecord(std::int32_t id)
{
    const auto found = m_records.find(id);
    if (found == m_records.end()) {
        return;
    }
    Unindex(found->second);
    m_records.erase(found);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), id), m_order.end());
}

void ZRCCdsNewElementWizardSheet::SwapOrder(std::int32_t a, std::int32_t b)
{
    if (m_order.size() < 2) {
        return;
    }
    // The search skips the first entry, so a swap that names the default group finds no place for
    // it and changes nothing. The size check above keeps this iterator valid for an empty order.
    const auto first = m_order.begin() + 1;
    const auto placeA = std::find(first, m_order.end(), a);
    const auto placeB = std::find(first, m_order.end(), b);
    if (placeA != m_order.end() && placeB != m_order.end()) {
        std::iter_swap(placeA, placeB);
    }
}

const WizardElementRecord* ZRCCdsNewElementWizardSheet::GetRecordAt(int position) const
{
    if (position < 0 || position >= OrderCount()) {
        return nullptr;
    }
    return GetRecord(m_order[static_cast<std::size_t>(position)]);
}

const WizardElementRecord* ZRCCdsNewElementWizardSheet::GetRecord(std::int32_t id) const
{
    const auto found = m_records.find(id);
    return found == m_records.end() ? nullptr : &found->second;
}

// Only the name set needs an update, as the counts do not depend on the name. Uniqueness is not
// checked here.
void ZRCCdsNewElementWizardSheet::SetName(std::int32_t id, const std::wstring& name)
{
    const auto found = m_records.find(id);
    if (found == m_records.end()) {
        return;
    }
    if (const auto old = m_names.find(found->second.m_name); old != m_names.end()) {
        m_names.erase(old);
    }
    found->second.m_name = name;
    m_names.insert(name);
}

void ZRCCdsNewElementWizardSheet::SetIsState(std::int32_t id, bool isState)
{
    if (const auto found = m_records.find(id); found != m_records.end()) {
        found->second.m_isState = isState;
    }
}

// Taking the record out of the index and putting it back moves one child from the old parent's
// count to the new one's. The order is not touched, so the caller has to adjust it.
void ZRCCdsNewElementWizardSheet::SetParentId(std::int32_t id, std::int32_t groupId)
{
    const auto found = m_records.find(id);
    if (found == m_records.end()) {
        return;
    }
    Unindex(found->second);
    found->second.m_parentId = groupId;
    Index(found->second);
}

// The start goes into the low 32 bits and the end into the high 32, so 5 and 22 give
// 0x0000001600000005. Without the step through uint32, the sign bits of a negative start would
// spill into the end.
std::uint64_t ZRCCdsNewElementWizardSheet::PackSegment(std::int32_t start, std::int32_t end)
{
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(start)) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(end)) << 32);
}

std::int32_t ZRCCdsNewElementWizardSheet::SegmentStart(std::uint64_t segment)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(segment & 0xFFFFFFFFu));
}

std::int32_t ZRCCdsNewElementWizardSheet::SegmentEnd(std::uint64_t segment)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(segment >> 32));
}

void ZRCCdsNewElementWizardSheet::AddSegment(std::int32_t id, std::int32_t start, std::int32_t end)
{
    if (const auto found = m_records.find(id); found != m_records.end()) {
        found->second.m_exampleSegments.push_back(PackSegment(start, end));
    }
}

void ZRCCdsNewElementWizardSheet::ClearSegments()
{
    for (auto& [id, record] : m_records) {
        record.m_exampleSegments.clear();
    }
}

bool ZRCCdsNewElementWizardSheet::GroupHasBehaviors(std::int32_t groupId) const
{
    return m_childCount.count(groupId) > 0;
}
