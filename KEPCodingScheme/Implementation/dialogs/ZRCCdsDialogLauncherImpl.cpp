#include "ZRCCdsDialogLauncherImpl.h"

#include "ZRCCdsAddNewBehaviorGroupISDlg.h"
#include "ZRCCdsAddNewBehaviorGroupNewDlg.h"
#include "ZRCCdsAddNewNominalModGroupDlg.h"
#include "ZRCCdsAddNewNumericModGroupDlg.h"
#include "ZRCCdsAssignAttribDlg.h"
#include "ZRCCdsAssignRestrictDlg.h"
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

bool ZRCCdsDialogLauncherImpl::EditModifierGroup(ZRCCdsDoc& document, long groupId, bool numeric,
                                                 QWidget* parent)
{
    constexpr int kEditGroup = 1;
    if (numeric) {
        ZRCCdsAddNewNumericModGroupDlg dialog(document, groupId, false, false, kEditGroup, -1, parent);
        return ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted;
    }
    ZRCCdsAddNewNominalModGroupDlg dialog(document, groupId, false, false, kEditGroup, -1, parent);
    return ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted;
}

bool ZRCCdsDialogLauncherImpl::AssignModifiers(ZRCCdsDoc& document, long behaviorId, QWidget* parent)
{
    ZRCCdsAssignAttribDlg dialog(document, behaviorId, parent);
    return ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted;
}

bool ZRCCdsDialogLauncherImpl::AssignRestrictions(ZRCCdsDoc& document, QWidget* parent)
{
    return ZRCCdsAssignRestrictDlg::Run(document, parent);
}

ZRCCdsDialogLauncherImpl& ZRCCdsDialogLauncherImpl::Library()
{
    static ZRCCdsDialogLauncherImpl launcher;
    return launcher;
}
