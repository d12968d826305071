#pragma once

#include "WizardElementRecord.h"
#include "document/ZRCCdsWizardRoom.h"

#include <cstdint>
#include <vector>

class QWidget;
class ZRCCdsDoc;

// The dialogs the element panes and the document open but do not own: editing a behavior group or a
// modifier group, linking modifiers to a behavior, restricting subjects to behavior groups, the dialogs of
// a new group and the new-element wizard. The panes and the document call the installed launcher; while none
// is installed, a group's name, description and key code are edited in place like an element's, the links
// and restrictions in the properties' link tree, and no group or wizard is offered.
//
// Each call runs its dialog modally and returns true when it ended with OK. A dialog that changes the
// scheme while it is open restores it itself when it ends with Cancel.
class ZRCCdsDialogLauncher
{
public:
    enum class Dialog
    {
        BehaviorGroup,
        ModifierGroup,
        AssignModifiers,
        AssignRestrictions,
        NewBehaviorGroup,
        NewModifierGroup,
        NewElementWizard,
    };

    virtual ~ZRCCdsDialogLauncher() = default;

    // The behavior group dialog; instantaneous selects the form for instantaneous sampling. offerExhaustive:
    // the group is mutually exclusive and exhaustive.
    virtual bool EditBehaviorGroup(ZRCCdsDoc& document, long groupId, bool offerExhaustive,
                                   bool instantaneous, QWidget* parent) = 0;
    // The nominal or the numeric modifier group dialog.
    virtual bool EditModifierGroup(ZRCCdsDoc& document, long groupId, bool numeric, QWidget* parent) = 0;
    // Links modifiers to the behavior.
    virtual bool AssignModifiers(ZRCCdsDoc& document, long behaviorId, QWidget* parent) = 0;
    // Restricts subjects to behavior groups.
    virtual bool AssignRestrictions(ZRCCdsDoc& document, QWidget* parent) = 0;
    // The dialog of a behavior group the document has just made (the form for instantaneous sampling with
    // instantaneous); exhaustive: the group starts exhaustive. The document deletes the group unless OK.
    virtual bool NewBehaviorGroup(ZRCCdsDoc& document, long groupId, bool offerExhaustive, bool exhaustive,
                                  bool instantaneous, QWidget* parent) = 0;
    // The nominal or the numeric dialog of a modifier group the document has just made, opened for type
    // (ZRCCdsDoc::EDialogType) and behaviorId. backLinkUsed: the dialog ended by going back to the choice of
    // kind. True unless it was rejected.
    virtual bool NewModifierGroup(ZRCCdsDoc& document, long groupId, bool numeric, bool blockOnErrors,
                                  int type, long behaviorId, bool& backLinkUsed, QWidget* parent) = 0;
    // The new-element wizard within room; its "do not show again" box starts as dontShowAgain and is left
    // there as the user left it. True when it finished with records, which order and records then hold.
    virtual bool NewElementWizard(ZRCCdsWizardRoom room, bool& dontShowAgain,
                                  std::vector<std::int32_t>& order, WizardElementRecordMap& records) = 0;

    // Whether the launcher has the dialog; a pane keeps its own way for one it has not.
    virtual bool Offers(Dialog) const { return true; }

    // The installed launcher (not owned), or null. Install returns the one installed before.
    static ZRCCdsDialogLauncher* Instance();
    // The installed launcher when it offers dialog, else null.
    static ZRCCdsDialogLauncher* For(Dialog dialog);
    static ZRCCdsDialogLauncher* Install(ZRCCdsDialogLauncher* launcher);
};
