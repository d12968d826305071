/*
 * Works out by brute force what a coding scheme answers from its own lookups, so that tests can
 * compare the two. CssSchemeProblems rebuilds children, counts, names and reverse links from the
 * element map and the link lists, and returns one text for each difference or broken rule; an
 * empty list means that none was found. The two code functions collect the codes in use with
 * TakenBy and let FirstFree try candidates in order. Scopes and candidate characters are taken
 * from CssKeyCodeScopes and CssKeyCodeProposer, not worked out again here. The scheme is only
 * read.
 */
#include "CssSchemeInvariants.h"

#include "WideText.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "model/CssCodingScheme.h"
#include "model/CssKeyCodeProposer.h"
#include "model/CssKeyCodeScopes.h"
#include "model/CssTextFit.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string Id(long id)
{
    return "element " + std::to_string(id);
}

// Children of every parent (and of the top level of every kind, under -kind), recounted from the elements.
std::map<long, std::vector<long>> RecountChildren(const CssCodingScheme& scheme)
{
    std::map<long, std::vector<std::pair<double, long>>> byParent;
    for (const auto& [id, element] : scheme.GetElementMap()) {
        // A negative key cannot clash with a parent's id as long as ids are positive. The top
        // level of each kind gets its own list this way, instead of one shared list under -1.
        const long key = element->GetParentId() == -1 ? -static_cast<long>(element->GetElemType())
                                                      : element->GetParentId();
        byParent[key].emplace_back(element->GetOrder(), id);
    }
    std::map<long, std::vector<long>> children;
    for (auto& [key, list] : byParent) {
        // Pairs sort by order first and by id on a tie. Ids 7 and 4 with order 1.0 and id 9 with
        // order 0.5 come out as 9, 4, 7.
        std::sort(list.begin(), list.end());
        for (const auto& entry : list) {
            children[key].push_back(entry.second);
        }
    }
    return children;
}

// A parent without children has no entry in the map, so a shared empty list stands in. The
// returned reference may point into the map, which must outlive it.
const std::vector<long>& ChildrenOf(const std::map<long, std::vector<long>>& children, long key)
{
    static const std::vector<long> none;
    const auto found = children.find(key);
    return found == children.end() ? none : found->second;
}

// Every candidate code in the proposal order, lengths 1..maxLength.
template <typename Taken>
std::wstring FirstFree(const std::wstring& name, CssKeyCodeIndex::Alphabet alphabet, int maxLength,
                       Taken taken)
{
    // Must give at least one character, since the counting below wraps at its size.
    const std::wstring characters = CssKeyCodeProposer::CandidateCharacters(name, alphabet);
    for (int length = 1; length <= maxLength; ++length) {
        // Works like an odometer with one wheel for each character of the code, the last one
        // turning fastest. With the characters a, b, c and a maximum length of 2 the order is a,
        // b, c, aa, ab, ac, ba and so on to cc.
        std::vector<std::size_t> digits(static_cast<std::size_t>(length), 0);
        while (true) {
            std::wstring code;
            for (std::size_t d : digits) {
                code.push_back(characters[d]);
            }
            if (!taken(code)) {
                return code;
            }
            int position = length - 1;
            // Turns the last wheel and carries to the left while a wheel wraps. After "ac" the
            // digits are 0 and 2: the second goes to 3, wraps to 0, and the first becomes 1, which
            // gives "ba".
            while (position >= 0 && ++digits[static_cast<std::size_t>(position)] == characters.size()) {
                digits[static_cast<std::size_t>(position)] = 0;
                --position;
            }
            // The carry ran off the left end, so all codes of this length have been tried.
            if (position < 0) {
                break;
            }
        }
    }
    // Empty when all candidates up to maxLength are taken.
    return {};
}

// Collects the codes that a new start code, or with forStop a new stop code, of this element must
// avoid. The code being replaced does not count, but the element's other code does: with start "p"
// and stop "P", a new start code must avoid "P" and a new stop code "p".
std::set<std::wstring> TakenBy(const CssCodingScheme& scheme, long id, bool forStop)
{
    const CssKeyCodeScopes scopes(scheme);
    std::set<std::wstring> taken;
    for (const CssKeyCodeScope& scope : scopes.ScopesOf(id)) {
        for (long member : scopes.Members(scope)) {
            const ZRCCssElement* element = scheme.GetElement(member);
            // Codes of inactive elements do not block others.
            if (element->IsInactive()) {
                continue;
            }
            // The element's own start code blocks only a new stop code; the next test does the
            // same the other way round.
            if (member != id || forStop) {
                taken.insert(element->GetStartCode());
            }
            if (scopes.HasStopCode(member) && (member != id || !forStop)) {
                taken.insert(scheme.GetBehaviorStopCode(member));
            }
        }
    }
    // An element's own codes never match each other, active or not.
    if (forStop) {
        // Needed for an inactive element, which the loop above passed over together with its own
        // codes.
        taken.insert(scheme.GetElement(id)->GetStartCode());
    } else if (scopes.HasStopCode(id)) {
        taken.insert(scheme.GetBehaviorStopCode(id));
    }
    // An element without a code adds an empty string, which is no code that could clash.
    taken.erase(std::wstring());
    return taken;
}

} // namespace

// The element must exist. The result is empty when the element takes no key code, and also when
// all codes up to the length in the settings are in use. Start codes are tried from the lower
// alphabet, stop codes from the upper one.
std::wstring CssBruteForceStartCode(const CssCodingScheme& scheme, long id)
{
    if (!scheme.GetElement(id)->TakesKeyCode()) {
        return {};
    }
    const std::set<std::wstring> taken = TakenBy(scheme, id, false);
    return FirstFree(scheme.GetElement(id)->GetName(true), CssKeyCodeIndex::Alphabet::Lower,
                     scheme.GetSettings().GetKeyCodeLength(),
                     [&](const std::wstring& code) { return taken.count(code) != 0; });
}

// Returns true with an empty code when the element exists but needs no stop code. False means that
// the id is unknown or that no code is free, and the code is empty then too.
bool CssBruteForceStopCode(const CssCodingScheme& scheme, long id, std::wstring& code)
{
    code.clear();
    if (!scheme.NeedsStopCode(id)) {
        return scheme.GetElement(id) != nullptr;
    }
    const std::set<std::wstring> taken = TakenBy(scheme, id, true);
    code = FirstFree(scheme.GetElement(id)->GetName(true), CssKeyCodeIndex::Alphabet::Upper,
                     scheme.GetSettings().GetKeyCodeLength(),
                     [&](const std::wstring& candidate) { return taken.count(candidate) != 0; });
    return !code.empty();
}

// Goes on after a problem, so one broken rule can show up as several texts. Checks that use the
// parent therefore test it for null, even where its absence has already been reported.
std::vector<std::string> CssSchemeProblems(const CssCodingScheme& scheme)
{
    std::vector<std::string> problems;
    const auto problem = [&](const std::string& text) { problems.push_back(text); };
    const auto& map = scheme.GetElementMap();
    const std::map<long, std::vector<long>> recounted = RecountChildren(scheme);

    std::map<Css::ZRCssElemType, long> total;
    std::map<Css::ZRCssElemType, long> active;
    std::map<Css::ZRCssElemType, long> groups;
    std::map<Css::ZRCssElemType, std::vector<long>> idsByKind;
    std::map<std::pair<int, std::wstring>, long> firstByName;
    // The map runs by ascending id, which the id lists and the name table below depend on.
    for (const auto& [id, element] : map) {
        const Css::ZRCssElemType kind = element->GetElemType();
        if (element->GetID() != id || scheme.GetElement(id) != element) {
            problem(Id(id) + ": map entry and element disagree");
        }
        // A subject must be neither a behavior nor an attribute object, since both comparisons
        // have to hold for each kind.
        const bool classMatches =
            (kind == Css::Behavior) == (dynamic_cast<const ZRCCssBehavior*>(element) != nullptr) &&
            (kind == Css::Modifier) == (dynamic_cast<const ZRCCssAttribute*>(element) != nullptr);
        if (!classMatches) {
            problem(Id(id) + ": class does not match kind");
        }
        ++total[kind];
        if (!element->IsInactive()) {
            ++active[kind];
        }
        // The fixed sampling groups are left out, as GetNrOfGroups is expected to leave them out.
        if (element->IsGroup() && !scheme.IsFixedGroup(id)) {
            ++groups[kind];
        }
        idsByKind[kind].push_back(id);
        // emplace keeps an existing entry, so the lowest id wins. If elements 4 and 9 of one kind
        // are both named "Play", the scheme's lookup must find 4.
        firstByName.emplace(std::make_pair(static_cast<int>(kind), element->GetName()), id);

        // Names and codes: no control characters (the length limit binds new names only).
        const auto holdsControl = [](const std::wstring& text) {
            return std::any_of(text.begin(), text.end(), [](wchar_t c) { return CssTextFit::IsControl(c); });
        };
        if (holdsControl(element->GetName()) || holdsControl(element->GetStartCode())) {
            problem(Id(id) + ": name or start code holds a control character");
        }
        if (const auto* behavior = dynamic_cast<const ZRCCssBehavior*>(element);
            behavior != nullptr && holdsControl(behavior->GetStopCode())) {
            problem(Id(id) + ": stop code holds a control character");
        }

        // Tree rules.
        const long parentId = element->GetParentId();
        if (parentId != scheme.GetParentId(id)) {
            problem(Id(id) + ": parent answers differ");
        }
        const ZRCCssElement* parent = scheme.GetElement(parentId);
        if (parentId != -1 && parent == nullptr) {
            problem(Id(id) + ": parent does not exist");
        }
        if (parent != nullptr && (parent->GetElemType() != kind || !parent->IsGroup())) {
            problem(Id(id) + ": parent is not a group of the same kind");
        }
        if (kind == Css::Subject && parentId == -1 && !scheme.IsFixedGroup(id)) {
            problem(Id(id) + ": subject outside the sampling groups");
        }
        // Looking at the direct parent is enough: each element gets the same check, so an inactive
        // group forces the whole subtree to be inactive.
        if (parent != nullptr && parent->IsInactive() && !element->IsInactive()) {
            problem(Id(id) + ": active inside an inactive group");
        }
        long steps = 0;
        // Counts the element itself, so a top-level element has level 1. A path without repeats
        // cannot be longer than the number of elements; with 3 elements, reaching 4 steps proves a
        // cycle, and the bound also ends the walk there.
        for (const ZRCCssElement* up = element; up != nullptr && steps <= static_cast<long>(map.size());
             up = scheme.GetElement(up->GetParentId())) {
            ++steps;
        }
        if (steps > static_cast<long>(map.size())) {
            problem(Id(id) + ": parent cycle");
        } else if (steps != scheme.GetLevel(id)) {
            problem(Id(id) + ": level " + std::to_string(scheme.GetLevel(id)) + " but " +
                    std::to_string(steps) + " steps to the top");
        } else if (steps > scheme.GetMaxDepth()) {
            problem(Id(id) + ": deeper than the depth limit");
        }
        if (kind == Css::Modifier && parent != nullptr) {
            const auto* group = static_cast<const ZRCCssAttribute*>(parent);
            const auto* attribute = static_cast<const ZRCCssAttribute*>(element);
            // A numeric group holds plain numeric values only. A nominal group may hold subgroups,
            // numeric ones included, but no plain numeric value of its own.
            if (group->IsNumeric() && (element->IsGroup() || !attribute->IsNumeric())) {
                problem(Id(id) + ": numeric group holds a group or a nominal value");
            }
            if (!group->IsNumeric() && !element->IsGroup() && attribute->IsNumeric()) {
                problem(Id(id) + ": nominal group holds a numeric value");
            }
        }
        // The limit is a fixed 3, not the length in the settings, so longer codes stay valid when
        // that setting is lowered.
        if (element->GetStartCode().size() > 3) {
            problem(Id(id) + ": start code too long");
        }

        // Children in display order.
        const std::vector<long>& expected = ChildrenOf(recounted, id);
        // Compares the order as well as the members.
        if (scheme.GetChildIds(id) != expected) {
            problem(Id(id) + ": children differ from a recount");
        }
        Css::OrderedIdMap ordered;
        scheme.GetOrderedChildren(id, ordered, true);
        std::vector<long> fromMap;
        long position = 0;
        for (const auto& [key, child] : ordered) {
            // The keys must count up from 0 without gaps: keys 0, 1, 3 are reported at the third
            // child.
            if (key != position++) {
                problem(Id(id) + ": display positions are not 0, 1, 2, ...");
            }
            fromMap.push_back(child);
        }
        if (fromMap != expected) {
            problem(Id(id) + ": ordered children differ from the child list");
        }
        if (scheme.HasSubElements(id) != !expected.empty()) {
            problem(Id(id) + ": HasSubElements wrong");
        }
        if (!expected.empty() && !element->IsGroup()) {
            problem(Id(id) + ": a plain element has children");
        }
    }
    // Reading a kind without elements from these maps creates a zero or an empty list, so an empty
    // kind is compared too.
    for (auto kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
        if (scheme.GetNrOfElements(kind, false) != total[kind] ||
            scheme.GetNrOfElements(kind, true) != active[kind]) {
            problem(std::string("element counts of kind ") + std::to_string(kind) + " differ from a recount");
        }
        if (scheme.GetNrOfGroups(kind) != groups[kind]) {
            problem(std::string("group count of kind ") + std::to_string(kind) + " differs from a recount");
        }
        if (scheme.GetElementIds(kind) != idsByKind[kind]) {
            problem(std::string("ids of kind ") + std::to_string(kind) + " differ from a recount");
        }
        Css::OrderedIdMap top;
        scheme.GetTopLevelElements(kind, top, true);
        std::vector<long> topIds;
        for (const auto& entry : top) {
            topIds.push_back(entry.second);
        }
        if (topIds != ChildrenOf(recounted, -static_cast<long>(kind))) {
            problem(std::string("top level of kind ") + std::to_string(kind) + " differs from a recount");
        }
    }
    for (const auto& [key, id] : firstByName) {
        const ZRCCssElement* found =
            scheme.FindElementByKindAndName(static_cast<Css::ZRCssElemType>(key.first), key.second);
        if (found == nullptr || found->GetID() != id) {
            problem("name index: \"" + WideText::ToUtf8(key.second) + "\" should find " + Id(id));
        }
    }
    // Both sampling groups have to exist at all times, as active groups at the top level, whatever
    // was deleted, moved or reset before.
    for (int membership = 0; membership < 2; ++membership) {
        const long fixed = scheme.GetSubjectGroupId(static_cast<Css::ECssSubjectGroup>(membership));
        const ZRCCssElement* group = scheme.GetElement(fixed);
        if (group == nullptr || !group->IsGroup() || group->GetParentId() != -1 || group->IsInactive()) {
            problem("fixed subject group " + std::to_string(membership) + " is missing or broken");
        }
    }

    // Links.
    for (const auto& [behavior, modifier] : scheme.GetAllConnections()) {
        const ZRCCssAttribute* attribute = scheme.GetAttribute(modifier);
        // A connection may lead to a modifier group, numeric or not, or to a plain nominal value.
        // A plain numeric value is reached only through its group.
        if (scheme.GetBehavior(behavior) == nullptr || attribute == nullptr ||
            (!attribute->IsGroup() && (attribute->IsNumeric() || scheme.IsNumericAttribValue(modifier)))) {
            problem("connection " + std::to_string(behavior) + " -> " + std::to_string(modifier) +
                    " is not valid");
        }
        if (!scheme.HasConnection(behavior, modifier)) {
            problem("connection " + std::to_string(behavior) + " -> " + std::to_string(modifier) +
                    " not found");
        }
    }
    // The scheme's reverse lookups of connections against a recount.
    std::map<long, std::set<long>> linkedBehaviors;
    std::map<long, std::set<long>> linkedInside;
    for (const auto& [behavior, modifier] : scheme.GetAllConnections()) {
        linkedBehaviors[modifier].insert(behavior);
        // Starts at the parent, so a behavior is not listed inside itself. If behavior 8 lies in
        // group 5 and that in group 2, a link of 8 is entered under both 5 and 2.
        for (long up = scheme.GetParentId(behavior); up != -1; up = scheme.GetParentId(up)) {
            linkedInside[up].insert(behavior);
        }
    }
    for (const auto& [id, element] : map) {
        const CssLinkLookup& lookup = scheme.GetLinkLookup();
        const std::vector<long>& behaviors = lookup.LinkedBehaviors(id);
        // The list must also be in ascending order, which the set comparison alone would not show.
        // An element without links gets an empty set here, so the scheme has to answer with an
        // empty list.
        if (std::set<long>(behaviors.begin(), behaviors.end()) != linkedBehaviors[id] ||
            !std::is_sorted(behaviors.begin(), behaviors.end())) {
            problem(Id(id) + ": linked behaviors differ from a recount");
        }
        if (lookup.LinkedInside(id) != linkedInside[id]) {
            problem(Id(id) + ": linked elements inside differ from a recount");
        }
    }
    for (const auto& [subject, behavior] : scheme.GetAllRestrictions()) {
        if (scheme.GetSubject(subject) == nullptr || scheme.GetBehavior(behavior) == nullptr) {
            problem("restriction " + std::to_string(subject) + " -> " + std::to_string(behavior) +
                    " is not valid");
        }
        // Listed as subject and behavior but asked for with the behavior first, so the pair must
        // be found from the other end as well.
        if (!scheme.HasRestriction(behavior, subject)) {
            problem("restriction " + std::to_string(subject) + " -> " + std::to_string(behavior) +
                    " not found in reverse");
        }
    }
    return problems;
}
