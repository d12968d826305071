#pragma once

#include "CssTypes.h"

#include <compare>
#include <map>
#include <set>
#include <vector>

class ZRCCssBehavior;
class ZRICssSReadInterface;

// Reverse lookups of connections that a scheme can answer from its own indexes. Without them the scopes
// scan the behaviors once and walk the subtrees of linked groups.
class CssLinkLookup
{
public:
    virtual ~CssLinkLookup() = default;
    // Behavior elements with a direct connection to the modifier, ascending.
    virtual const std::vector<long>& LinkedBehaviors(long modifierId) const = 0;
    // Behavior elements strictly below the behavior element that have connections of their own, ascending.
    virtual const std::set<long>& LinkedInside(long behaviorElement) const = 0;
};

// One key-code scope: a set of elements in which no two active elements may share a code.
struct CssKeyCodeScope
{
    enum class Kind
    {
        // Every subject and behavior that is not a group: their start codes and the stop codes of state
        // behaviors.
        SubjectsAndBehaviors,
        // The modifiers directly under one modifier parent (owner), or the top-level modifiers (owner -1).
        ModifierSiblings,
        // The modifiers reachable from the behavior element `owner`: the children of every modifier group
        // linked to owner or to one of its ancestor groups, and every single value linked to them.
        // Only behavior elements with connections of their own own such a scope; a behavior without any
        // shares the scope of its nearest linked ancestor.
        LinkedModifiers,
    };

    Kind kind = Kind::SubjectsAndBehaviors;
    long owner = -1;

    auto operator<=>(const CssKeyCodeScope&) const = default;
};

// The key-code scope rule of a coding scheme, read through the read interface. Used both by the key-code
// proposals and by the consistency check, so that both agree on which codes collide.
//
// Codes are compared exactly (case-sensitive): a start code "a" and a stop code "A" differ. Scopes list
// inactive members too; only active members count, which is the caller's test.
//
// An object is a snapshot helper: it caches which behaviors link to which modifiers the first time it needs
// that, so make one per check or proposal and do not keep it across changes to the links.
class CssKeyCodeScopes
{
public:
    explicit CssKeyCodeScopes(const ZRICssSReadInterface& scheme);
    // With the scheme's own reverse lookups (kept alive by the caller): ScopesOf costs only the links.
    CssKeyCodeScopes(const ZRICssSReadInterface& scheme, const CssLinkLookup* lookup);

    // The scopes the element's codes take part in, sorted; empty for unknown ids and for elements that take
    // no key code (ZRCCssElement::TakesKeyCode).
    std::vector<CssKeyCodeScope> ScopesOf(long id) const;
    // Every element of the scope that takes a key code, by ascending id.
    std::vector<long> Members(const CssKeyCodeScope& scope) const;
    // Every scope of the scheme, each once, sorted. The cost is linear in elements plus links.
    std::vector<CssKeyCodeScope> AllScopes() const;
    // Whether the two elements share at least one scope (an element shares every scope with itself).
    bool ShareScope(long a, long b) const;
    // The sources of a LinkedModifiers scope: the modifier groups whose children are members, and
    // the single values that are members, each ascending.
    void LinkedSources(long owner, std::vector<long>& groups, std::vector<long>& values) const;
    // Whether the element's stop code counts in its scopes (ZRICssSReadInterface::NeedsStopCode).
    bool HasStopCode(long id) const;
    // The rule itself, for a behavior and the behavior group it is in (null at the top level).
    static bool CountsStopCode(const ZRCCssBehavior& behavior, const ZRCCssBehavior* group);

private:
    std::vector<long> LinkedBy(long modifier) const;
    void AddOwnersBelow(long behaviorElement, std::vector<CssKeyCodeScope>& scopes) const;

    const ZRICssSReadInterface& m_scheme;
    const CssLinkLookup* m_lookup = nullptr;
    // Modifier id -> behavior elements with a direct connection to it; built on first use.
    mutable std::map<long, std::vector<long>> m_linkedBy;
    mutable bool m_linkedByBuilt = false;
};
