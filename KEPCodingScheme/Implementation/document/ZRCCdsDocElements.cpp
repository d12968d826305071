// ZRCCdsDoc: creating, deleting, inactivating and moving elements, and the limits that govern them.
#include "ZRCCdsComponentNotices.h"
#include "ZRCCdsDoc.h"
#include "ZRCCdsLimits.h"
#include "ZRCCdsUndoStep.h"
#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssElement.h"
#include "ZRCCssErrorManager.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "ZRICssUndoInterface.h"
#include "services/ErrorManagerService.h"
#include "services/Keprms.h"
#include "services/ZRCFWEmsUtils.h"
#include "services/ZRCRmSService.h"

#include <QStringList>

namespace {

// Carries out edits on the elements of a coding scheme. An edit typically opens an undo step,
// gives up when editing is locked, looks things up through m_readInterface and changes them
// through m_writeInterface. Creation, deletion and moves into another group then run the automatic
// check before they send a hint and an aspect, or shortly after, so that listeners and the error
// state follow the change. Creation must first pass the element limit and, if the settings ask for
// it, the RV maximum. The small reordering and group switches at the end only write, and announce
// nothing themselves.
constexpr unsigned kErrorElementLimit = 0xA02B2E1Cu;
constexpr unsigned kErrorDepthLimit = 0xA02B2E23u;
constexpr unsigned kErrorGroupLimit = 0xA02B2E24u;
constexpr unsigned kErrorMaxSubjects = 0xA02B2E2Eu;
constexpr unsigned kErrorMaxBehaviors = 0xA02B2E2Fu;
constexpr unsigned kErrorMaxModifiers = 0xA02B2E30u;

// The two fixed subject groups count as subjects of the scheme but are no subjects of their own.
constexpr long kFixedSubjectGroups = 2;

// The kind's word in undo step names.
QString KindWord(Css::ZRCssElemType kind)
{
    switch (kind) {
    case Css::Subject:
        return QStringLiteral("subject");
    case Css::Behavior:
        return QStringLiteral("behavior");
    default:
        return QStringLiteral("modifier");
    }
}

} // namespace

// Limits

bool ZRCCdsDoc::IsMaxElementCountReached(Css::ZRCssElemType kind)
{
    const long limitId = ZRCCdsLimits::ElementLimitId(kind);
    if (limitId == 0) {
        // No limit is known for other kinds; the service refuses to create them.
        return false;
    }
    // The limit counts as reached when the number of elements equals it: with a limit of 10 the
    // tenth element is still accepted, and the next request finds 10 <= 10 and is refused. This
    // test applies whether or not RV compatibility is checked.
    if (ZRCCdsLimits::Rights(limitId) <= m_readInterface->GetNrOfElements(kind, false)) {
        ReportError(kErrorElementLimit, {}, ZRC_FWEMS_HERE);
        return true;
    }
    const ZRCCodingSchemeSettings& settings = m_readInterface->GetSettings();
    if (!settings.GetCheckRVCompatibility()) {
        return false;
    }
    // Subjects need their own count here because the plain number includes the fixed groups, which
    // would use up part of the RV maximum.
    const long count =
        kind == Css::Subject ? CalculateNroSubjects() : m_readInterface->GetNrOfElements(kind, false);
    const int maximum = settings.GetRVMaxAllowedElements(kind);
    // With a maximum of 16, a count of 15 leaves room for one more, while 16 shows the error and
    // refuses.
    if (maximum > count) {
        return false;
    }
    ShowErrorMaxElementsReached(kind, maximum);
    return true;
}

// Returns 0 for a kind that has no message of its own.
unsigned ZRCCdsDoc::GetErrorMaxElementsID(Css::ZRCssElemType kind) const
{
    switch (kind) {
    case Css::Subject:
        return kErrorMaxSubjects;
    case Css::Behavior:
        return kErrorMaxBehaviors;
    case Css::Modifier:
        return kErrorMaxModifiers;
    default:
        return 0;
    }
}

void ZRCCdsDoc::ShowErrorMaxElementsReached(Css::ZRCssElemType kind, int max) const
{
    ReportError(GetErrorMaxElementsID(kind), {QString::asprintf("%d", max)}, ZRC_FWEMS_HERE);
}

// Picks the count by sampling method: one of two CountSubjects variants for a single method, or
// all subjects less the fixed groups when both methods are in use. With 5 subject elements under
// SamplingBoth the result is 3. An unknown method gives 0.
int ZRCCdsDoc::CalculateNroSubjects() const
{
    switch (m_readInterface->GetSamplingMethod()) {
    case Css::SamplingContinuous:
        return static_cast<int>(m_readInterface->CountSubjects(false, 0, true));
    case Css::SamplingInstantaneous:
        return static_cast<int>(m_readInterface->CountSubjects(true, 0, true));
    case Css::SamplingBoth:
        return static_cast<int>(m_readInterface->GetNrOfElements(Css::Subject, false) - kFixedSubjectGroups);
    default:
        return 0;
    }
}

// Creation

long ZRCCdsDoc::AddNewElement(Css::ZRCssElemType kind, long parentId, const QString& name,
                              bool allowDuplicateName)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString { return QStringLiteral("Add ") + KindWord(kind); });
    // The lock, limit and name tests and the notices all sit in CreateNewElement; this method adds
    // only the check of the new element, and passes on -1 without one.
    const long id = CreateNewElement(kind, parentId, name, allowDuplicateName);
    if (id != -1) {
        RunAutomaticCheck(id);
    }
    return id;
}

// Returns the new id, or -1 when editing is locked, a limit is reached, the name is refused or the
// service adds nothing. No automatic check runs here, so a caller that does not come through
// AddNewElement must see to that itself.
long ZRCCdsDoc::CreateNewElement(Css::ZRCssElemType kind, long parentId, const QString& name,
                                 bool allowDuplicateName)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString { return QStringLiteral("Add ") + KindWord(kind); });
    if (IsEditingLocked() || IsMaxElementCountReached(kind)) {
        return -1;
    }
    std::wstring text = name.toStdWString();
    // A parentId of -1 means no parent, so it is not looked up. Values of a numeric group skip the
    // duplicate test below, which lets the same number occur in several groups.
    const bool numericParent = parentId != -1 && m_readInterface->IsNumericAttribGroup(parentId);
    if (!text.empty() && !numericParent && !allowDuplicateName) {
        if (const ZRCCssElement* existing = m_readInterface->FindElementByKindAndName(kind, text)) {
            if (kind != Css::Modifier) {
                return -1;
            }
            // Modifier names repeat across groups; only a predefined nominal modifier keeps its name.
            const ZRCCssAttribute* attribute = m_readInterface->GetAttribute(existing->GetID());
            if (attribute && attribute->IsPredefined() && !attribute->IsNumeric()) {
                return -1;
            }
        }
    }
    // The group puts the number into its own format before anything is added, so a group that
    // cannot hold values is refused with the scheme still unchanged.
    if (numericParent) {
        if (!m_readInterface->CanHoldAttribValues(parentId)) {
            return -1;
        }
        if (const ZRCCssAttribute* group = m_readInterface->GetAttribute(parentId)) {
            text = group->FormatNumAttrValue(text);
        }
    }

    const long newId = m_writeInterface->AddNewElement(kind, parentId);
    if (newId == -1) {
        return -1;
    }
    // An empty text leaves the element with whatever name the service gave it.
    if (!text.empty()) {
        m_writeInterface->SetElementName(newId, text);
    }
    // This can be asked only after the element exists, since the test needs its new id.
    if (kind == Css::Modifier && m_readInterface->IsNumericAttribValue(newId)) {
        if (ZRCCssAttribute* value = m_writeInterface->GetAttribute(newId)) {
            value->SetNumeric(true);
        }
    }
    SendAdded(kind);
    return newId;
}

// Applies the element limit but not the limit on the number of groups; AddNewBehaviorGroup and
// AddNewAttributeGroup test that one before they call this.
long ZRCCdsDoc::AddNewGroup(Css::ZRCssElemType kind)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString {
        return QStringLiteral("Add ") + KindWord(kind) + QStringLiteral(" group");
    });
    if (IsEditingLocked() || IsMaxElementCountReached(kind)) {
        return -1;
    }
    const long id = m_writeInterface->AddNewGroup(kind);
    // Nothing was added: announcing a group would make the views look for one that is not there.
    if (id == -1) {
        return -1;
    }
    SendAdded(kind);
    RunAutomaticCheck(id);
    return id;
}

void ZRCCdsDoc::SendAdded(Css::ZRCssElemType kind)
{
    switch (kind) {
    case Css::Subject:
        SendHint(HintSubjectAdded);
        SendAspect(kAspectSubjectAdded);
        break;
    case Css::Behavior:
        SendHint(HintBehaviorAdded);
        SendAspect(kAspectBehaviorAdded);
        break;
    case Css::Modifier:
        SendHint(HintAttributeAdded);
        SendAspect(kAspectModifierAdded);
        break;
    default:
        break;
    }
}

// Deletion and activity

bool ZRCCdsDoc::DeleteElement(long id, bool updateViews)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString { return QStringLiteral("Delete ") + QuotedName(id); });
    if (IsEditingLocked()) {
        return false;
    }
    // The kinds must be read before the deletion, because afterwards the id no longer leads to an
    // element; the hint needs them.
    const std::vector<Css::ZRCssElemType> kinds = KindsOf({id});
    m_writeInterface->DeleteElement(id, updateViews);
    RunAutomaticFullCheck();
    SendHint(updateViews ? HintElementDeleted : HintElementDeletedQuiet, {id}, kinds);
    SendAspect(kAspectDeleted);
    return true;
}

// Deletes one by one but checks and announces once, so the listeners get a single hint with all
// ids instead of one for each element.
bool ZRCCdsDoc::DeleteElements(const std::vector<long>& ids)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString { return QStringLiteral("Delete ") + NamesOf(ids); });
    if (IsEditingLocked()) {
        return false;
    }
    const std::vector<Css::ZRCssElemType> kinds = KindsOf(ids);
    for (const long id : ids) {
        m_writeInterface->DeleteElement(id, true);
    }
    RunAutomaticFullCheck();
    SendHint(HintElementDeleted, ids, kinds);
    SendAspect(kAspectDeleted);
    return true;
}

// Takes back a just created element, preferably by undoing its creation so that no trace stays in
// the history. It undoes the newest step and looks whether the element has gone; if that step was
// a different one, it is redone and the element is deleted in the ordinary way, as a step of its
// own.
bool ZRCCdsDoc::DiscardNewElement(long id)
{
    ZRICssUndoInterface* undo = UndoInterface();
    if (undo && CanUndo()) {
        CssUndoOutcome outcome;
        undo->Undo(outcome);
        if (!m_readInterface->GetElement(id)) {
            // Without this, a redo could bring the discarded element back.
            undo->ForgetRedo();
            RunAutomaticFullCheck();
            SendHint(HintElementDeletedQuiet);
            SendAspect(kAspectDeleted);
            return true;
        }
        // The newest step was another one: it stays as it was.
        undo->Redo(outcome);
    }
    return DeleteElement(id, false);
}

bool ZRCCdsDoc::DeleteChildren(long id, bool updateViews)
{
    const ZRCCdsUndoStep step(
        *this, [&]() -> QString { return QStringLiteral("Delete the elements of ") + QuotedName(id); });
    if (IsEditingLocked()) {
        return false;
    }
    std::vector<Css::ZRCssElemType> kinds = KindsOf({id});
    // The hint carries the parent's id and kind, not those of the deleted children.
    m_writeInterface->DeleteChildren(id, updateViews);
    RunAutomaticFullCheck();
    SendHint(updateViews ? HintElementDeleted : HintElementDeletedQuiet, {id}, kinds);
    SendAspect(kAspectDeleted);
    return true;
}

bool ZRCCdsDoc::InactivateElement(const std::vector<long>& ids, bool inactive)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString {
        // One id is shown by name, any other number as a count. The size test also keeps front()
        // away from an empty list.
        return (inactive ? QStringLiteral("Inactivate ") : QStringLiteral("Activate ")) +
               (ids.size() == 1 ? QuotedName(ids.front()) : CountOfElements(ids.size()));
    });
    if (IsEditingLocked()) {
        return false;
    }
    for (const long id : ids) {
        m_writeInterface->SetInactive(id, inactive);
    }
    if (IsAutomaticCheckOn()) {
        GetErrorManager()->CheckAllElements();
    }
    SendHint(HintActiveStateChanged, ids);
    SendHint(HintRestrictionAdded);
    SendAspect(kAspectChanged);
    return true;
}

// Moves

bool ZRCCdsDoc::MoveElementUnder(long groupId, long elementId)
{
    const ZRCCdsUndoStep step(*this,
                              [&]() -> QString { return QStringLiteral("Move ") + QuotedName(elementId); });
    if (IsEditingLocked()) {
        return false;
    }
    const ZRCCssElement* element = m_readInterface->GetElement(elementId);
    if (!element) {
        return false;
    }
    const Css::ZRCssElemType kind = element->GetElemType();
    // Moving something under an element that has no sub-elements yet makes one more group, so the
    // group limit applies only then. A groupId of -1 names no target group and skips the test.
    if (groupId != -1 && !m_readInterface->HasSubElements(groupId) &&
        ZRCCdsLimits::Rights(Keprms::MaxGroupsOfAKind) <= m_readInterface->GetNrOfGroups(kind)) {
        ReportError(kErrorGroupLimit, {}, ZRC_FWEMS_HERE);
        return false;
    }
    // Adds the levels below the moved element to the level of its target, so that a whole subtree
    // is measured. With a limit of 4, 1 sublevel and a target at level 2 give 3 and pass; a target
    // at level 3 gives 4 and is refused.
    if (ZRCCdsLimits::Rights(Keprms::MaxHierarchyDepth) <=
        m_readInterface->GetSubLevels(elementId) + m_readInterface->GetLevel(groupId)) {
        ReportError(kErrorDepthLimit, {}, ZRC_FWEMS_HERE);
        return false;
    }

    bool moved = false;
    // Behaviors and the other kinds go through different service calls; only the latter are reset
    // after the move and have a failure displayed here. In both cases a moved element becomes the
    // first in its new group.
    if (kind == Css::Behavior) {
        moved = m_writeInterface->MoveElementUnder(groupId, elementId);
        if (moved) {
            m_writeInterface->MoveToFirstPosInGroup(elementId);
        }
    } else {
        moved = m_writeInterface->MoveUnderGroup(groupId, elementId);
        if (moved) {
            m_writeInterface->ResetElement(elementId);
            m_writeInterface->MoveToFirstPosInGroup(elementId);
        } else {
            // The service has reported why; show it.
            ErrorManagerService::Display(0, 1);
        }
    }
    RunAutomaticCheck(elementId);
    SendHint(HintElementMoved);
    SendAspect(kAspectChanged);
    return moved;
}

bool ZRCCdsDoc::MoveElementBetween(long a, long b, long d)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString { return QStringLiteral("Move ") + QuotedName(d); });
    // The lock is tested first, so a locked scheme returns false without reaching the service.
    // Callers that need the views or the error state refreshed must do so themselves.
    return !IsEditingLocked() && m_writeInterface->MoveElementBetween(a, b, d);
}

bool ZRCCdsDoc::MoveToFirstPosInGroup(long id)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString { return QStringLiteral("Move ") + QuotedName(id); });
    return !IsEditingLocked() && m_writeInterface->MoveToFirstPosInGroup(id);
}

void ZRCCdsDoc::SetDragOrder(long id, double order)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString { return QStringLiteral("Move ") + QuotedName(id); });
    if (!IsEditingLocked()) {
        m_writeInterface->SetDragOrder(id, order);
    }
}

// Switches an element between group and plain element; the result is false when editing is locked
// or the service declines.
bool ZRCCdsDoc::SetGroup(long id, bool group)
{
    const ZRCCdsUndoStep step(
        *this, (group ? QStringLiteral("Make a group of ") : QStringLiteral("Make an element of ")) +
                   QuotedName(id));
    return !IsEditingLocked() && m_writeInterface->SetGroup(id, group);
}
