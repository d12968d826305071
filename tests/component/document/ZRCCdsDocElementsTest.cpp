// Creating, deleting, inactivating and moving elements through the coding-scheme document, with the limits
// that refuse them.
#include "DocFixture.h"
#include "MockWriteInterface.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssElement.h"
#include "services/Keprms.h"

#include <QString>
#include <functional>
#include <ostream>

namespace {

using Events = EventLog;
using ::testing::Return;
using ::testing::StrictMock;

// Expected for subjects, behaviors and modifiers alike when the rights service's limit refuses
// them. The compatibility maximum uses an id for each kind instead, which its rows carry
// themselves.
constexpr unsigned kElementLimit = 0xA02B2E1Cu;
constexpr unsigned kDepthLimit = 0xA02B2E23u;
constexpr unsigned kGroupLimit = 0xA02B2E24u;

// The helpers that create elements go through the document and then clear the shared DocLog, so a
// test sees just the events of the call it makes itself. Names and attributes are set on m_scheme
// directly, which leaves no entry in that log. A test that expects events must therefore call
// m_doc itself instead of Group or Add. Tests that never call SetAutomaticCheck still expect
// "check:" events, so they rely on the fixture starting with the automatic check on.
class ZRCCdsDocElements : public DocFixture
{
protected:
    long Group(Css::ZRCssElemType kind, const wchar_t* name)
    {
        const long id = m_doc->AddNewGroup(kind);
        // An EXPECT, because the fatal ASSERT macros can be used only in functions returning void.
        // After a failure the helper goes on with -1.
        EXPECT_NE(id, -1);
        m_scheme.SetElementName(id, name);
        DocLog().clear();
        return id;
    }
    // The two flags select the kind of modifier group: (false, true) holds nominal values, (true,
    // true) numeric values, (true, false) is range mode and (false, false) free entry. The
    // precision is the number of decimals and matters for numeric values.
    long ModifierGroup(const wchar_t* name, bool numeric, bool predefined, long precision = 0)
    {
        const long id = Group(Css::Modifier, name);
        m_scheme.SetAttribNumeric(id, numeric);
        m_scheme.SetAttribPredefined(id, predefined);
        m_scheme.SetAttribPrecision(id, precision);
        return id;
    }
    // The id is returned unchecked, -1 for a refusal, so a caller that depends on the element has
    // to assert it. The log is cleared in both cases.
    long Add(Css::ZRCssElemType kind, long parent, const QString& name, bool allowDuplicate = false)
    {
        const long id = m_doc->AddNewElement(kind, parent, name, allowDuplicate);
        DocLog().clear();
        return id;
    }
    std::wstring Name(long id) const
    {
        const ZRCCssElement* element = m_scheme.GetElement(id);
        // A missing element gives a text that no test expects, so the comparison fails with a
        // readable message instead of dereferencing null.
        return element ? element->GetName() : std::wstring(L"<none>");
    }
    long Count(Css::ZRCssElemType kind) const { return m_scheme.GetNrOfElements(kind, false); }
    long FirstChild(long group) const
    {
        Css::OrderedIdMap children;
        m_scheme.GetOrderedChildren(group, children, true);
        // The map is keyed by order and holds ids as its values, so its first entry is the first
        // child. An empty group gives -1, which the document's calls also take as the top level;
        // pass the result on only when the group is known to have children.
        return children.empty() ? -1 : children.begin()->second;
    }
    void EnableCompatibility(Css::ZRCssElemType kind, int maximum)
    {
        // Both settings are needed: the maximum for a kind is enforced only with the compatibility
        // check on. They are changed together in one step.
        ChangeSettings([kind, maximum](ZRCCodingSchemeSettings& settings) {
            settings.SetCheckRVCompatibility(true);
            settings.SetRVMaxAllowedElements(kind, maximum);
        });
    }
};

// Hints, aspects and the automatic check after an addition, by kind.
TEST_F(ZRCCdsDocElements, AdditionsAnnounceTheirKindThenCheckTheNewElement)
{
    struct Row
    {
        Css::ZRCssElemType kind;
        const char* hint;
        const char* aspect;
    };
    for (const Row& row :
         {Row{Css::Subject, "hint:217", "aspect:110"}, Row{Css::Behavior, "hint:222", "aspect:111"},
          Row{Css::Modifier, "hint:230", "aspect:112"}}) {
        SCOPED_TRACE(row.kind);
        // Switched on again for each row, because the row before ended with it off.
        SetAutomaticCheck(true);
        DocLog().clear();
        // Called directly, since the Group helper would clear the events compared below. The
        // comparison covers their order too: hint, aspect, then a check of this one id rather than
        // "check:all".
        const long group = m_doc->AddNewGroup(row.kind);
        ASSERT_NE(group, -1);
        EXPECT_EQ(DocLog(), (Events{row.hint, row.aspect, "check:" + std::to_string(group)}));
        EXPECT_TRUE(m_scheme.IsGroup(group));

        DocLog().clear();
        const long element = m_doc->AddNewElement(row.kind, group, "Named", false);
        ASSERT_NE(element, -1);
        EXPECT_EQ(m_scheme.GetParentId(element), group);
        EXPECT_EQ(Name(element), L"Named");
        EXPECT_EQ(DocLog(), (Events{row.hint, row.aspect, "check:" + std::to_string(element)}));

        SetAutomaticCheck(false);
        DocLog().clear();
        // An empty name cannot collide with "Named" or with an earlier row, so the addition
        // succeeds and leaves the missing check as the one difference.
        ASSERT_NE(m_doc->AddNewElement(row.kind, group, "", false), -1);
        EXPECT_EQ(DocLog(), (Events{row.hint, row.aspect})) << "no check while the automatic check is off";
    }
}

TEST_F(ZRCCdsDocElements, AnEmptyNameKeepsTheServicesNameAndSkipsTheDuplicateTest)
{
    const long group = Group(Css::Behavior, L"Locomotion");
    const long first = m_doc->AddNewElement(Css::Behavior, group, "", false);
    // The same arguments as the first call, with duplicates not allowed. It succeeds because the
    // empty text is not compared with existing names; the two elements end up with different names
    // chosen by the service.
    const long second = m_doc->AddNewElement(Css::Behavior, group, "", false);

    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    EXPECT_FALSE(Name(first).empty());
    EXPECT_NE(Name(first), Name(second));
}

struct DuplicateRow
{
    // Shown as the parameter's value and, with other characters replaced, used as the test's name,
    // so it must stay unique within the suite.
    const char* what;
    Css::ZRCssElemType kind;
    const char* parent; // key of the fixture's groups, or "" for the top level
    const char* name;
    bool allowDuplicate;
    bool added;

    // GoogleTest finds this through argument-dependent lookup and prints the description instead
    // of the bytes of the struct.
    friend void PrintTo(const DuplicateRow& row, std::ostream* os) { *os << row.what; }
};

// Uses WithParamInterface because the base already brings in the test fixture; this way the
// helpers serve both plain and parameterized tests.
class ZRCCdsDocDuplicateNames : public ZRCCdsDocElements, public ::testing::WithParamInterface<DuplicateRow>
{
};

TEST_P(ZRCCdsDocDuplicateNames, Rule)
{
    const DuplicateRow& row = GetParam();
    // Every row gets the same scheme: a subject Anna, Walk under Locomotion, North under Place, 5
    // under Speed, and the groups Notes and Weather without values. The row then adds one element
    // to it.
    m_scheme.SetElementName(FirstChild(m_scheme.GetSubjectGroupId(Css::ContinuousSampling)), L"Anna");
    const long locomotion = Group(Css::Behavior, L"Locomotion");
    Add(Css::Behavior, locomotion, "Walk");
    const long place = ModifierGroup(L"Place", false, true);
    Add(Css::Modifier, place, "North");
    const long speed = ModifierGroup(L"Speed", true, true);
    Add(Css::Modifier, speed, "5");
    ModifierGroup(L"Notes", false, false);
    const long weather = ModifierGroup(L"Weather", false, true);
    // Read with at(), so a misspelled key in a row throws instead of silently yielding id 0.
    const std::map<std::string, long> parents{{"", -1}, {"Locomotion", locomotion}, {"Weather", weather}};
    // Taken after the setup, so the difference below comes from the tested call alone.
    const long before = Count(row.kind);

    const long id = m_doc->AddNewElement(row.kind, parents.at(row.parent), row.name, row.allowDuplicate);

    EXPECT_EQ(id != -1, row.added);
    EXPECT_EQ(Count(row.kind), before + (row.added ? 1 : 0));
    if (!row.added) {
        EXPECT_TRUE(DocLog().empty()) << "a refused name sends nothing";
        EXPECT_TRUE(m_errors->Reports().empty()) << "and reports nothing";
    }
}

// For modifiers the comparison reaches across groups: North under Place blocks North under
// Weather, and so does the name of the group Place itself. Numeric values and free-entry groups do
// not take part, so "5" and "Notes" are accepted although both names exist. Allowing duplicates
// lifts the refusal, as the second Anna and the last row show.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZRCCdsDocDuplicateNames,
    ::testing::Values(
        DuplicateRow{"subject name taken", Css::Subject, "", "Anna", false, false},
        DuplicateRow{"subject name taken but duplicates allowed", Css::Subject, "", "Anna", true, true},
        DuplicateRow{"behavior name taken", Css::Behavior, "Locomotion", "Walk", false, false},
        DuplicateRow{"names are case-sensitive", Css::Behavior, "Locomotion", "walk", false, true},
        DuplicateRow{"named like a predefined nominal value", Css::Modifier, "Weather", "North", false,
                     false},
        DuplicateRow{"named like a predefined nominal group", Css::Modifier, "Weather", "Place", false,
                     false},
        DuplicateRow{"named like a numeric value", Css::Modifier, "Weather", "5", false, true},
        DuplicateRow{"named like a free-entry group", Css::Modifier, "Weather", "Notes", false, true},
        DuplicateRow{"named like a nominal value, duplicates allowed", Css::Modifier, "Weather", "North",
                     true, true}),
    [](const ::testing::TestParamInfo<DuplicateRow>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "subject name
        // taken" becomes "subject_name_taken".
        std::string name = param.param.what;
        for (char& c : name) {
            // The cast is needed because std::isalnum has undefined behavior for negative values,
            // which a plain char can hold.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(ZRCCdsDocElements, ValuesOfANumericGroupTakeItsNumberFormat)
{
    const long place = ModifierGroup(L"Place", false, true);
    // Makes North a taken nominal name, without which the last expectation of this test would
    // prove nothing.
    Add(Css::Modifier, place, "North");
    const long distance = ModifierGroup(L"Distance", true, true, 1);

    // The outer spaces are dropped, the comma is read as the decimal separator and the group's
    // precision of 1 leaves one decimal: " 3,14159 " becomes "3.1".
    const long pi = m_doc->AddNewElement(Css::Modifier, distance, " 3,14159 ", false);
    ASSERT_NE(pi, -1);
    EXPECT_EQ(Name(pi), L"3.1");
    EXPECT_TRUE(m_scheme.GetAttribute(pi)->IsNumeric());
    EXPECT_EQ(DocLog(), (Events{"hint:230", "aspect:112", "check:" + std::to_string(pi)}));

    // An empty name leaves the service's number; the duplicate test does not apply under a numeric group.
    const long unnamed = m_doc->AddNewElement(Css::Modifier, distance, "", false);
    ASSERT_NE(unnamed, -1);
    EXPECT_FALSE(Name(unnamed).empty());
    EXPECT_TRUE(m_scheme.GetAttribute(unnamed)->IsNumeric());
    EXPECT_NE(m_doc->AddNewElement(Css::Modifier, distance, "North", false), -1);
}

TEST_F(ZRCCdsDocElements, ANumericGroupInRangeModeTakesNoValues)
{
    const long range = ModifierGroup(L"Duration", true, false);
    const long before = Count(Css::Modifier);

    // "4" is a valid number and not a duplicate, so the refusal comes from the group's mode.
    // Nothing is created or announced.
    EXPECT_EQ(m_doc->AddNewElement(Css::Modifier, range, "4", false), -1);
    EXPECT_EQ(Count(Css::Modifier), before);
    EXPECT_TRUE(DocLog().empty());
}

// The element limits of the rights service refuse creation whatever the compatibility setting.
TEST_F(ZRCCdsDocElements, TheRightsLimitRefusesTheNextElementOfItsKind)
{
    struct Row
    {
        Css::ZRCssElemType kind;
        long limit;
    };
    for (const Row& row : {Row{Css::Subject, Keprms::MaxSubjects}, Row{Css::Behavior, Keprms::MaxBehaviors},
                           Row{Css::Modifier, Keprms::MaxModifiers}}) {
        SCOPED_TRACE(row.kind);
        // The group has to exist before the limit is set, since it must not use up the one free
        // place. Subjects go to the top level and need none.
        const long parent = row.kind == Css::Subject ? -1 : Group(row.kind, L"Group");
        // Leaves room for exactly one more: with a count of 4 the limit is 5, the next addition
        // reaches it and the one after is refused.
        m_rights->SetRestrictionValue(row.limit, Count(row.kind) + 1);
        ASSERT_NE(Add(row.kind, parent, ""), -1);
        // Replaces the recorder's state so that reports from the setup or an earlier row are not
        // counted.
        m_errors.Get() = ZRCRecordingErrorService();

        // A name not yet in use, because a duplicate would also return -1 but without a report.
        EXPECT_EQ(m_doc->AddNewElement(row.kind, parent, "One more", false), -1);
        EXPECT_EQ(m_doc->AddNewGroup(row.kind), -1);

        // One report for the element and one for the group: a new group counts against the same
        // limit as an element of its kind.
        EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{kElementLimit, kElementLimit}));
        EXPECT_EQ(m_errors->Displays().size(), 2u);
        EXPECT_TRUE(m_errors->Reports().front().m_arguments.isEmpty());
        EXPECT_FALSE(m_errors->Reports().front().m_function.isEmpty()) << "reported with its code location";
        EXPECT_TRUE(DocLog().empty());
        // Puts the limit out of reach so that a full kind does not affect the rest of the test.
        m_rights->SetRestrictionValue(row.limit, 100000);
    }

    // A report that is not to be shown is not displayed.
    m_rights->SetRestrictionValue(Keprms::MaxSubjects, 0);
    m_errors.Get() = ZRCRecordingErrorService();
    // Must follow the replacement of the recorder above, which would otherwise reset this answer.
    m_errors->SetReportAnswer(false);
    EXPECT_EQ(m_doc->AddNewElement(Css::Subject, -1, "", false), -1);
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{kElementLimit}));
    EXPECT_TRUE(m_errors->Displays().empty());
}

// With compatibility checking on, the maximum of the settings refuses the element after it, reported with
// the maximum as text. Subjects are counted by the sampling method.
struct CompatibilityRow
{
    const char* what;
    Css::ZRCssElemType kind;
    // In the rows 1 is continuous sampling, 2 instantaneous and 3 both.
    int samplingMethod;
    int maximum;
    // The maximum less what counts already. Behaviors: 10 less the group gives 9. Subjects by one
    // method: 3 less the one in that sampling group gives 2. Subjects by both methods: 3 less one
    // in each group gives 1.
    int addedBeforeRefusal;
    unsigned errorId;

    friend void PrintTo(const CompatibilityRow& row, std::ostream* os) { *os << row.what; }
};

class ZRCCdsDocCompatibility : public ZRCCdsDocElements,
                               public ::testing::WithParamInterface<CompatibilityRow>
{
};

TEST_P(ZRCCdsDocCompatibility, MaximumRefusesTheNextElement)
{
    const CompatibilityRow& row = GetParam();
    m_scheme.SetSamplingMethod(row.samplingMethod);
    long parent = -1;
    if (row.kind == Css::Subject) {
        // The rows count one subject already in each sampling group.
        m_scheme.AddNewElement(Css::Subject, m_scheme.GetSubjectGroupId(Css::InstantaneousSampling));
        // The parent must be the sampling group that the method counts, or the additions would not
        // bring the count nearer to the maximum. With both methods either group would count; the
        // continuous one is used.
        parent = m_scheme.GetSubjectGroupId(row.samplingMethod == Css::SamplingInstantaneous
                                                ? Css::InstantaneousSampling
                                                : Css::ContinuousSampling);
    } else {
        parent = Group(row.kind, L"Group");
    }
    // Switched on after the setup, so the group is created unhindered but still counts afterwards.
    EnableCompatibility(row.kind, row.maximum);

    int added = 0;
    // Unnamed elements avoid the duplicate refusal, and the cap of 50 ends the loop if no refusal
    // comes.
    while (added < 50 && m_doc->AddNewElement(row.kind, parent, "", false) != -1) {
        ++added;
    }

    EXPECT_EQ(added, row.addedBeforeRefusal);
    // Fatal, because front() on an empty list below would be undefined. Exactly one report also
    // shows that the additions before the refusal raised none.
    ASSERT_EQ(m_errors->Reports().size(), 1u);
    EXPECT_EQ(m_errors->Reports().front().m_errorId, row.errorId);
    EXPECT_EQ(m_errors->Reports().front().m_arguments, QStringList{QString::number(row.maximum)});
    EXPECT_EQ(m_errors->Displays().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZRCCdsDocCompatibility,
    ::testing::Values(
        // The behavior group counts: with it, nine behaviors reach ten elements and the eleventh is refused.
        CompatibilityRow{"behaviors", Css::Behavior, 1, 10, 9, 0xA02B2E2Fu},
        CompatibilityRow{"modifiers", Css::Modifier, 1, 5, 4, 0xA02B2E30u},
        // A new scheme has one active subject in each sampling group.
        CompatibilityRow{"continuous subjects", Css::Subject, 1, 3, 2, 0xA02B2E2Eu},
        CompatibilityRow{"instantaneous subjects", Css::Subject, 2, 3, 2, 0xA02B2E2Eu},
        // Both methods: every subject element but the two fixed groups.
        CompatibilityRow{"subjects of both methods", Css::Subject, 3, 3, 1, 0xA02B2E2Eu}),
    [](const ::testing::TestParamInfo<CompatibilityRow>& param) {
        std::string name = param.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(ZRCCdsDocElements, ARefusedGroupIsNotAnnounced)
{
    // A strict mock fails on any call without an expectation. After the service answers -1, the
    // document may therefore not go on to use the service, for instance to set the name "Walk".
    StrictMock<MockWriteInterface> write;
    TestableDoc doc(&m_read, &write, nullptr, nullptr);
    HintRecorder hints(&doc);
    // Cleared after the recorder is attached, so only the calls below can leave entries.
    DocLog().clear();
    EXPECT_CALL(write, AddNewGroup(Css::Behavior)).WillOnce(Return(-1));
    EXPECT_CALL(write, AddNewElement(Css::Behavior, 5)).WillOnce(Return(-1));

    EXPECT_EQ(doc.AddNewGroup(Css::Behavior), -1);
    EXPECT_EQ(doc.AddNewElement(Css::Behavior, 5, "Walk", false), -1);
    EXPECT_TRUE(DocLog().empty());
}

// Deleting: the automatic full check, then hint 214 (views refresh) or 216 (the caller did) and aspect 115.
TEST_F(ZRCCdsDocElements, DeletionsCheckThenAnnounce)
{
    struct Row
    {
        bool children;
        bool updateViews;
        bool automaticCheck;
        Events expected;
    };
    for (const Row& row : {Row{false, true, true, {"check:all", "hint:214", "aspect:115"}},
                           Row{false, false, true, {"check:all", "hint:216", "aspect:115"}},
                           Row{true, true, false, {"hint:214", "aspect:115"}},
                           Row{true, false, true, {"check:all", "hint:216", "aspect:115"}}}) {
        SCOPED_TRACE(::testing::Message() << "children " << row.children << " update " << row.updateViews);
        SetAutomaticCheck(row.automaticCheck);
        const long group = Group(Css::Behavior, L"Group");
        const long behavior = Add(Css::Behavior, group, "");

        // DeleteChildren empties the group and keeps it; DeleteElement removes the group together
        // with its children. The behavior is therefore gone in every row, while the group survives
        // only where children is true.
        const bool result = row.children ? m_doc->DeleteChildren(group, row.updateViews)
                                         : m_doc->DeleteElement(group, row.updateViews);

        EXPECT_TRUE(result);
        EXPECT_EQ(DocLog(), row.expected);
        EXPECT_EQ(m_scheme.GetElement(behavior), nullptr);
        EXPECT_EQ(m_scheme.GetElement(group) != nullptr, row.children);
    }

    // With the errors window shown, its refresh is the check.
    SetAutomaticCheck(true);
    // The document takes ownership of the window. A shown window replaces the "check:all" entry
    // with its own refresh, still ahead of the hint.
    m_doc->SetErrorsWindow(std::make_unique<TestErrorsWindow>(true));
    const long group = Group(Css::Behavior, L"Group");
    m_doc->DeleteElement(group, false);
    EXPECT_EQ(DocLog(), (Events{"errors:refresh", "hint:216", "aspect:115"}));
}

TEST_F(ZRCCdsDocElements, InactivationSetsEveryElementThenAnnounces)
{
    const long group = Group(Css::Behavior, L"Group");
    const long walk = Add(Css::Behavior, group, "Walk");
    const long run = Add(Css::Behavior, group, "Run");

    EXPECT_TRUE(m_doc->InactivateElement({walk, run}, true));
    EXPECT_TRUE(m_scheme.IsElementInactive(walk));
    EXPECT_TRUE(m_scheme.IsElementInactive(run));
    EXPECT_EQ(DocLog(), (Events{"check:all", "hint:240", "hint:234", "aspect:118"}));

    DocLog().clear();
    // Only the listed elements change: Run becomes active again while Walk keeps its state.
    EXPECT_TRUE(m_doc->InactivateElement({run}, false));
    EXPECT_FALSE(m_scheme.IsElementInactive(run));
    EXPECT_TRUE(m_scheme.IsElementInactive(walk));

    DocLog().clear();
    // An empty list counts as success and is announced like any other.
    EXPECT_TRUE(m_doc->InactivateElement({}, true));
    EXPECT_EQ(DocLog(), (Events{"check:all", "hint:240", "hint:234", "aspect:118"}));

    SetAutomaticCheck(false);
    DocLog().clear();
    m_doc->InactivateElement({}, true);
    EXPECT_EQ(DocLog(), (Events{"hint:240", "hint:234", "aspect:118"}));
}

// The group and depth limits of a move. Behaviors: group "Full" holds Walk and Run, group "Empty" none.
struct MoveRow
{
    const char* what;
    const char* element; // "Walk" or "Full"
    const char* target;  // "Empty", "Full" or "top"
    // Matters only for a target that has no children yet. With the two groups of the setup, a
    // limit of 2 refuses Walk into Empty and 3 lets it through, while Full, which has children,
    // takes it at 2.
    long groupLimit;
    long depthLimit;
    bool moved;
    // Empty when neither limit refuses the move. A refusal stops at one report.
    std::vector<unsigned> reported;

    friend void PrintTo(const MoveRow& row, std::ostream* os) { *os << row.what; }
};

class ZRCCdsDocMoveLimits : public ZRCCdsDocElements, public ::testing::WithParamInterface<MoveRow>
{
};

TEST_P(ZRCCdsDocMoveLimits, Move)
{
    const MoveRow& row = GetParam();
    const long full = Group(Css::Behavior, L"Full");
    const long walk = Add(Css::Behavior, full, "Walk");
    Add(Css::Behavior, full, "Run");
    const long empty = Group(Css::Behavior, L"Empty");
    const std::map<std::string, long> ids{{"Walk", walk}, {"Full", full}, {"Empty", empty}, {"top", -1}};
    // Both limits are set after the groups are built, so that a low value such as 0 or 1 cannot
    // get in the way of the setup.
    m_rights->SetRestrictionValue(Keprms::MaxGroupsOfAKind, row.groupLimit);
    m_rights->SetRestrictionValue(Keprms::MaxHierarchyDepth, row.depthLimit);
    const long element = ids.at(row.element);
    const long target = ids.at(row.target);
    const long parentBefore = m_scheme.GetParentId(element);

    EXPECT_EQ(m_doc->MoveElementUnder(target, element), row.moved);

    EXPECT_EQ(m_errors->ReportedIds(), row.reported);
    EXPECT_EQ(m_errors->Displays().size(), row.reported.size());
    // Decided by the reports and not by row.moved, because a move that passes the limits but is
    // refused by the service is announced too.
    if (row.reported.empty()) {
        EXPECT_EQ(DocLog(), (Events{"check:" + std::to_string(element), "hint:213", "aspect:118"}));
    } else {
        EXPECT_TRUE(DocLog().empty()) << "a limit refusal sends nothing";
        // The limits are tested before anything changes, so the element keeps its old parent.
        EXPECT_EQ(m_scheme.GetParentId(element), parentBefore);
    }
    if (row.moved) {
        EXPECT_EQ(m_scheme.GetParentId(element), target);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZRCCdsDocMoveLimits,
    ::testing::Values(
        MoveRow{
            "into a group without children at the group limit", "Walk", "Empty", 2, 8, false, {kGroupLimit}},
        MoveRow{"into a group without children below the group limit", "Walk", "Empty", 3, 8, true, {}},
        MoveRow{"into a group with children at the group limit", "Walk", "Full", 2, 8, true, {}},
        MoveRow{"to the top level skips the group limit", "Full", "top", 0, 8, true, {}},
        MoveRow{"to the top level still meets the depth limit", "Full", "top", 0, 1, false, {kDepthLimit}},
        MoveRow{"into a group at the depth limit", "Walk", "Empty", 10, 1, false, {kDepthLimit}}),
    [](const ::testing::TestParamInfo<MoveRow>& param) {
        std::string name = param.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(ZRCCdsDocElements, AMovedElementBecomesTheFirstOfItsGroup)
{
    m_rights->SetRestrictionValue(Keprms::MaxHierarchyDepth, 8);
    const long group = Group(Css::Behavior, L"Group");
    Add(Css::Behavior, group, "Walk");
    const long run = Add(Css::Behavior, group, "Run");
    // Without this the test could pass with Run already in first place and no move made.
    ASSERT_NE(FirstChild(group), run);

    // The target is already the parent, so this move changes only the order.
    EXPECT_TRUE(m_doc->MoveElementUnder(group, run));
    EXPECT_EQ(FirstChild(group), run);

    // A subject moved under the other sampling group takes that group's membership and goes first.
    const long continuous = m_scheme.GetSubjectGroupId(Css::ContinuousSampling);
    const long instantaneous = m_scheme.GetSubjectGroupId(Css::InstantaneousSampling);
    const long subject = FirstChild(continuous);
    EXPECT_TRUE(m_doc->MoveElementUnder(instantaneous, subject));
    EXPECT_EQ(FirstChild(instantaneous), subject);
    EXPECT_EQ(m_scheme.GetSubjectGroupMembership(subject), Css::InstantaneousSampling);
}

TEST_F(ZRCCdsDocElements, AMoveTheServiceRefusesShowsItsReportAndStillAnnounces)
{
    m_rights->SetRestrictionValue(Keprms::MaxHierarchyDepth, 8);
    const long place = ModifierGroup(L"Place", false, true);
    const long north = Add(Css::Modifier, place, "North");
    const long speed = ModifierGroup(L"Speed", true, true);

    // A nominal value does not fit under a numeric group. The limits let the move through and the
    // service turns it down, which is why, unlike after a limit refusal, the check and the hint
    // still follow.
    EXPECT_FALSE(m_doc->MoveElementUnder(speed, north));

    EXPECT_EQ(m_scheme.GetParentId(north), place);
    EXPECT_EQ(m_errors->Displays().size(), 1u);
    EXPECT_EQ(DocLog(), (Events{"check:" + std::to_string(north), "hint:213", "aspect:118"}));
}

TEST_F(ZRCCdsDocElements, MovingAnUnknownElementDoesNothing)
{
    // The top level is a valid target, so the unknown id alone causes the refusal, which is
    // silent.
    EXPECT_FALSE(m_doc->MoveElementUnder(-1, 987654));
    EXPECT_TRUE(DocLog().empty());
    EXPECT_TRUE(m_errors->Reports().empty());
}

TEST_F(ZRCCdsDocElements, OrderOperationsAreForwardedAsTheyAre)
{
    StrictMock<MockWriteInterface> write;
    TestableDoc doc(&m_read, &write, nullptr, nullptr);
    HintRecorder hints(&doc);
    DocLog().clear();
    // Different numbers in every call reveal swapped or mixed-up arguments, and the differing
    // results show that the service's answer is handed back. The ids need not exist, as the mock
    // answers for them.
    EXPECT_CALL(write, MoveElementBetween(3, 4, 5)).WillOnce(Return(true));
    EXPECT_CALL(write, MoveToFirstPosInGroup(6)).WillOnce(Return(false));
    EXPECT_CALL(write, SetDragOrder(7, 2.5));
    EXPECT_CALL(write, SetGroup(8, true)).WillOnce(Return(true));

    EXPECT_TRUE(doc.MoveElementBetween(3, 4, 5));
    EXPECT_FALSE(doc.MoveToFirstPosInGroup(6));
    doc.SetDragOrder(7, 2.5);
    EXPECT_TRUE(doc.SetGroup(8, true));
    EXPECT_TRUE(DocLog().empty()) << "no hint, no check";
}

// While the configuration is locked nothing reaches the service and nothing is announced.
TEST_F(ZRCCdsDocElements, EditingIsRefusedSilentlyWhileLocked)
{
    // No expectations are set, so a single call that reaches the service fails the test.
    StrictMock<MockWriteInterface> write;
    TestableDoc doc(&m_read, &write, nullptr, nullptr);
    HintRecorder hints(&doc);
    // An existing subject, so that the refusals below cannot be put down to an unknown id.
    const long subject = FirstChild(m_scheme.GetSubjectGroupId(Css::ContinuousSampling));
    m_rights->SetConfigLocked(true);
    DocLog().clear();

    EXPECT_EQ(doc.AddNewElement(Css::Subject, -1, "New", false), -1);
    EXPECT_EQ(doc.AddNewGroup(Css::Behavior), -1);
    EXPECT_FALSE(doc.DeleteElement(subject, true));
    EXPECT_FALSE(doc.DeleteChildren(subject, true));
    EXPECT_FALSE(doc.InactivateElement({subject}, true));
    EXPECT_FALSE(doc.MoveElementUnder(-1, subject));
    EXPECT_FALSE(doc.MoveElementBetween(subject, -1, subject));
    EXPECT_FALSE(doc.MoveToFirstPosInGroup(subject));
    doc.SetDragOrder(subject, 1.0);
    EXPECT_FALSE(doc.SetGroup(subject, true));

    EXPECT_TRUE(DocLog().empty());
    // Unlike a limit, the lock leaves no report; callers see only -1 or false, and SetDragOrder
    // gives no sign at all.
    EXPECT_TRUE(m_errors->Reports().empty());
}

} // namespace
