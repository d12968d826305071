// ZRCCdsDoc: generating start and stop key codes, for one element or for every element of a kind.
#include "ZRCCdsDoc.h"
#include "ZRCCdsHintBatch.h"
#include "ZRCCdsUndoStep.h"
#include "ZRCCdsWaitCursor.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "services/ZRCFWEmsUtils.h"

#include <string>

namespace {

constexpr unsigned kErrorStartCodesLeftOut = 0xA02B2E20u;
constexpr unsigned kErrorStopCodesLeftOut = 0xA02B2E21u;

} // namespace

bool ZRCCdsDoc::IsActiveElement(long id) const
{
    const ZRCCssElement* element = m_readInterface->GetElement(id);
    return element && !element->IsInactive();
}

bool ZRCCdsDoc::TakesGeneratedCode(long id) const
{
    // Groups other than numeric modifier groups show no code anywhere; they get none.
    const ZRCCssElement* element = m_readInterface->GetElement(id);
    return element && !element->IsInactive() && element->TakesKeyCode();
}

bool ZRCCdsDoc::GenerateStartCode(long id, bool updateViews, bool check)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Generate start code of ") + QuotedName(id); });
    if (IsEditingLocked()) {
        return false;
    }
    const std::wstring code = m_readInterface->GetNewStartCode(id);
    if (!TakesGeneratedCode(id) || code.empty()) {
        return false;
    }
    return SetElementStartCode(id, QString::fromStdWString(code), updateViews, check);
}

bool ZRCCdsDoc::TakesGeneratedStopCode(long id) const
{
    return IsActiveElement(id) && m_readInterface->NeedsStopCode(id);
}

bool ZRCCdsDoc::GenerateStopCode(long id, bool check)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Generate stop code of ") + QuotedName(id); });
    if (IsEditingLocked() || !IsActiveElement(id)) {
        return false;
    }
    // A behavior that needs none (a point event, a group, a state that the next one ends) gets no stop code
    // and keeps the one it may hold.
    if (m_readInterface->GetBehavior(id) && !m_readInterface->NeedsStopCode(id)) {
        return true;
    }
    std::wstring code;
    if (!m_readInterface->GetNewStopCode(id, code)) {
        return false;
    }
    return SetBehaviorStopCode(id, QString::fromStdWString(code), check);
}

bool ZRCCdsDoc::GenerateAllStartCodes(Css::ZRCssElemType kind)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString { return QStringLiteral("Generate all start codes"); });
    if (IsEditingLocked()) {
        return false;
    }
    const ZRCCdsWaitCursor waitCursor;
    const std::vector<long> ids = m_readInterface->GetElementIds(kind);
    bool completed = true;
    {
        // One hint and one aspect for the batch, naming every element whose code it cleared or gave.
        const ZRCCdsHintBatch batch(*this);
        // Every old code goes first, so that each new proposal sees only the codes given out before it.
        for (const long id : ids) {
            if (TakesGeneratedCode(id)) {
                SetElementStartCode(id, QString(), false, false);
            }
        }
        for (const long id : ids) {
            if (TakesGeneratedCode(id) && !GenerateStartCode(id, false, false)) {
                completed = false;
                break;
            }
        }
    }
    // The batch skipped the per-element checks; the error state follows the new codes in one go.
    CheckAllElem();
    if (!completed) {
        ReportError(kErrorStartCodesLeftOut, {}, ZRC_FWEMS_HERE);
    }
    return completed;
}

bool ZRCCdsDoc::GenerateAllStopCodes(Css::ZRCssElemType kind)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString { return QStringLiteral("Generate all stop codes"); });
    if (IsEditingLocked()) {
        return false;
    }
    const ZRCCdsWaitCursor waitCursor;
    const std::vector<long> ids = m_readInterface->GetElementIds(kind);
    bool completed = true;
    {
        // One hint and one aspect for the batch, naming every behavior it touched; each behavior is
        // checked once, with its new code, before the hint goes out.
        const ZRCCdsHintBatch batch(*this);
        BeginCheckBatch();
        for (const long id : ids) {
            if (TakesGeneratedStopCode(id)) {
                SetBehaviorStopCode(id, QString(), true);
            }
        }
        for (const long id : ids) {
            if (TakesGeneratedStopCode(id) && !GenerateStopCode(id, false)) {
                completed = false;
                break;
            }
        }
        EndCheckBatch();
    }
    if (!completed) {
        ReportError(kErrorStopCodesLeftOut, {}, ZRC_FWEMS_HERE);
    }
    return completed;
}
