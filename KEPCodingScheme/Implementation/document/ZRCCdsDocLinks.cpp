// ZRCCdsDoc: links between behaviors and modifiers, restrictions of subjects to behavior elements, and a
// subject's sampling group.
#include "ZRCCdsComponentNotices.h"
#include "ZRCCdsDoc.h"
#include "ZRCCdsUndoStep.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "services/ZRCFWEmsUtils.h"

#include <utility>

namespace {

// Links behaviors with modifiers, restricts subjects to behavior elements and sets a subject's
// sampling group. Each method opens a named undo step and changes nothing while editing is locked.
// The methods for single pairs look up the present state first, write, and only after a successful
// write send the hint, the aspect and the automatic check. ApplyRestrictions does the same for
// whole lists with one round of notices. Restrictions are put in subject-first order before they
// are looked up or written, whereas connections expect the behavior first.
constexpr unsigned kErrorConnectionExists = 0x29Du;
constexpr unsigned kErrorRestrictionExists = 0xA02B2E1Fu;

// The service keeps a restriction with the subject first; callers may give the two in either order.
std::pair<long, long> SubjectFirst(const ZRICssSReadInterface& read, long a, long b)
{
    // Only a is examined: if it is no subject, or does not exist, b is taken to be the subject.
    // With subject 5 and behavior 9, both (5, 9) and (9, 5) give (5, 9).
    const ZRCCssElement* element = read.GetElement(a);
    if (element && element->GetElemType() == Css::Subject) {
        return {a, b};
    }
    return {b, a};
}

} // namespace

bool ZRCCdsDoc::AddNewConnection(long behaviorId, long modifierId)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString {
        return QStringLiteral("Link ") + QuotedName(behaviorId) + QStringLiteral(" with ") +
               QuotedName(modifierId);
    });
    if (IsEditingLocked()) {
        return false;
    }
    // An existing link is reported to the user, while a refusal by the service below just returns
    // false.
    if (m_readInterface->HasConnection(behaviorId, modifierId)) {
        ReportError(kErrorConnectionExists, {}, ZRC_FWEMS_HERE);
        return false;
    }
    if (!m_writeInterface->AddNewConnection(behaviorId, modifierId)) {
        return false;
    }
    SendHint(HintConnectionAdded, {behaviorId, modifierId});
    SendAspect(kAspectConnectionAdded);
    // A link concerns one behavior, so checking that element is enough here; changes to
    // restrictions run the full check instead.
    RunAutomaticCheck(behaviorId);
    return true;
}

bool ZRCCdsDoc::RemoveConnection(long behaviorId, long modifierId)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString {
        return QStringLiteral("Unlink ") + QuotedName(behaviorId) + QStringLiteral(" from ") +
               QuotedName(modifierId);
    });
    // The tests run from left to right and stop at the first failure, so the service is asked to
    // remove only a link that exists. Removing a missing link returns false without a message.
    if (IsEditingLocked() || !m_readInterface->HasConnection(behaviorId, modifierId) ||
        !m_writeInterface->RemoveConnection(behaviorId, modifierId)) {
        return false;
    }
    SendHint(HintConnectionRemoved, {behaviorId, modifierId});
    SendAspect(kAspectConnectionRemoved);
    RunAutomaticCheck(behaviorId);
    return true;
}

bool ZRCCdsDoc::AddNewRestriction(long a, long b)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString {
        return QStringLiteral("Restrict ") + QuotedName(a) + QStringLiteral(" to ") + QuotedName(b);
    });
    if (IsEditingLocked()) {
        return false;
    }
    // The order must be settled before the lookup, otherwise a restriction given the other way
    // round would not be found and could be added again.
    const auto [subject, other] = SubjectFirst(*m_readInterface, a, b);
    if (m_readInterface->HasRestriction(subject, other)) {
        ReportError(kErrorRestrictionExists, {}, ZRC_FWEMS_HERE);
        return false;
    }
    if (!m_writeInterface->AddNewRestriction(subject, other)) {
        return false;
    }
    SendHint(HintRestrictionAdded, {subject, other});
    SendAspect(kAspectRestrictionAdded);
    RunAutomaticFullCheck();
    return true;
}

bool ZRCCdsDoc::RemoveRestriction(long a, long b)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString {
        return QStringLiteral("Remove restriction of ") + QuotedName(a) + QStringLiteral(" to ") +
               QuotedName(b);
    });
    if (IsEditingLocked()) {
        return false;
    }
    const auto [subject, other] = SubjectFirst(*m_readInterface, a, b);
    // As with connections, a missing restriction is no reported error; the caller just gets false.
    if (!m_readInterface->HasRestriction(subject, other) ||
        !m_writeInterface->RemoveRestriction(subject, other)) {
        return false;
    }
    SendHint(HintRestrictionRemoved, {subject, other});
    SendAspect(kAspectRestrictionRemoved);
    RunAutomaticFullCheck();
    return true;
}

// Applies a set of changes as one undo step and skips pairs that are already as wanted, without
// reporting them. Returns true if at least one restriction really changed, so false can also mean
// that there was nothing to do.
bool ZRCCdsDoc::ApplyRestrictions(const std::vector<std::pair<long, long>>& added,
                                  const std::vector<std::pair<long, long>>& removed)
{
    const ZRCCdsUndoStep step(*this, QStringLiteral("Change behavior groups per subject"));
    if (IsEditingLocked()) {
        return false;
    }
    bool anyAdded = false;
    for (const auto& [a, b] : added) {
        const auto [subject, other] = SubjectFirst(*m_readInterface, a, b);
        // Looked up anew for each pair, so a repeated one is written once: (5, 9) and (9, 5) with
        // subject 5 are the same restriction, and the second is skipped.
        if (!m_readInterface->HasRestriction(subject, other) &&
            m_writeInterface->AddNewRestriction(subject, other)) {
            anyAdded = true;
        }
    }
    bool anyRemoved = false;
    // Removals come after additions, so a pair that stands in both lists ends up removed.
    for (const auto& [a, b] : removed) {
        const auto [subject, other] = SubjectFirst(*m_readInterface, a, b);
        if (m_readInterface->HasRestriction(subject, other) &&
            m_writeInterface->RemoveRestriction(subject, other)) {
            anyRemoved = true;
        }
    }
    // The notices wait until both lists are done and carry no ids, so listeners hear at most once
    // of additions and once of removals.
    if (anyAdded) {
        SendHint(HintRestrictionAdded);
        SendAspect(kAspectRestrictionAdded);
    }
    if (anyRemoved) {
        SendHint(HintRestrictionRemoved);
        SendAspect(kAspectRestrictionRemoved);
    }
    // The full check covers the final state, after both lists, and is spared when nothing changed.
    if (anyAdded || anyRemoved) {
        RunAutomaticFullCheck();
    }
    return anyAdded || anyRemoved;
}

// Sends no hint and runs no check. AddNewBehaviorGroup uses the service call of the same name
// directly and sends its own notices afterwards.
void ZRCCdsDoc::SetAllRestrictions(long id)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString {
        return QStringLiteral("Restrict ") + QuotedName(id) + QStringLiteral(" to all");
    });
    if (!IsEditingLocked()) {
        m_writeInterface->SetAllRestrictions(id);
    }
}

// Like SetAllRestrictions, this only writes; a caller gets no sign that a locked scheme left the
// group as it was.
void ZRCCdsDoc::SetSubjectGroupMembership(long subjectId, Css::ECssSubjectGroup group)
{
    const ZRCCdsUndoStep step(*this, [&]() -> QString {
        return QStringLiteral("Change sampling group of ") + QuotedName(subjectId);
    });
    if (!IsEditingLocked()) {
        m_writeInterface->SetSubjectGroupMembership(subjectId, group);
    }
}
