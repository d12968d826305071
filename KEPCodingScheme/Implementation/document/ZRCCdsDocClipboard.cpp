// ZRCCdsDoc: clipboard records for copied elements, and pasting records or tab-separated text.
#include "ZRCCdsDoc.h"
#include "ZRCCdsLimits.h"
#include "ZRCCdsUndoStep.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "services/Keprms.h"
#include "services/ZRCFWEmsUtils.h"
#include "services/ZRCRmSService.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr unsigned kErrorElementLimit = 0xA02B2E1Cu;
constexpr unsigned kErrorDepthLimit = 0xA02B2E23u;
constexpr unsigned kErrorGroupLimit = 0xA02B2E24u;

// The part of a pasted key-code field that is used.
constexpr std::size_t kPastedKeyCodeLength = 3;

// A record key that names no element.
constexpr std::int32_t kNoKey = -1;

} // namespace

void ZRCCdsDoc::Copy(const std::vector<long>& ids, std::vector<CDSClipboardElement>& records) const
{
    m_readInterface->Copy(ids, records);
}

long ZRCCdsDoc::GetHierarchicalLevel(const std::vector<CDSClipboardElement>& records) const
{
    std::unordered_map<std::int32_t, long> levels;
    levels.reserve(records.size());
    long deepest = 0;
    for (const CDSClipboardElement& record : records) {
        const std::int32_t parentKey = record.m_parentId.m_key;
        const auto parent = parentKey == kNoKey ? levels.end() : levels.find(parentKey);
        if (parent == levels.end()) {
            levels[record.m_id.m_key] = 0;
            continue;
        }
        const long level = parent->second + 1;
        levels[record.m_id.m_key] = level;
        deepest = std::max(deepest, level);
    }
    return deepest;
}

long ZRCCdsDoc::GetNrOfGroups(const std::vector<CDSClipboardElement>& records) const
{
    std::unordered_set<std::int32_t> seen;
    std::unordered_set<std::int32_t> parents;
    seen.reserve(records.size());
    for (const CDSClipboardElement& record : records) {
        const std::int32_t parentKey = record.m_parentId.m_key;
        if (parentKey != kNoKey && seen.count(parentKey) != 0) {
            parents.insert(parentKey);
        }
        seen.insert(record.m_id.m_key);
    }
    return static_cast<long>(parents.size());
}

bool ZRCCdsDoc::IsPasteLimitReached(const std::vector<CDSClipboardElement>& records, long targetId,
                                    Css::ZRCssElemType kind) const
{
    // The limits are the most a scheme may hold, so a paste that ends exactly at one is allowed, as
    // additions one by one are.
    const long limitId = ZRCCdsLimits::ElementLimitId(kind);
    if (limitId != 0 &&
        ZRCCdsLimits::Rights(limitId) < static_cast<long>(records.size()) + m_readInterface->GetNrOfElements(kind, false)) {
        ReportError(kErrorElementLimit, {}, ZRC_FWEMS_HERE);
        return true;
    }
    // The records go under a group target, and next to a plain one: the level they start from is that of
    // the group they end up in.
    const long home = (targetId == -1 || m_readInterface->IsGroup(targetId)) ? targetId
                                                                             : m_readInterface->GetParentId(targetId);
    if (ZRCCdsLimits::Rights(Keprms::MaxHierarchyDepth) <= GetHierarchicalLevel(records) + m_readInterface->GetLevel(home)) {
        ReportError(kErrorDepthLimit, {}, ZRC_FWEMS_HERE);
        return true;
    }
    long newGroups = GetNrOfGroups(records);
    if (targetId != -1 && m_readInterface->HasSubElements(targetId)) {
        --newGroups;
    }
    // Only a paste that makes groups can break the group limit.
    if (newGroups > 0 &&
        ZRCCdsLimits::Rights(Keprms::MaxGroupsOfAKind) < newGroups + m_readInterface->GetNrOfGroups(kind)) {
        ReportError(kErrorGroupLimit, {}, ZRC_FWEMS_HERE);
        return true;
    }
    return false;
}

bool ZRCCdsDoc::Paste(std::vector<long>& newIds, const std::vector<CDSClipboardElement>& records, long targetId,
                      Css::ZRCssElemType kind)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Paste ") + CountOfElements(records.size()); });
    if (IsEditingLocked() || IsPasteLimitReached(records, targetId, kind)) {
        return false;
    }
    for (const long id : newIds) {
        m_writeInterface->ResetElement(id);
    }
    // The service refuses records it cannot place as a whole and leaves the scheme as it was.
    if (!m_writeInterface->Paste(newIds, records, targetId, kind)) {
        return false;
    }
    RunAutomaticFullCheck();
    SendHint(HintReloadAll);
    return true;
}

bool ZRCCdsDoc::Paste(const QString& text, long targetId, Css::ZRCssElemType kind)
{
    if (IsEditingLocked()) {
        return false;
    }
    long parent = targetId;
    if (parent != -1 && !m_readInterface->IsGroup(parent)) {
        parent = m_readInterface->GetParentId(parent);
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto filled = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
        return !line.isEmpty() && line != QStringLiteral("\r");
    });
    const ZRCCdsUndoStep step(*this, [&]() -> QString {
        return QStringLiteral("Paste ") + CountOfElements(static_cast<std::size_t>(filled));
    });
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Only a carriage return that ended the line before its line feed is dropped.
        if (i + 1 < lines.size() && line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        if (!line.isEmpty()) {
            PasteTextLine(line, parent, kind);
        }
    }
    SendHint(HintReloadAll);
    SendHint(HintAttribRequiredChanged);
    SendHint(HintAttribMutExclusiveChanged);
    return true;
}

void ZRCCdsDoc::PasteTextLine(const QString& line, long parent, Css::ZRCssElemType kind)
{
    // The element is checked once, with the name and key code of its line: a check of the placeholder it
    // starts as would miss what the line brings (a taken code) and leave its record stale.
    const long id =
        CreateNewElement(kind, parent, QString::fromStdWString(m_readInterface->GetNewElementName(kind, 0)), false);
    if (id == -1) {
        return;
    }
    FillFromTextLine(id, line);
    RunAutomaticCheck(id);
}

void ZRCCdsDoc::FillFromTextLine(long id, const QString& line)
{
    // The fields keep the limits that the editors keep.
    const auto limited = [](const QString& text, long limitId) {
        const long limit = ZRCCdsLimits::Rights(limitId);
        return (limit > 0 ? text.left(limit) : text).toStdWString();
    };
    const qsizetype firstTab = line.indexOf(QLatin1Char('\t'));
    if (firstTab < 0) {
        m_writeInterface->SetElementName(id, limited(line, Keprms::MaxNameLength));
        return;
    }
    // An empty name field leaves the element the name it was created with.
    const QString name = line.left(firstTab);
    if (!name.isEmpty()) {
        m_writeInterface->SetElementName(id, limited(name, Keprms::MaxNameLength));
    }
    const qsizetype secondTab = line.indexOf(QLatin1Char('\t'), firstTab + 1);
    const QString description =
        secondTab < 0 ? line.mid(firstTab + 1) : line.mid(firstTab + 1, secondTab - firstTab - 1);
    if (ZRCCssElement* element = m_writeInterface->GetElement(id)) {
        element->SetDescription(limited(description, Keprms::MaxDescriptionLength));
    }
    if (secondTab < 0 || m_readInterface->IsNumericAttribValue(id)) {
        return;
    }
    // The key code ends at the next tab: the fields after it (more grid columns) are not part of it.
    const qsizetype thirdTab = line.indexOf(QLatin1Char('\t'), secondTab + 1);
    const QString field =
        thirdTab < 0 ? line.mid(secondTab + 1) : line.mid(secondTab + 1, thirdTab - secondTab - 1);
    m_writeInterface->SetElementStartCode(id, field.toStdWString().substr(0, kPastedKeyCodeLength));
}
