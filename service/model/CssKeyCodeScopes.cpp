/*
 * Sorts elements into key-code scopes and answers in both directions: ScopesOf goes from an
 * element to its scopes, Members from a scope to its elements. Subjects and behaviors have one
 * scope in common. Modifiers share one with their siblings, and values also one for each behavior
 * element whose links, its own or those above it, reach them directly or through their group.
 * Links are read from the behavior side, so LinkedBy supplies the reverse direction, from the
 * lookup if there is one and otherwise from a map built on first use.
 */
#include "CssKeyCodeScopes.h"

#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"

#include <algorithm>

namespace {

void SortUnique(std::vector<long>& ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// The sorting serves more than the removal of duplicates: ShareScope intersects two lists from
// ScopesOf, which needs both in this order.
void SortUnique(std::vector<CssKeyCodeScope>& scopes)
{
    std::sort(scopes.begin(), scopes.end());
    scopes.erase(std::unique(scopes.begin(), scopes.end()), scopes.end());
}

} // namespace

CssKeyCodeScopes::CssKeyCodeScopes(const ZRICssSReadInterface& scheme) : m_scheme(scheme) {}

CssKeyCodeScopes::CssKeyCodeScopes(const ZRICssSReadInterface& scheme, const CssLinkLookup* lookup)
    : m_scheme(scheme), m_lookup(lookup)
{
}

std::vector<long> CssKeyCodeScopes::LinkedBy(long modifier) const
{
    if (m_lookup != nullptr) {
        return m_lookup->LinkedBehaviors(modifier);
    }
    // Without a lookup, the first call scans all behaviors. Later calls read the map and do not
    // see links that changed in between.
    if (!m_linkedByBuilt) {
        std::vector<long> linked;
        for (long behavior : m_scheme.GetElementIds(Css::Behavior)) {
            linked.clear();
            m_scheme.GetConnectedAttributes(linked, behavior, true, true);
            for (long linkedModifier : linked) {
                m_linkedBy[linkedModifier].push_back(behavior);
            }
        }
        m_linkedByBuilt = true;
    }
    const auto found = m_linkedBy.find(modifier);
    return found == m_linkedBy.end() ? std::vector<long>() : found->second;
}

void CssKeyCodeScopes::AddOwnersBelow(long behaviorElement, std::vector<CssKeyCodeScope>& scopes) const
{
    // Every element of the subtree with connections of its own owns a scope that includes the links above it.
    if (m_lookup != nullptr) {
        // The start element comes from LinkedBy and therefore has a link of its own, so it is
        // added without a check.
        scopes.push_back({CssKeyCodeScope::Kind::LinkedModifiers, behaviorElement});
        for (long inside : m_lookup->LinkedInside(behaviorElement)) {
            scopes.push_back({CssKeyCodeScope::Kind::LinkedModifiers, inside});
        }
        return;
    }
    // Walks the subtree with a stack. The order in which scopes are found does not matter, because
    // ScopesOf sorts them afterwards.
    std::vector<long> pending{behaviorElement};
    std::vector<long> linked;
    while (!pending.empty()) {
        const long id = pending.back();
        pending.pop_back();
        linked.clear();
        m_scheme.GetConnectedAttributes(linked, id, true, true);
        // An element without links of its own gets no scope: LinkedSources would give it the same
        // modifiers as its nearest linked ancestor.
        if (!linked.empty()) {
            scopes.push_back({CssKeyCodeScope::Kind::LinkedModifiers, id});
        }
        if (m_scheme.HasSubElements(id)) {
            for (long child : m_scheme.GetChildIds(id)) {
                pending.push_back(child);
            }
        }
    }
}

std::vector<CssKeyCodeScope> CssKeyCodeScopes::ScopesOf(long id) const
{
    const ZRCCssElement* element = m_scheme.GetElement(id);
    if (element == nullptr || !element->TakesKeyCode()) {
        return {};
    }
    if (element->GetElemType() != Css::Modifier) {
        return {{CssKeyCodeScope::Kind::SubjectsAndBehaviors, -1}};
    }
    // For value 7 in group 3, with behavior 12 linked to group 3, the result is the sibling scope
    // of 3 and the linked scope of 12, plus one for each element below 12 that has links itself.
    std::vector<CssKeyCodeScope> scopes{{CssKeyCodeScope::Kind::ModifierSiblings, m_scheme.GetParentId(id)}};
    if (!element->IsGroup()) {
        // A value is reached through a link to itself or to its group.
        for (long target : {id, m_scheme.GetParentId(id)}) {
            // A value at the top level has no group through which it could be linked.
            if (target == -1) {
                continue;
            }
            for (long behaviorElement : LinkedBy(target)) {
                AddOwnersBelow(behaviorElement, scopes);
            }
        }
    }
    // A behavior linked to both the value and its group has added its scopes twice.
    SortUnique(scopes);
    return scopes;
}

std::vector<long> CssKeyCodeScopes::Members(const CssKeyCodeScope& scope) const
{
    std::vector<long> members;
    switch (scope.kind) {
    case CssKeyCodeScope::Kind::SubjectsAndBehaviors: {
        members = m_scheme.GetElementIds(Css::Subject);
        const std::vector<long> behaviors = m_scheme.GetElementIds(Css::Behavior);
        members.insert(members.end(), behaviors.begin(), behaviors.end());
        break;
    }
    case CssKeyCodeScope::Kind::ModifierSiblings:
        if (scope.owner == -1) {
            Css::OrderedIdMap top;
            m_scheme.GetTopLevelElements(Css::Modifier, top, true);
            for (const auto& [position, id] : top) {
                members.push_back(id);
            }
        } else if (m_scheme.GetAttribute(scope.owner) != nullptr) {
            members = m_scheme.GetChildIds(scope.owner);
        }
        break;
    case CssKeyCodeScope::Kind::LinkedModifiers: {
        std::vector<long> groups;
        LinkedSources(scope.owner, groups, members);
        // A linked group brings its direct children into the scope, not itself.
        for (long group : groups) {
            const std::vector<long> children = m_scheme.GetChildIds(group);
            members.insert(members.end(), children.begin(), children.end());
        }
        break;
    }
    }
    // One filter for all kinds of scope: ids without an element and elements that take no key code
    // drop out here, so the branches above need not check.
    std::erase_if(members, [this](long id) {
        const ZRCCssElement* element = m_scheme.GetElement(id);
        return element == nullptr || !element->TakesKeyCode();
    });
    // A value linked both directly and through its group came in twice. The result is in id order,
    // not in tree order.
    SortUnique(members);
    return members;
}

std::vector<CssKeyCodeScope> CssKeyCodeScopes::AllScopes() const
{
    // This scope is listed even when the scheme has no subjects or behaviors; the others need
    // something that belongs to them.
    std::vector<CssKeyCodeScope> scopes{{CssKeyCodeScope::Kind::SubjectsAndBehaviors, -1}};
    bool topLevelModifiers = false;
    for (long modifier : m_scheme.GetElementIds(Css::Modifier)) {
        const long parent = m_scheme.GetParentId(modifier);
        if (parent == -1) {
            topLevelModifiers = true;
        }
        if (m_scheme.IsGroup(modifier) && m_scheme.HasSubElements(modifier)) {
            scopes.push_back({CssKeyCodeScope::Kind::ModifierSiblings, modifier});
        }
    }
    if (topLevelModifiers) {
        scopes.push_back({CssKeyCodeScope::Kind::ModifierSiblings, -1});
    }
    std::vector<long> linked;
    for (long behavior : m_scheme.GetElementIds(Css::Behavior)) {
        linked.clear();
        m_scheme.GetConnectedAttributes(linked, behavior, true, true);
        // Follows the rule of AddOwnersBelow: only links of its own make a behavior the owner of a
        // scope.
        if (!linked.empty()) {
            scopes.push_back({CssKeyCodeScope::Kind::LinkedModifiers, behavior});
        }
    }
    SortUnique(scopes);
    return scopes;
}

// Settles the simple cases first and builds scope lists only for two modifiers with different
// parents. Values 7 in group 3 and 9 in group 4 share a scope when behavior 12 links both groups,
// since both lists then hold the linked scope of 12.
bool CssKeyCodeScopes::ShareScope(long a, long b) const
{
    const ZRCCssElement* first = m_scheme.GetElement(a);
    const ZRCCssElement* second = m_scheme.GetElement(b);
    if (first == nullptr || second == nullptr || !first->TakesKeyCode() || !second->TakesKeyCode()) {
        return false;
    }
    if (a == b) {
        return true;
    }
    const bool firstIsModifier = first->GetElemType() == Css::Modifier;
    // No scope holds modifiers together with subjects or behaviors, so a mixed pair needs no
    // further search.
    if (firstIsModifier != (second->GetElemType() == Css::Modifier)) {
        return false;
    }
    if (!firstIsModifier || m_scheme.GetParentId(a) == m_scheme.GetParentId(b)) {
        return true;
    }
    const std::vector<CssKeyCodeScope> scopesA = ScopesOf(a);
    const std::vector<CssKeyCodeScope> scopesB = ScopesOf(b);
    std::vector<CssKeyCodeScope> common;
    std::set_intersection(scopesA.begin(), scopesA.end(), scopesB.begin(), scopesB.end(),
                          std::back_inserter(common));
    return !common.empty();
}

// Replaces what both lists held before. They stay empty when owner is not a behavior.
void CssKeyCodeScopes::LinkedSources(long owner, std::vector<long>& groups, std::vector<long>& values) const
{
    groups.clear();
    values.clear();
    if (m_scheme.GetBehavior(owner) == nullptr) {
        return;
    }
    std::vector<long> linked;
    // Goes from the owner up to the top level, so links are inherited downwards. If 20 lies in 12,
    // 20 links value 9 and 12 links group 3, then 20 gets group 3 and value 9, while 12 gets only
    // group 3.
    for (long holder = owner; holder != -1; holder = m_scheme.GetParentId(holder)) {
        linked.clear();
        m_scheme.GetConnectedAttributes(linked, holder, true, false);
        groups.insert(groups.end(), linked.begin(), linked.end());
        linked.clear();
        m_scheme.GetConnectedAttributes(linked, holder, false, true);
        values.insert(values.end(), linked.begin(), linked.end());
    }
    // The same modifier may be linked on several levels of the path.
    SortUnique(groups);
    SortUnique(values);
}

bool CssKeyCodeScopes::HasStopCode(long id) const
{
    const ZRCCssBehavior* behavior = m_scheme.GetBehavior(id);
    // The parent look-up may give null, which CountsStopCode takes as having no group.
    return behavior != nullptr && CountsStopCode(*behavior, m_scheme.GetBehavior(behavior->GetParentId()));
}

bool CssKeyCodeScopes::CountsStopCode(const ZRCCssBehavior& behavior, const ZRCCssBehavior* group)
{
    // In a mutually exclusive and exhaustive group a state ends when the next one starts: no stop key.
    const bool endsByNext = group != nullptr && group->GetMutualExclusive() && group->GetExhaustive();
    // The group must have both flags: with only one of them set, a state in it still has a stop
    // code. Groups, and behaviors that are not states, have none in either case.
    return !behavior.IsGroup() && behavior.GetIsState() && !endsByNext;
}
