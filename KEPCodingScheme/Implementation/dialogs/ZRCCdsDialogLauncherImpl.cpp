#include "ZRCCdsDialogLauncherImpl.h"

#include "ZRCCdsAddNewBehaviorGroupISDlg.h"
#include "ZRCCdsAddNewBehaviorGroupNewDlg.h"
#include "gui/ZRCGuiInteraction.h"

bool ZRCCdsDialogLauncherImpl::EditBehaviorGroup(ZRCCdsDoc& document, long groupId, bool offerExhaustive,
                                                 bool instantaneous, QWidget* parent)
{
    if (instantaneous) {
        ZRCCdsAddNewBehaviorGroupISDlg dialog(document, groupId, offerExhaustive, true, true, parent);
        if (ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted) {
            return true;
        }
        dialog.RestoreOnCancel();
        return false;
    }
    ZRCCdsAddNewBehaviorGroupNewDlg dialog(document, groupId, offerExhaustive, true, false, true, parent);
    if (ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted) {
        return true;
    }
    dialog.RestoreOnCancel();
    return false;
}

bool ZRCCdsDialogLauncherImpl::EditModifierGroup(ZRCCdsDoc&, long, bool, QWidget*)
{
    return false;
}

bool ZRCCdsDialogLauncherImpl::AssignModifiers(ZRCCdsDoc&, long, QWidget*)
{
    return false;
}

bool ZRCCdsDialogLauncherImpl::AssignRestrictions(ZRCCdsDoc&, QWidget*)
{
    return false;
}

bool ZRCCdsDialogLauncherImpl::Offers(Dialog dialog) const
{
    return dialog == Dialog::BehaviorGroup;
}

ZRCCdsDialogLauncherImpl& ZRCCdsDialogLauncherImpl::Library()
{
    static ZRCCdsDialogLauncherImpl launcher;
    return launcher;
}
