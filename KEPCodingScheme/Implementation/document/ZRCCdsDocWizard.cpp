// ZRCCdsDoc: the new-element wizard and the hand-off of its records to the service.
#include "ZRCCdsComponentNotices.h"
#include "ZRCCdsDoc.h"
#include "ZRCCdsLimits.h"
#include "ZRCCdsUndoStep.h"
#include "ZRCCdsWarningIds.h"
#include "ZRCCdsWizardRoom.h"
#include "ZRCCssElement.h"
#include "ZRIApStNonConstInterface.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "services/ZRCApStSettings.h"
#include "services/ZRCFWEmsUtils.h"
#include "views/ZRCCdsDialogLauncher.h"

namespace {

constexpr unsigned kErrorElementLimit = 0xA02B2E1Cu;
constexpr unsigned kErrorGroupLimit = 0xA02B2E24u;

// What the scheme's limits leave for the wizard (every record counts against the behaviors, as groups
// do), and the top-level group names it must not repeat.
ZRCCdsWizardRoom WizardRoom(const ZRICssSReadInterface& scheme)
{
    ZRCCdsWizardRoom room;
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
    ZRCCdsWizardRoom room = WizardRoom(*m_readInterface);
    // The wizard makes at least one group with one behavior.
    if (room.records < 2) {
        ReportError(kErrorElementLimit, {}, ZRC_FWEMS_HERE);
        return;
    }
    if (room.groups < 1) {
        ReportError(kErrorGroupLimit, {}, ZRC_FWEMS_HERE);
        return;
    }
    ZRCCdsDialogLauncher* launcher =
        ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::NewElementWizard);
    if (!launcher) {
        return;
    }
    ZRCApStSettings* settings = m_appStorageInterface ? m_appStorageInterface->GetSettings() : nullptr;
    // Run from the menu after the offer was switched off, the box starts ticked so that it stays off.
    bool dontShowAgain = settings && settings->GetWarning(kWarningWizard) == false;
    std::vector<std::int32_t> order;
    WizardElementRecordMap records;
    if (launcher->NewElementWizard(std::move(room), dontShowAgain, order, records)) {
        const ZRCCdsUndoStep step(*this, QStringLiteral("Add ") + CountOfElements(records.size()) +
                                             QStringLiteral(" from the wizard"));
        m_writeInterface->AddWizardElements(order, records);
        CheckAllElem();
        // The panes rebuild to show the new groups and behaviors.
        SendHint(HintReloadAll);
        SendAspect(kAspectBehaviorAdded);
        SendAspect(kAspectRestrictionAdded);
    }
    if (settings) {
        settings->SetWarning(kWarningWizard, !dontShowAgain);
    }
}
