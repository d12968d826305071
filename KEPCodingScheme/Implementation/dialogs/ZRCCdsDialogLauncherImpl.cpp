#include "ZRCCdsDialogLauncherImpl.h"

#include "ZRCCdsAddNewBehaviorGroupISDlg.h"
#include "ZRCCdsAddNewBehaviorGroupNewDlg.h"
#include "ZRCCdsAddNewNominalModGroupDlg.h"
#include "ZRCCdsAddNewNumericModGroupDlg.h"
#include "ZRCCdsAssignAttribDlg.h"
#include "ZRCCdsAssignRestrictDlg.h"
#include "ZRICssSWriteInterface.h"
#include "ZRICssUndoInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsUndoStep.h"
#include "gui/ZRCGuiInteraction.h"

namespace {

// Whether the step about to open is the outermost one: only then may a cancelled dialog drop it.
ZRICssUndoInterface* OutermostUndo(ZRCCdsDoc& document)
{
    ZRICssUndoInterface* undo = document.GetCSWInterface()->GetUndoInterface();
    return undo && !undo->IsUndoStepOpen() ? undo : nullptr;
}

} // namespace

bool ZRCCdsDialogLauncherImpl::EditBehaviorGroup(ZRCCdsDoc& document, long groupId, bool offerExhaustive,
                                                 bool instantaneous, QWidget* parent)
{
    // What the dialog writes is one step; cancelled, it puts the group back and leaves no step.
    ZRICssUndoInterface* undo = OutermostUndo(document);
    const ZRCCdsUndoStep step(document, QStringLiteral("Edit group ") + document.QuotedName(groupId));
    if (instantaneous) {
        ZRCCdsAddNewBehaviorGroupISDlg dialog(document, groupId, offerExhaustive, true, true, parent);
        if (ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted) {
            return true;
        }
        dialog.RestoreOnCancel();
    } else {
        ZRCCdsAddNewBehaviorGroupNewDlg dialog(document, groupId, offerExhaustive, true, false, true, parent);
        if (ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted) {
            return true;
        }
        dialog.RestoreOnCancel();
    }
    if (undo) {
        undo->AbandonUndoStep();
    }
    return false;
}

bool ZRCCdsDialogLauncherImpl::EditModifierGroup(ZRCCdsDoc& document, long groupId, bool numeric,
                                                 QWidget* parent)
{
    constexpr int kEditGroup = 1;
    const ZRCCdsUndoStep step(document, QStringLiteral("Edit group ") + document.QuotedName(groupId));
    if (numeric) {
        ZRCCdsAddNewNumericModGroupDlg dialog(document, groupId, false, false, kEditGroup, -1, parent);
        return ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted;
    }
    ZRCCdsAddNewNominalModGroupDlg dialog(document, groupId, false, false, kEditGroup, -1, parent);
    return ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted;
}

bool ZRCCdsDialogLauncherImpl::AssignModifiers(ZRCCdsDoc& document, long behaviorId, QWidget* parent)
{
    const ZRCCdsUndoStep step(document,
                              QStringLiteral("Assign modifiers of ") + document.QuotedName(behaviorId));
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
