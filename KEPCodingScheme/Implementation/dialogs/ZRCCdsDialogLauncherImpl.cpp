/*
 * Builds the dialog that fits the request on the stack, runs it modally through ZRCGuiInteraction
 * and turns its result into a bool for the caller. The edit calls and the modifier assignment put
 * an undo step around the whole run of the dialog, so that what it writes belongs together; the
 * calls for new groups and the wizard open none here. Results other than the bool, such as the use
 * of the back link or the wizard's records, are read after the run, while the dialog still exists.
 */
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
#include "wizard/ZRCCdsNewElementWizardSheet.h"

namespace {

// Whether the step about to open is the outermost one: only then may a cancelled dialog drop it.
ZRICssUndoInterface* OutermostUndo(ZRCCdsDoc& document)
{
    // Null means that there is no undo interface or that a step is already open. In the second
    // case abandoning would hit the enclosing step and the changes it already holds, so callers
    // must leave it alone.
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
        // Runs while the dialog is alive and the step is still open, so the group is put back
        // before the step is given up.
        dialog.RestoreOnCancel();
    } else {
        // The last flag is true here and false in NewBehaviorGroup: it tells editing from
        // creating. The one before it is the exhaustive setting, which an edit passes as false.
        ZRCCdsAddNewBehaviorGroupNewDlg dialog(document, groupId, offerExhaustive, true, false, true, parent);
        if (ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted) {
            return true;
        }
        dialog.RestoreOnCancel();
    }
    // Inside an enclosing step undo is null: the group has been restored, and the outer step stays
    // open for whoever opened it.
    if (undo) {
        undo->AbandonUndoStep();
    }
    return false;
}

bool ZRCCdsDialogLauncherImpl::EditModifierGroup(ZRCCdsDoc& document, long groupId, bool numeric,
                                                 QWidget* parent)
{
    constexpr int kEditGroup = 1;
    // Lives until the function returns, so it spans what the dialog writes at OK. Unlike the
    // behavior group dialogs, these write nothing before OK, so a cancel has nothing to restore.
    const ZRCCdsUndoStep step(document, QStringLiteral("Edit group ") + document.QuotedName(groupId));
    if (numeric) {
        // The -1 says that no behavior opened the dialog; the second false is blockOnErrors.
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

bool ZRCCdsDialogLauncherImpl::NewBehaviorGroup(ZRCCdsDoc& document, long groupId, bool offerExhaustive,
                                                bool exhaustive, bool instantaneous, QWidget* parent)
{
    // The exhaustive setting goes only to the other dialog; the one for instantaneous groups has
    // no parameter for it. A cancel is reported as false, and nothing is restored here.
    if (instantaneous) {
        ZRCCdsAddNewBehaviorGroupISDlg dialog(document, groupId, offerExhaustive, true, false, parent);
        return ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted;
    }
    ZRCCdsAddNewBehaviorGroupNewDlg dialog(document, groupId, offerExhaustive, true, exhaustive, false,
                                           parent);
    return ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted;
}

bool ZRCCdsDialogLauncherImpl::NewModifierGroup(ZRCCdsDoc& document, long groupId, bool numeric,
                                                bool blockOnErrors, int type, long behaviorId,
                                                bool& backLinkUsed, QWidget* parent)
{
    if (numeric) {
        ZRCCdsAddNewNumericModGroupDlg dialog(document, groupId, true, blockOnErrors, type, behaviorId,
                                              parent);
        const int result = ZRCGuiInteraction::Instance().RunModal(dialog);
        // Set on every outcome, also after a cancel, so the caller can tell the back link from a
        // plain close.
        backLinkUsed = dialog.IsBackLinkUsed();
        // Any result but Rejected counts as success, which is wider than the test for Accepted in
        // the other calls.
        return result != QDialog::Rejected;
    }
    ZRCCdsAddNewNominalModGroupDlg dialog(document, groupId, true, blockOnErrors, type, behaviorId, parent);
    const int result = ZRCGuiInteraction::Instance().RunModal(dialog);
    backLinkUsed = dialog.IsBackLinkUsed();
    return result != QDialog::Rejected;
}

bool ZRCCdsDialogLauncherImpl::NewElementWizard(ZRCCdsWizardRoom room, bool& dontShowAgain,
                                                std::vector<std::int32_t>& order,
                                                WizardElementRecordMap& records)
{
    ZRCCdsNewElementWizardSheet sheet(std::move(room));
    sheet.SetDontShowAgain(dontShowAgain);
    // Finishing without a single record counts as not finished, so a true result comes with at
    // least one record.
    const bool finished =
        ZRCGuiInteraction::Instance().RunModal(sheet) == ZCGuiPropertySheet::kFinishResult &&
        !sheet.GetRecords().empty();
    // Handed back even when the wizard is cancelled; order and records keep the caller's contents
    // in that case.
    dontShowAgain = sheet.DontShowAgain();
    if (finished) {
        order = sheet.GetOrder();
        records = sheet.GetRecords();
    }
    return finished;
}

ZRCCdsDialogLauncherImpl& ZRCCdsDialogLauncherImpl::Library()
{
    // Constructed at the first call and kept until the process ends, so the reference stays valid
    // in between.
    static ZRCCdsDialogLauncherImpl launcher;
    return launcher;
}
