/*
 * Checks how AddWizardElements turns wizard records into groups and behaviors of a scheme. The
 * records come in a map by their own number, and a separate list gives the order; the scheme hands
 * out its own ids, start codes, colours and restrictions. The first two tests look at what is
 * created, and the table after them at records that are refused, which a recording message sink
 * collects while the remaining records still go in.
 */
#include "CssSchemeInvariants.h"
#include "CssTestSchemes.h"
#include "ZRCCssBehavior.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// No parent is set, so the group lands at the top level. A colour of 0 means that none was chosen.
WizardElementRecord Group(std::int32_t id, const std::wstring& name, std::uint32_t colour = 0)
{
    WizardElementRecord record;
    record.m_id = id;
    record.m_name = name;
    record.m_isGroup = true;
    record.m_colour = colour;
    return record;
}

WizardElementRecord Behavior(std::int32_t id, const std::wstring& name, std::int32_t parent, bool state,
                             std::uint32_t colour = 0x00336699)
{
    WizardElementRecord record;
    record.m_id = id;
    record.m_name = name;
    record.m_isState = state;
    record.m_parentId = parent;
    record.m_colour = colour;
    return record;
}

// Keyed by the record's own number; of two records with the same number the later one stays. The
// map does not carry the order, so the tests pass that separately.
WizardElementRecordMap Map(std::initializer_list<WizardElementRecord> records)
{
    WizardElementRecordMap map;
    for (const WizardElementRecord& record : records) {
        map[record.m_id] = record;
    }
    return map;
}

} // namespace

TEST(CssWizard, CreatesGroupsAndBehaviorsInOrderWithCodes)
{
    CssCodingScheme s;
    CssRecordingSink sink;
    s.SetMessageSink(&sink);
    const auto records =
        Map({Group(1, L"Default"), Behavior(2, L"Walk", 1, true), Behavior(4, L"Wave", 1, false),
             Group(3, L"Talk", 0x00FF0000), Behavior(5, L"Whisper", 3, true)});
    // Record 4 is listed before record 3, so the ids checked below must follow this list and not
    // the record numbers.
    ASSERT_TRUE(s.AddWizardElements({1, 2, 4, 3, 5}, records));
    EXPECT_TRUE(sink.reports.empty());

    Css::OrderedIdMap top;
    s.GetTopLevelElements(Css::Behavior, top, true);
    ASSERT_EQ(top.size(), 2u);
    // The keys are positions counted from 0, the values are ids.
    const long defaultGroup = top.at(0);
    const long talk = top.at(1);
    EXPECT_EQ(s.GetElement(defaultGroup)->GetName(), L"Default");
    EXPECT_EQ(s.GetElement(defaultGroup)->GetFillColor(), 0x00FFFFFFu) << "colour 0 keeps the default fill";
    EXPECT_EQ(s.GetElement(talk)->GetFillColor(), 0x00FF0000u);
    const std::vector<long> members = s.GetChildIds(defaultGroup);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(s.GetElement(members[0])->GetName(), L"Walk");
    EXPECT_TRUE(s.IsStateBehavior(members[0]));
    EXPECT_FALSE(s.IsStateBehavior(members[1]));
    EXPECT_EQ(s.GetElement(members[1])->GetFillColor(), 0x00336699u);
    EXPECT_EQ(s.GetChildIds(talk).size(), 1u);
    // Ids follow the order; every behavior got its own start code, the groups none (no pane shows one).
    EXPECT_LT(defaultGroup, members[0]);
    EXPECT_LT(members[1], talk);
    std::set<std::wstring> codes;
    for (long id : s.GetElementIds(Css::Behavior)) {
        EXPECT_EQ(s.GetElement(id)->GetStartCode().empty(), s.IsGroup(id)) << id;
        codes.insert(s.GetElement(id)->GetStartCode());
    }
    EXPECT_EQ(codes.size(), 4u); // three codes and the groups' empty one
    // The wizard's groups are allowed for every subject.
    for (long subject : s.GetElementIds(Css::Subject)) {
        if (!s.IsGroup(subject)) {
            EXPECT_TRUE(s.HasRestriction(subject, defaultGroup));
            EXPECT_TRUE(s.HasRestriction(subject, talk));
        }
    }
    // "Walk" comes first and gets its first letter. "Wave" finds w taken and moves on to its
    // second letter, a.
    EXPECT_EQ(s.GetElement(members[0])->GetStartCode(), L"w");
    EXPECT_EQ(s.GetElement(members[1])->GetStartCode(), L"a");
    EXPECT_TRUE(s.GetErrorManager()->CheckAllElements());
    // The user's groups exclude their states, the default group does not; every subject may show both.
    EXPECT_FALSE(s.IsMutExclusiveGroup(defaultGroup));
    EXPECT_TRUE(s.IsMutExclusiveGroup(talk));
    for (long subject : s.GetElementIds(Css::Subject)) {
        if (!s.IsGroup(subject)) {
            EXPECT_TRUE(s.HasRestriction(subject, defaultGroup)) << subject;
            EXPECT_TRUE(s.HasRestriction(subject, talk)) << subject;
        }
    }
}

TEST(CssWizard, BehaviorListedBeforeItsGroupAndNamelessRecords)
{
    CssCodingScheme s;
    const auto records = Map({Behavior(2, L"", 3, true), Group(3, L"")});
    // The behavior is listed before its parent, so the parent has to be looked up among the
    // records and created first.
    ASSERT_TRUE(s.AddWizardElements({2, 3}, records));
    const long group = s.GetElementIds(Css::Behavior)[0];
    ASSERT_EQ(s.GetChildIds(group).size(), 1u);
    // A nameless record is named after the id the scheme gave it, not after its record number 3.
    EXPECT_EQ(s.GetElement(group)->GetName(), L"Behavior " + std::to_wstring(group));
    const long behavior = s.GetChildIds(group)[0];
    EXPECT_EQ(s.GetElement(behavior)->GetName(), L"Behavior " + std::to_wstring(behavior));
}

// One row: the input, and what must be reported and created. A record that is listed but does not
// exist has no name, so it is reported by its number, as in "#9".
struct WizardRefusal
{
    const char* name;
    std::vector<std::int32_t> order;
    WizardElementRecordMap records;
    // Handed to SetMaxDepth before the records are added. All rows use 8, deeper than any of them
    // nests.
    long depth;
    std::vector<std::wstring> refused; // reported names, in order
    std::vector<std::wstring> created; // behavior names that exist afterwards
};

class CssWizardRefusals : public ::testing::TestWithParam<WizardRefusal>
{
};

TEST_P(CssWizardRefusals, ReportEachRefusedRecordAndCreateTheRest)
{
    const WizardRefusal& row = GetParam();
    CssCodingScheme s;
    s.SetMaxDepth(row.depth);
    CssRecordingSink sink;
    s.SetMessageSink(&sink);
    // One refused record is enough for false, even when the others were created, so a caller
    // cannot take false to mean that nothing changed.
    EXPECT_FALSE(s.AddWizardElements(row.order, row.records));
    std::vector<std::wstring> reported;
    for (const auto& [id, arguments] : sink.reports) {
        EXPECT_EQ(id, ZRICssMessageSink::kWizardElementRefused);
        ASSERT_EQ(arguments.size(), 1u);
        reported.push_back(arguments[0]);
    }
    // Compared as a list, so the order of the reports counts as well as their number.
    EXPECT_EQ(reported, row.refused);
    std::vector<std::wstring> names;
    for (long id : s.GetElementIds(Css::Behavior)) {
        names.push_back(s.GetElement(id)->GetName());
    }
    EXPECT_EQ(names, row.created);
    for (const std::string& problem : CssSchemeProblems(s)) {
        ADD_FAILURE() << problem;
    }
}

// In GroupNeverListed only record 2 is in the order. Its parent G is a record but is not listed,
// so "a" is refused, then G is reported as left out, and nothing is created. In IdListedTwice the
// first 1 creates G and the second is refused under the same name.
INSTANTIATE_TEST_SUITE_P(
    CssTable, CssWizardRefusals,
    ::testing::Values(
        WizardRefusal{"ParentIsABehavior",
                      {1, 2, 3},
                      Map({Group(1, L"G"), Behavior(2, L"a", 1, true), Behavior(3, L"b", 2, true)}),
                      8,
                      {L"b"},
                      {L"G", L"a"}},
        WizardRefusal{
            "ParentMissing", {1, 2}, Map({Group(1, L"G"), Behavior(2, L"a", 7, true)}), 8, {L"a"}, {L"G"}},
        WizardRefusal{"OrderIdWithoutRecord", {1, 9}, Map({Group(1, L"G")}), 8, {L"#9"}, {L"G"}},
        WizardRefusal{"IdListedTwice", {1, 1}, Map({Group(1, L"G")}), 8, {L"G"}, {L"G"}},
        WizardRefusal{
            "RecordNotInOrder", {1}, Map({Group(1, L"G"), Behavior(2, L"a", 1, true)}), 8, {L"a"}, {L"G"}},
        WizardRefusal{
            "GroupNeverListed", {2}, Map({Group(1, L"G"), Behavior(2, L"a", 1, true)}), 8, {L"a", L"G"}, {}}),
    [](const ::testing::TestParamInfo<WizardRefusal>& row) { return row.param.name; });
