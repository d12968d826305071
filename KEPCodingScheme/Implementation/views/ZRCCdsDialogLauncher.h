#pragma once

class QWidget;
class ZRCCdsDoc;

// The dialogs the element panes open from their cells but do not own: editing a behavior group or a
// modifier group, linking modifiers to a behavior, restricting subjects to behavior groups. The panes call
// the installed launcher; while none is installed, a group's name, description and key code are edited in
// place like an element's, and the links and restrictions in the properties' link tree.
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

    // Whether the launcher has the dialog; a pane keeps its own way for one it has not.
    virtual bool Offers(Dialog) const { return true; }

    // The installed launcher (not owned), or null. Install returns the one installed before.
    static ZRCCdsDialogLauncher* Instance();
    // The installed launcher when it offers dialog, else null.
    static ZRCCdsDialogLauncher* For(Dialog dialog);
    static ZRCCdsDialogLauncher* Install(ZRCCdsDialogLauncher* launcher);
};
