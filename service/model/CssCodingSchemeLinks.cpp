// Connections and restrictions of CssCodingScheme: the read side and the reverse lookups kept with them.
#include "CssCodingScheme.h"
#include "ZRCCssBehavior.h"

// Keeps the links between elements in two pair indexes, m_connections (behavior, modifier) and
// m_restrictions (subject, behavior), and answers queries from either side of a pair. An edit goes
// to its index first; only if that changed something does the journal get a record. m_linkedInside
// is derived from m_connections: per ancestor, it holds the descendants that have a connection of
// their own, so a behavior's first connection and last disconnection must update it. Extra text of
// a connection sits in m_connectionForeign under the same pair and goes away with the connection.
const std::vector<long>& CssCodingScheme::LinkedBehaviors(long modifierId) const
{
    return m_connections.FirstsOf(modifierId);
}

// An element with nothing linked below it gets a shared empty set. Otherwise the reference is to
// the live set, which MarkLinkedInside drops once it runs empty, so don't hold it across Connect
// or Disconnect.
const std::set<long>& CssCodingScheme::LinkedInside(long behaviorElement) const
{
    static const std::set<long> none;
    const auto found = m_linkedInside.find(behaviorElement);
    return found == m_linkedInside.end() ? none : found->second;
}

// Starts at the parent, so an element is never listed under itself. If behavior 7 lies in group 3
// and that in group 2, 7 is added to or taken from the sets of 3 and 2. The walk follows the
// current parents, so marks can be cleared only while the element still has the parents it was
// marked under.
void CssCodingScheme::MarkLinkedInside(long behaviorElement, bool linked)
{
    for (const ZRCCssElement* up = Find(GetParentId(behaviorElement)); up != nullptr;
         up = Find(up->GetParentId())) {
        if (linked) {
            m_linkedInside[up->GetID()].insert(behaviorElement);
        } else if (auto found = m_linkedInside.find(up->GetID()); found != m_linkedInside.end()) {
            found->second.erase(behaviorElement);
            // Empty sets are dropped, so a key in the map means that something below is linked.
            if (found->second.empty()) {
                m_linkedInside.erase(found);
            }
        }
    }
}

bool CssCodingScheme::Connect(long behaviorId, long modifierId)
{
    // Must be read before Add, after which the behavior has a connection in any case.
    const bool first = !m_connections.HasAny(behaviorId);
    if (!m_connections.Add(behaviorId, modifierId)) {
        return false;
    }
    if (m_journal.Recording()) {
        m_journal.Add(CssUndo::Linked{behaviorId, modifierId, false, true});
    }
    // Further connections of the same behavior would find the ancestors already marked.
    if (first) {
        MarkLinkedInside(behaviorId, true);
    }
    return true;
}

bool CssCodingScheme::Disconnect(long behaviorId, long modifierId)
{
    if (!m_connections.Remove(behaviorId, modifierId)) {
        return false;
    }
    // Looked up before the record is built, because undo needs the text that is erased further
    // down.
    const auto foreign = m_connectionForeign.find({behaviorId, modifierId});
    if (m_journal.Recording()) {
        CssUndo::Linked record{behaviorId, modifierId, false, false};
        if (foreign != m_connectionForeign.end()) {
            record.foreign = std::make_unique<std::string>(foreign->second);
        }
        m_journal.Add(std::move(record));
    }
    if (foreign != m_connectionForeign.end()) {
        m_connectionForeign.erase(foreign);
    }
    // Asked after the removal: with modifiers 4 and 5 connected, removing 4 keeps the ancestors'
    // marks and removing 5 clears them.
    if (!m_connections.HasAny(behaviorId)) {
        MarkLinkedInside(behaviorId, false);
    }
    return true;
}

// The pair is stored subject first. Unlike Connect, no ancestor index has to follow.
bool CssCodingScheme::Restrict(long subjectId, long behaviorId)
{
    if (!m_restrictions.Add(subjectId, behaviorId)) {
        return false;
    }
    if (m_journal.Recording()) {
        m_journal.Add(CssUndo::Linked{subjectId, behaviorId, true, true});
    }
    return true;
}

bool CssCodingScheme::Unrestrict(long subjectId, long behaviorId)
{
    if (!m_restrictions.Remove(subjectId, behaviorId)) {
        return false;
    }
    if (m_journal.Recording()) {
        // The first flag marks a restriction, the second whether it was added; Apply picks the
        // opposite call from them.
        m_journal.Add(CssUndo::Linked{subjectId, behaviorId, true, false});
    }
    return true;
}

void CssCodingScheme::SetForeign(const std::string& json)
{
    if (m_foreign != json) {
        // The old values have to be recorded before m_foreign is overwritten.
        if (m_journal.Recording() && m_journal.FirstSchemeValues()) {
            m_journal.Add(CssUndo::SchemeValues{m_settings, m_samplingMethod, m_foreign});
        }
        m_foreign = json;
        m_modified = true;
    }
}

const std::string& CssCodingScheme::GetConnectionForeign(long behaviorId, long modifierId) const
{
    static const std::string none;
    const auto found = m_connectionForeign.find({behaviorId, modifierId});
    return found == m_connectionForeign.end() ? none : found->second;
}

void CssCodingScheme::SetConnectionForeign(long behaviorId, long modifierId, const std::string& json)
{
    // Text is kept only for an existing connection, and setting the same text again leaves both
    // the journal and m_modified alone.
    if (!m_connections.Has(behaviorId, modifierId) || GetConnectionForeign(behaviorId, modifierId) == json) {
        return;
    }
    if (m_journal.Recording()) {
        m_journal.Add(CssUndo::LinkForeign{behaviorId, modifierId, GetConnectionForeign(behaviorId, modifierId)});
    }
    // Empty text is stored as no entry, which GetConnectionForeign reports as empty again. Undoing
    // the first text of a connection therefore removes the entry.
    if (json.empty()) {
        m_connectionForeign.erase({behaviorId, modifierId});
    } else {
        m_connectionForeign[{behaviorId, modifierId}] = json;
    }
    m_modified = true;
}

std::vector<long> CssCodingScheme::GetLinkedBehaviors(long modifierId) const
{
    return m_connections.FirstsOf(modifierId);
}

bool CssCodingScheme::HasConnection(long behaviorId, long modifierId) const
{
    return m_connections.Has(behaviorId, modifierId);
}

// Looks at the behavior itself and then upwards, so a behavior inside a connected group counts as
// connected. This is the opposite direction to m_linkedInside.
bool CssCodingScheme::HasConnections(long behaviorId) const
{
    for (const ZRCCssElement* element = GetBehavior(behaviorId); element != nullptr;
         element = Find(element->GetParentId())) {
        if (m_connections.HasAny(element->GetID())) {
            return true;
        }
    }
    return false;
}

void CssCodingScheme::GetConnectedAttributes(std::vector<long>& ids, long behaviorId, bool groups,
                                             bool values) const
{
    ids.clear();
    for (long modifier : m_connections.SecondsOf(behaviorId)) {
        // The two flags filter independently; with both false the result is empty. Connections
        // must be removed before their modifier leaves the scheme, since each id is expected to be
        // found here.
        if (Find(modifier)->IsGroup() ? groups : values) {
            ids.push_back(modifier);
        }
    }
}

// Pairs are stored in one order only, so both are tried and callers may pass the ids either way
// round.
bool CssCodingScheme::HasRestriction(long a, long b) const
{
    return m_restrictions.Has(a, b) || m_restrictions.Has(b, a);
}

void CssCodingScheme::GetRestrictions(std::vector<long>& ids, long subjectId) const
{
    ids.clear();
    const ZRCCssElement* element = Find(subjectId);
    if (element == nullptr) {
        return;
    }
    // A subject is the first half of its pairs; an element of another kind is looked up as the
    // second half.
    const auto& linked = element->GetElemType() == Css::Subject ? m_restrictions.SecondsOf(subjectId)
                                                                : m_restrictions.FirstsOf(subjectId);
    ids.assign(linked.begin(), linked.end());
}

std::vector<long> CssCodingScheme::GetRestrictionCandidates() const
{
    std::vector<long> subjects;
    // Without a behavior group no subject is offered at all.
    if (m_groupCount[Css::Behavior] == 0) {
        return subjects;
    }
    for (long id : m_idsByKind[Css::Subject]) {
        if (!Find(id)->IsGroup()) {
            subjects.push_back(id);
        }
    }
    return subjects;
}
