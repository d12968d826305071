// Undo and redo of CssCodingScheme: the records of a step are taken back newest first, through the same
// indexes as the edits, while the journal records how to make them again.
#include "CssCodingScheme.h"
#include "ZRCCssBehavior.h"

#include <algorithm>
#include <type_traits>

// Takes back recorded edits by carrying out their opposites. Replay and AbandonUndoStep both walk
// the records from newest to oldest and hand each to Apply, which uses the ordinary edit methods
// where it can, so that the indexes stay in step. During Replay the journal records those edits,
// which yields the step for the other direction; AbandonUndoStep suspends the journal, so its
// reversal leaves no trace. Both hold m_replaying for the duration and set m_modified last, from
// the journal.
void CssCodingScheme::Apply(CssUndo::Record& record, CssUndoOutcome& outcome)
{
    std::visit(
        [&](auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, CssUndo::Created>) {
                outcome.elements.push_back(r.id);
                outcome.structure = true;
                // An element that is already gone is passed over, though its id is still reported
                // in the outcome.
                if (Find(r.id) != nullptr) {
                    EraseSubtree(r.id);
                }
            } else if constexpr (std::is_same_v<R, CssUndo::Erased>) {
                outcome.elements.push_back(r.element->id);
                outcome.structure = true;
                // The element returns as a new object under its old id, so the remaining records
                // can still find it by that id.
                Adopt(r.element->Make());
            } else if constexpr (std::is_same_v<R, CssUndo::Fields>) {
                outcome.elements.push_back(r.element->id);
                if (ZRCCssElement* element = Find(r.element->id)) {
                    // Restores the fields only; parent and order are left to Placed records.
                    r.element->ApplyFields(*element);
                }
            } else if constexpr (std::is_same_v<R, CssUndo::Text>) {
                outcome.elements.push_back(r.id);
                if (ZRCCssElement* element = Find(r.id)) {
                    // Comparing first keeps an unchanged text from calling its setter.
                    if (r.which == CssUndo::Text::Name && element->GetName() != r.text) {
                        element->SetName(r.text);
                    } else if (r.which == CssUndo::Text::StartCode && element->GetStartCode() != r.text) {
                        element->SetStartCode(r.text);
                    } else if (r.which == CssUndo::Text::StopCode) {
                        // The cast is unchecked, so a StopCode record must belong to a behavior.
                        auto* behavior = static_cast<ZRCCssBehavior*>(element);
                        if (behavior->GetStopCode() != r.text) {
                            behavior->SetStopCode(r.text);
                        }
                    }
                }
            } else if constexpr (std::is_same_v<R, CssUndo::Placed>) {
                outcome.elements.push_back(r.id);
                outcome.structure = true;
                if (const ZRCCssElement* element = Find(r.id)) {
                    // The parent changes first and Place comes last, so the recorded order value
                    // is the one that stays: an element recorded at 1.5 is back at exactly 1.5 in
                    // the list of its old parent.
                    if (element->GetParentId() != r.parent) {
                        ChangeParent(r.id, r.parent);
                    }
                    m_order.Place(r.id, ListKey(element->GetElemType(), r.parent), r.order);
                }
            } else if constexpr (std::is_same_v<R, CssUndo::Linked>) {
                outcome.elements.push_back(r.first);
                outcome.elements.push_back(r.second);
                outcome.structure = true;
                if (r.restriction) {
                    // A link that was added is removed, and one that was removed is added again.
                    r.added ? Unrestrict(r.first, r.second) : Restrict(r.first, r.second);
                } else if (r.added) {
                    Disconnect(r.first, r.second);
                } else if (Connect(r.first, r.second) && r.foreign) {
                    // Written straight into the map without a record of its own: the opposite of
                    // this Connect is a Disconnect, which saves the text itself before dropping
                    // it.
                    m_connectionForeign[{r.first, r.second}] = *r.foreign;
                }
            } else if constexpr (std::is_same_v<R, CssUndo::LinkForeign>) {
                outcome.elements.push_back(r.behavior);
                SetConnectionForeign(r.behavior, r.modifier, r.foreign);
            } else if constexpr (std::is_same_v<R, CssUndo::SchemeValues>) {
                outcome.settings = true;
                // The present values are recorded before they are overwritten, so that the
                // opposite step can bring them back.
                if (m_journal.Recording() && m_journal.FirstSchemeValues()) {
                    m_journal.Add(CssUndo::SchemeValues{m_settings, m_samplingMethod, m_foreign});
                }
                m_settings = r.settings;
                m_samplingMethod = r.samplingMethod;
                m_foreign = r.foreign;
            } else if constexpr (std::is_same_v<R, CssUndo::NextId>) {
                // As above, the current counter is noted before the reset.
                if (m_journal.Recording() && m_journal.FirstNextId(m_ids.Peek())) {
                    m_journal.Add(CssUndo::NextId{m_ids.Peek()});
                }
                m_ids.Reset(r.next);
            }
        },
        record);
}

bool CssCodingScheme::Replay(std::unique_ptr<CssUndoJournal::Step> step, CssUndoOutcome& outcome)
{
    // Cleared even when there is no step, so a caller never sees the outcome of an earlier call.
    outcome = {};
    if (!step) {
        return false;
    }
    outcome.name = step->name;
    m_replaying = true;
    // The order matters: if a step created group 5 and then moved 6 into it, 6 has to move back
    // out before 5 is erased with its subtree.
    for (auto it = step->records.rbegin(); it != step->records.rend(); ++it) {
        Apply(*it, outcome);
    }
    m_replaying = false;
    m_journal.FinishReplay();
    // Comes after the edits because some of them, such as SetConnectionForeign, set m_modified
    // themselves.
    m_modified = !m_journal.IsClean();
    // std::unique only drops equal neighbours, so the ids are sorted first: 5, 3, 5 becomes 3, 5.
    std::sort(outcome.elements.begin(), outcome.elements.end());
    outcome.elements.erase(std::unique(outcome.elements.begin(), outcome.elements.end()),
                           outcome.elements.end());
    return true;
}

bool CssCodingScheme::Undo(CssUndoOutcome& outcome)
{
    return Replay(m_journal.StartUndo(), outcome);
}

bool CssCodingScheme::Redo(CssUndoOutcome& outcome)
{
    return Replay(m_journal.StartRedo(), outcome);
}

// Reverses the edits of a step that is still open and discards it; without an open step nothing
// happens.
void CssCodingScheme::AbandonUndoStep()
{
    if (!m_journal.IsStepOpen()) {
        return;
    }
    std::vector<CssUndo::Record> records = m_journal.TakeOpenRecords();
    CssUndoOutcome ignored;
    // Without this the reversing edits would be journalled as new ones. It has to be lifted again
    // before returning.
    m_journal.Suspend(true);
    m_replaying = true;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        Apply(*it, ignored);
    }
    m_replaying = false;
    m_journal.Suspend(false);
    m_modified = !m_journal.IsClean();
}
