#pragma once

#include "views/ZRCCdsDialogLauncher.h"

// The component's dialogs behind the launcher: the behavior group dialogs, the modifier group dialogs, the
// assign-modifiers and the assign-restrictions dialog, and the new-element wizard. The library
// installs it when it is attached to the host and removes it when it is detached.
class ZRCCdsDialogLauncherImpl : public ZRCCdsDialogLauncher
{
public:
    bool EditBehaviorGroup(ZRCCdsDoc& document, long groupId, bool offerExhaustive, bool instantaneous,
                           QWidget* parent) override;
    bool EditModifierGroup(ZRCCdsDoc& document, long groupId, bool numeric, QWidget* parent) override;
    bool AssignModifiers(ZRCCdsDoc& document, long behaviorId, QWidget* parent) override;
    bool AssignRestrictions(ZRCCdsDoc& document, QWidget* parent) override;
    bool NewBehaviorGroup(ZRCCdsDoc& document, long groupId, bool offerExhaustive, bool exhaustive,
                          bool instantaneous, QWidget* parent) override;
    bool NewModifierGroup(ZRCCdsDoc& document, long groupId, bool numeric, bool blockOnErrors, int type,
                          long behaviorId, bool& backLinkUsed, QWidget* parent) override;
    bool NewElementWizard(ZRCCdsWizardRoom room, bool& dontShowAgain, std::vector<std::int32_t>& order,
                          WizardElementRecordMap& records) override;

    // The launcher of the library (one per process).
    static ZRCCdsDialogLauncherImpl& Library();
};
