// The form's handlers: event type, flags, sampling group, sound, fill colour and the link tree.
#include "ZRCCdsPropertiesView.h"
#include "ZRCCssElement.h"
#include "ZRCGuiUpdateNotice.h"
#include "ZRIApStNonConstInterface.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsComponentNotices.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRCCdsUndoStep.h"
#include "document/ZRCCdsWarningIds.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZCGuiDlgColorHatch.h"
#include "gui/ZRCGuiControlColorHatch.h"
#include "gui/ZRCGuiDlgWarning.h"
#include "gui/ZRCGuiInteraction.h"
#include "services/ErrorManagerService.h"
#include "services/Txts.h"
#include "services/ZRCFWEmsUtils.h"
#include "services/ZRCRmSService.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <memory>

namespace {

// A scored behavior keeps its event type.
constexpr unsigned kErrorScoredEventType = 0xE02B2E2Cu;
// Reported with two arguments in this order: the file name and the reason that PlaySound gives
// back.
constexpr unsigned kErrorCannotPlaySound = 0xA02B2E3Bu;

} // namespace

// ---- Event type -------------------------------------------------------------------------------------------

void ZRCCdsPropertiesView::RefuseEventTypeChange(const char* function, const char* file)
{
    // The message box appears only if Report returns true; the radio buttons are put back in
    // either case.
    if (ZRCFWEmsUtils::Report(kErrorScoredEventType, function, file)) {
        ErrorManagerService::Display(0, 1);
    }
    // The click has already moved the check to another radio button while the document still holds
    // the old type, so the form has to be set back from the stored flags.
    CheckStoredEventType(m_current);
}

// Maps two stored flags to three radio buttons. The state flag is looked at first: without it the
// point button is checked, whatever the default flag says. With it, the default flag decides
// between default state and plain state.
void ZRCCdsPropertiesView::CheckStoredEventType(long id)
{
    const ZRICssSReadInterface* service = Service();
    if (!service->IsStateBehavior(id)) {
        m_point->setChecked(true);
    } else if (service->IsBehaviorDefault(id)) {
        m_defaultState->setChecked(true);
    } else {
        m_state->setChecked(true);
    }
}

// The three event type handlers work alike: they leave if their own button is not checked or the
// id is no behavior, refuse a scored behavior that would cross between point and state, and
// otherwise write both flags within one undo step.
void ZRCCdsPropertiesView::OnClickedState()
{
    ZRCCdsDoc* doc = Doc();
    const long id = m_current;
    // The document is tested first, because Service() is used from here on without a test of its
    // own.
    if (!doc || !m_state->isChecked() || !Service()->GetBehavior(id)) {
        return;
    }
    // Scoring blocks only the way from point to state. A scored default state passes, since it is
    // a state already and merely loses its default flag.
    if (Service()->IsElementScored(id) && !Service()->IsStateBehavior(id)) {
        RefuseEventTypeChange(ZRC_FWEMS_HERE);
        return;
    }
    // The step object lives until the handler returns, so both writes below fall within it.
    const ZRCCdsUndoStep step(*doc, QStringLiteral("Change event type of ") + doc->QuotedName(id));
    doc->SetBehaviorState(id, true);
    doc->SetBehaviorDefault(id, false);
}

void ZRCCdsPropertiesView::OnClickedPoint()
{
    ZRCCdsDoc* doc = Doc();
    const long id = m_current;
    if (!doc || !m_point->isChecked() || !Service()->GetBehavior(id)) {
        return;
    }
    // The reverse of the test in OnClickedState: a scored state is refused here, default or not,
    // while a scored point passes and gets the values of a point written again.
    if (Service()->IsElementScored(id) && Service()->IsStateBehavior(id)) {
        RefuseEventTypeChange(ZRC_FWEMS_HERE);
        return;
    }
    const ZRCCdsUndoStep step(*doc, QStringLiteral("Change event type of ") + doc->QuotedName(id));
    doc->SetBehaviorState(id, false);
    // The default flag goes too: CheckStoredEventType would show such a behavior as a point and
    // leave a remaining default flag unseen.
    doc->SetBehaviorDefault(id, false);
}

void ZRCCdsPropertiesView::OnClickedDefaultState()
{
    ZRCCdsDoc* doc = Doc();
    const long id = m_current;
    if (!doc || !m_defaultState->isChecked() || !Service()->GetBehavior(id)) {
        return;
    }
    // A scored plain state may become the default state, because its state flag does not change; a
    // scored point may not.
    if (Service()->IsElementScored(id) && !Service()->IsStateBehavior(id)) {
        RefuseEventTypeChange(ZRC_FWEMS_HERE);
        return;
    }
    const ZRCCdsUndoStep step(*doc, QStringLiteral("Change event type of ") + doc->QuotedName(id));
    doc->SetBehaviorState(id, true);
    doc->SetBehaviorDefault(id, true);
}

// ---- Flags ------------------------------------------------------------------------------------------------

void ZRCCdsPropertiesView::OnClickedMutExclusive()
{
    ZRCCdsDoc* doc = Doc();
    const long id = m_current;
    // The element is null both without a document and for an unknown id, so one test covers the
    // two cases.
    const ZRCCssElement* element = doc ? Service()->GetElement(id) : nullptr;
    if (!element) {
        return;
    }
    const bool checked = m_mutExclusive->isChecked();
    // A modifier takes the flag as an attribute of its own and leaves the exhaustive box alone. A
    // behavior gets past the next test only if it is a group.
    if (element->GetElemType() == Css::Modifier) {
        doc->SetAttribMutExclusive(id, checked);
        return;
    }
    if (element->GetElemType() != Css::Behavior || !element->IsGroup()) {
        return;
    }
    if (checked) {
        doc->SetMutExclusiveBehTree(id, true);
        // The exhaustive box is unlocked with the value the document holds after the write, not
        // with what the box showed before.
        m_exhaustive->setChecked(Service()->IsExhaustiveGroup(id));
        m_exhaustive->setEnabled(true);
    } else {
        // Switching off writes two flags, so an undo step spans them. The exhaustive flag is
        // cleared along with mutual exclusion, and its box is unchecked and disabled to match, so
        // this handler leaves no group exhaustive without mutual exclusion.
        const ZRCCdsUndoStep step(*doc, QStringLiteral("Change mutual exclusion of ") + doc->QuotedName(id));
        doc->SetMutExclusiveBehTree(id, false);
        doc->SetExhaustive(id, false);
        m_exhaustive->setChecked(false);
        m_exhaustive->setEnabled(false);
    }
}

void ZRCCdsPropertiesView::OnClickedExhaustive()
{
    if (ZRCCdsDoc* doc = Doc(); doc && Service()->GetElement(m_current)) {
        doc->SetExhaustive(m_current, m_exhaustive->isChecked());
    }
}

void ZRCCdsPropertiesView::OnClickedRequired()
{
    if (ZRCCdsDoc* doc = Doc(); doc && Service()->GetElement(m_current)) {
        doc->SetAttribRequired(m_current, m_required->isChecked());
    }
}

void ZRCCdsPropertiesView::OnClickedNumeric()
{
    ZRCCdsDoc* doc = Doc();
    if (!doc || !Service()->GetElement(m_current)) {
        return;
    }
    const bool checked = m_numeric->isChecked();
    // The predefined and free buttons can be used only while the numeric box is checked; which of
    // the two is checked is not changed here.
    m_predefined->setEnabled(checked);
    m_free->setEnabled(checked);
    doc->SetAttribNumeric(m_current, checked);
}

void ZRCCdsPropertiesView::OnClickedPredefined()
{
    // The predefined and free buttons share one stored flag. Each handler writes only when its own
    // button is checked, so a click on a button that ends up unchecked stores nothing.
    if (ZRCCdsDoc* doc = Doc(); doc && m_predefined->isChecked() && Service()->GetElement(m_current)) {
        doc->SetAttribPredefined(m_current, true);
    }
}

void ZRCCdsPropertiesView::OnClickedFree()
{
    if (ZRCCdsDoc* doc = Doc(); doc && m_free->isChecked() && Service()->GetElement(m_current)) {
        doc->SetAttribPredefined(m_current, false);
    }
}

void ZRCCdsPropertiesView::OnClickedAddComment()
{
    // The document shows the element again after it wrote the flag.
    if (ZRCCdsDoc* doc = Doc(); doc && Service()->GetElement(m_current)) {
        doc->SetAlwaysAddComment(m_current, m_addComment->isChecked());
    }
}

// ---- Sampling group ---------------------------------------------------------------------------------------

void ZRCCdsPropertiesView::OnClickedSamplingGroup(Css::ECssSubjectGroup group)
{
    ZRCCdsDoc* doc = Doc();
    const long id = m_current;
    if (!doc || !Service()->GetSubject(id)) {
        return;
    }
    // Any group other than continuous sampling is looked up on the instantaneous button.
    QRadioButton* radio = group == Css::ContinuousSampling ? m_continuous : m_instantaneous;
    if (radio->isChecked()) {
        // The membership and the move belong together, so one step spans both. It ends with this
        // block, before the other components are told.
        const ZRCCdsUndoStep step(*doc, QStringLiteral("Change sampling group of ") + doc->QuotedName(id));
        doc->SetSubjectGroupMembership(id, group);
        // The subject moves under the fixed subject group of its sampling group.
        doc->MoveElementUnder(Service()->GetSubjectGroupId(group), id);
    }
    // Sent after the undo step has gone out of scope, and also when the button was not checked and
    // nothing was written.
    ZRCGuiDocViewManager::Instance().NotifyGuiComponents(ZRCGuiUpdateAspect(kAspectSubjectsChanged), nullptr,
                                                         false);
}

// ---- Sound ------------------------------------------------------------------------------------------------

void ZRCCdsPropertiesView::OnBrowseSound()
{
    ZRCCdsDoc* doc = Doc();
    const long id = m_current;
    // An id of -1 is never looked up; it ends in the same null test as a missing document or an
    // unknown id.
    const ZRCCssElement* element = doc && id != -1 ? Service()->GetElement(id) : nullptr;
    if (!element) {
        return;
    }
    ZRCGuiInteraction::FileOpenRequest request;
    request.title = Txts::GetString(TextChooseSoundFile);
    request.defaultExtension = Txts::GetString(TextSoundExtension);
    request.filter = Txts::GetString(TextSoundFilter);
    request.initialName = QString::fromStdWString(element->GetSoundFileName());
    request.options =
        ZRCGuiInteraction::HideReadOnly | ZRCGuiInteraction::PathMustExist | ZRCGuiInteraction::FileMustExist;
    request.parent = this;
    const std::optional<QString> path = ZRCGuiInteraction::Instance().GetOpenFileName(request);
    // An empty result means that no file was chosen: the stored name and the text field both stay
    // as they are.
    if (!path) {
        return;
    }
    // The id was copied before the dialog opened, so the name goes to the element that was current
    // when the handler began.
    doc->SetSoundFileName(id, *path);
    m_soundFile->setText(*path);
}

void ZRCCdsPropertiesView::OnPlaySound()
{
    const ZRCCssElement* element = Service() && m_current != -1 ? Service()->GetElement(m_current) : nullptr;
    if (!element || element->GetSoundFileName().empty()) {
        return;
    }
    // A sound that cannot be played says why, so that a click on Play is never silently lost.
    const QString fileName = QString::fromStdWString(element->GetSoundFileName());
    QString why;
    // The order of the two conditions matters: Report runs only after a failed attempt to play,
    // when the reason can be passed on to it.
    if (!ZRCGuiInteraction::Instance().PlaySound(fileName, &why) &&
        ZRCFWEmsUtils::Report(kErrorCannotPlaySound, {fileName, why}, ZRC_FWEMS_HERE)) {
        ErrorManagerService::Display(0, 1);
    }
}

// ---- Fill colour ------------------------------------------------------------------------------------------

void ZRCCdsPropertiesView::OnClickedColor()
{
    const ZRICssSReadInterface* service = Service();
    const long id = m_current;
    const ZRCCssElement* element = service && id != -1 ? service->GetElement(id) : nullptr;
    // A set m_colorDlg means that a colour dialog is still open, so a second call during its run
    // does nothing. Inactive elements and a locked configuration end the handler as well.
    if (!element || m_colorDlg || element->IsInactive() || service->IsElementInactive(id) ||
        ZRCRmSService::Instance().IsConfigLocked()) {
        return;
    }
    const Css::ZRCssElemType kind = element->GetElemType();
    if (kind != Css::Behavior && kind != Css::Modifier) {
        return;
    }

    // The dialog has two owners in a sense: the unique_ptr, and this view as its Qt parent. The
    // code after DoModal has to keep them from both deleting it.
    auto dialog = std::make_unique<ZCGuiDlgColorHatch>(element->GetFillColor(),
                                                       static_cast<int>(element->GetFillPattern()), this);
    int current = -1;
    for (const long candidate : service->GetElementIds(kind)) {
        // Behavior groups get no row. A modifier gets one if it is neither numeric nor a group, or
        // if it counts as a numeric group; a group that is not numeric is left out.
        const bool eligible = kind == Css::Behavior
                                  ? !service->IsGroup(candidate)
                                  : (!service->IsAttribNumeric(candidate) && !service->IsGroup(candidate)) ||
                                        service->IsNumericAttribGroup(candidate);
        const ZRCCssElement* row = eligible ? service->GetElement(candidate) : nullptr;
        if (!row) {
            continue;
        }
        // The element's id goes in as the row's data, from which WriteDialogFill finds the element
        // again.
        const int index =
            dialog->AddElement(QString::fromStdWString(service->GetElementDisplayName(candidate, true)),
                               row->GetFillColor(), static_cast<int>(row->GetFillPattern()), candidate);
        // The shown element's own row, found by its id: names need not be unique.
        if (candidate == id) {
            current = index;
        }
    }
    // This stays -1 if the shown element has no row of its own, as with a behavior group.
    dialog->SetCurrentIndex(current);
    // Connected only after the rows and the current row are set, so that signals sent during the
    // setup do not reach the document. From here on each change in the dialog is written at once,
    // while the dialog is still open.
    connect(dialog.get(), &ZCGuiDlgColorHatch::FillChanged, this,
            [this](int index, COLORREF color, int pattern) { WriteDialogFill(index, color, pattern); });

    // This view can be deleted while DoModal runs. The guarded pointer turns null then, which is
    // the only thing that may be checked before a member is used again.
    QPointer<ZRCCdsPropertiesView> self(this);
    // WriteDialogFill reads the rows through this pointer, so it must be set before the dialog
    // runs and stay set until the accepted values are written.
    m_colorDlg = dialog.get();
    const int result = dialog->DoModal();
    // With the view gone, no member may be touched, not even to reset m_colorDlg. The unique_ptr
    // must give up its pointer, or it would delete the dialog a second time.
    if (!self) {
        dialog.release(); // gone with this view, its parent
        return;
    }
    // Accepting writes the final values once more for the current row, through the same path as
    // the changes made while the dialog was open.
    if (result == QDialog::Accepted) {
        WriteDialogFill(dialog->GetCurrentIndex(), dialog->GetColor(), dialog->GetPattern());
    }
    // Cleared before the unique_ptr deletes the dialog at the end of the handler; a pointer left
    // set would also keep the guard at the top from letting the next click through.
    m_colorDlg = nullptr;
}

void ZRCCdsPropertiesView::WriteDialogFill(int index, std::uint32_t color, int pattern)
{
    ZRCCdsDoc* doc = Doc();
    // Index -1 stands for no row and is dropped, as is an index past the last row. With 5 rows, 0
    // to 4 are accepted.
    if (!doc || !m_colorDlg || index < 0 || index >= m_colorDlg->GetElementCount()) {
        return;
    }
    // Each row carries the id of the element it stands for.
    const long target = static_cast<long>(m_colorDlg->GetElementData(index));
    // The element is looked up anew, so a row whose element no longer exists writes nothing.
    if (Service()->GetElement(target)) {
        doc->SetElementFill(target, color, pattern);
    }
    // The row written may belong to another element than the shown one; the form still shows the
    // fill of its own element.
    ShowFill(m_current);
}

// ---- Link tree --------------------------------------------------------------------------------------------

ZCTgcCheckedTreeGridCtrl::ECheck ZRCCdsPropertiesView::LinkCheck(long shownId, Css::ZRCssElemType shownKind,
                                                                 const ZRCCssElement& row) const
{
    using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;
    const ZRICssSReadInterface* service = Service();
    const long rowId = row.GetID();
    const bool group = row.IsGroup();
    // The shown kind decides which link is asked for and in which direction. A subject is linked
    // to a row by a restriction, a behavior by a connection. A connection takes the behavior's id
    // first, so the two ids swap places when a modifier is shown.
    switch (shownKind) {
    case Css::Subject: {
        const bool linked = service->HasRestriction(shownId, rowId);
        if (group) {
            return linked ? ECheck::Checked : ECheck::Unchecked;
        }
        // Rows that are not groups use the child variants of the two values, so that a group and
        // its members can be told apart by their check alone.
        return linked ? ECheck::CheckedChild : ECheck::UncheckedChild;
    }
    case Css::Behavior: {
        const bool linked = service->HasConnection(shownId, rowId);
        if (group) {
            return linked ? ECheck::Checked : ECheck::Unchecked;
        }
        return linked ? ECheck::CheckedChild : ECheck::UncheckedChild;
    }
    case Css::Modifier:
        // With a modifier shown, a group row carries no check at all, and ApplyLinkChange relies
        // on this value to leave such rows alone.
        if (group) {
            return ECheck::None;
        }
        return service->HasConnection(rowId, shownId) ? ECheck::Checked : ECheck::Unchecked;
    default:
        return ECheck::None;
    }
}

void ZRCCdsPropertiesView::FillLinkTree(long id, Css::ZRCssElemType shownKind)
{
    ZRCCdsCombinesCheckedTreeCtrl& tree = GetLinkTree();
    const ZRICssSReadInterface* service = Service();
    tree.clear();
    QString title;
    // Behaviors are listed both for a subject and for a modifier; only a shown behavior lists
    // modifiers instead.
    Css::ZRCssElemType rowKind = Css::Behavior;
    switch (shownKind) {
    case Css::Subject:
        title = Txts::GetString(TextBehavior) + QStringLiteral(" groups");
        break;
    case Css::Behavior:
        title = Txts::GetString(TextModifier) + QStringLiteral(" groups");
        rowKind = Css::Modifier;
        break;
    default:
        title = Txts::GetString(TextBehaviors);
        break;
    }
    tree.SetColumnTitle(0, title);

    Css::OrderedIdMap topLevel;
    service->GetTopLevelElements(rowKind, topLevel, true);
    // The rows are built apart from the tree and go in at once: rows added one by one to a shown tree
    // each have it lay out its rows again. A modifier group's tree opens fully, so that the behaviors
    // inside the groups show at once; the other trees start collapsed, and the rows below a row are made
    // when it first opens.
    const bool whole = shownKind == Css::Modifier;
    // The holder never enters the tree. It owns the new rows until takeChildren hands them over,
    // and deletes only what is still in it when it goes out of scope.
    QTreeWidgetItem holder;
    for (const auto& [position, rowId] : topLevel) {
        AddLinkRows(id, shownKind, rowId, &holder, whole);
    }
    tree.addTopLevelItems(holder.takeChildren());
    if (whole) {
        // Nothing is deferred here: the view's own opening of every row will do.
        tree.QTreeWidget::expandAll();
    } else {
        tree.collapseAll();
    }
}

// Adds the row for one element below the given parent. With whole set, it calls itself for every
// level below; otherwise it stops at this row and leaves the next level to AddDeferredLinkRows. An
// unknown id adds nothing.
void ZRCCdsPropertiesView::AddLinkRows(long shownId, Css::ZRCssElemType shownKind, long elementId,
                                       QTreeWidgetItem* parent, bool whole)
{
    const ZRICssSReadInterface* service = Service();
    const ZRCCssElement* element = service->GetElement(elementId);
    if (!element) {
        return;
    }
    Css::OrderedIdMap children;
    service->GetOrderedChildren(elementId, children, true);
    ZRCCdsCombinesCheckedTreeCtrl& tree = GetLinkTree();
    QTreeWidgetItem* row = tree.AddElementRow(QString::fromStdWString(element->GetName()), !children.empty(),
                                              elementId, parent, LinkCheck(shownId, shownKind, *element));
    if (children.empty()) {
        // Tells the view that it need not remember the row's opening (expandAll would, for every row).
        row->setFlags(row->flags() | Qt::ItemNeverHasChildren);
    } else if (!whole) {
        // Only a mark is set, so a closed group costs one row however many elements it holds.
        tree.SetChildrenDeferred(row, true);
    } else {
        for (const auto& [position, childId] : children) {
            AddLinkRows(shownId, shownKind, childId, row, true);
        }
    }
}

// Makes one level of rows below a row marked by AddLinkRows. It passes false for whole, so a new
// row with children of its own is marked in turn and waits until it is needed.
void ZRCCdsPropertiesView::AddDeferredLinkRows(QTreeWidgetItem* item)
{
    const ZRICssSReadInterface* service = Service();
    const ZRCCssElement* shown = service && m_current != -1 ? service->GetElement(m_current) : nullptr;
    if (!item || !shown) {
        return;
    }
    // The rows show the links as they are stored now.
    Css::OrderedIdMap children;
    service->GetOrderedChildren(GetLinkTree().GetRowElementId(item), children, true);
    QTreeWidgetItem holder;
    for (const auto& [position, childId] : children) {
        AddLinkRows(m_current, shown->GetElemType(), childId, &holder, false);
    }
    // All new rows move over in one call, as they do in FillLinkTree.
    item->addChildren(holder.takeChildren());
}

// Returns whether the check of a row may change. The user is asked only if both the shown element
// and the row's element are scored; in all other cases the answer is yes without a question.
bool ZRCCdsPropertiesView::CanChangeCheck(long elementId)
{
    const ZRICssSReadInterface* service = Service();
    const ZRCCssElement* shown = service && m_current != -1 ? service->GetElement(m_current) : nullptr;
    if (!shown || !service->IsElementScored(m_current) || !service->IsElementScored(elementId)) {
        return true;
    }
    ZRCCdsDoc* doc = Doc();
    // The settings stay null if there is no document or it offers no write interface.
    ZRCApStSettings* settings =
        doc && doc->GetAppStWriteIF() ? doc->GetAppStWriteIF()->GetSettings() : nullptr;
    // A subject's links are restrictions and have a warning and question of their own; behaviors
    // and modifiers share the one for connections.
    if (shown->GetElemType() == Css::Subject) {
        return ZRCGuiDlgWarning::WarningMessage(settings, kWarningScoredRestriction,
                                                TextUnlinkScoredRestrictionQuestion, false, this);
    }
    return ZRCGuiDlgWarning::WarningMessage(settings, kWarningScoredLink, TextUnlinkScoredQuestion, false,
                                            this);
}

// Carries a changed check into the document in three steps: make the rows below that are still
// deferred, store the links row by row, then set the checks again from what was stored.
void ZRCCdsPropertiesView::OnCheckChanged(QTreeWidgetItem* item, int column)
{
    static_cast<void>(column);
    const ZRCCssElement* shown = Service() && m_current != -1 ? Service()->GetElement(m_current) : nullptr;
    if (!item || !shown || !Doc()) {
        return;
    }
    const Css::ZRCssElemType kind = shown->GetElemType();
    // Kept as a copy, so that a change of the shown element during the writes can be noticed
    // afterwards.
    const long shownId = m_current;
    // Every row below a changed row acts by its own value: those not made yet are made first, with the
    // links as they stood before the change, as rows made at the fill would hold them.
    if (kind != Css::Behavior) {
        // Must come before the writes, because AddDeferredLinkRows reads the stored links. A shown
        // behavior skips this, as its change does not go down to the rows below.
        GetLinkTree().MakeDeferredChildren(item, true);
    }
    ApplyLinkChange(shownId, kind, item, kind != Css::Behavior);
    // The rows show what the document stored (a refused write leaves the link as it was).
    if (m_current == shownId) {
        // Runs only if the same element is still shown. Otherwise the tree may have been filled
        // anew, and clear() would have deleted the item.
        ResyncLinkRows(shownId, kind, item);
    }
}

// Brings the stored link in line with the row's check, then does the same below if descend is set.
// A link is added only if missing and removed only if present. For a subject and a checked,
// unlinked group with three checked behaviors, one of them already linked, that makes at most
// three calls: the group and two behaviors.
void ZRCCdsPropertiesView::ApplyLinkChange(long shownId, Css::ZRCssElemType shownKind, QTreeWidgetItem* item,
                                           bool descend)
{
    ZRCCdsDoc* doc = Doc();
    const ZRICssSReadInterface* service = Service();
    ZRCCdsCombinesCheckedTreeCtrl& tree = GetLinkTree();
    const long rowId = tree.GetRowElementId(item);
    const bool checked = tree.IsChecked(item);
    // A row whose element is gone is passed over, but the rows below it are still visited.
    if (service->GetElement(rowId)) {
        switch (shownKind) {
        case Css::Subject:
            if (checked && !service->HasRestriction(shownId, rowId)) {
                doc->AddNewRestriction(shownId, rowId);
            } else if (!checked && service->HasRestriction(shownId, rowId)) {
                doc->RemoveRestriction(shownId, rowId);
            }
            break;
        case Css::Behavior:
            // Only the modifier groups carry a behavior's links.
            if (service->GetParentId(rowId) == -1) {
                // A parent id of -1 marks a top-level element. For a deeper row nothing is stored,
                // and ResyncLinkRows then sets its check back to the stored link.
                if (checked && !service->HasConnection(shownId, rowId)) {
                    doc->AddNewConnection(shownId, rowId);
                } else if (!checked && service->HasConnection(shownId, rowId)) {
                    doc->RemoveConnection(shownId, rowId);
                }
            }
            break;
        case Css::Modifier:
            // Group rows have no check here and say nothing about a link, so none is added or
            // removed for them; the descent still reaches their members.
            if (tree.GetCheck(item) != ZCTgcCheckedTreeGridCtrl::ECheck::None) {
                if (checked && !service->HasConnection(rowId, shownId)) {
                    doc->AddNewConnection(rowId, shownId);
                } else if (!checked && service->HasConnection(rowId, shownId)) {
                    doc->RemoveConnection(rowId, shownId);
                }
            }
            break;
        default:
            break;
        }
    }
    if (!descend) {
        return;
    }
    // Walks only rows that exist in the tree, which is why OnCheckChanged has the deferred ones
    // made first.
    for (QTreeWidgetItem* child = tree.GetFirstChild(item); child;
         child = ZCTgcCheckedTreeGridCtrl::GetNextSibling(child)) {
        ApplyLinkChange(shownId, shownKind, child, true);
    }
}

// Sets the check of a row and of all rows below it from the stored links, using the same LinkCheck
// that gave the rows their first value.
void ZRCCdsPropertiesView::ResyncLinkRows(long shownId, Css::ZRCssElemType shownKind, QTreeWidgetItem* item)
{
    ZRCCdsCombinesCheckedTreeCtrl& tree = GetLinkTree();
    const long rowId = tree.GetRowElementId(item);
    if (const ZRCCssElement* row = Service()->GetElement(rowId)) {
        tree.SetCheck(item, LinkCheck(shownId, shownKind, *row));
    }
    // Rows still deferred need no update: they read the stored links when they are made.
    for (QTreeWidgetItem* child = tree.GetFirstChild(item); child;
         child = ZCTgcCheckedTreeGridCtrl::GetNextSibling(child)) {
        ResyncLinkRows(shownId, shownKind, child);
    }
}
