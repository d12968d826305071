/*
 * Checks that undo and redo of a coding scheme are exact, by comparing the saved text of the
 * scheme before an edit, after it and after each replay. A table of edits runs through one
 * parameterized test that wraps the edit in a step; the tests after it cover nested and abandoned
 * steps, the saved mark, changes outside a step, the limits, loading and foreign fields. Each step
 * needs BeginUndoStep and EndUndoStep in pairs, and nothing can be undone before the outermost one
 * is closed. Where a test counts steps or goes back to its starting text, it clears the history
 * first, so that building the small scheme cannot count.
 */
#include "CssSchemeInvariants.h"
#include "CssTestSchemes.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "file/CssSchemeFile.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The text holds ids, order, links and settings, so equal texts mean equal schemes as far as the
// file format reaches. What the format leaves out needs its own check, such as IsModified.
std::string Saved(const CssCodingScheme& scheme)
{
    return CssSchemeFile::ToString(scheme);
}

// ADD_FAILURE does not stop the test, so one run lists all the problems found, each with the stage
// it was seen at. An empty list passes silently.
void ExpectSound(const CssCodingScheme& scheme, const std::string& when)
{
    for (const std::string& problem : CssSchemeProblems(scheme)) {
        ADD_FAILURE() << when << ": " << problem;
    }
}

// One row of the table. The edit runs while a step is open and gets the whole small scheme,
// because it needs the ids as well as the scheme.
struct StepCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::function<void(CssSmallScheme&)> edit;
};

class CssUndoStepTest : public ::testing::TestWithParam<StepCase>
{
};

// Every kind of edit as one step: undo gives back the file as it was, redo the file as it became, and the
// elements keep their ids both ways.
TEST_P(CssUndoStepTest, UndoRestoresTheSavedFileAndRedoTheEditedOne)
{
    CssSmallScheme small;
    CssCodingScheme& s = *small;
    // The step count of 1 and the empty undo list checked below both count from here.
    s.ClearUndoHistory();
    const std::string before = Saved(s);

    // However many calls the edit makes, they have to end up as a single entry. The DragOfManyRows
    // row, for one, makes 160 of them.
    s.BeginUndoStep(L"Edit");
    GetParam().edit(small);
    s.EndUndoStep();
    const std::string after = Saved(s);
    // With an edit that does nothing, all the comparisons below would pass without proving
    // anything, so the test stops here.
    ASSERT_TRUE(before != after) << "the edit should change the scheme";
    ASSERT_TRUE(s.CanUndo());
    EXPECT_EQ(s.GetUndoJournal().UndoCount(), 1u);
    EXPECT_TRUE(s.IsModified());

    CssUndoOutcome outcome;
    ASSERT_TRUE(s.Undo(outcome));
    EXPECT_EQ(outcome.name, L"Edit");
    // The outcome has to say what was touched. A step that only changes settings may have no
    // elements to name, so the settings flag will do instead.
    EXPECT_TRUE(!outcome.elements.empty() || outcome.settings);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both whole documents on a failure.
    EXPECT_TRUE(Saved(s) == before);
    ExpectSound(s, "after undo");
    EXPECT_FALSE(s.IsModified()) << "undo came back to the saved state";
    EXPECT_FALSE(s.CanUndo());
    ASSERT_TRUE(s.CanRedo());

    ASSERT_TRUE(s.Redo(outcome));
    EXPECT_TRUE(Saved(s) == after);
    ExpectSound(s, "after redo");
    EXPECT_TRUE(s.IsModified());

    // And once more both ways: the replayed steps record their own way back.
    ASSERT_TRUE(s.Undo(outcome));
    // This undo is the first to use what the redo recorded. A redo that gives the right text but
    // records a wrong way back would pass the first round and fail here.
    EXPECT_TRUE(Saved(s) == before);
    ASSERT_TRUE(s.Redo(outcome));
    EXPECT_TRUE(Saved(s) == after);
    ExpectSound(s, "after the second redo");
}

// Keeps the rows short. The reference points into the scheme that the CssSmallScheme owns, so it
// must not outlive it.
CssCodingScheme& S(CssSmallScheme& small)
{
    return *small;
}

// Each row gives one test, named for example
// Edits/CssUndoStepTest.UndoRestoresTheSavedFileAndRedoTheEditedOne/Rename. Rows share nothing,
// since the test body builds a new scheme for each.
INSTANTIATE_TEST_SUITE_P(
    Edits, CssUndoStepTest,
    ::testing::Values(
        StepCase{"Rename", [](CssSmallScheme& x) { S(x).SetElementName(x.b1, L"walk"); }},
        StepCase{"DeleteGroupWithChildrenAndLinks",
                 [](CssSmallScheme& x) { S(x).DeleteElement(x.g1, true); }},
        StepCase{"DeleteModifierGroupWithLinkedValue",
                 [](CssSmallScheme& x) { S(x).DeleteElement(x.m, true); }},
        StepCase{"DeleteChildren", [](CssSmallScheme& x) { S(x).DeleteChildren(x.n, true); }},
        StepCase{"MoveUnderGroup", [](CssSmallScheme& x) { S(x).MoveElementUnder(x.g2, x.b1); }},
        StepCase{"MoveBetween", [](CssSmallScheme& x) { S(x).MoveElementBetween(x.b3, -1, x.b2); }},
        StepCase{"DragOfManyRows",
                 [](CssSmallScheme& x) {
                     // Many inserts between two neighbours force the list to be renumbered.
                     for (int i = 0; i < 80; ++i) {
                         // The last argument is b3 for i = 0, 2, 4 and b2 for i = 1, 3, 5. One
                         // undo has to take back all the moves, together with any renumbering they
                         // caused.
                         S(x).MoveElementBetween(x.b1, x.b2, i % 2 == 0 ? x.b3 : x.b2);
                         S(x).MoveElementBetween(x.b1, -1, x.b3);
                     }
                 }},
        StepCase{"MoveToFirstAndDragOrder",
                 [](CssSmallScheme& x) {
                     // The two calls touch two separate lists, the behaviors of g1 and the values
                     // of m, and set the order in two different ways.
                     S(x).MoveToFirstPosInGroup(x.b2);
                     S(x).SetDragOrder(x.v1, 7.5);
                 }},
        StepCase{"Paste",
                 [](CssSmallScheme& x) {
                     // The records are local and gone when the step is replayed, so the redo must
                     // bring the pasted elements back from the journal alone.
                     std::vector<CDSClipboardElement> records;
                     S(x).Copy({x.g1, x.b1, x.b2}, records);
                     std::vector<long> ids;
                     // ASSERT_TRUE leaves only this lambda. The test body goes on to EndUndoStep,
                     // and the failure still counts.
                     ASSERT_TRUE(S(x).Paste(ids, records, -1, Css::Behavior));
                 }},
        StepCase{"GenerateAllStartCodes",
                 [](CssSmallScheme& x) {
                     for (Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
                         // All codes of a kind are cleared before the first new one is asked for,
                         // so no old code is in the way of a new one. Every code is thus written
                         // twice in the step, and undo must return to the first value, not to the
                         // empty one in between.
                         for (long id : S(x).GetElementIds(kind)) {
                             S(x).SetElementStartCode(id, L"");
                         }
                         for (long id : S(x).GetElementIds(kind)) {
                             S(x).SetElementStartCode(id, S(x).GetNewStartCode(id));
                         }
                     }
                 }},
        StepCase{"SettingStoredInTheScheme",
                 [](CssSmallScheme& x) {
                     // This is a copy; the setters below change nothing in the scheme until
                     // SetSettings hands it back.
                     ZRCCodingSchemeSettings settings = S(x).GetSettings();
                     settings.SetKeyCodeLength(1);
                     settings.SetAutomaticCheck(false);
                     S(x).SetSettings(settings);
                     S(x).SetSamplingMethod(Css::SamplingBoth);
                 }},
        StepCase{"SamplingGroupChange",
                 [](CssSmallScheme& x) { S(x).SetSubjectGroupMembership(x.sg, Css::InstantaneousSampling); }},
        StepCase{"InactivateSubtree", [](CssSmallScheme& x) { S(x).SetInactive(x.g1, true); }},
        StepCase{"ActivateElementOfInactiveGroup",
                 [](CssSmallScheme& x) {
                     // The loader refuses an active element inside an inactive group, so what the
                     // second call has to do depends on the first. Undo must take back both as
                     // one.
                     S(x).SetInactive(x.g1, true);
                     S(x).SetInactive(x.b1, false);
                 }},
        StepCase{"NumericGroupSwitchesItsValuesAndDropsLinks",
                 [](CssSmallScheme& x) { S(x).SetAttribNumeric(x.m, true); }},
        StepCase{"MakeGroupAndBack",
                 [](CssSmallScheme& x) {
                     // Both calls turn a leaf into a group, one a behavior and one a subject. The
                     // way back is the undo in the test body.
                     S(x).SetGroup(x.b1, true);
                     S(x).SetGroup(x.s1, true);
                 }},
        StepCase{"Links",
                 [](CssSmallScheme& x) {
                     // Links are added, removed and set in bulk. The pair s1 and g1 is removed
                     // first and then falls under SetAllRestrictions(g1), so one link can change
                     // twice within the step.
                     S(x).AddNewConnection(x.b1, x.v2);
                     S(x).RemoveConnection(x.g1, x.m);
                     S(x).AddNewRestriction(x.g2, x.s3);
                     S(x).RemoveRestriction(x.s1, x.g1);
                     S(x).SetAllRestrictions(x.g1);
                 }},
        StepCase{"ElementSetters",
                 [](CssSmallScheme& x) {
                     // These edits go through the element and not through the scheme, so changes
                     // made on the element itself have to be recorded too.
                     ZRCCssBehavior* behavior = S(x).GetBehavior(x.b2);
                     behavior->SetDescription(L"thrown or rolled");
                     behavior->SetIsState(true);
                     behavior->SetStopCode(L"B");
                     behavior->SetFillColor(0x123456);
                     ZRCCssAttribute* range = S(x).GetAttribute(x.r);
                     range->SetRangeFrom(-2.5f);
                     range->SetRangeTo(12.0f);
                     range->SetPrecision(2);
                 }},
        StepCase{"TextsThenOtherFieldsOfOneElement",
                 [](CssSmallScheme& x) {
                     // A text first kept alone, then the whole fields, then the text again.
                     S(x).SetElementName(x.b1, L"first");
                     S(x).SetElementStartCode(x.b1, L"f");
                     S(x).GetBehavior(x.b1)->SetDescription(L"described");
                     S(x).SetElementName(x.b1, L"second");
                     // After five calls b1 is named "second" with the codes f and F. Undo must
                     // restore the values from before the first call, not a state in between such
                     // as the name "first".
                     S(x).SetBehaviorStopCode(x.b1, L"F");
                 }},
        StepCase{"Wizard",
                 [](CssSmallScheme& x) {
                     // The records are numbered among themselves: the parent 1 of "walk" means the
                     // record "Locomotion", not the element of the scheme with id 1.
                     WizardElementRecordMap records;
                     records[1] = WizardElementRecord{};
                     records[1].m_id = 1;
                     records[1].m_name = L"Locomotion";
                     records[1].m_isGroup = true;
                     records[2] = WizardElementRecord{};
                     records[2].m_id = 2;
                     records[2].m_name = L"walk";
                     records[2].m_parentId = 1;
                     records[2].m_isState = true;
                     ASSERT_TRUE(S(x).AddWizardElements({1, 2}, records));
                 }},
        StepCase{"AddThenEditThenDeleteInOneStep",
                 [](CssSmallScheme& x) {
                     // This element is neither in the text before nor in the text after, so its
                     // name and its link must leave no trace. The other one survives in g1, and
                     // redo must give it the same id again, or the texts would differ.
                     const long id = S(x).AddNewElement(Css::Behavior, x.g2);
                     S(x).SetElementName(id, L"run");
                     S(x).AddNewConnection(id, x.m);
                     const long other = S(x).AddNewElement(Css::Behavior, x.g2);
                     S(x).DeleteElement(id, true);
                     S(x).MoveElementUnder(x.g1, other);
                 }}),
    [](const ::testing::TestParamInfo<StepCase>& param) { return std::string(param.param.name); });

TEST(CssUndo, NestedStepsJoinTheOuterStepAndEmptyStepsLeaveNothing)
{
    CssSmallScheme small;
    CssCodingScheme& s = *small;
    s.ClearUndoHistory();
    s.BeginUndoStep(L"Paste 2 elements");
    s.SetElementName(small.b1, L"one");
    s.BeginUndoStep(L"Rename 'two'");
    s.SetElementName(small.b2, L"two");
    EXPECT_FALSE(s.CanUndo()) << "nothing can be undone while a step is open";
    // This closes only the inner step; the next call closes the outer one and makes the single
    // entry. The inner name is dropped.
    s.EndUndoStep();
    s.EndUndoStep();
    EXPECT_EQ(s.GetUndoJournal().UndoCount(), 1u);
    EXPECT_EQ(s.GetUndoName(), L"Paste 2 elements");

    // A refused operation records nothing.
    s.BeginUndoStep(L"Move");
    EXPECT_FALSE(s.MoveElementUnder(small.b1, small.g1)); // not a group
    // Here the target is a group, but a behavior group, while the element to be moved is a
    // sampling group for subjects.
    EXPECT_FALSE(s.MoveElementUnder(small.g2, small.continuous));
    s.EndUndoStep();
    EXPECT_EQ(s.GetUndoJournal().UndoCount(), 1u);
    EXPECT_EQ(s.GetUndoName(), L"Paste 2 elements");

    CssUndoOutcome outcome;
    ASSERT_TRUE(s.Undo(outcome));
    // "Blocks" and "Ball" are the names the small scheme starts with. One undo brings back both,
    // although the second rename was made in the inner step.
    EXPECT_EQ(s.GetElement(small.b1)->GetName(), L"Blocks");
    EXPECT_EQ(s.GetElement(small.b2)->GetName(), L"Ball");
    EXPECT_EQ(s.GetRedoName(), L"Paste 2 elements");

    // A new step drops what could have been redone.
    s.BeginUndoStep(L"Rename 'x'");
    s.SetElementName(small.b3, L"x");
    s.EndUndoStep();
    EXPECT_FALSE(s.CanRedo());
}

TEST(CssUndo, AnAbandonedStepIsTakenBackAndLeavesNoStep)
{
    CssSmallScheme small;
    CssCodingScheme& s = *small;
    s.ClearUndoHistory();
    const std::string before = Saved(s);
    s.BeginUndoStep(L"Paste");
    s.DeleteElement(small.g1, true);
    s.AddNewElement(Css::Modifier, small.m);
    // Takes back the deletion and the new modifier at once. The step still needs its EndUndoStep,
    // and the rename that follows is taken back by the second call.
    s.AbandonUndoStep();
    s.SetElementName(small.b3, L"later");
    s.AbandonUndoStep();
    s.EndUndoStep();
    EXPECT_TRUE(Saved(s) == before);
    EXPECT_FALSE(s.CanUndo());
    EXPECT_FALSE(s.IsModified());
    ExpectSound(s, "after abandoning");
}

TEST(CssUndo, SavingMarksTheCleanStateThatUndoAndRedoComeBackTo)
{
    CssSmallScheme small;
    CssCodingScheme& s = *small;
    CssUndoOutcome outcome;
    for (const wchar_t* name : {L"a", L"b", L"c"}) {
        s.BeginUndoStep(name);
        s.SetElementName(small.b1, name);
        s.EndUndoStep();
    }
    s.SetModified(false); // saved with "c"
    // With the steps a, b, c done the mark stands at position 3. Undo goes to 2 (modified), redo
    // to 3 (clean), and two undos go to 1, where the mark is set anew. Redo then goes to 2
    // (modified) and undo to 1 (clean). So the flag follows the position, not the number of edits.
    ASSERT_TRUE(s.Undo(outcome));
    EXPECT_TRUE(s.IsModified());
    ASSERT_TRUE(s.Redo(outcome));
    EXPECT_FALSE(s.IsModified());
    ASSERT_TRUE(s.Undo(outcome));
    ASSERT_TRUE(s.Undo(outcome));
    s.SetModified(false); // saved with "a"
    ASSERT_TRUE(s.Redo(outcome));
    EXPECT_TRUE(s.IsModified());
    ASSERT_TRUE(s.Undo(outcome));
    EXPECT_FALSE(s.IsModified());
    // A new edit from here leaves the saved state behind for good.
    s.BeginUndoStep(L"d");
    s.SetElementName(small.b2, L"d");
    s.EndUndoStep();
    // Step d took the place of b and c after position 1, so this undo lands on the mark again.
    ASSERT_TRUE(s.Undo(outcome));
    EXPECT_FALSE(s.IsModified());
    ASSERT_TRUE(s.Undo(outcome));
    EXPECT_TRUE(s.IsModified()) << "before the saved state";
}

TEST(CssUndo, ChangesOutsideAStepBecomeOneStepOfTheirOwn)
{
    CssSmallScheme small;
    CssCodingScheme& s = *small;
    s.ClearUndoHistory();
    const std::string before = Saved(s);
    // No step is open here. The two changes are gathered into one entry with the name "Edit", and
    // a single undo takes both back.
    s.SetElementName(small.b1, L"x");
    s.DeleteElement(small.g2, true);
    EXPECT_TRUE(s.CanUndo());
    EXPECT_EQ(s.GetUndoName(), L"Edit");
    CssUndoOutcome outcome;
    ASSERT_TRUE(s.Undo(outcome));
    EXPECT_TRUE(Saved(s) == before);
}

TEST(CssUndo, TheHistoryIsBoundedOldestFirstAndCostsWhatTheStepsChanged)
{
    CssSmallScheme small;
    CssCodingScheme& s = *small;
    s.ClearUndoHistory();
    // The memory bound is far out of reach, so only the count of 5 can drop steps.
    s.SetUndoLimits(5, 1u << 30);
    for (int i = 0; i < 9; ++i) {
        s.BeginUndoStep(L"Rename");
        s.SetElementName(small.b1, L"name " + std::to_wstring(i));
        s.EndUndoStep();
    }
    EXPECT_EQ(s.GetUndoJournal().UndoCount(), 5u);
    CssUndoOutcome outcome;
    while (s.Undo(outcome)) {
    }
    // Of the nine renames, 0 to 8, the last five stay. Undoing 8, 7, 6, 5 and 4 leaves what the
    // last dropped step had set, "name 3".
    EXPECT_EQ(s.GetElement(small.b1)->GetName(), L"name 3");

    // A rename costs about one element, whatever the size of the scheme.
    const std::size_t oneRename = s.GetUndoMemory() / s.GetUndoJournal().RedoCount();
    EXPECT_LT(oneRename, 2000u);
    for (int i = 0; i < 2000; ++i) {
        s.AddNewElement(Css::Behavior, small.g2);
    }
    s.ClearUndoHistory();
    s.BeginUndoStep(L"Rename");
    s.SetElementName(small.b1, L"again");
    s.EndUndoStep();
    // Same bound as before, now with 2000 more elements in the scheme. A journal that kept copies
    // of the whole scheme would fail here.
    EXPECT_LT(s.GetUndoMemory(), 2000u);

    // Over the memory bound the oldest steps go, the newest stays.
    s.SetUndoLimits(200, 1);
    // Every step is larger than a bound of 1, so this shows that the newest one is kept even when
    // it does not fit.
    EXPECT_EQ(s.GetUndoJournal().UndoCount(), 1u);
    s.BeginUndoStep(L"Delete");
    s.DeleteElement(small.g2, true);
    s.EndUndoStep();
    EXPECT_EQ(s.GetUndoJournal().UndoCount(), 1u);
    EXPECT_EQ(s.GetUndoName(), L"Delete");
    ASSERT_TRUE(s.Undo(outcome));
    // That is b3 and the 2000 added ones, restored by the one large step that had been kept.
    EXPECT_EQ(s.GetChildIds(small.g2).size(), 2001u);
    // Changes outside any step are bounded too: past the bound they are given up with the history.
    s.SetUndoLimits(200, 20000);
    for (int i = 0; i < 500; ++i) {
        s.AddNewElement(Css::Behavior, small.g1);
        // Checked after each add. The 1000 above the bound leave room for the change that crosses
        // it.
        EXPECT_LE(s.GetUndoMemory(), 21000u);
    }
    s.SetModified(false);
    // Either the gathered changes can still be undone, or they were given up and hold no memory.
    // Which of the two depends on their size, so both pass.
    EXPECT_TRUE(s.CanUndo() || s.GetUndoMemory() == 0);
}

TEST(CssUndo, LoadingRecordsNothing)
{
    const CssLoadResult loaded = CssSchemeFile::Load(CssExamplesFolder() / "parent-child-play.cds.json");
    ASSERT_NE(loaded.scheme, nullptr);
    // Otherwise the user could undo a freshly opened scheme away.
    EXPECT_FALSE(loaded.scheme->CanUndo());
    EXPECT_EQ(loaded.scheme->GetUndoMemory(), 0u);
}

} // namespace

namespace {

TEST(CssUndo, TheFieldsOfOtherProgramsComeBackWithWhatHeldThem)
{
    CssSmallScheme small;
    CssCodingScheme& s = *small;
    s.GetElement(small.g1)->SetForeign(R"({"boris":{"key":"p"}})");
    s.GetElement(small.v1)->SetForeign(R"({"elan":{"tier":"colour"}})");
    s.SetConnectionForeign(small.g1, small.m, R"({"boris":{"coding map":true}})");
    s.SetConnectionForeign(small.b3, small.v1, R"({"boris":{"x":1}})");
    // The foreign fields set above belong to the starting state; undo must restore them, not
    // remove them.
    s.ClearUndoHistory();
    const std::string before = Saved(s);

    s.BeginUndoStep(L"Delete");
    // Takes the link g1 -> m with it, and deleting v1 takes b3 -> v1, so the foreign text of both
    // links goes as well.
    s.DeleteElement(small.g1, true);
    s.DeleteElement(small.v1, true);
    s.EndUndoStep();
    s.BeginUndoStep(L"Import");
    s.SetForeign(R"({"elan":{"document":1}})");
    s.AddNewConnection(small.b3, small.m);
    s.SetConnectionForeign(small.b3, small.m, R"({"boris":{"y":2}})");
    s.GetElement(small.b3)->SetForeign(R"({"jwatcher":{"key":"q"}})");
    s.EndUndoStep();
    const std::string after = Saved(s);
    ASSERT_TRUE(after != before);

    CssUndoOutcome outcome;
    // The newest step goes first: this takes back "Import", the next one "Delete".
    ASSERT_TRUE(s.Undo(outcome));
    ASSERT_TRUE(s.Undo(outcome));
    EXPECT_TRUE(Saved(s) == before);
    // A connection's foreign text is found by its two ids, so this holds only when the link and
    // its text are both back.
    EXPECT_EQ(s.GetConnectionForeign(small.g1, small.m), R"({"boris":{"coding map":true}})");
    EXPECT_EQ(s.GetElement(small.v1)->GetForeign(), R"({"elan":{"tier":"colour"}})");
    ExpectSound(s, "after undo");
    ASSERT_TRUE(s.Redo(outcome));
    ASSERT_TRUE(s.Redo(outcome));
    EXPECT_TRUE(Saved(s) == after);
}

} // namespace
