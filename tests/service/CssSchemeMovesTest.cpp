/*
 * Checks how a coding scheme moves elements through its tree: which moves are accepted, where the
 * element ends up, and that a refused move changes nothing. The tests work on CssSmallScheme or on
 * an empty scheme, call a move and compare child lists, parents and levels. ExpectSound then
 * recounts the scheme from its elements, so an index that a move left behind shows up even when
 * the lists look right. Refused moves come from a table and share one parameterized test.
 */
#include "CssSchemeInvariants.h"
#include "CssTestSchemes.h"
#include "ZRCCssAttribute.h"
#include "check/CssErrorManager.h"
#include "model/CssCodingScheme.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace {

void ExpectSound(const CssCodingScheme& s)
{
    for (const std::string& problem : CssSchemeProblems(s)) {
        ADD_FAILURE() << problem;
    }
}

} // namespace

TEST(CssSchemeLevels, LevelsAndSubLevelsCountFromTheTop)
{
    // s3 is reached through continuous (1) and sg (2), so it is at level 3, and the same chain
    // gives continuous two sub-levels. An unknown id answers 0 just like -1, so a level of 0 does
    // not prove that the id exists.
    CssSmallScheme f;
    EXPECT_EQ(f->GetLevel(-1), 0);
    EXPECT_EQ(f->GetLevel(f.g1), 1);
    EXPECT_EQ(f->GetLevel(f.b1), 2);
    EXPECT_EQ(f->GetLevel(f.s3), 3);
    EXPECT_EQ(f->GetSubLevels(f.b1), 0);
    EXPECT_EQ(f->GetSubLevels(f.g1), 1);
    EXPECT_EQ(f->GetSubLevels(f.continuous), 2);
    EXPECT_EQ(f->GetLevel(9999), 0);
}

TEST(CssSchemeMoves, BetweenPutsTheElementRightAfterItsNewSibling)
{
    CssSmallScheme f;
    const long b4 = f->AddNewElement(Css::Behavior, f.g1);
    // b3 from the other group goes between b1 and b2.
    EXPECT_TRUE(f->MoveElementBetween(f.b1, f.b2, f.b3));
    EXPECT_EQ(f->GetChildIds(f.g1), (std::vector<long>{f.b1, f.b3, f.b2, b4}));
    EXPECT_EQ(f->GetParentId(f.b3), f.g1);
    // Dragging two rows after the same target keeps the caller's "next" fixed: they end up reversed.
    EXPECT_TRUE(f->MoveElementBetween(f.b1, f.b3, b4));
    // b4 now stands between b1 and b3, so the two are no longer neighbours. The left anchor
    // decides: b1, b4, b3, b2 becomes b1, b2, b4, b3.
    EXPECT_TRUE(f->MoveElementBetween(f.b1, f.b3, f.b2));
    EXPECT_EQ(f->GetChildIds(f.g1), (std::vector<long>{f.b1, f.b2, b4, f.b3}));
    // Without a left neighbour the element goes before b.
    EXPECT_TRUE(f->MoveElementBetween(-1, f.b1, f.b3));
    EXPECT_EQ(f->GetChildIds(f.g1).front(), f.b3);
    // A group becomes a sibling of another group at the top level.
    EXPECT_TRUE(f->MoveElementBetween(f.g2, -1, f.g1));
    Css::OrderedIdMap top;
    f->GetTopLevelElements(Css::Behavior, top, true);
    EXPECT_EQ(top, (Css::OrderedIdMap{{0, f.g2}, {1, f.g1}}));
    ExpectSound(*f);
}

TEST(CssSchemeMoves, ManyInsertionsAtOnePlaceKeepTheOrder)
{
    // Each new element goes right after the previous one, always before `last`: the gaps between order
    // values halve every time and the list must be renumbered on the way.
    CssCodingScheme s;
    const long group = s.AddNewGroup(Css::Behavior);
    const long first = s.AddNewElement(Css::Behavior, group);
    const long last = s.AddNewElement(Css::Behavior, group);
    std::vector<long> expected{first};
    long previous = first;
    for (int i = 0; i < 300; ++i) {
        // The new element is appended behind `last`, and only the move brings it in front. A
        // double carries 53 significant bits, so 300 halvings of one gap cannot all be stored as
        // distinct values.
        const long id = s.AddNewElement(Css::Behavior, group);
        ASSERT_TRUE(s.MoveElementBetween(previous, last, id));
        expected.push_back(id);
        previous = id;
    }
    expected.push_back(last);
    EXPECT_EQ(s.GetChildIds(group), expected);
    ExpectSound(s);
}

TEST(CssSchemeMoves, FirstPositionAndDragOrder)
{
    CssSmallScheme f;
    EXPECT_TRUE(f->MoveToFirstPosInGroup(f.b2));
    EXPECT_EQ(f->GetChildIds(f.g1), (std::vector<long>{f.b2, f.b1}));
    f->SetDragOrder(f.b2, 10.0);
    f->SetDragOrder(f.b1, 20.0);
    EXPECT_EQ(f->GetChildIds(f.g1), (std::vector<long>{f.b2, f.b1}));
    f->SetDragOrder(f.b1, 5.0);
    EXPECT_EQ(f->GetChildIds(f.g1), (std::vector<long>{f.b1, f.b2}));
    // NaN has no place in a sorted order, so it is refused and the earlier 5.0 stays.
    f->SetDragOrder(f.b1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(f->GetElement(f.b1)->GetOrder(), 5.0);
    ExpectSound(*f);
}

// One row of the refusal table. Preparation and move are separate steps because the test takes its
// snapshot between them: setup edits must not count as changes made by the refused move.
struct RefusedMove
{
    const char* name;
    // Returns the move to try, after any preparation of its own.
    std::function<std::function<bool()>(CssSmallScheme&)> prepare;
};

// A move that needs no preparation.
template <typename Move> std::function<std::function<bool()>(CssSmallScheme&)> Plain(Move move)
{
    // The returned function refers to the caller's fixture instead of copying it, so it may run
    // only while that fixture lives.
    return [move](CssSmallScheme& f) { return std::function<bool()>([move, &f] { return move(f); }); };
}

class CssSchemeRefusedMoves : public ::testing::TestWithParam<RefusedMove>
{
};

// Compares id, parent and order of each element before and after the attempt. Together with the
// modified flag this catches a move that answers false only after it has changed something.
TEST_P(CssSchemeRefusedMoves, ChangeNothing)
{
    CssSmallScheme f;
    f->SetMaxDepth(3);
    const std::function<bool()> move = GetParam().prepare(f);
    // The preparation may have marked the scheme modified; clearing the flag here leaves it to the
    // move alone.
    f->SetModified(false);
    const std::string before = [&] {
        std::string text;
        for (const auto& [id, element] : f->GetElementMap()) {
            text += std::to_string(id) + ":" + std::to_string(element->GetParentId()) + ":" +
                    std::to_string(element->GetOrder()) + ";";
        }
        return text;
    }();
    EXPECT_FALSE(move());
    std::string after;
    for (const auto& [id, element] : f->GetElementMap()) {
        after += std::to_string(id) + ":" + std::to_string(element->GetParentId()) + ":" +
                 std::to_string(element->GetOrder()) + ";";
    }
    EXPECT_EQ(after, before);
    EXPECT_FALSE(f->IsModified());
}

// The target comes first and the moved element last: MoveElementUnder(parent, id) and
// MoveElementBetween(left, right, id), with -1 for no neighbour on that side. The OtherKind row,
// for example, tries to put behavior b1 under modifier group m.
const RefusedMove kRefusedMoves[] = {
    {"FixedGroupUnderGroup",
     Plain([](CssSmallScheme& f) { return f->MoveElementUnder(f.sg, f.continuous); })},
    {"FixedGroupBetween",
     Plain([](CssSmallScheme& f) { return f->MoveElementBetween(f.instantaneous, -1, f.continuous); })},
    {"GroupIntoItself", Plain([](CssSmallScheme& f) { return f->MoveElementUnder(f.g1, f.g1); })},
    {"GroupIntoOwnSubgroup",
     [](CssSmallScheme& f) {
         const long inner = f->AddNewGroup(Css::Behavior);
         f->MoveElementUnder(f.g1, inner);
         // g1 already contains inner, so this would close a cycle in which neither group reaches
         // the top.
         return std::function<bool()>([&f, inner] { return f->MoveElementUnder(inner, f.g1); });
     }},
    {"GroupNextToOwnChild", Plain([](CssSmallScheme& f) { return f->MoveElementBetween(f.b1, -1, f.g1); })},
    {"OtherKind", Plain([](CssSmallScheme& f) { return f->MoveElementUnder(f.m, f.b1); })},
    {"UnderPlainElement", Plain([](CssSmallScheme& f) { return f->MoveElementUnder(f.b2, f.b1); })},
    {"NominalValueUnderNumericGroup",
     Plain([](CssSmallScheme& f) { return f->MoveElementUnder(f.n, f.v1); })},
    {"NumericValueUnderNominalGroup",
     Plain([](CssSmallScheme& f) { return f->MoveElementBetween(f.v1, -1, f.n1); })},
    {"ValueUnderRangeGroup", Plain([](CssSmallScheme& f) { return f->MoveElementUnder(f.r, f.n1); })},
    {"GroupUnderNumericGroup", Plain([](CssSmallScheme& f) { return f->MoveElementUnder(f.n, f.m); })},
    {"SubjectNextToFixedGroup",
     Plain([](CssSmallScheme& f) { return f->MoveElementBetween(f.continuous, -1, f.s1); })},
    // Depth limit 3: a group with children (sub-levels 1) under a level-2 group would reach level 4.
    {"DepthLimit",
     [](CssSmallScheme& f) {
         const long inner = f->AddNewGroup(Css::Behavior);
         f->MoveElementUnder(f.g2, inner);
         return std::function<bool()>([&f, inner] { return f->MoveElementUnder(inner, f.g1); });
     }},
    {"SubjectGroupWithMembersIntoSubjectGroup",
     [](CssSmallScheme& f) {
         const long other = f->AddNewGroup(Css::Subject);
         // other lies in the continuous group at level 2, so sg would come to level 3 and its
         // member s3 to level 4, past the limit of 3.
         return std::function<bool()>([&f, other] { return f->MoveElementUnder(other, f.sg); });
     }},
    {"UnknownElements", Plain([](CssSmallScheme& f) { return f->MoveElementBetween(9998, -1, 9999); })},
    {"SelfAsAnchor", Plain([](CssSmallScheme& f) { return f->MoveElementBetween(f.b1, -1, f.b1); })},
};

INSTANTIATE_TEST_SUITE_P(CssTable, CssSchemeRefusedMoves, ::testing::ValuesIn(kRefusedMoves),
                         [](const ::testing::TestParamInfo<RefusedMove>& row) { return row.param.name; });

TEST(CssSchemeMoves, DepthLimitAllowsExactlyTheLimit)
{
    CssSmallScheme f;
    f->SetMaxDepth(3);
    const long inner = f->AddNewGroup(Css::Behavior);
    const long leaf = f->AddNewElement(Css::Behavior, inner);
    // inner (sub-levels 1) under g1 (level 1): 1 + 1 + 1 = 3.
    EXPECT_TRUE(f->MoveElementUnder(f.g1, inner));
    EXPECT_EQ(f->GetLevel(leaf), 3);
    // Equality with leaf + 1 shows that a sibling at level 3 is accepted and that the move used up
    // no id.
    EXPECT_EQ(f->AddNewElement(Css::Behavior, inner), leaf + 1);
    const long deeper = f->AddNewGroup(Css::Behavior);
    // deeper is empty, so it needs 2 + 1 + 0 = 3 levels and fits. Anything inside it would be at
    // level 4, which the next two calls try.
    EXPECT_TRUE(f->MoveElementUnder(inner, deeper));
    EXPECT_EQ(f->AddNewElement(Css::Behavior, deeper), -1);
    EXPECT_FALSE(f->MoveElementUnder(deeper, f.b1));
    ExpectSound(*f);
}

TEST(CssSchemeMoves, MoveUnderGroupReportsWhyItRefuses)
{
    CssSmallScheme f;
    CssRecordingSink sink;
    f->SetMessageSink(&sink);
    EXPECT_FALSE(f->MoveUnderGroup(f.n, f.v1));
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].first, ZRICssMessageSink::kMoveRefused);
    ASSERT_EQ(sink.reports[0].second.size(), 1u);
    EXPECT_NE(sink.reports[0].second[0].find(L"numeric"), std::wstring::npos);
    // Subjects moved to the top level stay in their own sampling group.
    EXPECT_TRUE(f->MoveUnderGroup(-1, f.s3));
    EXPECT_EQ(f->GetParentId(f.s3), f.continuous);
    EXPECT_EQ(sink.reports.size(), 1u);
    const long member = f->AddNewElement(Css::Subject, f.sg);
    // Only the group is moved, yet the sampling group reported for its member has to follow.
    EXPECT_TRUE(f->MoveElementUnder(f.instantaneous, f.sg));
    EXPECT_EQ(f->GetSubjectGroupMembership(member), Css::InstantaneousSampling);
    ExpectSound(*f);
}

// Parent and order are the scheme's: set on an element of the scheme they are put back, so the children
// lists, the display order and the check keep agreeing with the elements; the moves still change both.
TEST(CssSchemeMoves, ParentAndOrderSetOnAnElementArePutBack)
{
    CssSmallScheme f;
    // Fills the scheme's own error list before the move, so that the check of b1 alone further
    // down updates an existing result.
    f->GetErrorManager()->CheckAllElements();
    f->SetModified(false);
    const std::vector<long> children1 = f->GetChildIds(f.g1);
    const std::vector<long> children2 = f->GetChildIds(f.g2);
    ZRCCssElement* b1 = f->GetElement(f.b1);
    const double order = b1->GetOrder();

    // g2 is a valid parent for b1, as the move below shows, so the value is put back because of
    // the way it is set and not because of the target.
    b1->SetParentId(f.g2);
    b1->SetOrder(order + 1000.5);
    b1->SetOrder(std::numeric_limits<double>::quiet_NaN());
    f->GetElement(f.g1)->SetParentId(f.g2);

    EXPECT_EQ(b1->GetParentId(), f.g1);
    EXPECT_EQ(b1->GetOrder(), order);
    EXPECT_EQ(f->GetElement(f.g1)->GetParentId(), -1);
    EXPECT_EQ(f->GetChildIds(f.g1), children1);
    EXPECT_EQ(f->GetChildIds(f.g2), children2);
    EXPECT_FALSE(f->IsModified());
    ExpectSound(*f);

    EXPECT_TRUE(f->MoveElementUnder(f.g2, f.b1));
    EXPECT_EQ(b1->GetParentId(), f.g2);
    EXPECT_EQ(f->GetChildIds(f.g2).back(), f.b1);
    ExpectSound(*f);
    // The check follows the move as a full check would.
    f->GetErrorManager()->CheckElement(f.b1);
    // A second manager checks the same scheme from scratch. Both lists must agree in content and
    // order, which holds only if rechecking b1 alone was enough after the move.
    CssErrorManager fresh(*f);
    fresh.CheckAllElements();
    using Errors = std::vector<std::pair<long, ZRCCssError>>;
    const auto& kept = f->GetErrorManager()->GetAllErrors();
    EXPECT_EQ(Errors(kept.begin(), kept.end()), Errors(fresh.GetAllErrors().begin(), fresh.GetAllErrors().end()));
}
