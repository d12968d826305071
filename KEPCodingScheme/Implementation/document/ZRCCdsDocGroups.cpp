// ZRCCdsDoc: new behavior and modifier groups, each created through its dialog.
#include "ZRCCdsComponentNotices.h"
#include "ZRCCdsDoc.h"
#include "ZRCCdsLimits.h"
#include "ZRCCdsTextIds.h"
#include "ZRCCdsUndoStep.h"
#include "ZRCCssBehavior.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "ZRICssUndoInterface.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZRCGuiInteraction.h"
#include "services/Keprms.h"
#include "services/Txts.h"
#include "services/ZRCFWEmsUtils.h"
#include "views/ZRCCdsDialogLauncher.h"

#include <QMdiArea>

namespace {

// Creates behavior and modifier groups by adding an empty group first and then letting the user
// fill it in a dialog. The tests for lock, group limit and an available dialog come before the
// group is made, so that a refusal changes nothing. If the dialog is cancelled, the group is
// deleted again and, when no outer undo step was open, the step is abandoned too. Modifier groups
// are preceded by a choice between nominal and numeric, to which the dialog can lead back.
constexpr unsigned kErrorGroupLimit = 0xA02B2E24u;

QWidget* MainWindow()
{
    QMdiArea* area = ZRCGuiDocViewManager::Instance().GetMdiArea();
    return area ? area->window() : nullptr;
}

// The limit itself counts as reached: with 20 groups allowed and 20 present, no further one may be
// added.
bool IsGroupLimitReached(const ZRICssSReadInterface& read, Css::ZRCssElemType kind)
{
    return read.GetNrOfGroups(kind) >= ZRCCdsLimits::Rights(Keprms::MaxGroupsOfAKind);
}

} // namespace

// Fills the new group through its dialog and links it with SetAllRestrictions once the user
// accepts. The second parameter is ignored.
void ZRCCdsDoc::AddNewBehaviorGroup(bool offerExhaustive, bool /*secondFlag*/, bool exhaustive)
{
    if (IsEditingLocked()) {
        return;
    }
    if (IsGroupLimitReached(*m_readInterface, Css::Behavior)) {
        ReportError(kErrorGroupLimit, {}, ZRC_FWEMS_HERE);
        return;
    }
    // The group is made only to be filled in its dialog.
    ZRCCdsDialogLauncher* launcher =
        ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::NewBehaviorGroup);
    // Tested before the group is made, since without a dialog nobody could fill or cancel it.
    if (!launcher) {
        return;
    }
    ZRICssUndoInterface* undo = UndoInterface();
    // Must be read before the step below is opened, because from then on a step is open in any
    // case.
    const bool outermost = undo && !undo->IsUndoStepOpen();
    const ZRCCdsUndoStep step(*this, QStringLiteral("Add behavior group"));
    // AddNewGroup still applies the element limit and the RV maximum, so -1 is possible even
    // though the group limit was passed.
    const long id = AddNewGroup(Css::Behavior);
    if (id == -1) {
        return;
    }
    const bool instantaneous = m_readInterface->GetSamplingMethod() == Css::SamplingInstantaneous;
    if (launcher->NewBehaviorGroup(*this, id, offerExhaustive, exhaustive, instantaneous, MainWindow())) {
        m_writeInterface->SetAllRestrictions(id);
    } else {
        // A cancelled creation leaves nothing behind, with or without a main window, nor in the history.
        DeleteElement(id, true);
        // Inside a step opened by a caller, abandoning would also drop the caller's own changes,
        // so there only the deletion takes effect.
        if (outermost) {
            undo->AbandonUndoStep();
        }
    }
    SendHint(HintRestrictionAdded);
    SendAspect(kAspectBehaviorAdded);
    SendAspect(kAspectRestrictionAdded);
    RunAutomaticFullCheck();
}

// Returns the id of the accepted group, or -1 when nothing was created or the user cancelled.
// behaviorId is looked up for the title only when the type is DialogTypeNewGroupForBehavior.
long ZRCCdsDoc::AddNewAttributeGroup(bool blockOnErrors, EDialogType type, long behaviorId)
{
    if (IsEditingLocked()) {
        return -1;
    }
    if (IsGroupLimitReached(*m_readInterface, Css::Modifier)) {
        ReportError(kErrorGroupLimit, {}, ZRC_FWEMS_HERE);
        return -1;
    }
    ZRCCdsDialogLauncher* launcher =
        ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::NewModifierGroup);
    if (!launcher) {
        return -1;
    }
    ZRICssUndoInterface* undo = UndoInterface();
    const bool outermost = undo && !undo->IsUndoStepOpen();
    const ZRCCdsUndoStep step(*this, QStringLiteral("Add modifier group"));
    // Each round asks for the kind of group, creates it and shows its dialog. Only the dialog's
    // back link starts another round, with a fresh group and a new id.
    for (;;) {
        ZRCGuiInteraction::TaskRequest choice;
        if (type == DialogTypeNewGroup) {
            // The title text has a place for a behavior name; with none to fill in, trimming
            // removes the blanks left at the ends.
            choice.title = Txts::Format(TextModifierChoiceTitle, {QString()}).trimmed();
        } else if (type == DialogTypeNewGroupForBehavior) {
            const ZRCCssBehavior* behavior = m_readInterface->GetBehavior(behaviorId);
            choice.title =
                Txts::Format(TextModifierChoiceTitle,
                             {behavior ? QString::fromStdWString(behavior->GetName()) : QString()});
        }
        choice.instruction = Txts::GetString(TextModifierChoiceInstruction);
        choice.content = Txts::GetString(TextModifierChoiceContent);
        choice.buttons = {{kChoiceFirst, Txts::GetString(TextNominalModifierGroup)},
                          {kChoiceSecond, Txts::GetString(TextNumericModifierGroup)}};
        choice.defaultButton = kChoiceFirst;
        choice.parent = MainWindow();
        const int answer = ZRCGuiInteraction::Instance().Task(choice);
        // Any other answer counts as cancelling; no group exists yet, so there is nothing to clean
        // up.
        if (answer != kChoiceFirst && answer != kChoiceSecond) {
            return -1;
        }
        const long id = AddNewGroup(Css::Modifier);
        if (id == -1) {
            return -1;
        }
        bool backLink = false;
        if (launcher->NewModifierGroup(*this, id, answer == kChoiceSecond, blockOnErrors, type, behaviorId,
                                       backLink, MainWindow())) {
            SendAspect(kAspectModifierAdded);
            RunAutomaticFullCheck();
            return id;
        }
        // The group has to go even when the user only steps back, because the next round adds a
        // new one.
        DeleteElement(id, true);
        // The cancelled group leaves nothing in the history either.
        if (outermost) {
            undo->AbandonUndoStep();
        }
        if (!backLink) {
            return -1;
        }
    }
}

// Only asks and hands back the answer: kChoiceFirst stands for defining a group, kChoiceSecond for
// the wizard, and other values mean that neither was chosen. The caller has to act on it.
int ZRCCdsDoc::ShowAddBehaviorTypeDlg()
{
    ZRCGuiInteraction::TaskRequest choice;
    choice.title = Txts::GetString(TextBehaviorChoiceTitle);
    choice.instruction = Txts::GetString(TextBehaviorChoiceInstruction);
    choice.content = Txts::GetString(TextBehaviorChoiceContent);
    choice.buttons = {{kChoiceFirst, Txts::GetString(TextDefineBehaviorGroup)},
                      {kChoiceSecond, Txts::GetString(TextUseBehaviorWizard)}};
    choice.defaultButton = kChoiceFirst;
    choice.parent = MainWindow();
    return ZRCGuiInteraction::Instance().Task(choice);
}
