/*
 * Tests the manager that checks a coding scheme against nine numbered rules, from clashing key
 * codes to sampled subjects without behavior groups. The cases build a scheme through a shared
 * fixture, run the manager's full check, and read its error list and the error flags it leaves on
 * the scheme's elements. Table-driven cases cover each rule in broken and unbroken form, and a
 * second table edits a checked scheme and re-checks one element. The incremental results are held
 * against a fresh manager's full check of the same scheme, so both must agree in content and
 * order. A closing random test repeats that after each edit and also compares the key-code
 * conflicts with a separate calculation from the scope rule.
 */
#include "check/CssErrorManager.h"
#include "model/CssCodingScheme.h"
#include "model/CssKeyCodeScopes.h"

#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Errors = std::vector<std::pair<long, ZRCCssError>>;

// A scheme with the builders the cases need, checked by a manager of the test's own.
struct Fixture
{
    // The scheme has to stay the first member: members are initialised in declaration order, and
    // both the subject and the manager below are built from it.
    CssCodingScheme scheme;
    // A new scheme shows continuous sampling only; the rules of instantaneous sampling need a subject there.
    long instantaneousSubject =
        scheme.AddNewElement(Css::Subject, scheme.GetSubjectGroupId(Css::InstantaneousSampling));
    // Bound to the scheme before a case adds anything. The cases edit the scheme afterwards and
    // expect the next check to see those edits, so the manager has to work on this very object.
    CssErrorManager manager{scheme};

    long Continuous() const { return scheme.GetSubjectGroupId(Css::ContinuousSampling); }
    long Instantaneous() const { return scheme.GetSubjectGroupId(Css::InstantaneousSampling); }

    // Gives a fresh element its name and code and passes the id on, so that builders can be nested
    // in one expression. The expectation is not fatal: with an id of -1 the test is marked failed
    // but the setters still run. Without a code argument, the start code is set to empty.
    long Named(long id, const std::wstring& name, const std::wstring& code = {})
    {
        EXPECT_NE(id, -1);
        scheme.SetElementName(id, name);
        scheme.SetElementStartCode(id, code);
        return id;
    }
    // With the default parent of -1 the scheme itself decides where the subject goes; the random
    // test passes Instantaneous() to place one there.
    long Subject(const std::wstring& name, const std::wstring& code = {}, long parent = -1)
    {
        return Named(scheme.AddNewElement(Css::Subject, parent), name, code);
    }
    long BehaviorGroup(const std::wstring& name) { return Named(scheme.AddNewGroup(Css::Behavior), name); }
    long Behavior(long group, const std::wstring& name, const std::wstring& code = {})
    {
        return Named(scheme.AddNewElement(Css::Behavior, group), name, code);
    }
    // The numeric switch is made while the group is still empty, so it cannot disturb values or
    // links that a case adds later.
    long ModifierGroup(const std::wstring& name, bool numeric = false)
    {
        const long id = Named(scheme.AddNewGroup(Css::Modifier), name);
        if (numeric) {
            scheme.SetAttribNumeric(id, true);
        }
        return id;
    }
    long Value(long group, const std::wstring& name, const std::wstring& code = {})
    {
        return Named(scheme.AddNewElement(Css::Modifier, group), name, code);
    }
    // Sets the flag on the behavior itself and leaves the other behaviors of the group alone,
    // which is how a case can get two defaults. The id must be that of a behavior, since the
    // pointer is used unchecked.
    void MakeDefault(long behavior) { scheme.GetBehavior(behavior)->SetIsDefault(true); }
    void SetKeyCodeLength(int length)
    {
        // The settings are changed in a copy and have to be written back; changing the copy alone
        // would leave the scheme as it was.
        ZRCCodingSchemeSettings settings = scheme.GetSettings();
        settings.SetKeyCodeLength(length);
        scheme.SetSettings(settings);
    }
    // The subjects a new scheme comes with get restrictions, so that rule 9 stays out of unrelated cases.
    // A new behavior group is allowed for every subject; this takes that back.
    void Unrestrict(long behaviorGroup)
    {
        // Runs over subject groups as well as subjects, because a restriction on a group also
        // covers the subjects below it and would keep rule 9 satisfied.
        for (long subject : scheme.GetElementIds(Css::Subject)) {
            scheme.RemoveRestriction(subject, behaviorGroup);
        }
    }
    void RestrictInitialSubjects(long behaviorGroup)
    {
        for (long subject : scheme.GetElementIds(Css::Subject)) {
            // Groups are skipped so that each subject gets a restriction of its own and does not
            // depend on one inherited from its group.
            if (!scheme.IsGroup(subject)) {
                scheme.AddNewRestriction(subject, behaviorGroup);
            }
        }
    }

    // Returns copies in the manager's own order, so a test can hold on to an error after a later
    // check has replaced the list.
    std::vector<ZRCCssError> OfRule(int rule) const
    {
        std::vector<ZRCCssError> found;
        for (const auto& [id, error] : manager.GetAllErrors()) {
            if (error.GetErrorID() == rule) {
                found.push_back(error);
            }
        }
        return found;
    }
};

// Copies the list into a plain vector so that two managers can be compared entry by entry, order
// included. It calls the getter twice and so relies on both calls giving the same container.
Errors Listed(const CssErrorManager& manager)
{
    return {manager.GetAllErrors().begin(), manager.GetAllErrors().end()};
}

// Writes one line per error for failure messages: rule, element, conflicting element, text. Rule 4
// on element 12 against element 9 starts with "E4 12/9 "; an error without a second element shows
// -1 there.
std::string Dump(const Errors& errors)
{
    std::string text;
    for (const auto& [id, error] : errors) {
        // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) on "E" + std::to_string(...).
        text += 'E';
        text += std::to_string(error.GetErrorID()) + " " + std::to_string(id) + "/" +
                std::to_string(error.GetConflictElement()) + " ";
        for (wchar_t c : error.GetErrorStr()) {
            // The text is wide but the message is narrow, so characters from 128 up are replaced
            // by a question mark.
            text += static_cast<char>(c < 128 ? c : '?');
        }
        text += "\n";
    }
    return text;
}

// Every element's flag says whether it takes part in an error of the manager.
void ExpectFlagsMatch(const CssCodingScheme& scheme, const CssErrorManager& manager)
{
    // Walks the living elements only, so errors kept for a deleted id play no part here.
    for (const auto& [id, element] : scheme.GetElementMap()) {
        // Compared in both directions: a flag left over from a solved error fails just like a flag
        // that was not set. An element also counts when it is merely the conflicting side of
        // another element's error.
        EXPECT_EQ(element->HasError(), !manager.GetErrorsForElement(id).empty()) << "element " << id;
    }
}

// One scheme and the verdict expected for one rule. A case may break other rules on the way, such
// as leaving a group empty; the test looks at the given rule alone.
struct RuleCase
{
    // Becomes part of the test's name, so it must be unique within its table and consist of
    // letters, digits and underscores.
    const char* name;
    int rule;
    bool broken;
    std::function<void(Fixture&)> build;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it the
// parameter would be shown as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

// Holds no state. Each test body creates its own Fixture, so nothing carries over from one case to
// the next.
class CssErrorManagerRules : public ::testing::TestWithParam<RuleCase>
{
};

// Asks whether the rule is reported at all, not how often; the counts are pinned down in the
// conflict and list tests further down.
TEST_P(CssErrorManagerRules, FindsTheRuleExactlyWhenBroken)
{
    const RuleCase& c = GetParam();
    Fixture f;
    c.build(f);
    const bool clean = f.manager.CheckAllElements();
    // The return value speaks for all rules together, so it is compared with the whole list and
    // not with the errors of the rule under test.
    EXPECT_EQ(clean, f.manager.GetAllErrors().empty());
    const std::vector<ZRCCssError> found = f.OfRule(c.rule);
    EXPECT_EQ(!found.empty(), c.broken) << Dump(Listed(f.manager));
    for (const ZRCCssError& error : found) {
        EXPECT_FALSE(error.GetErrorStr().empty());
        // Each error text has to fit on a single line, and the error has to name an element that
        // still exists in the scheme.
        EXPECT_EQ(error.GetErrorStr().find(L'\n'), std::wstring::npos);
        EXPECT_NE(f.scheme.GetElement(error.GetElement()), nullptr);
        EXPECT_FALSE(f.manager.GetErrorDescr(error).empty());
    }
    ExpectFlagsMatch(f.scheme, f.manager);
}

// Grouped by rule number. The unbroken cases mostly sit right beside a broken one and differ in a
// single respect, so that a rule that is too strict fails as well as one that is too lax.
const RuleCase kRuleCases[] = {
    // 1: start codes within a scope
    {"SubjectAndBehaviorShareStartCode", 1, true,
     [](Fixture& f) {
         // Behaviors and subjects share one scope, so equal start codes clash across the two
         // kinds.
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk", L"w");
         f.Subject(L"Anna", L"w");
     }},
    {"DistinctStartCodes", 1, false,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk", L"w");
         f.Subject(L"Anna", L"a");
     }},
    {"InactiveElementKeepsItsCode", 1, false,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk", L"w");
         // Run keeps its code "w" while inactive, but an inactive element does not compete for
         // codes, so Walk has it to itself.
         f.scheme.SetInactive(f.Behavior(g, L"Run", L"w"), true);
     }},
    {"CodesDifferingInCase", 1, false,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk", L"w");
         // Codes are compared exactly, so "w" and "W" are two different codes.
         f.Behavior(g, L"Run", L"W");
     }},
    {"ValuesOfOneModifierGroup", 1, true,
     [](Fixture& f) {
         const long m = f.ModifierGroup(L"Direction");
         f.Value(m, L"North", L"n");
         // Two values of one group clash even though no behavior is linked to the group.
         f.Value(m, L"Near", L"n");
     }},
    {"ValuesOfUnlinkedGroups", 1, false,
     [](Fixture& f) {
         // No behavior brings the two groups together, so their values are never offered side by
         // side and may share a code.
         f.Value(f.ModifierGroup(L"Direction"), L"North", L"n");
         f.Value(f.ModifierGroup(L"Distance"), L"Near", L"n");
     }},
    {"ValuesOfGroupsLinkedToOneBehavior", 1, true,
     [](Fixture& f) {
         const long a = f.ModifierGroup(L"Direction");
         const long b = f.ModifierGroup(L"Distance");
         f.Value(a, L"North", L"n");
         f.Value(b, L"Near", L"n");
         const long walk = f.Behavior(f.BehaviorGroup(L"Moves"), L"Walk", L"w");
         f.scheme.AddNewConnection(walk, a);
         // The second link is what creates the clash: Walk now offers the values of both groups,
         // and "n" occurs in each.
         f.scheme.AddNewConnection(walk, b);
     }},
    {"ValuesOfGroupsLinkedToDifferentBehaviors", 1, false,
     [](Fixture& f) {
         const long a = f.ModifierGroup(L"Direction");
         const long b = f.ModifierGroup(L"Distance");
         f.Value(a, L"North", L"n");
         f.Value(b, L"Near", L"n");
         const long g = f.BehaviorGroup(L"Moves");
         f.scheme.AddNewConnection(f.Behavior(g, L"Walk", L"w"), a);
         // Walk offers the first group and Run the second. No single behavior offers both, so the
         // equal codes stay apart.
         f.scheme.AddNewConnection(f.Behavior(g, L"Run", L"r"), b);
     }},
    {"GroupLinkReachesBehaviorsBelow", 1, true,
     [](Fixture& f) {
         const long a = f.ModifierGroup(L"Direction");
         const long b = f.ModifierGroup(L"Distance");
         f.Value(a, L"North", L"n");
         f.Value(b, L"Near", L"n");
         const long g = f.BehaviorGroup(L"Moves");
         // The first group is linked to the behavior group and the second to Walk directly. Walk
         // inherits the group's link, offers both and so has "n" twice.
         f.scheme.AddNewConnection(g, a);
         f.scheme.AddNewConnection(f.Behavior(g, L"Walk", L"w"), b);
     }},
    {"SingleValueLinkedBesideAGroup", 1, true,
     [](Fixture& f) {
         const long a = f.ModifierGroup(L"Direction");
         const long b = f.ModifierGroup(L"Distance");
         f.Value(a, L"North", L"n");
         const long near = f.Value(b, L"Near", L"n");
         const long walk = f.Behavior(f.BehaviorGroup(L"Moves"), L"Walk", L"w");
         f.scheme.AddNewConnection(walk, a);
         // Only the value Near is linked, not its group. A single linked value still brings its
         // code into Walk's scope, where it meets North.
         f.scheme.AddNewConnection(walk, near);
     }},
    // 2: stop codes
    {"StopCodeIsAnotherStartCode", 2, true,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         // Walk stops with "r" and Run starts with "r". The stop code is set before Run exists, so
         // the rule cannot depend on the order in which codes are given.
         f.scheme.SetBehaviorStopCode(f.Behavior(g, L"Walk", L"w"), L"r");
         f.Behavior(g, L"Run", L"r");
     }},
    {"StopCodeIsItsOwnStartCode", 2, true,
     [](Fixture& f) { f.scheme.SetBehaviorStopCode(f.Behavior(f.BehaviorGroup(L"Moves"), L"Walk", L"w"), L"w"); }},
    {"TwoEqualStopCodes", 2, true,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         f.scheme.SetBehaviorStopCode(f.Behavior(g, L"Walk", L"w"), L"X");
         // "X" is nobody's start code here, so the clash can come only from the two stop codes.
         f.scheme.SetBehaviorStopCode(f.Behavior(g, L"Run", L"r"), L"X");
     }},
    {"FreeStopCodes", 2, false,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         f.scheme.SetBehaviorStopCode(f.Behavior(g, L"Walk", L"w"), L"W");
         f.scheme.SetBehaviorStopCode(f.Behavior(g, L"Run", L"r"), L"R");
     }},
    {"StopCodeOfAnInactiveBehavior", 2, false,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         const long walk = f.Behavior(g, L"Walk", L"w");
         f.scheme.SetBehaviorStopCode(walk, L"r");
         // Walk's stop code would clash with Run's start code, but inactivity takes stop codes out
         // of the comparison as it does start codes.
         f.scheme.SetInactive(walk, true);
         f.Behavior(g, L"Run", L"r");
     }},
    // 3: key-code length
    {"CodeLongerThanTheSetting", 3, true,
     [](Fixture& f) {
         // The limit is one character and the code "wa" has two.
         f.SetKeyCodeLength(1);
         f.Behavior(f.BehaviorGroup(L"Moves"), L"Walk", L"wa");
     }},
    {"StopCodeLongerThanTheSetting", 3, true,
     [](Fixture& f) {
         f.SetKeyCodeLength(2);
         f.scheme.SetBehaviorStopCode(f.Behavior(f.BehaviorGroup(L"Moves"), L"Walk", L"w"), L"WAL");
     }},
    {"CodeWithinTheSetting", 3, false,
     [](Fixture& f) {
         // A code as long as the limit is still allowed: two characters with a setting of 2.
         f.SetKeyCodeLength(2);
         f.Behavior(f.BehaviorGroup(L"Moves"), L"Walk", L"wa");
     }},
    // 4: sibling names
    {"SiblingsShareAName", 4, true,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk");
         f.Behavior(g, L"Walk");
     }},
    {"TopLevelGroupsShareAName", 4, true,
     [](Fixture& f) {
         f.BehaviorGroup(L"Moves");
         f.BehaviorGroup(L"Moves");
     }},
    {"SameNameInDifferentGroups", 4, false,
     [](Fixture& f) {
         f.Behavior(f.BehaviorGroup(L"Moves"), L"Other");
         // Names have to differ only among the children of one parent, and these two have
         // different parents.
         f.Behavior(f.BehaviorGroup(L"Calls"), L"Other");
     }},
    {"SameNameForGroupsOfDifferentKinds", 4, false,
     [](Fixture& f) {
         f.BehaviorGroup(L"Sound");
         // Both groups are at the top level, but groups of different kinds do not count as
         // siblings.
         f.ModifierGroup(L"Sound");
     }},
    {"NamesDifferingInCase", 4, false,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk");
         f.Behavior(g, L"walk");
     }},
    // 5: empty groups
    {"BehaviorGroupWithoutBehaviors", 5, true, [](Fixture& f) { f.BehaviorGroup(L"Moves"); }},
    {"BehaviorGroupWithOnlyInactiveBehaviors", 5, true,
     [](Fixture& f) { f.scheme.SetInactive(f.Behavior(f.BehaviorGroup(L"Moves"), L"Walk"), true); }},
    {"PredefinedModifierGroupWithoutValues", 5, true, [](Fixture& f) { f.ModifierGroup(L"Direction"); }},
    {"GroupsWithMembers", 5, false,
     [](Fixture& f) {
         // One active member in each group is enough to satisfy the rule.
         f.Behavior(f.BehaviorGroup(L"Moves"), L"Walk");
         f.Value(f.ModifierGroup(L"Direction"), L"North");
     }},
    {"FreeTextModifierGroup", 5, false,
     [](Fixture& f) { f.scheme.SetAttribPredefined(f.ModifierGroup(L"Note"), false); }},
    {"InactiveEmptyGroup", 5, false, [](Fixture& f) { f.scheme.SetInactive(f.BehaviorGroup(L"Moves"), true); }},
    // 6: mutually exclusive and exhaustive groups
    {"ExhaustiveGroupWithoutDefault", 6, true,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Posture");
         f.Behavior(g, L"Sit");
         f.scheme.SetMutExclusiveBehTree(g, true);
         f.scheme.SetExhaustive(g, true);
     }},
    {"ExhaustiveGroupWithTwoDefaults", 6, true,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Posture");
         // Both defaults are set on the behaviors directly. An exhaustive group needs exactly one,
         // so two are as wrong as none.
         f.scheme.SetMutExclusiveBehTree(g, true);
         f.scheme.SetExhaustive(g, true);
         f.MakeDefault(f.Behavior(g, L"Sit"));
         f.MakeDefault(f.Behavior(g, L"Stand"));
     }},
    {"ExhaustiveGroupWithAPointEvent", 6, true,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Posture");
         f.scheme.SetMutExclusiveBehTree(g, true);
         f.scheme.SetExhaustive(g, true);
         f.MakeDefault(f.Behavior(g, L"Sit"));
         // Sit is a proper default, so the point event Jump is the only thing left that can break
         // the rule.
         f.scheme.SetBehaviorState(f.Behavior(g, L"Jump"), false);
     }},
    {"ExhaustiveGroupWithOneDefault", 6, false,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Posture");
         f.scheme.SetMutExclusiveBehTree(g, true);
         f.scheme.SetExhaustive(g, true);
         f.MakeDefault(f.Behavior(g, L"Sit"));
         // Stand is left as created and the rule must hold, so this case also relies on new
         // behaviors being states and not defaults.
         f.Behavior(g, L"Stand");
     }},
    {"NotExhaustiveGroupWithPointEvents", 6, false,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Calls");
         // Exclusive but not exhaustive: the ban on point events and the need for a default do not
         // apply yet.
         f.scheme.SetMutExclusiveBehTree(g, true);
         f.scheme.SetBehaviorState(f.Behavior(g, L"Bark"), false);
     }},
    {"ExhaustiveGroupUnderInstantaneousSamplingOnly", 6, false,
     [](Fixture& f) {
         // The group is built as in the first case of this rule, without a default; the sampling
         // method alone makes the difference.
         f.scheme.SetSamplingMethod(Css::SamplingInstantaneous);
         const long g = f.BehaviorGroup(L"Posture");
         f.Behavior(g, L"Sit");
         f.scheme.SetMutExclusiveBehTree(g, true);
         f.scheme.SetExhaustive(g, true);
     }},
    // 7: ranges
    {"RangeUpsideDown", 7, true,
     [](Fixture& f) {
         const long m = f.ModifierGroup(L"Distance", true);
         // The range counts only once the group stops being a list of predefined values, so this
         // switch is needed for the case to break the rule.
         f.scheme.SetAttribPredefined(m, false);
         f.scheme.SetAttribRangeFrom(m, 5.0f);
         f.scheme.SetAttribRangeTo(m, 2.0f);
     }},
    {"EmptyRange", 7, true,
     [](Fixture& f) {
         const long m = f.ModifierGroup(L"Distance", true);
         f.scheme.SetAttribPredefined(m, false);
         f.scheme.SetAttribRangeFrom(m, 3.0f);
         // Equal bounds are rejected too: the upper one has to be strictly greater, and 3 to 3 is
         // not.
         f.scheme.SetAttribRangeTo(m, 3.0f);
     }},
    {"ProperRange", 7, false,
     [](Fixture& f) {
         const long m = f.ModifierGroup(L"Distance", true);
         f.scheme.SetAttribPredefined(m, false);
         // Negative bounds are allowed; only their order matters.
         f.scheme.SetAttribRangeFrom(m, -1.5f);
         f.scheme.SetAttribRangeTo(m, 2.0f);
     }},
    {"UnusedRangeOfAValueList", 7, false,
     [](Fixture& f) {
         const long m = f.ModifierGroup(L"Distance", true);
         f.Value(m, L"1");
         // The same 5 to 2 as in the broken case, but the group still works with its list of
         // values, so the range is not looked at.
         f.scheme.SetAttribRangeFrom(m, 5.0f);
         f.scheme.SetAttribRangeTo(m, 2.0f);
     }},
    // 8: numeric values
    {"WordInANumericGroup", 8, true,
     [](Fixture& f) { f.scheme.SetElementName(f.Value(f.ModifierGroup(L"Distance", true), L"1"), L"far"); }},
    {"DecimalCommaInANumericGroup", 8, false,
     [](Fixture& f) { f.scheme.SetElementName(f.Value(f.ModifierGroup(L"Distance", true), L"1"), L"2,5"); }},
    {"WordInANominalGroup", 8, false, [](Fixture& f) { f.Value(f.ModifierGroup(L"Direction"), L"far"); }},
    // 9: instantaneous sampling needs behavior groups
    {"SampledSubjectWithoutBehaviorGroup", 9, true,
     [](Fixture& f) {
         // With both methods in use the rule applies to the subjects under instantaneous sampling,
         // which is why the fixture adds one there.
         f.scheme.SetSamplingMethod(Css::SamplingBoth);
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk");
         f.Unrestrict(g);
     }},
    {"SampledSubjectsRestricted", 9, false,
     [](Fixture& f) {
         f.scheme.SetSamplingMethod(Css::SamplingInstantaneous);
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk");
         f.RestrictInitialSubjects(g);
     }},
    {"SubjectGroupRestrictionCovers", 9, false,
     [](Fixture& f) {
         f.scheme.SetSamplingMethod(Css::SamplingInstantaneous);
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk");
         f.RestrictInitialSubjects(g);
         const long team = f.scheme.AddNewGroup(Css::Subject);
         // The new parent comes first, then the element to move. The assertion leaves only this
         // lambda when it fails; the test body carries on with a half-built scheme.
         ASSERT_TRUE(f.scheme.MoveElementUnder(f.Instantaneous(), team));
         f.Subject(L"Anna", {}, team);
         // Anna was added after the behavior group and gets no restriction of her own here. The
         // one on her parent has to cover her.
         f.scheme.AddNewRestriction(team, g);
     }},
    {"ContinuousSamplingOnly", 9, false,
     [](Fixture& f) {
         f.scheme.SetSamplingMethod(Css::SamplingContinuous);
         f.Behavior(f.BehaviorGroup(L"Moves"), L"Walk");
     }},
};

// The last argument names each test after its case, so a single one can be picked with a filter
// instead of by its index.
INSTANTIATE_TEST_SUITE_P(CssErrorManager, CssErrorManagerRules, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& param) { return param.param.name; });

TEST(CssErrorManagerConflicts, NameBothElementsAndFlagBoth)
{
    Fixture f;
    const long g = f.BehaviorGroup(L"Moves");
    const long walk = f.Behavior(g, L"Walk", L"w");
    const long wave = f.Behavior(g, L"Wave", L"w");
    f.manager.CheckAllElements();

    const std::vector<ZRCCssError> clashes = f.OfRule(CssCheck::DuplicateStartCode);
    ASSERT_EQ(clashes.size(), 1u) << Dump(Listed(f.manager));
    // A copy, because the re-check further down changes the manager's list while this value is
    // still needed.
    const ZRCCssError clash = clashes.front();
    EXPECT_TRUE(clash.IsConflict());
    // The pair is sorted on both sides, so the test does not depend on which element the error is
    // filed under.
    EXPECT_EQ(std::minmax(clash.GetElement(), clash.GetConflictElement()), std::minmax(walk, wave));
    EXPECT_NE(clash.GetErrorStr().find(L"Walk"), std::wstring::npos);
    EXPECT_NE(clash.GetErrorStr().find(L"Wave"), std::wstring::npos);
    // The list holds one error for the pair, yet asking for either element has to return it.
    for (long id : {walk, wave}) {
        const std::vector<ZRCCssError> own = f.manager.GetErrorsForElement(id);
        EXPECT_NE(std::find(own.begin(), own.end(), clash), own.end()) << id;
        EXPECT_TRUE(f.scheme.GetElement(id)->HasError());
    }

    // A kept copy is recognised by value, and no longer once the clash is gone.
    EXPECT_TRUE(f.manager.ContainsError(ZRCCssError(clash)));
    f.scheme.SetElementStartCode(wave, L"v");
    EXPECT_TRUE(f.manager.CheckElement(wave));
    EXPECT_FALSE(f.manager.ContainsError(clash));
    // Walk was not passed to the check, but its only error involved wave, so its flag has to go
    // out as well.
    EXPECT_FALSE(f.scheme.GetElement(walk)->HasError());
    EXPECT_FALSE(f.scheme.GetElement(wave)->HasError());
}

// Five equal codes give four errors, each against the first element, and not the ten that
// reporting every pair would give.
TEST(CssErrorManagerConflicts, ManyEqualCodesAreReportedAgainstTheFirst)
{
    Fixture f;
    const long g = f.BehaviorGroup(L"Moves");
    std::vector<long> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(f.Behavior(g, L"B" + std::to_wstring(i), L"x"));
    }
    f.manager.CheckAllElements();
    const std::vector<ZRCCssError> clashes = f.OfRule(CssCheck::DuplicateStartCode);
    ASSERT_EQ(clashes.size(), ids.size() - 1);
    for (const ZRCCssError& clash : clashes) {
        EXPECT_EQ(clash.GetConflictElement(), ids.front());
    }
    // The first element has no error filed under its own id for this rule; it is found as the
    // conflicting side of the other four.
    EXPECT_EQ(f.manager.GetErrorsForElement(ids.front()).size(), ids.size() - 1);
}

TEST(CssErrorManagerLists, AreByElementAndListEachErrorOfAnElementOnce)
{
    Fixture f;
    // With a limit of one character each "wa" below is too long, which adds rule 3 errors to the
    // conflicts.
    f.SetKeyCodeLength(1);
    const long g = f.BehaviorGroup(L"Moves");
    const long walk = f.Behavior(g, L"Walk", L"wa");
    const long run = f.Behavior(g, L"Walk", L"wa");
    // The stop code equals walk's start code and run's own, which makes two separate errors of
    // rule 2. Walk ends up with four errors: run's start code, stop code and name each name it,
    // and its own code is too long.
    f.scheme.SetBehaviorStopCode(run, L"wa");
    f.manager.CheckAllElements();

    // Starts below -1, the value used for no element, so that the first comparison holds.
    long previous = -2;
    for (const auto& [id, error] : f.manager.GetAllErrors()) {
        EXPECT_EQ(id, error.GetElement());
        EXPECT_LE(previous, id);
        previous = id;
    }
    // run: too long start and stop code, clash with walk's start, own start, duplicate name.
    const std::vector<ZRCCssError> ofRun = f.manager.GetErrorsForElement(run);
    std::vector<int> rules;
    for (const ZRCCssError& error : ofRun) {
        rules.push_back(error.GetErrorID());
    }
    // The errors of one element come ordered by rule number, and the two entries for rules 2 and 3
    // are distinct errors, not repeats.
    EXPECT_EQ(rules, (std::vector<int>{1, 2, 2, 3, 3, 4})) << Dump(Listed(f.manager));
    // walk is named by run's conflicts and has its own too-long code.
    EXPECT_EQ(f.manager.GetErrorsForElement(walk).size(), 4u) << Dump(Listed(f.manager));
    for (const ZRCCssError& error : ofRun) {
        EXPECT_TRUE(f.manager.ContainsError(error));
    }
}

TEST(CssErrorManagerDeleted, ElementsDeletedAfterACheckAreNeverDereferenced)
{
    Fixture f;
    const long g = f.BehaviorGroup(L"Moves");
    const long walk = f.Behavior(g, L"Walk", L"w");
    const long run = f.Behavior(g, L"Run", L"w");
    const long other = f.BehaviorGroup(L"Calls");
    const long bark = f.Behavior(other, L"Bark", L"w");
    // Howl has a code of its own but shares the name Bark with its sibling, so it too has an error
    // that must outlive the deletion.
    const long howl = f.Behavior(other, L"Bark", L"h");
    f.manager.CheckAllElements();
    ASSERT_FALSE(f.manager.GetErrorsForElement(bark).empty());

    // Gone without a check: asking about them answers from the last check.
    f.scheme.DeleteElement(other, false);
    f.scheme.DeleteElement(run, false);
    // Deleting from the scheme does not notify the manager, so the results of the last check are
    // still returned for ids that no longer exist.
    EXPECT_FALSE(f.manager.GetErrorsForElement(bark).empty());
    EXPECT_FALSE(f.manager.GetErrorsForElement(howl).empty());

    // Re-checking a survivor finds the deleted members of its buckets and drops them.
    EXPECT_TRUE(f.manager.CheckElement(walk));
    // Run shared the code "w" with walk, so re-checking walk was enough to drop its errors.
    EXPECT_TRUE(f.manager.GetErrorsForElement(run).empty());
    // Checking a deleted id is allowed and reports it as having no errors. It also has to clear
    // what the last check recorded for it.
    EXPECT_TRUE(f.manager.CheckElement(other));
    EXPECT_TRUE(f.manager.CheckElement(bark));
    EXPECT_TRUE(f.manager.GetErrorsForElement(bark).empty());
    EXPECT_TRUE(f.manager.GetErrorsForElement(howl).empty());
    // An id the scheme has never had counts as free of errors, just like a deleted one.
    EXPECT_TRUE(f.manager.CheckElement(123456));

    CssErrorManager fresh(f.scheme);
    fresh.CheckAllElements();
    // After the partial checks nothing may be left that a manager without any history would not
    // report.
    EXPECT_EQ(Listed(f.manager), Listed(fresh));
    ExpectFlagsMatch(f.scheme, f.manager);
}

TEST(CssErrorManagerStale, ChangesMadeWithoutACheckAreFoundThroughTheIndexes)
{
    Fixture f;
    const long g = f.BehaviorGroup(L"Moves");
    const long walk = f.Behavior(g, L"Walk", L"w");
    const long run = f.Behavior(g, L"Run", L"w");
    const long jump = f.Behavior(g, L"Jump", L"j");
    f.manager.CheckAllElements();

    // run changes unchecked; re-checking walk, whose code bucket holds run, brings run up to date too.
    f.scheme.SetElementStartCode(run, L"j");
    // True although run and jump now clash: the return value covers the checked element alone, not
    // the whole scheme.
    EXPECT_TRUE(f.manager.CheckElement(walk));
    // Jump was neither edited nor checked. Its flag can be set only if the manager files run under
    // its new code "j" while re-checking walk.
    EXPECT_TRUE(f.scheme.GetElement(jump)->HasError());
    CssErrorManager fresh(f.scheme);
    fresh.CheckAllElements();
    EXPECT_EQ(Listed(f.manager), Listed(fresh)) << Dump(Listed(f.manager)) << "--\n" << Dump(Listed(fresh));
    ExpectFlagsMatch(f.scheme, f.manager);
}

// An edit reaching beyond the edited element: the re-check of that element must still agree with a full check.
struct EditCase
{
    // Ends up in the test's name, under the same limits as in the rule table.
    const char* name;
    int rule;
    // Whether the rule is broken before the edit and after it. When both are the same, the
    // comparison with the full check has to show that the errors themselves have moved.
    bool before;
    bool after;
    // Builds the scheme, returning the ids the edit needs.
    std::function<std::vector<long>(Fixture&)> build;
    // Edits the scheme, returning the id the editor re-checks.
    std::function<long(Fixture&, const std::vector<long>&)> edit;
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

// Empty for the same reason as the rule suite: the scheme is created inside each test body.
class CssErrorManagerEdits : public ::testing::TestWithParam<EditCase>
{
};

// The starting state is checked in full, the edit is made, and only the id it returns is checked
// again. Comparing with a new manager then shows any effect on other elements that the single
// check did not follow up.
TEST_P(CssErrorManagerEdits, ReCheckOfTheEditedElementAgreesWithAFullCheck)
{
    const EditCase& c = GetParam();
    Fixture f;
    const std::vector<long> ids = c.build(f);
    f.manager.CheckAllElements();
    EXPECT_EQ(!f.OfRule(c.rule).empty(), c.before) << Dump(Listed(f.manager));
    // The edit is an argument of the check, so it is complete before the check begins.
    f.manager.CheckElement(c.edit(f, ids));
    EXPECT_EQ(!f.OfRule(c.rule).empty(), c.after) << Dump(Listed(f.manager));
    CssErrorManager fresh(f.scheme);
    fresh.CheckAllElements();
    EXPECT_EQ(Listed(f.manager), Listed(fresh)) << Dump(Listed(f.manager)) << "--\n" << Dump(Listed(fresh));
    ExpectFlagsMatch(f.scheme, f.manager);
}

const EditCase kEditCases[] = {
    {"InactiveGroupTakesItsBehaviorsOutOfConflicts", 2, true, false,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Posture");
         // Sit stops with "t" and Stand starts with it, so the conflict lies between two members
         // while the edit touches only their group.
         f.scheme.SetBehaviorStopCode(f.Behavior(g, L"Sit", L"s"), L"t");
         f.Behavior(g, L"Stand", L"t");
         return std::vector<long>{g};
     },
     [](Fixture& f, const std::vector<long>& ids) {
         f.scheme.SetInactive(ids[0], true);
         return ids[0];
     }},
    {"ExhaustiveGroupStartsNeedingADefault", 6, false, true,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Posture");
         f.Behavior(g, L"Sit");
         // Exclusive alone makes no demand on defaults; the edit adds the second flag and Sit is
         // not a default.
         f.scheme.SetMutExclusiveBehTree(g, true);
         return std::vector<long>{g};
     },
     [](Fixture& f, const std::vector<long>& ids) {
         f.scheme.SetExhaustive(ids[0], true);
         return ids[0];
     }},
    {"DeletedRestrictionTargetLeavesASampledSubjectWithout", 9, false, true,
     [](Fixture& f) {
         f.scheme.SetSamplingMethod(Css::SamplingInstantaneous);
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk");
         f.RestrictInitialSubjects(g);
         const long calls = f.BehaviorGroup(L"Calls");
         f.Behavior(calls, L"Bark");
         // Without this the subjects would still be allowed the second group after the edit, and
         // the rule would stay satisfied.
         f.Unrestrict(calls);
         return std::vector<long>{g};
     },
     [](Fixture& f, const std::vector<long>& ids) {
         f.scheme.DeleteElement(ids[0], false);
         // The returned id no longer exists. Its check still has to reach the subjects whose
         // restrictions pointed at it.
         return ids[0];
     }},
    {"NumericSwitchDropsASingleValueLink", 1, true, false,
     [](Fixture& f) {
         const long a = f.ModifierGroup(L"Direction");
         const long b = f.ModifierGroup(L"Distance");
         f.Value(a, L"North", L"n");
         const long near = f.Value(b, L"Near", L"n");
         const long walk = f.Behavior(f.BehaviorGroup(L"Moves"), L"Walk", L"w");
         f.scheme.AddNewConnection(walk, a);
         f.scheme.AddNewConnection(walk, near);
         return std::vector<long>{b, walk, near};
     },
     [](Fixture& f, const std::vector<long>& ids) {
         // Only the modifier group is edited, but the scheme removes walk's link to the value Near
         // along with it. North and Near then no longer meet in walk's scope.
         f.scheme.SetAttribNumeric(ids[0], true);
         // Makes sure the scheme really dropped the link, since the expected outcome rests on
         // that.
         EXPECT_FALSE(f.scheme.HasConnection(ids[1], ids[2]));
         return ids[0];
     }},
    {"ActivatingAValueActivatesItsGroup", 1, false, true,
     [](Fixture& f) {
         // Numeric groups: their codes are shown and count among the top-level modifiers.
         const long a = f.ModifierGroup(L"Direction", true);
         f.scheme.SetElementStartCode(a, L"k");
         f.Value(a, L"1");
         const long b = f.ModifierGroup(L"Distance", true);
         f.scheme.SetElementStartCode(b, L"k");
         const long near = f.Value(b, L"2");
         // Both groups have the code "k", and the inactive one keeps the scheme free of the clash
         // until the edit.
         f.scheme.SetInactive(b, true);
         return std::vector<long>{near};
     },
     [](Fixture& f, const std::vector<long>& ids) {
         // Activating the value also activates the group above it, whose code "k" then clashes.
         // The check is given the value's id, not the group's.
         f.scheme.SetInactive(ids[0], false);
         return ids[0];
     }},
    {"MovedBehaviorLeavesOneNameBucketForAnother", 4, true, true,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk");
         // Before the edit the second Walk clashes with the first; afterwards it clashes with the
         // Walk under Calls. Rule 4 is broken both times, so only the full comparison shows that
         // the old pair has been released.
         const long second = f.Behavior(g, L"Walk");
         const long other = f.BehaviorGroup(L"Calls");
         f.Behavior(other, L"Walk");
         return std::vector<long>{other, second};
     },
     [](Fixture& f, const std::vector<long>& ids) {
         EXPECT_TRUE(f.scheme.MoveElementUnder(ids[0], ids[1]));
         return ids[1];
     }},
    {"DeletedGroupTakesItsMembersErrorsAlong", 1, true, false,
     [](Fixture& f) {
         const long g = f.BehaviorGroup(L"Moves");
         f.Behavior(g, L"Walk", L"w");
         // The clash also names a subject outside the group, whose flag has to be cleared when the
         // group and its member disappear.
         f.Subject(L"Anna", L"w");
         return std::vector<long>{g};
     },
     [](Fixture& f, const std::vector<long>& ids) {
         f.scheme.DeleteElement(ids[0], false);
         return ids[0];
     }},
};

// Runs each edit case as a test of its own, named after the case.
INSTANTIATE_TEST_SUITE_P(CssErrorManager, CssErrorManagerEdits, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& param) { return param.param.name; });

// The clash stays the same through the edit; only its wording changes. The texts name elements
// with their group in front, so renaming the group has to rebuild errors filed under its members.
TEST(CssErrorManagerEdits, RenamedGroupRenewsTheTextsNamingItsMembers)
{
    Fixture f;
    const long g = f.BehaviorGroup(L"Posture");
    f.Behavior(g, L"Sit", L"s");
    f.Behavior(g, L"Stand", L"s");
    f.manager.CheckAllElements();
    f.scheme.SetElementName(g, L"Body");
    f.manager.CheckElement(g);
    const std::vector<ZRCCssError> clashes = f.OfRule(CssCheck::DuplicateStartCode);
    ASSERT_EQ(clashes.size(), 1u);
    EXPECT_NE(clashes.front().GetErrorStr().find(L"'Body: Sit'"), std::wstring::npos);
    EXPECT_NE(clashes.front().GetErrorStr().find(L"'Body: Stand'"), std::wstring::npos);
}

// The key-code conflicts a scheme should have, worked out from the shared scope rule (CssKeyCodeScopes), scope by
// scope, without the manager's indexes: (rule, element, conflicting element), each code reported against the
// lowest id using it.
std::set<std::tuple<int, long, long>> KeyCodeConflictsByScopes(const CssCodingScheme& scheme)
{
    // A set, because two scopes can hold the same pair, for example when several behaviors offer
    // the same modifier groups; the conflict still counts once.
    std::set<std::tuple<int, long, long>> expected;
    const CssKeyCodeScopes scopes(scheme);
    for (const CssKeyCodeScope& scope : scopes.AllScopes()) {
        // Collected anew for each scope, since equal codes in different scopes do not clash. The
        // first id of each list is taken as the lowest, which relies on the scope listing its
        // members in ascending order.
        std::map<std::wstring, std::vector<long>> starts;
        std::map<std::wstring, std::vector<long>> stops;
        for (long id : scopes.Members(scope)) {
            const ZRCCssElement* element = scheme.GetElement(id);
            // Inactive elements claim neither a start nor a stop code.
            if (element == nullptr || element->IsInactive()) {
                continue;
            }
            if (!element->GetStartCode().empty()) {
                starts[element->GetStartCode()].push_back(id);
            }
            const std::wstring stop = scheme.GetBehaviorStopCode(id);
            // Stop codes are compared only where subjects and behaviors meet; scopes of modifiers
            // have start codes alone.
            if (scope.kind == CssKeyCodeScope::Kind::SubjectsAndBehaviors && scopes.HasStopCode(id) &&
                !stop.empty()) {
                stops[stop].push_back(id);
            }
        }
        for (const auto& [code, ids] : starts) {
            // Starts at the second user of a code: ids 4, 7 and 9 with one code give 7 against 4
            // and 9 against 4.
            for (std::size_t i = 1; i < ids.size(); ++i) {
                expected.emplace(CssCheck::DuplicateStartCode, ids[i], ids[0]);
            }
        }
        for (const auto& [code, ids] : stops) {
            // Adds an empty list when no element starts with this code. That does no harm, as the
            // loop over the start codes has already finished.
            const std::vector<long>& sameStarts = starts[code];
            for (long stop : ids) {
                if (std::find(sameStarts.begin(), sameStarts.end(), stop) != sameStarts.end()) {
                    // A clash with the element's own start code has no second element, so -1 takes
                    // its place.
                    expected.emplace(CssCheck::StopCodeClash, stop, -1);
                }
                // Looked for in addition to the own start code, so one stop code can give two
                // errors: one against its own element and one against another.
                const auto other =
                    std::find_if(sameStarts.begin(), sameStarts.end(), [stop](long id) { return id != stop; });
                if (other != sameStarts.end()) {
                    expected.emplace(CssCheck::StopCodeClash, stop, *other);
                } else if (stop != ids.front()) {
                    // Equal stop codes count only when no other element starts with the code. If 5
                    // and 8 both stop with "X" and nothing starts with it, 8 is reported against 5
                    // and 5 itself gets no entry.
                    expected.emplace(CssCheck::StopCodeClash, stop, ids.front());
                }
            }
        }
    }
    return expected;
}

// Reduces the manager's list to the form used above: the two key-code rules, without the texts.
std::set<std::tuple<int, long, long>> KeyCodeConflicts(const CssErrorManager& manager)
{
    std::set<std::tuple<int, long, long>> found;
    for (const auto& [id, error] : manager.GetAllErrors()) {
        if (error.GetErrorID() == CssCheck::DuplicateStartCode || error.GetErrorID() == CssCheck::StopCodeClash) {
            found.emplace(error.GetErrorID(), id, error.GetConflictElement());
        }
    }
    return found;
}

// Random edits, each followed by the check the editor runs for the edited element; after each one the
// manager must agree with a fresh full check of the same scheme, flags included, and the full check with the
// conflicts the shared scope rule gives.
TEST(CssErrorManagerIncremental, AgreesWithAFullCheckAfterRandomEdits)
{
    // Fixed seeds make a failure repeatable with the same standard library; the message gives the
    // seed and step.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        Fixture f;
        std::mt19937 random(seed);
        // The count must be at least 1, because 0 would wrap around to a huge upper bound.
        const auto pick = [&random](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        };
        const std::vector<std::wstring> names = {L"a", L"b", L"1", L"2.5", L"far"};
        // A small pool, so that clashes come up often. With the limit of 2 set below, "abc" is the
        // one code that is too long, and "A" differs from "a" only in case.
        const std::vector<std::wstring> codes = {L"", L"a", L"b", L"c", L"ab", L"abc", L"A"};
        const auto anyOf = [&](const std::vector<std::wstring>& pool) { return pool[pick(pool.size())]; };

        f.scheme.SetSamplingMethod(Css::SamplingBoth);
        f.SetKeyCodeLength(2);
        for (int i = 0; i < 3; ++i) {
            const long g = f.BehaviorGroup(L"G" + std::to_wstring(i));
            for (int j = 0; j < 3; ++j) {
                f.Behavior(g, anyOf(names), anyOf(codes));
            }
            // The third group is numeric, so that names from the pool such as "far" can break rule
            // 8 there.
            const long m = f.ModifierGroup(L"M" + std::to_wstring(i), i == 2);
            for (int j = 0; j < 3; ++j) {
                f.scheme.SetElementStartCode(f.scheme.AddNewElement(Css::Modifier, m), anyOf(codes));
            }
        }
        f.Subject(L"s", L"a");
        f.Subject(L"t", L"b", f.Instantaneous());
        f.manager.CheckAllElements();

        // With four seeds this makes 1000 attempted edits. Errors are carried from step to step,
        // so a stale entry can also surface long after the edit that caused it.
        for (int step = 0; step < 250; ++step) {
            std::vector<long> ids;
            for (const auto& [id, element] : f.scheme.GetElementMap()) {
                ids.push_back(id);
            }
            const auto ofKind = [&](Css::ZRCssElemType kind, int group) {  // group: 0 no, 1 yes, 2 either
                std::vector<long> found;
                for (long id : f.scheme.GetElementIds(kind)) {
                    // Fixed groups are left out here, though the edits that draw from all ids can
                    // still hit them.
                    if (!f.scheme.IsFixedGroup(id) && (group == 2 || f.scheme.IsGroup(id) == (group == 1))) {
                        found.push_back(id);
                    }
                }
                return found;
            };
            // Gives -1 when a kind has no elements left, which also keeps the draw from being made
            // on an empty list.
            const auto one = [&](const std::vector<long>& from) { return from.empty() ? -1 : from[pick(from.size())]; };
            const std::vector<long> behaviors = ofKind(Css::Behavior, 0);
            const std::vector<long> behaviorGroups = ofKind(Css::Behavior, 1);
            const std::vector<long> modifiers = ofKind(Css::Modifier, 2);
            const std::vector<long> modifierGroups = ofKind(Css::Modifier, 1);
            const std::vector<long> subjects = ofKind(Css::Subject, 2);
            // Drawn from all elements for the general edits; the cases that need a certain kind
            // replace it.
            long checked = one(ids);
            std::string what;
            // The bound has to match the number of cases below. A new case is not drawn until it
            // is raised.
            switch (pick(16)) {
            case 0:
                what = "name";
                f.scheme.SetElementName(checked, anyOf(names));
                break;
            case 1:
                what = "start code";
                f.scheme.SetElementStartCode(checked, anyOf(codes));
                break;
            case 2:
                what = "stop code";
                checked = one(behaviors);
                f.scheme.SetBehaviorStopCode(checked, anyOf(codes));
                break;
            case 3:
                what = "state";
                checked = one(behaviors);
                f.scheme.SetBehaviorState(checked, pick(2) == 0);
                break;
            case 4:
                what = "default";
                checked = one(behaviors);
                // Null when no behavior was left to pick. The flag is flipped on the behavior
                // directly, so a group can collect several defaults.
                if (ZRCCssBehavior* behavior = f.scheme.GetBehavior(checked)) {
                    behavior->SetIsDefault(!behavior->GetIsDefault());
                }
                break;
            case 5:
                what = "exclusive";
                checked = one(behaviorGroups);
                f.scheme.SetMutExclusiveBehTree(checked, pick(2) == 0);
                // Drawn separately from the line above, so a group can also be asked to be
                // exhaustive without being exclusive.
                f.scheme.SetExhaustive(checked, pick(2) == 0);
                break;
            case 6:
                what = "inactive";
                f.scheme.SetInactive(checked, !f.scheme.IsElementInactive(checked));
                break;
            case 7: {
                what = "add";
                const long parent = one(pick(2) == 0 ? behaviorGroups : modifierGroups);
                const ZRCCssElement* element = f.scheme.GetElement(parent);
                // The new element takes the kind of the chosen parent. With no group left there is
                // nothing to add, and -1 skips the check below.
                checked = element == nullptr ? -1 : f.scheme.AddNewElement(element->GetElemType(), parent);
                f.scheme.SetElementStartCode(checked, anyOf(codes));
                break;
            }
            case 8:
                what = "add group";
                checked = f.scheme.AddNewGroup(pick(2) == 0 ? Css::Behavior : Css::Modifier);
                break;
            case 9:
                what = "delete";
                // The check below then runs on an id that may have just disappeared, together with
                // everything under it.
                f.scheme.DeleteElement(checked, false);
                break;
            case 10:
                what = "move";
                checked = one(pick(2) == 0 ? behaviors : modifiers);
                if (const ZRCCssElement* element = f.scheme.GetElement(checked)) {
                    // The result is ignored on purpose: whether or not the scheme accepts the
                    // move, the two managers have to agree on what it now contains.
                    f.scheme.MoveElementUnder(
                        one(element->GetElemType() == Css::Behavior ? behaviorGroups : modifierGroups), checked);
                }
                break;
            case 11: {
                what = "link";
                // Links start at a group in one of three draws. The modifier can be a group or a
                // single value, so both forms of link and inherited links occur.
                checked = one(pick(3) == 0 ? behaviorGroups : behaviors);
                const long modifier = one(modifiers);
                if (f.scheme.HasConnection(checked, modifier)) {
                    f.scheme.RemoveConnection(checked, modifier);
                } else {
                    f.scheme.AddNewConnection(checked, modifier);
                }
                break;
            }
            case 12: {
                what = "restrict";
                checked = one(subjects);
                const long target = one(pick(2) == 0 ? behaviorGroups : behaviors);
                // An existing restriction is taken away and an absent one added, so subjects keep
                // gaining and losing what rule 9 asks for.
                if (f.scheme.HasRestriction(checked, target)) {
                    f.scheme.RemoveRestriction(checked, target);
                } else {
                    f.scheme.AddNewRestriction(checked, target);
                }
                break;
            }
            case 13:
                what = "modifier kind";
                checked = one(modifierGroups);
                if (pick(2) == 0) {
                    f.scheme.SetAttribNumeric(checked, !f.scheme.IsAttribNumeric(checked));
                } else if (const ZRCCssAttribute* group = f.scheme.GetAttribute(checked)) {
                    f.scheme.SetAttribPredefined(checked, !group->IsPredefined());
                }
                break;
            case 14:
                what = "range";
                checked = one(modifierGroups);
                // Both bounds come from 0 to 3, so 10 of the 16 combinations have a lower bound
                // that is not below the upper one.
                f.scheme.SetAttribRangeFrom(checked, static_cast<float>(pick(4)));
                f.scheme.SetAttribRangeTo(checked, static_cast<float>(pick(4)));
                break;
            case 15:
                what = "sampling group";
                checked = one(subjects);
                f.scheme.SetSubjectGroupMembership(
                    checked, pick(2) == 0 ? Css::ContinuousSampling : Css::InstantaneousSampling);
                break;
            }
            // No candidate of the needed kind was left, so no element was edited and there is none
            // to check.
            if (checked == -1) {
                continue;
            }
            const bool clean = f.manager.CheckElement(checked);
            // The return value has to cover errors in which the element is only the conflicting
            // side too.
            EXPECT_EQ(clean, f.manager.GetErrorsForElement(checked).empty());
            // Has to come before the fresh manager runs. The flags live on the scheme's elements,
            // which both managers share, so a full check would overwrite what the incremental one
            // left.
            ExpectFlagsMatch(f.scheme, f.manager);
            CssErrorManager fresh(f.scheme);
            fresh.CheckAllElements();
            // Holds the full check against the scope rule first. Otherwise a mistake common to the
            // full and the incremental check would go unnoticed in the comparison that follows.
            ASSERT_EQ(KeyCodeConflicts(fresh), KeyCodeConflictsByScopes(f.scheme))
                << "seed " << seed << " step " << step;
            // Fatal, because once the two lists differ the later steps would only repeat the same
            // difference.
            ASSERT_EQ(Listed(f.manager), Listed(fresh))
                << "seed " << seed << " step " << step << " " << what << " of " << checked << "\nincremental:\n"
                << Dump(Listed(f.manager)) << "full:\n"
                << Dump(Listed(fresh));
        }
    }
}

}  // namespace
