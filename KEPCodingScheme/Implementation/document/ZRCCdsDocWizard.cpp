// ZRCCdsDoc: the new-element wizard and the hand-off of its records to the service.
#include "ZRCCdsDoc.h"
#include "ZRCCdsAspects.h"
#include "ZRCCdsUndoStep.h"
#include "ZRCCdsLimits.h"
#include "ZRCCdsWarningIds.h"
#include "ZRCCssElement.h"
#include "ZRIApStNonConstInterface.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "gui/ZRCGuiInteraction.h"
#include "services/ZRCApStSettings.h"
#include "services/ZRCFWEmsUtils.h"
#include "wizard/ZRCCdsNewElementWizardSheet.h"

namespace {

constexpr unsigned kErrorElementLimit = 0xA02B2E1Cu;
constexpr unsigned kErrorGroupLimit = 0xA02B2E24u;

// What the scheme's limits leave for the wizard (every record counts against the behaviors, as groups
// do), and the top-level group names it must not repeat.
ZRCCdsNewElementWizardSheet::Room WizardRoom(const ZRICssSReadInterface& scheme)
{
    ZRCCdsNewElementWizardSheet::Room room;
    room.records = ZRCCdsLimits::Rights(Keprms::MaxBehaviors) - scheme.GetNrOfElements(Css::Behavior, false);
    room.groups = ZRCCdsLimits::Rights(Keprms::MaxGroupsOfAKind) - scheme.GetNrOfGroups(Css::Behavior);
    room.nameLength = static_cast<int>(std::max(0L, ZRCCdsLimits::Rights(Keprms::MaxNameLength)));
    Css::OrderedIdMap groups;
    scheme.GetTopLevelElements(Css::Behavior, groups, true);
    for (const auto& [position, id] : groups) {
        if (const ZRCCssElement* element = scheme.GetElement(id)) {
            room.takenGroups.insert(element->GetName());
        }
    }
    return room;
}

} // namespace

void ZRCCdsDoc::NewElementWizard()
{
    if (IsEditingLocked()) {
        return;
    }
    ZRCCdsNewElementWizardSheet::Room room = WizardRoom(*m_readInterface);
    // The wizard makes at least one group with one behavior.
    if (room.records < 2) {
        ReportError(kErrorElementLimit, {}, ZRC_FWEMS_HERE);
        return;
    }
    if (room.groups < 1) {
        ReportError(kErrorGroupLimit, {}, ZRC_FWEMS_HERE);
        return;
    }
    ZRCApStSettings* settings = m_appStorageInterface ? m_appStorageInterface->GetSettings() : nullptr;
    ZRCCdsNewElementWizardSheet sheet(std::move(room));
    // Run from the menu after the offer was switched off, the box starts ticked so that it stays off.
    sheet.SetDontShowAgain(settings && settings->GetWarning(kWarningWizard) == false);
    if (ZRCGuiInteraction::Instance().RunModal(sheet) == ZCGuiPropertySheet::kFinishResult &&
        !sheet.GetRecords().empty()) {
        const ZRCCdsUndoStep step(*this, QStringLiteral("Add ") + CountOfElements(sheet.GetRecords().size()) +
                                             QStringLiteral(" from the wizard"));
        m_writeInterface->AddWizardElements(sheet.GetOrder(), sheet.GetRecords());
        CheckAllElem();
        // The panes rebuild to show the new groups and behaviors.
        SendHint(HintReloadAll);
        SendAspect(kAspectBehaviorAdded);
        SendAspect(kAspectRestrictionAdded);
    }
    if (settings) {
        settings->SetWarning(kWarningWizard, !sheet.DontShowAgain());
    }
}
