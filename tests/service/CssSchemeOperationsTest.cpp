/*
 * Exercises the editing operations of a coding scheme: creating, adding, deleting, renaming,
 * linking, switching flags and proposing names and key codes. Single operations are rows of a
 * table; a row holds the operation, a check of its effect and whether the scheme should then count
 * as modified, and runs on a fresh CssSmallScheme. The shared test also recounts the scheme, so an
 * operation that updates the elements but not the indexes fails there. The separate tests cover
 * questions that need several steps or several schemes.
 */
#include "CssSchemeInvariants.h"
#include "CssTestSchemes.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

std::vector<long> Children(const CssCodingScheme& s, long id)
{
    return s.GetChildIds(id);
}

} // namespace

// A new scheme holds the two fixed groups and a subject only where its sampling method shows one: nothing
// that the panes hide is saved or takes a key code.
TEST(CssSchemeNew, HoldsASubjectOnlyInTheGroupsItsSamplingMethodShows)
{
    struct Case
    {
        int method;
        std::size_t continuousSubjects;
        std::size_t instantaneousSubjects;
    };
    const Case cases[] = {
        {Css::SamplingContinuous, 1, 0},
        {Css::SamplingInstantaneous, 0, 1},
        {Css::SamplingBoth, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        CssCodingScheme s(c.method);
        EXPECT_EQ(s.GetSamplingMethod(), c.method);
        const long continuous = s.GetSubjectGroupId(Css::ContinuousSampling);
        const long instantaneous = s.GetSubjectGroupId(Css::InstantaneousSampling);
        ASSERT_NE(continuous, -1);
        ASSERT_NE(instantaneous, -1);
        EXPECT_TRUE(s.IsFixedGroup(continuous));
        EXPECT_TRUE(s.IsFixedGroup(instantaneous));
        EXPECT_EQ(Children(s, continuous).size(), c.continuousSubjects);
        EXPECT_EQ(Children(s, instantaneous).size(), c.instantaneousSubjects);
        std::vector<std::wstring> names;
        // Continuous comes first, so names.front() is its subject when both groups have one, and
        // the instantaneous subject when that is the only one. Either way the numbering starts at
        // 1.
        for (long group : {continuous, instantaneous}) {
            for (long subject : Children(s, group)) {
                names.push_back(s.GetElement(subject)->GetName());
                EXPECT_EQ(s.GetSubjectGroupMembership(subject),
                          group == continuous ? Css::ContinuousSampling : Css::InstantaneousSampling);
            }
        }
        EXPECT_EQ(names.front(), L"Subject 1");
        // The two fixed groups count as elements here, so a single sampling method gives 2 + 1 = 3
        // and both together give 4, while GetNrOfGroups leaves the fixed groups out.
        EXPECT_EQ(s.GetNrOfElements(Css::Subject, false),
                  static_cast<long>(2 + c.continuousSubjects + c.instantaneousSubjects));
        EXPECT_EQ(s.GetNrOfGroups(Css::Subject), 0);
        EXPECT_FALSE(s.IsModified());
        EXPECT_TRUE(CssSchemeProblems(s).empty());
    }
    // The default is continuous sampling.
    EXPECT_EQ(CssCodingScheme().GetSamplingMethod(), Css::SamplingContinuous);
}

// Each row runs one operation on a fresh small scheme and checks its effect; every row also checks that the
// scheme is sound afterwards and marked modified exactly when something changed.
struct OperationCase
{
    const char* name;
    std::function<void(CssSmallScheme&)> operation;
    std::function<void(CssSmallScheme&)> check;
    // The modified flag expected afterwards; false for rows whose calls must not count as an edit.
    bool changes = true;
};

class CssSchemeOperations : public ::testing::TestWithParam<OperationCase>
{
};

// The fixture ends with a cleared modified flag, so what is read here comes from the row. The
// check runs before the flag is read, so a check that edits, as the one for restrictions in either
// order does, counts too.
TEST_P(CssSchemeOperations, HasItsEffect)
{
    const OperationCase& row = GetParam();
    CssSmallScheme f;
    row.operation(f);
    row.check(f);
    EXPECT_EQ(f->IsModified(), row.changes);
    for (const std::string& problem : CssSchemeProblems(*f)) {
        ADD_FAILURE() << problem;
    }
}

// An operation may assert return values itself, mainly where a call must be refused. A row expects
// a modified scheme unless it ends with false.
const OperationCase kOperations[] = {
    {"AddBehaviorAppendsWithFreshIdAndName", [](CssSmallScheme& f) { f->AddNewElement(Css::Behavior, f.g1); },
     [](CssSmallScheme& f) {
         const long id = Children(*f, f.g1).back();
         // r is the last element the fixture creates, so a larger id is one that was not used
         // before.
         EXPECT_GT(id, f.r);
         EXPECT_EQ(f->GetElement(id)->GetName(), L"New behavior");
         EXPECT_TRUE(f->IsStateBehavior(id));
     }},
    {"AddSubjectAtTopGoesToContinuousGroup", [](CssSmallScheme& f) { f->AddNewElement(Css::Subject, -1); },
     [](CssSmallScheme& f) { EXPECT_EQ(Children(*f, f.continuous).size(), 3u); }},
    {"AddValueUnderNumericGroupIsNumberedAndNumeric",
     [](CssSmallScheme& f) { f->AddNewElement(Css::Modifier, f.n); },
     [](CssSmallScheme& f) {
         // n1 and n2 are there already, so the third value is named 3.
         const long id = Children(*f, f.n).back();
         EXPECT_EQ(f->GetElement(id)->GetName(), L"3");
         EXPECT_TRUE(f->IsAttribNumeric(id));
         EXPECT_TRUE(f->IsNumericAttribValue(id));
     }},
    {"AddRefusedUnderRangeGroupPlainElementOrOtherKind",
     [](CssSmallScheme& f) {
         // Five reasons for -1: r takes no listed values, b1 is not a group, g1 holds behaviors
         // and not modifiers, None is no kind to create, and 9999 does not exist.
         EXPECT_EQ(f->AddNewElement(Css::Modifier, f.r), -1);
         EXPECT_EQ(f->AddNewElement(Css::Behavior, f.b1), -1);
         EXPECT_EQ(f->AddNewElement(Css::Modifier, f.g1), -1);
         EXPECT_EQ(f->AddNewElement(Css::None, -1), -1);
         EXPECT_EQ(f->AddNewElement(Css::Behavior, 9999), -1);
     },
     [](CssSmallScheme&) {}, false},
    {"AddSubjectGroupGoesUnderContinuousGroupAndCounts",
     [](CssSmallScheme& f) { f->AddNewGroup(Css::Subject); },
     [](CssSmallScheme& f) {
         // These are sg and the new group; the fixed sampling groups are not counted.
         EXPECT_EQ(f->GetNrOfGroups(Css::Subject), 2);
         EXPECT_EQ(f->GetElement(Children(*f, f.continuous).back())->GetName(), L"New subject group");
     }},
    {"DeleteGroupTakesSubtreeAndItsLinks", [](CssSmallScheme& f) { f->DeleteElement(f.g1, true); },
     [](CssSmallScheme& f) {
         // Of the five behavior elements g1, b1 and b2 go, which leaves g2 and b3. Links that end
         // at a deleted element go too, while the one from b3 to v1 still has both ends and stays.
         EXPECT_EQ(f->GetElement(f.b1), nullptr);
         EXPECT_EQ(f->GetElement(f.b2), nullptr);
         EXPECT_FALSE(f->HasConnection(f.g1, f.m));
         EXPECT_FALSE(f->HasRestriction(f.s1, f.g1));
         EXPECT_TRUE(f->HasConnection(f.b3, f.v1));
         EXPECT_EQ(f->GetNrOfElements(Css::Behavior, false), 2);
     }},
    {"DeleteFixedGroupIsRefused", [](CssSmallScheme& f) { f->DeleteElement(f.continuous, true); },
     [](CssSmallScheme& f) { EXPECT_NE(f->GetElement(f.continuous), nullptr); }, false},
    {"DeleteChildrenOfFixedGroupKeepsTheGroup",
     [](CssSmallScheme& f) { f->DeleteChildren(f.continuous, true); },
     [](CssSmallScheme& f) {
         // s3 is a child of sg and not of the fixed group itself, so its absence shows that whole
         // subtrees are removed. The restriction of s1 disappears together with s1.
         EXPECT_TRUE(Children(*f, f.continuous).empty());
         EXPECT_EQ(f->GetElement(f.s3), nullptr);
         EXPECT_FALSE(f->HasRestriction(f.s1, f.g1));
     }},
    {"InactivatingGroupInactivatesSubtreeAndActivatingChildActivatesGroup",
     [](CssSmallScheme& f) {
         // Inactivating goes down from g1 to b1 and b2. Activating goes up from b1 to g1 but not
         // sideways to b2, which leaves 4 of the 5 behavior elements active.
         f->SetInactive(f.g1, true);
         f->SetInactive(f.b1, false);
     },
     [](CssSmallScheme& f) {
         EXPECT_FALSE(f->IsElementInactive(f.g1));
         EXPECT_FALSE(f->IsElementInactive(f.b1));
         EXPECT_TRUE(f->IsElementInactive(f.b2));
         EXPECT_EQ(f->GetNrOfElements(Css::Behavior, true), 4);
     }},
    {"FixedGroupsCannotBeRenamedInactivatedOrUngrouped",
     [](CssSmallScheme& f) {
         f->SetElementName(f.continuous, L"Other");
         f->SetInactive(f.instantaneous, true);
         EXPECT_FALSE(f->SetGroup(f.continuous, false));
         EXPECT_FALSE(f->MoveToFirstPosInGroup(f.instantaneous));
     },
     [](CssSmallScheme& f) {
         EXPECT_EQ(f->GetElement(f.continuous)->GetName(), L"Continuous sampling");
         EXPECT_FALSE(f->IsElementInactive(f.instantaneous));
     },
     false},
    {"SetGroupRefusedWithChildrenAllowedOnPlainBehavior",
     [](CssSmallScheme& f) {
         // g1 has children and cannot become a plain element, b3 is a plain behavior and may
         // become a group, and n1 is a modifier value, which may not.
         EXPECT_FALSE(f->SetGroup(f.g1, false));
         EXPECT_TRUE(f->SetGroup(f.b3, true));
         EXPECT_FALSE(f->SetGroup(f.n1, true));
     },
     [](CssSmallScheme& f) {
         EXPECT_TRUE(f->IsGroup(f.g1));
         EXPECT_TRUE(f->IsGroup(f.b3));
         EXPECT_EQ(f->GetNrOfGroups(Css::Behavior), 3);
     }},
    {"NumericGroupSwitchMakesValuesNumericAndDropsTheirSingleLinks",
     [](CssSmallScheme& f) { f->SetAttribNumeric(f.m, true); },
     [](CssSmallScheme& f) {
         // A connection may end at a group or at a nominal value. Once v1 is numeric its own link
         // from b3 is no longer allowed, but the link from g1 to the group m still is.
         EXPECT_TRUE(f->IsNumericAttribValue(f.v1));
         EXPECT_TRUE(f->IsAttribNumeric(f.v2));
         EXPECT_FALSE(f->HasConnection(f.b3, f.v1));
         EXPECT_TRUE(f->HasConnection(f.g1, f.m));
     }},
    {"MembershipChangeMovesSubjectTreeToTheOtherSamplingGroup",
     [](CssSmallScheme& f) { f->SetSubjectGroupMembership(f.sg, Css::InstantaneousSampling); },
     [](CssSmallScheme& f) {
         // s3 moves along inside sg, so the instantaneous side now has s2 and s3, which gives 2;
         // within sg there is only s3, which gives 1.
         EXPECT_EQ(f->GetParentId(f.sg), f.instantaneous);
         EXPECT_EQ(f->GetSubjectGroupMembership(f.s3), Css::InstantaneousSampling);
         EXPECT_EQ(f->CountSubjects(true, 0, false), 2);
         EXPECT_EQ(f->CountSubjects(true, f.sg, false), 1);
     }},
    {"AllRestrictionsForSubjectAndForBehaviorGroup",
     [](CssSmallScheme& f) {
         // The call works from both ends: a subject gets the behavior groups, and a behavior group
         // gets the subjects.
         f->SetAllRestrictions(f.s3);
         f->SetAllRestrictions(f.g2);
         f->SetAllRestrictions(-1);
     },
     [](CssSmallScheme& f) {
         EXPECT_TRUE(f->HasRestriction(f.s3, f.g1));
         EXPECT_TRUE(f->HasRestriction(f.g2, f.s3));
         EXPECT_TRUE(f->HasRestriction(f.s1, f.g2));
         // Restrictions belong to single subjects, so sg is left out although its member s3 is
         // included.
         EXPECT_FALSE(f->HasRestriction(f.sg, f.g2));
         std::vector<long> ids;
         f->GetRestrictions(ids, f.g2);
         EXPECT_EQ(ids, (std::vector<long>{f.s1, f.s2, f.s3}));
     }},
    {"RestrictionInEitherOrderIsOneRestriction",
     [](CssSmallScheme& f) {
         // The fixture gives s1 only g1, so the first call adds something new. The second is the
         // same pair turned round and counts as a duplicate, and the third joins two subjects,
         // which makes no restriction.
         EXPECT_TRUE(f->AddNewRestriction(f.g2, f.s1));
         EXPECT_FALSE(f->AddNewRestriction(f.s1, f.g2));
         EXPECT_FALSE(f->AddNewRestriction(f.s1, f.s2));
     },
     [](CssSmallScheme& f) {
         EXPECT_TRUE(f->HasRestriction(f.s1, f.g2));
         EXPECT_TRUE(f->HasRestriction(f.g2, f.s1));
         EXPECT_TRUE(f->RemoveRestriction(f.g2, f.s1));
         EXPECT_FALSE(f->HasRestriction(f.s1, f.g2));
     }},
    {"ConnectionsOnlyFromBehaviorsToGroupsOrNominalValues",
     [](CssSmallScheme& f) {
         // Refused: n1 is a numeric value, s1 is not a behavior, and the pair b3 and v1 exists
         // from the fixture. Accepted: n is a group and v2 is a nominal value.
         EXPECT_FALSE(f->AddNewConnection(f.b1, f.n1));
         EXPECT_FALSE(f->AddNewConnection(f.s1, f.m));
         EXPECT_FALSE(f->AddNewConnection(f.b3, f.v1));
         EXPECT_TRUE(f->AddNewConnection(f.b1, f.n));
         EXPECT_TRUE(f->AddNewConnection(f.b1, f.v2));
     },
     [](CssSmallScheme& f) {
         EXPECT_TRUE(f->HasConnections(f.b2)); // through its group
         // The lookup goes up to the group but not down to the members: b3 has a connection, its
         // group g2 has none.
         EXPECT_FALSE(f->HasConnections(f.g2));
         std::vector<long> ids;
         // The flags choose between groups and single values. The link from g1 to m is not listed,
         // only those of b1 itself. The vector is reused for the second call, so the exact match
         // there requires the call to clear it first.
         f->GetConnectedAttributes(ids, f.b1, true, false);
         EXPECT_EQ(ids, std::vector<long>{f.n});
         f->GetConnectedAttributes(ids, f.b1, false, true);
         EXPECT_EQ(ids, std::vector<long>{f.v2});
     }},
    {"KeyCodesAreCutToThreeCharacters",
     [](CssSmallScheme& f) {
         // The limit has to hold for both setters of the scheme and for the setter on the element.
         // Upper and lower case are kept.
         f->SetElementStartCode(f.b1, L"abcd");
         f->SetBehaviorStopCode(f.b1, L"WXYZ");
         f->GetElement(f.b2)->SetStartCode(L"long");
     },
     [](CssSmallScheme& f) {
         EXPECT_EQ(f->GetElement(f.b1)->GetStartCode(), L"abc");
         EXPECT_EQ(f->GetBehaviorStopCode(f.b1), L"WXY");
         EXPECT_EQ(f->GetElement(f.b2)->GetStartCode(), L"lon");
     }},
    {"ElementSettersThatWouldBreakTheTreeAreUndone",
     [](CssSmallScheme& f) {
         // These calls go through the elements and not through the scheme. g1 still has children,
         // continuous is a fixed group and infinity is no usable end of a range, so the old values
         // come back. The row still expects the modified flag to be set.
         f->GetElement(f.g1)->SetGroup(false);
         f->GetElement(f.continuous)->SetInactive(true);
         f->GetAttribute(f.r)->SetRangeTo(std::numeric_limits<float>::infinity());
     },
     [](CssSmallScheme& f) {
         EXPECT_TRUE(f->IsGroup(f.g1));
         EXPECT_FALSE(f->IsElementInactive(f.continuous));
         EXPECT_EQ(f->GetAttribute(f.r)->GetRangeTo(), 0.0f);
     }},
    {"RenameThroughElementSetterKeepsNameIndex",
     [](CssSmallScheme& f) { f->GetElement(f.b1)->SetName(L"Dolls"); },
     [](CssSmallScheme& f) {
         // A rename has to drop the old name as well as add the new one; a stale entry would still
         // find b1 under Blocks.
         EXPECT_EQ(f->FindElementByKindAndName(Css::Behavior, L"Dolls")->GetID(), f.b1);
         EXPECT_EQ(f->FindElementByKindAndName(Css::Behavior, L"Blocks"), nullptr);
         EXPECT_EQ(f->FindElementByName(L"Dolls"), f.b1);
     }},
    {"ResetElementFitsPastedValueToNumericGroup",
     [](CssSmallScheme& f) {
         // A value turned nominal behind the scheme's back is put right at once; a name written with a
         // comma is formatted by the reset.
         f->GetAttribute(f.n1)->SetNumeric(false);
         EXPECT_TRUE(f->IsAttribNumeric(f.n1));
         f->GetElement(f.n1)->SetName(L" 2,75 ");
         f->ResetElement(f.n1);
     },
     [](CssSmallScheme& f) {
         EXPECT_TRUE(f->IsAttribNumeric(f.n1));
         // The text " 2,75 " comes out as 3: neither the spaces nor the fraction survive.
         EXPECT_EQ(f->GetElement(f.n1)->GetName(), L"3");
     }},
    {"ExpandedRowsAreKeptWithoutMarkingModified",
     [](CssSmallScheme& f) {
         // None of these calls may mark the scheme modified. The NaN for pane 2 is dropped, which
         // leaves the width of 0.4.
         f->GetElement(f.g1)->SetExpanded(false);
         f->SetPaneVisible(3, true);
         f->SetPaneWidth(1, 0.3);
         f->SetPaneWidth(2, std::numeric_limits<double>::quiet_NaN());
     },
     [](CssSmallScheme& f) {
         EXPECT_FALSE(f->GetElement(f.g1)->GetExpanded());
         EXPECT_EQ(f->GetPaneWidth(2), 0.4);
     },
     false},
    {"PaneStateIsKeptAndClamped",
     [](CssSmallScheme& f) {
         f->SetPaneVisible(3, false);
         f->SetPaneWidth(1, 2.0);
         f->SetPropertiesPaneState(false);
     },
     [](CssSmallScheme& f) {
         EXPECT_FALSE(f->IsPaneVisible(3));
         EXPECT_EQ(f->GetPaneWidth(1), 1.0);
         EXPECT_FALSE(f->GetPropertiesPaneState());
         EXPECT_FALSE(f->IsPaneVisible(4));
     }},
    {"SettingTheSameValueChangesNothing",
     [](CssSmallScheme& f) {
         // Name, state, numeric flag and activity are given the values they already have in the
         // fixture, and 7 must leave the sampling method alone as well.
         f->SetElementName(f.b1, L"Blocks");
         f->SetBehaviorState(f.b1, true);
         f->SetAttribNumeric(f.n, true);
         f->SetSamplingMethod(7);
         f->SetInactive(f.b1, false);
     },
     [](CssSmallScheme&) {}, false},
};

INSTANTIATE_TEST_SUITE_P(CssTable, CssSchemeOperations, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<OperationCase>& row) { return row.param.name; });

TEST(CssSchemeNames, FallbackAndNewNamesAreUniqueWithinTheKind)
{
    CssSmallScheme f;
    EXPECT_EQ(f->GetFallbackName(f.b1), L"Behavior " + std::to_wstring(f.b1));
    // b2 takes the name that b1 would fall back to, so the number moves on from b1's id to the
    // next one.
    f->SetElementName(f.b2, L"Behavior " + std::to_wstring(f.b1));
    EXPECT_EQ(f->GetFallbackName(f.b1), L"Behavior " + std::to_wstring(f.b1 + 1));
    // An element's own name does not count as taken; otherwise asking again after the rename would
    // give yet another number.
    f->SetElementName(f.b1, f->GetFallbackName(f.b1));
    EXPECT_EQ(f->GetFallbackName(f.b1), f->GetElement(f.b1)->GetName());

    EXPECT_EQ(f->GetNewElementName(Css::Modifier, 0), L"New modifier");
    const long added = f->AddNewElement(Css::Modifier, f.m);
    EXPECT_EQ(f->GetElement(added)->GetName(), L"New modifier");
    // The plain name is used while it is free, then numbers from 2. The second argument acts as
    // the lowest number to try: 1 still gives 2, and 5 gives 5 although 2 is free.
    EXPECT_EQ(f->GetNewElementName(Css::Modifier, 0), L"New modifier 2");
    EXPECT_EQ(f->GetNewElementName(Css::Modifier, 1), L"New modifier 2");
    EXPECT_EQ(f->GetNewElementName(Css::Modifier, 5), L"New modifier 5");
    EXPECT_EQ(f->GetNewElementName(Css::Subject, 0), L"New subject");

    // With the flag set, a modifier value gets the name of its group in front; a subject does not.
    EXPECT_EQ(f->GetElementDisplayName(f.v1, true), L"Colour: red");
    EXPECT_EQ(f->GetElementDisplayName(f.v1, false), L"red");
    EXPECT_EQ(f->GetElementDisplayName(f.s1, true), L"Subject 1");
}

// m is nominal with listed values, n is numeric with listed values and r is numeric without a
// list, so the queries can be told apart by comparing the three groups.
TEST(CssSchemeModifiers, GroupQueriesFollowModeAndScoring)
{
    CssSmallScheme f;
    EXPECT_TRUE(f->CanHoldAttribValues(f.m));
    EXPECT_TRUE(f->CanHoldAttribValues(f.n));
    EXPECT_FALSE(f->CanHoldAttribValues(f.r));
    EXPECT_TRUE(f->IsFreeAttribGroup(f.r));
    EXPECT_FALSE(f->IsFreeAttribGroup(f.n));
    EXPECT_TRUE(f->HasAttribValueList(f.n));
    EXPECT_FALSE(f->HasAttribValueList(f.r));
    EXPECT_TRUE(f->HasNoAttribFill(f.m));
    EXPECT_FALSE(f->HasNoAttribFill(f.n));
    EXPECT_FALSE(f->IsAttribValueKindFixed(f.n));
    // Scoring one value fixes the kind for the whole group, so the sibling n1, which is not scored
    // itself, answers true as well.
    f->SetScored(f.n2, true);
    EXPECT_TRUE(f->IsAttribValueKindFixed(f.n));
    EXPECT_TRUE(f->IsAttribValueKindFixed(f.n1));
}

TEST(CssSchemeBehaviors, DefaultAndGroupFlagsAnswerForGroupOrMember)
{
    CssSmallScheme f;
    EXPECT_TRUE(f->SetMutExclusiveBehTree(f.g1, true));
    EXPECT_TRUE(f->SetExhaustive(f.g1, true));
    // The flag belongs to the group, so setting it on the member b1 is refused, while asking
    // through a member answers for its group.
    EXPECT_FALSE(f->SetExhaustive(f.b1, true));
    f->GetBehavior(f.b2)->SetIsDefault(true);
    EXPECT_TRUE(f->IsMutExclusiveGroup(f.b1));
    EXPECT_TRUE(f->IsExhaustiveGroup(f.g1));
    EXPECT_FALSE(f->IsExhaustiveGroup(f.b3));
    EXPECT_EQ(f->GetDefaultBehavior(f.b1), f.b2);
    EXPECT_EQ(f->GetDefaultBehavior(f.g1), f.b2);
    EXPECT_EQ(f->GetDefaultBehavior(f.g2), -1);
    EXPECT_EQ(f->GetBehaviorGroupIds(true), (std::vector<long>{f.g1, f.g2}));
    f->SetInactive(f.g2, true);
    EXPECT_EQ(f->GetBehaviorGroupIds(false), (std::vector<long>{f.g1}));
    // Plain subjects of both sampling groups are listed; the subject group sg and the fixed groups
    // are not.
    EXPECT_EQ(f->GetRestrictionCandidates(), (std::vector<long>{f.s1, f.s2, f.s3}));
}

// However a behavior group is made, every subject that exists may show it: a subject of each sampling group,
// one in a subject group of its own, and one that was restricted to nothing at all.
TEST(CssSchemeNewGroups, EveryCreatingPathAllowsTheGroupForEverySubject)
{
    struct Case
    {
        const char* path;
        std::function<std::vector<long>(CssSmallScheme&)> create; // the new behavior groups
    };
    const Case cases[] = {
        {"AddNewGroup", [](CssSmallScheme& f) { return std::vector<long>{f->AddNewGroup(Css::Behavior)}; }},
        {"record paste",
         [](CssSmallScheme& f) {
             std::vector<CDSClipboardElement> records;
             f->Copy({f.g1}, records);
             std::vector<long> created;
             EXPECT_TRUE(f->Paste(created, records, -1, Css::Behavior));
             return std::vector<long>{created.front()};
         }},
        {"wizard",
         [](CssSmallScheme& f) {
             WizardElementRecord group;
             group.m_id = 1;
             group.m_name = L"Calls";
             group.m_isGroup = true;
             WizardElementRecord member;
             member.m_id = 2;
             member.m_name = L"Bark";
             member.m_parentId = 1;
             // 1 and 2 are ids within the wizard's records and serve to link the member to its
             // group. The scheme gives ids of its own, so the new group is looked up as the last
             // one at the top level.
             EXPECT_TRUE(f->AddWizardElements({1, 2}, {{1, group}, {2, member}}));
             Css::OrderedIdMap top;
             f->GetTopLevelElements(Css::Behavior, top, true);
             return std::vector<long>{top.rbegin()->second};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CssSmallScheme f;
        // Added after g1 and g2 and given nothing, so this subject starts without any restriction.
        // It has to exist before create runs, because only then can the new group be allowed for
        // it.
        const long loner = f->AddNewElement(Css::Subject, f.continuous);
        for (const long group : c.create(f)) {
            ASSERT_TRUE(f->IsGroup(group));
            for (const long subject : {f.s1, f.s2, f.s3, loner}) {
                EXPECT_TRUE(f->HasRestriction(subject, group)) << "subject " << subject;
            }
        }
        // The groups that were there keep the restrictions they had.
        EXPECT_FALSE(f->HasRestriction(loner, f.g1));
    }
}

// Key codes count only where the user sees them: no group but a numeric modifier group takes one, so
// generation over the groups gives them nothing and their letters stay free for the behaviors.
TEST(CssSchemeKeyCodes, GroupsTakeNoCodeAndLeaveTheirLettersFree)
{
    CssSmallScheme f;
    // Group and behavior get the same name, so a code spent on the group would take the m that the
    // behavior should get.
    const long moves = f->AddNewGroup(Css::Behavior);
    f->SetElementName(moves, L"mount");
    const long mount = f->AddNewElement(Css::Behavior, moves);
    f->SetElementName(mount, L"mount");
    for (const long group : {f.sg, f.g1, moves, f.m, f.continuous}) {
        EXPECT_EQ(f->GetNewStartCode(group), L"") << group;
    }
    EXPECT_EQ(f->GetNewStartCode(f.n), L"c") << "a numeric group shows its code";
    EXPECT_EQ(f->GetNewStartCode(mount), L"m");
    // A code that a group brings from a file conflicts with nothing and is kept.
    f->SetElementStartCode(moves, L"m");
    f->SetElementStartCode(mount, L"m");
    // m is now set on the group and on mount itself, and neither may keep it from being proposed
    // for mount again.
    EXPECT_EQ(f->GetNewStartCode(mount), L"m");
    EXPECT_TRUE(f->GetErrorManager()->CheckAllElements());
    EXPECT_EQ(f->GetElement(moves)->GetStartCode(), L"m");
}
