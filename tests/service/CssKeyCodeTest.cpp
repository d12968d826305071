#include "CssSchemeInvariants.h"
#include "CssTestSchemes.h"
#include "ZRCCssBehavior.h"
#include "file/CssSchemeFile.h"
#include "model/CssKeyCodeScopes.h"

#include <gtest/gtest.h>

namespace {

// A behavior group with one behavior per name, every one holding the given code ("" for none).
struct Row
{
    const char* label;
    std::vector<std::pair<std::wstring, std::wstring>> existing; // name, start code
    std::wstring name;
    int keyCodeLength;
    std::wstring expected;
};

long AddBehavior(CssCodingScheme& s, long group, const std::wstring& name, const std::wstring& code)
{
    const long id = s.AddNewElement(Css::Behavior, group);
    s.SetElementName(id, name);
    s.SetElementStartCode(id, code);
    return id;
}

void SetKeyCodeLength(CssCodingScheme& s, int length)
{
    ZRCCodingSchemeSettings settings = s.GetSettings();
    settings.SetKeyCodeLength(length);
    s.SetSettings(settings);
}

// Every code of the lower-case alphabet up to two characters.
std::vector<std::wstring> AllCodes(int maxLength)
{
    const std::wstring alphabet = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<std::wstring> codes;
    for (wchar_t a : alphabet) {
        codes.push_back(std::wstring(1, a));
    }
    if (maxLength >= 2) {
        for (wchar_t a : alphabet) {
            for (wchar_t b : alphabet) {
                codes.push_back(std::wstring{a, b});
            }
        }
    }
    return codes;
}

} // namespace

class CssKeyCodeProposals : public ::testing::TestWithParam<Row>
{
};

TEST_P(CssKeyCodeProposals, TakeTheFirstFreeCandidate)
{
    const Row& row = GetParam();
    CssCodingScheme s;
    SetKeyCodeLength(s, row.keyCodeLength);
    // Subjects share the scope with behaviors; the new scheme's subjects have no codes.
    const long group = s.AddNewGroup(Css::Behavior);
    for (const auto& [name, code] : row.existing) {
        AddBehavior(s, group, name, code);
    }
    const long id = AddBehavior(s, group, row.name, L"");
    EXPECT_EQ(s.GetNewStartCode(id), row.expected);
    EXPECT_EQ(CssBruteForceStartCode(s, id), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    CssTable, CssKeyCodeProposals,
    ::testing::Values(Row{"FirstLetter", {}, L"Play", 3, L"p"},
                      Row{"SharedFirstLetterTakesNextLetterOfName", {{L"Push", L"p"}}, L"Play", 3, L"l"},
                      Row{"AllNameLettersTakenGoesToAlphabet",
                          {{L"P", L"p"}, {L"L", L"l"}, {L"A", L"a"}, {L"Y", L"y"}},
                          L"Play",
                          3,
                          L"b"},
                      Row{"UpperCaseNameGivesLowerCase", {}, L"RUN", 3, L"r"},
                      Row{"DigitsOfTheNameCount", {{L"x", L"x"}}, L"x2", 3, L"2"},
                      Row{"BlanksAndPunctuationAreSkipped", {{L"a", L"a"}}, L"a - b!", 3, L"b"},
                      Row{"UmlautIsACodeLetter", {}, L"Ärger", 3, L"ä"},
                      Row{"GreekLetters", {}, L"Ωμέγα", 3, L"ω"},
                      Row{"OtherScriptsFallBackToTheAlphabet", {}, L"遊ぶ", 3, L"a"},
                      Row{"CodesOfOtherCaseDoNotBlock", {{L"Other", L"P"}}, L"Play", 3, L"p"}),
    [](const ::testing::TestParamInfo<Row>& row) { return row.param.label; });

TEST(CssKeyCodeProposals, ExhaustedSingleCharactersMoveToTwoAndStopAtTheLength)
{
    CssCodingScheme s;
    const long group = s.AddNewGroup(Css::Behavior);
    for (const std::wstring& code : AllCodes(1)) {
        AddBehavior(s, group, L"b" + code, code);
    }
    const long id = AddBehavior(s, group, L"Play", L"");
    SetKeyCodeLength(s, 1);
    EXPECT_EQ(s.GetNewStartCode(id), L"");
    SetKeyCodeLength(s, 2);
    EXPECT_EQ(s.GetNewStartCode(id), L"pp");
    // A code only in use by an inactive element is free.
    s.SetInactive(s.GetElementIds(Css::Behavior)[5], true);
    SetKeyCodeLength(s, 1);
    EXPECT_EQ(s.GetNewStartCode(id), s.GetElement(s.GetElementIds(Css::Behavior)[5])->GetStartCode());
}

TEST(CssKeyCodeProposals, FindTheOneFreeCodeOfAFullScope)
{
    // Every code of up to two characters is taken but one; the proposal must find it wherever it lies, for
    // names of the standard alphabet and for names with letters outside it.
    CssCodingScheme s;
    SetKeyCodeLength(s, 2);
    const long group = s.AddNewGroup(Css::Behavior);
    long holder = -1;
    for (const std::wstring& code : AllCodes(2)) {
        const long id = AddBehavior(s, group, L"b", code);
        if (code == L"q7") {
            holder = id;
        }
    }
    const long plain = AddBehavior(s, group, L"zz", L"");
    const long foreign = AddBehavior(s, group, L"ÿz", L"");
    // All taken: the foreign letter still gives codes of its own.
    EXPECT_EQ(s.GetNewStartCode(plain), L"");
    EXPECT_EQ(s.GetNewStartCode(foreign), L"ÿ");
    // The holder may keep its own code.
    EXPECT_EQ(s.GetNewStartCode(holder), L"q7");
    s.SetElementStartCode(holder, L"");
    EXPECT_EQ(s.GetNewStartCode(plain), L"q7");
    s.SetElementStartCode(foreign, L"ÿ");
    EXPECT_EQ(s.GetNewStartCode(foreign), L"ÿ");
    s.SetElementStartCode(plain, L"q7");
    EXPECT_EQ(s.GetNewStartCode(foreign), L"ÿ");
    s.SetElementStartCode(foreign, L"x");
    EXPECT_EQ(s.GetNewStartCode(foreign), L"ÿ");
}

TEST(CssKeyCodeProposals, StopCodesAreUpperCaseAndAvoidTheOwnStartCode)
{
    CssCodingScheme s;
    const long group = s.AddNewGroup(Css::Behavior);
    const long play = AddBehavior(s, group, L"Play", L"p");
    std::wstring code;
    ASSERT_TRUE(s.GetNewStopCode(play, code));
    EXPECT_EQ(code, L"P");
    s.SetElementStartCode(play, L"P");
    ASSERT_TRUE(s.GetNewStopCode(play, code));
    EXPECT_EQ(code, L"L");
    const long other = AddBehavior(s, group, L"Lamp", L"");
    s.SetBehaviorStopCode(other, L"L");
    ASSERT_TRUE(s.GetNewStopCode(play, code));
    EXPECT_EQ(code, L"A");
    // The start proposal avoids the element's own stop code.
    s.SetBehaviorStopCode(play, L"q");
    s.SetElementStartCode(play, L"");
    EXPECT_EQ(s.GetNewStartCode(play), L"p");
    s.SetElementStartCode(other, L"p");
    EXPECT_EQ(s.GetNewStartCode(play), L"l");

    // Point events, groups, subjects and modifiers need none: true and empty. Unknown ids: false.
    s.SetBehaviorState(other, false);
    code = L"x";
    EXPECT_TRUE(s.GetNewStopCode(other, code));
    EXPECT_TRUE(code.empty());
    EXPECT_TRUE(s.GetNewStopCode(group, code));
    EXPECT_TRUE(s.GetNewStopCode(s.GetSubjectGroupId(Css::ContinuousSampling), code));
    EXPECT_FALSE(s.GetNewStopCode(9999, code));
    EXPECT_TRUE(s.GetNewStartCode(9999).empty());
}

TEST(CssKeyCodeProposals, ModifierValuesShareCodesOnlyWithinTheirScopes)
{
    CssSmallScheme f;
    // Colour { red, blue } is linked to the group Play; a second group Size linked to Blocks shares the
    // scope of Blocks with Colour; a third group Mood is linked to nothing.
    const long size = f->AddNewGroup(Css::Modifier);
    const long rather = f->AddNewElement(Css::Modifier, size);
    f->SetElementName(rather, L"rather big");
    const long mood = f->AddNewGroup(Css::Modifier);
    const long relaxed = f->AddNewElement(Css::Modifier, mood);
    f->SetElementName(relaxed, L"relaxed");
    f->SetElementStartCode(f.v1, L"r");

    EXPECT_EQ(f->GetNewStartCode(rather), L"r");
    f->AddNewConnection(f.b1, size);
    EXPECT_EQ(f->GetNewStartCode(rather), L"a");
    EXPECT_EQ(f->GetNewStartCode(relaxed), L"r");
    EXPECT_EQ(f->GetNewStartCode(f.v2), L"b");
    f->SetElementStartCode(f.v2, L"b");

    const CssKeyCodeScopes scopes(*f);
    EXPECT_TRUE(scopes.ShareScope(rather, f.v1));
    EXPECT_FALSE(scopes.ShareScope(relaxed, f.v1));
    EXPECT_TRUE(scopes.ShareScope(f.s1, f.b1));
    EXPECT_FALSE(scopes.ShareScope(f.s1, f.v1));
    // The single value linked to Praise shares a scope with nothing else linked there.
    EXPECT_FALSE(scopes.ShareScope(rather, f.n1));

    // Inactive values do not block.
    f->SetInactive(f.v1, true);
    EXPECT_EQ(f->GetNewStartCode(rather), L"r");
    for (long id : f->GetElementIds(Css::Modifier)) {
        EXPECT_EQ(f->GetNewStartCode(id), CssBruteForceStartCode(*f, id)) << "modifier " << id;
    }
}

TEST(CssKeyCodeScopes, ScopesAndMembersFollowTheLinks)
{
    CssSmallScheme f;
    const CssKeyCodeScopes scopes(*f);
    using Kind = CssKeyCodeScope::Kind;
    EXPECT_EQ(scopes.ScopesOf(f.b1), (std::vector<CssKeyCodeScope>{{Kind::SubjectsAndBehaviors, -1}}));
    EXPECT_EQ(scopes.ScopesOf(f.v1), (std::vector<CssKeyCodeScope>{{Kind::ModifierSiblings, f.m},
                                                                   {Kind::LinkedModifiers, f.g1},
                                                                   {Kind::LinkedModifiers, f.b3}}));
    // A nominal group shows no code and is in no scope; a numeric group's code is shown and counts.
    EXPECT_EQ(scopes.ScopesOf(f.m), (std::vector<CssKeyCodeScope>{}));
    EXPECT_EQ(scopes.ScopesOf(f.g1), (std::vector<CssKeyCodeScope>{}));
    EXPECT_EQ(scopes.ScopesOf(f.n), (std::vector<CssKeyCodeScope>{{Kind::ModifierSiblings, -1}}));
    EXPECT_EQ(scopes.Members({Kind::LinkedModifiers, f.g1}), (std::vector<long>{f.v1, f.v2}));
    EXPECT_EQ(scopes.Members({Kind::LinkedModifiers, f.b3}), (std::vector<long>{f.v1}));
    EXPECT_EQ(scopes.Members({Kind::ModifierSiblings, -1}), (std::vector<long>{f.n, f.r}));
    EXPECT_EQ(scopes.AllScopes(), (std::vector<CssKeyCodeScope>{{Kind::SubjectsAndBehaviors, -1},
                                                                {Kind::ModifierSiblings, -1},
                                                                {Kind::ModifierSiblings, f.m},
                                                                {Kind::ModifierSiblings, f.n},
                                                                {Kind::LinkedModifiers, f.g1},
                                                                {Kind::LinkedModifiers, f.b3}}));
    EXPECT_TRUE(scopes.HasStopCode(f.b1));
    EXPECT_FALSE(scopes.HasStopCode(f.g1));
    // The reverse-link lookup of the scheme gives the same answers as the scan.
    const long inner = f->AddNewGroup(Css::Behavior);
    f->MoveElementUnder(f.g1, inner);
    const long deep = f->AddNewElement(Css::Behavior, inner);
    f->AddNewConnection(deep, f.n);
    const CssKeyCodeScopes scan(*f);
    const CssKeyCodeScopes fast(*f, &f->GetLinkLookup());
    EXPECT_EQ(fast.ScopesOf(f.v1), (std::vector<CssKeyCodeScope>{{Kind::ModifierSiblings, f.m},
                                                                 {Kind::LinkedModifiers, f.g1},
                                                                 {Kind::LinkedModifiers, f.b3},
                                                                 {Kind::LinkedModifiers, deep}}));
    for (long id : f->GetElementIds(Css::Modifier)) {
        EXPECT_EQ(fast.ScopesOf(id), scan.ScopesOf(id));
    }
}

// Whether a behavior's stop code counts: only a state event outside a mutually exclusive and exhaustive
// group (there each state ends when the next starts, and no pane or form shows a stop code). A stop code
// such a behavior holds is kept, in the scheme and in the file, but blocks no proposal, clashes with
// nothing and is not given anew; the index follows the group's flags both ways.
TEST(CssKeyCodeScopes, AStopCodeCountsOnlyWhereItIsShown)
{
    struct Case
    {
        const char* label;
        bool state, mutExclusive, exhaustive;
        bool counts;
    };
    const Case cases[] = {
        {"state event", true, false, false, true},
        {"state event, mutually exclusive", true, true, false, true},
        {"state event, exhaustive only", true, false, true, true},
        {"state event, mutually exclusive and exhaustive", true, true, true, false},
        {"point event", false, false, false, false},
        {"point event, mutually exclusive and exhaustive", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CssCodingScheme s;
        const long group = s.AddNewGroup(Css::Behavior);
        const long other = s.AddNewGroup(Css::Behavior);
        const long b = AddBehavior(s, group, L"Walk", L"w");
        s.SetBehaviorState(b, c.state);
        s.SetBehaviorStopCode(b, L"X");
        // A second behavior, so that the group stays a choice between states.
        s.SetBehaviorState(AddBehavior(s, group, L"Run", L"r"), true);
        const long probe = AddBehavior(s, other, L"Xylo", L"x");
        s.SetBehaviorState(probe, true);
        ASSERT_TRUE(s.SetMutExclusiveBehTree(group, c.mutExclusive));
        ASSERT_TRUE(s.SetExhaustive(group, c.exhaustive));

        const auto expectCounts = [&](bool counts, const std::string& when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(s.NeedsStopCode(b), counts);
            EXPECT_EQ(CssKeyCodeScopes(s).HasStopCode(b), counts);
            EXPECT_EQ(s.GetBehaviorStopCode(b), L"X") << "kept";
            std::wstring code;
            ASSERT_TRUE(s.GetNewStopCode(probe, code));
            EXPECT_EQ(code, counts ? L"Y" : L"X") << "the kept code blocks a proposal only where it counts";
            ASSERT_TRUE(s.GetNewStopCode(b, code));
            EXPECT_EQ(code.empty(), !counts) << "no new stop code where none is needed";
            // The same code on the probe clashes with it only where it counts; the incremental check
            // after the group's change agrees with the full check.
            s.SetBehaviorStopCode(probe, L"X");
            ZRCCssErrorManager& errors = *s.GetErrorManager();
            errors.CheckElement(group);
            errors.CheckElement(probe);
            EXPECT_EQ(!errors.GetErrorsForElement(probe).empty(), counts) << "incremental";
            errors.CheckAllElements();
            EXPECT_EQ(!errors.GetErrorsForElement(probe).empty(), counts) << "full";
            s.SetBehaviorStopCode(probe, L"");
            EXPECT_EQ(CssSchemeProblems(s), std::vector<std::string>{});
        };
        s.GetErrorManager()->CheckAllElements();
        expectCounts(c.counts, "as made");

        // The file keeps the code; the loaded scheme counts it as the one it was saved from.
        CssLoadResult loaded = CssSchemeFile::FromString(CssSchemeFile::ToString(s));
        ASSERT_NE(loaded.scheme, nullptr);
        EXPECT_EQ(loaded.scheme->GetBehaviorStopCode(b), L"X");
        EXPECT_EQ(loaded.scheme->NeedsStopCode(b), c.counts);
        EXPECT_EQ(CssSchemeProblems(*loaded.scheme), std::vector<std::string>{});

        // The index follows the group's flags: a group that stops ending states makes the code count.
        ASSERT_TRUE(s.SetExhaustive(group, !c.exhaustive));
        expectCounts(c.state && !(c.mutExclusive && !c.exhaustive), "exhaustive switched");
        ASSERT_TRUE(s.SetExhaustive(group, c.exhaustive));
        expectCounts(c.counts, "exhaustive switched back");
    }
}
