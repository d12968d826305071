// Editing one property of one element through the coding-scheme document: what reaches the service, the
// automatic check, the hint, aspect 118, the result and their order; and the name lists the document builds.
#include "EditFixture.h"
#include "MockWriteInterface.h"

#include <functional>
#include <ostream>
#include <tuple>

namespace {

using Events = EventLog;
using ::testing::StrictMock;

// Id expected when a numeric modifier value is given a name that is not a number.
constexpr unsigned kNotANumber = 0xA02B2E22u;

using Scheme = CssCodingScheme;

// One setter call with all its visible effects. Each row runs twice, with the automatic check on
// and off, so expected is written for the first case and the second is derived from it.
struct PropertyRow
{
    const char* what;
    // A name and not an id, because the table is built independently of any fixture. The test
    // resolves it with Id().
    const char* target; // an element of EditFixture
    std::function<bool(ZRCCdsDoc&, long)> call;
    // Compared in full and in order. The place of the check relative to the hint is part of the
    // expectation and differs between setters: SetElementName sends its hint first, SetExhaustive
    // checks first.
    Events expected; // with the automatic check on; "check:el" is the check of the target
    bool result;
    // May be null, where the events and the result say enough.
    std::function<void(const Scheme&, long)> verify;

    friend void PrintTo(const PropertyRow& row, std::ostream* os) { *os << row.what; }
};

// Gives a readable placeholder for an id without an element, so a lost element fails the
// comparison instead of crashing the test.
std::wstring NameOf(const Scheme& scheme, long id)
{
    const ZRCCssElement* element = scheme.GetElement(id);
    return element ? element->GetName() : L"<none>";
}

// Holds successful edits, edits that change nothing and refused edits. Setting a modifier group to
// the numeric or predefined value it already has returns true with an empty log, so success does
// not imply a write.
const std::vector<PropertyRow>& PropertyRows()
{
    // Events beginning with "write:Get" mean that the setter fetched a writable element. Where no
    // other write follows, as in SetElementLongName, the value is set on the fetched element
    // itself and the service sees no further call.
    static const std::vector<PropertyRow> rows{
        {"SetElementName",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetElementName(id, "Run", true); },
         {"write:SetElementName", "hint:201", "check:el", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_EQ(NameOf(scheme, id), L"Run"); }},
        {"SetElementName without updating the views",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetElementName(id, "Run", false); },
         {"write:SetElementName", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_EQ(NameOf(scheme, id), L"Run"); }},
        {"SetElementName with an empty name",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetElementName(id, "", true); },
         {"write:SetElementName", "hint:201", "check:el", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) {
             // An empty name is accepted and replaced by a default built from the id. For id 12
             // the element would be named "Behavior 12".
             EXPECT_EQ(NameOf(scheme, id), L"Behavior " + std::to_wstring(id));
         }},
        {"SetElementLongName",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetElementLongName(id, "Walking slowly"); },
         {"write:GetElement", "hint:203", "check:el"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_EQ(scheme.GetElement(id)->GetLongName(), L"Walking slowly"); }},
        {"SetElementDesription",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetElementDesription(id, "On foot"); },
         {"write:SetElementDescription", "hint:206"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_EQ(scheme.GetElement(id)->GetDescription(), L"On foot"); }},
        {"SetElementStartCode updating the views with the check",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetElementStartCode(id, "wk", true, true); },
         {"write:SetElementStartCode", "check:el", "hint:204", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_EQ(scheme.GetElement(id)->GetStartCode(), L"wk"); }},
        {"SetElementStartCode inside a batch",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetElementStartCode(id, "wk", false, false); },
         {"write:SetElementStartCode", "hint:205", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_EQ(scheme.GetElement(id)->GetStartCode(), L"wk"); }},
        {"SetElementFill",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetElementFill(id, 0x0000FFu, 3); },
         {"write:GetElement", "write:SetElementFill", "hint:211"},
         true,
         [](const Scheme& scheme, long id) {
             // One call sets two values, so both are verified. The log shows the element being
             // fetched before the fill is written in a single service call.
             EXPECT_EQ(scheme.GetElement(id)->GetFillColor(), 0x0000FFu);
             EXPECT_EQ(scheme.GetElement(id)->GetFillPattern(), 3);
         }},
        {"SetMediaFileName",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetMediaFileName(id, "/media/walk.mp4"); },
         {"write:GetElement", "hint:208"},
         true,
         [](const Scheme& scheme, long id) {
             // The path is stored as given. Neither a check nor aspect 118 is expected for it, and
             // the same goes for the picture and the sound.
             EXPECT_EQ(scheme.GetElement(id)->GetMediaFileName(), L"/media/walk.mp4");
         }},
        {"SetPicture",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetPicture(id, "/pictures/walk.png"); },
         {"write:GetElement", "hint:209"},
         true,
         [](const Scheme& scheme, long id) {
             // Differs from the media and sound rows in its hint number. Views tell the three
             // apart by it, so the numbers must not be swapped.
             EXPECT_EQ(scheme.GetElement(id)->GetPictureFileName(), L"/pictures/walk.png");
         }},
        {"SetSoundFileName",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetSoundFileName(id, "/sounds/walk.wav"); },
         {"write:GetElement", "hint:207"},
         true,
         [](const Scheme& scheme, long id) {
             // Read back from the sound field, which would stay empty if the path had gone to the
             // media or picture field.
             EXPECT_EQ(scheme.GetElement(id)->GetSoundFileName(), L"/sounds/walk.wav");
         }},
        {"SetAlwaysAddComment",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAlwaysAddComment(id, true); },
         {"write:GetElement", "hint:210"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_TRUE(scheme.GetElement(id)->GetAddComment()); }},
        {"SetBehaviorState",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetBehaviorState(id, false); },
         {"write:SetBehaviorState", "hint:218", "check:el", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_FALSE(scheme.IsStateBehavior(id)); }},
        {"SetBehaviorDefault",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetBehaviorDefault(id, true); },
         {"write:GetBehavior", "hint:219", "check:el", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_TRUE(scheme.IsBehaviorDefault(id)); }},
        {"SetBehaviorStopCode checks whatever its flag",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetBehaviorStopCode(id, "WK", false); },
         {"write:SetBehaviorStopCode", "hint:221", "check:el", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_EQ(scheme.GetBehaviorStopCode(id), L"WK"); }},
        {"SetBehaviorStopCode on a subject",
         "S",
         [](ZRCCdsDoc& doc, long id) { return doc.SetBehaviorStopCode(id, "WK", true); },
         {},
         false,
         nullptr},
        {"SetMutExclusiveBehTree",
         "G",
         [](ZRCCdsDoc& doc, long id) { return doc.SetMutExclusiveBehTree(id, true); },
         {"write:SetMutExclusiveBehTree", "check:el", "hint:236"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_TRUE(scheme.IsMutExclusiveGroup(id)); }},
        {"SetMutExclusiveBehTree refused by the service",
         "B",
         [](ZRCCdsDoc& doc, long id) { return doc.SetMutExclusiveBehTree(id, true); },
         {"write:SetMutExclusiveBehTree", "check:el", "hint:236"},
         false,
         nullptr},
        {"SetExhaustive",
         "G",
         [](ZRCCdsDoc& doc, long id) { return doc.SetExhaustive(id, true); },
         {"write:SetExhaustive", "check:el", "hint:237"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_TRUE(scheme.IsExhaustiveGroup(id)); }},
        {"SetAttribNumeric",
         "M",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttribNumeric(id, true); },
         {"write:SetAttribNumeric", "check:all", "hint:225", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_TRUE(scheme.IsAttribNumeric(id)); }},
        {"SetAttribNumeric to the current value",
         "M",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttribNumeric(id, false); },
         {},
         true,
         nullptr},
        {"SetAttribPredefined to the current value",
         "M",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttribPredefined(id, true); },
         {},
         true,
         [](const Scheme& scheme, long id) { EXPECT_EQ(scheme.GetChildIds(id).size(), 2u); }},
        {"SetAttribPredefined to free entry deletes the values",
         "M",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttribPredefined(id, false); },
         {"write:SetAttribPredefined", "write:DeleteElement", "check:all", "hint:216", "aspect:115",
          "write:DeleteElement", "check:all", "hint:216", "aspect:115", "check:el", "hint:224"},
         true,
         [](const Scheme& scheme, long id) {
             // M starts with two values. The log therefore holds the write of the flag, then
             // delete, check, hint and aspect twice over, and at the end the group's own check and
             // hint: 1 + 2 * 4 + 2 = 11 events.
             EXPECT_TRUE(scheme.GetChildIds(id).empty());
             // The group has to end up as a free one. Losing its values alone would leave it a
             // predefined group that happens to be empty.
             EXPECT_TRUE(scheme.IsFreeAttribGroup(id));
         }},
        {"SetAttribRequired",
         "M",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttribRequired(id, true); },
         {"write:SetAttribRequired", "hint:223"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_TRUE(scheme.IsAttribRequired(id)); }},
        {"SetAttribMutExclusive",
         "M",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttribMutExclusive(id, false); },
         {"write:SetAttribMutExclusive", "check:el", "hint:226"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_FALSE(scheme.IsAttribMutExclusive(id)); }},
        {"SetAttribRangeFrom",
         "N",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttribRangeFrom(id, 1.5f); },
         {"write:SetAttribRangeFrom", "check:el", "hint:227"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_FLOAT_EQ(scheme.GetAttribute(id)->GetRangeFrom(), 1.5f); }},
        {"SetAttribRangeTo",
         "N",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttribRangeTo(id, 99.5f); },
         {"write:SetAttribRangeTo", "check:el", "hint:228"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_FLOAT_EQ(scheme.GetAttribute(id)->GetRangeTo(), 99.5f); }},
        {"SetAttribPrecision",
         "N",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttribPrecision(id, 2); },
         {"write:GetAttribute", "write:SetAttribPrecision", "check:el", "hint:229"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_EQ(scheme.GetAttribute(id)->GetPrecision(), 2); }},
        {"SetAttributeName on a nominal value",
         "V",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttributeName(id, "Far north 2"); },
         {"write:SetElementName", "hint:201", "check:el", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) { EXPECT_EQ(NameOf(scheme, id), L"Far north 2"); }},
        // The new start code comes first: hint 204 before hint 201.
        {"SetAttributeName on a numeric value",
         "NV",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttributeName(id, "7,5"); },
         {"write:SetElementName", "write:SetElementStartCode", "check:el", "hint:204", "aspect:118", "hint:201",
          "check:el", "aspect:118"},
         true,
         [](const Scheme& scheme, long id) {
             // The name keeps the comma exactly as it was typed.
             EXPECT_EQ(NameOf(scheme, id), L"7,5");
             // The start code is derived from the name and ends before the comma: "7,5" gives "7".
             // Setting it brings its own check, hint and aspect, which is why the row expects two
             // checks.
             EXPECT_EQ(scheme.GetElement(id)->GetStartCode(), L"7");
         }},
        {"SetAttributeName on a numeric value with a letter",
         "NV",
         [](ZRCCdsDoc& doc, long id) { return doc.SetAttributeName(id, "7a"); },
         {},
         false,
         [](const Scheme& scheme, long id) { EXPECT_EQ(NameOf(scheme, id), L"5"); }},
    };
    return rows;
}

// The parameter is a pair: the row and whether the automatic check is on. Both runs share the
// table, so a new row covers both settings without further work.
class ZRCCdsDocPropertyRows : public EditFixture,
                              public ::testing::WithParamInterface<std::tuple<PropertyRow, bool>>
{
};

TEST_P(ZRCCdsDocPropertyRows, WriteCheckHintAspect)
{
    const auto& [row, automaticCheck] = GetParam();
    // Has to precede the call, since the setting decides whether the call logs a check.
    SetAutomaticCheck(automaticCheck);
    // Resolved per test, as each test has its own scheme.
    const long id = Id(row.target);

    EXPECT_EQ(row.call(*m_doc, id), row.result);

    // Turning the check off may remove the check entries and nothing else. SetElementName gives
    // write, hint:201, check:el, aspect:118 with it, and write, hint:201, aspect:118 without it.
    EXPECT_EQ(Normalised(id), automaticCheck ? row.expected : WithoutChecks(row.expected));
    if (row.verify) {
        row.verify(m_scheme, id);
    }
}

// Combine pairs each row with false and true, which doubles the number of tests.
INSTANTIATE_TEST_SUITE_P(Table, ZRCCdsDocPropertyRows,
                         ::testing::Combine(::testing::ValuesIn(PropertyRows()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<PropertyRow, bool>>& param) {
                             // The suffix keeps the two runs of a row apart. Without it both would
                             // get the same name, which GoogleTest does not allow.
                             return TestName(std::get<0>(param.param).what) +
                                    (std::get<1>(param.param) ? "_checking" : "_not_checking");
                         });

class ZRCCdsDocProperties : public EditFixture
{
};

// Only digits, '-', '.' and ',' name a numeric value; anything else is reported and changes nothing.
TEST_F(ZRCCdsDocProperties, NumericValueNamesAreNumbersOnly)
{
    // Covers a sign, both decimal separators, a number starting with its separator, and plain
    // zero.
    for (const char* accepted : {"12", "-1.5", "1,5", ".25", "0"}) {
        SCOPED_TRACE(accepted);
        EXPECT_TRUE(m_doc->SetAttributeName(NV, QString::fromUtf8(accepted)));
        // The text is stored unchanged: "1,5" does not become "1.5", and ".25" gets no leading
        // zero.
        EXPECT_EQ(QString::fromStdWString(m_scheme.GetElement(NV)->GetName()), QString::fromUtf8(accepted));
    }
    EXPECT_TRUE(m_errors->Reports().empty());

    // The loop above left "0" as the name. Going back to "5" through the scheme gives the refused
    // names a known value to leave untouched.
    m_scheme.SetElementName(NV, L"5");
    // Spaces are refused both inside and in front, so the name is not trimmed. The last three are
    // characters that Unicode classes as numbers; a test with QChar::isNumber would let them
    // through, so the rule has to compare with the ASCII digits.
    const QString refused[] = {"7a",           "1 5",          "",
                               "+1",           " 12",          QString(QChar(0x00BD)) /* one half */,
                               QString(QChar(0x0663)) /* an Arabic-Indic three */, QString(QChar(0xFF11)) /* a full-width one */};
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        // Replaces the recorded errors with an empty service, so that the counts below belong to
        // this name alone.
        m_errors.Get() = ZRCRecordingErrorService();
        DocLog().clear();

        EXPECT_FALSE(m_doc->SetAttributeName(NV, name));

        // Exactly one report and one display for each refused name, the empty one included.
        EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{kNotANumber}));
        EXPECT_EQ(m_errors->Displays().size(), 1u);
        // Not even the fetch of a writable element is allowed: the name is judged before the
        // service is involved.
        EXPECT_TRUE(DocLog().empty());
        EXPECT_EQ(m_scheme.GetElement(NV)->GetName(), L"5");
    }
}

TEST_F(ZRCCdsDocProperties, AlwaysAddCommentRefreshesTheOpenPropertiesView)
{
    // The properties view exists only with the frame open. The table row for the same setter runs
    // without it and expects no properties event.
    OpenFrame();
    EXPECT_TRUE(m_doc->SetAlwaysAddComment(B, true));
    // The view is refreshed before the hint goes out. The id in the event shows that it was
    // refreshed for this behavior.
    EXPECT_EQ(DocLog(), (Events{"write:GetElement", "properties:" + std::to_string(B), "hint:210"}));
}

// Setters that need an element of a kind answer false for any other id, write nothing and send nothing.
TEST_F(ZRCCdsDocProperties, ElementsThatAreNotThereOrOfAnotherKindAreRefused)
{
    // An id that belongs to no element of the fixture.
    const long unknown = 987654;
    // Wraps the calls so that they can share one loop. They run in the loop and not here, and they
    // capture by reference, so they must not outlive this test. Some use an unknown id, others an
    // existing element of the wrong kind, such as a behavior given to a modifier setter.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls{
        {"SetElementName", [&] { return m_doc->SetElementName(unknown, "X", true); }},
        {"SetElementLongName", [&] { return m_doc->SetElementLongName(unknown, "X"); }},
        {"SetElementStartCode", [&] { return m_doc->SetElementStartCode(unknown, "x", true, true); }},
        {"SetElementFill", [&] { return m_doc->SetElementFill(unknown, 1, 1); }},
        {"SetMediaFileName", [&] { return m_doc->SetMediaFileName(unknown, "x"); }},
        {"SetPicture", [&] { return m_doc->SetPicture(unknown, "x"); }},
        {"SetSoundFileName", [&] { return m_doc->SetSoundFileName(unknown, "x"); }},
        {"SetAlwaysAddComment", [&] { return m_doc->SetAlwaysAddComment(unknown, true); }},
        {"SetBehaviorState on a modifier", [&] { return m_doc->SetBehaviorState(V, false); }},
        {"SetBehaviorDefault on a subject", [&] { return m_doc->SetBehaviorDefault(S, true); }},
        {"SetAttribNumeric on a behavior", [&] { return m_doc->SetAttribNumeric(B, true); }},
        {"SetAttribPredefined on a behavior", [&] { return m_doc->SetAttribPredefined(B, false); }},
        {"SetAttribRequired", [&] { return m_doc->SetAttribRequired(unknown, true); }},
        {"SetAttribMutExclusive", [&] { return m_doc->SetAttribMutExclusive(unknown, true); }},
        {"SetAttribRangeFrom", [&] { return m_doc->SetAttribRangeFrom(unknown, 1.0f); }},
        {"SetAttribRangeTo", [&] { return m_doc->SetAttribRangeTo(unknown, 1.0f); }},
        {"SetAttribPrecision on a subject", [&] { return m_doc->SetAttribPrecision(S, 2); }},
    };
    for (const auto& [what, call] : calls) {
        // All calls fail at the same source line, so the trace is what names the setter.
        SCOPED_TRACE(what);
        DocLog().clear();
        EXPECT_FALSE(call());
        // Fetching the writable element is how some setters find out; nothing else may happen.
        const Events log = DocLog();
        // Allows entries that start with "write:Get" and no others. An empty log passes as well,
        // since all_of is true for an empty range; that covers setters which find out without
        // fetching.
        EXPECT_TRUE(std::all_of(log.begin(), log.end(),
                                [](const std::string& event) { return event.rfind("write:Get", 0) == 0; }))
            << ::testing::PrintToString(log);
    }
}

// While the configuration is locked no setter reaches the service or sends anything.
TEST_F(ZRCCdsDocProperties, SettersAreRefusedSilentlyWhileLocked)
{
    // Has no expectations, so even fetching a writable element fails the test while the lock is
    // set. This is stricter than for unknown elements above.
    StrictMock<MockWriteInterface> write;
    TestableDoc doc(&m_read, &write, nullptr, nullptr);
    HintRecorder hints(&doc);
    // Locked after the document exists, so the setters have to look at the lock when they are
    // called.
    m_rights->SetConfigLocked(true);
    DocLog().clear();

    // The targets are elements of the right kind for their setter, so the lock is the one reason
    // left for returning false.
    EXPECT_FALSE(doc.SetElementName(B, "X", true));
    EXPECT_FALSE(doc.SetElementLongName(B, "X"));
    EXPECT_FALSE(doc.SetElementDesription(B, "X"));
    EXPECT_FALSE(doc.SetElementStartCode(B, "x", true, true));
    EXPECT_FALSE(doc.SetElementFill(B, 1, 1));
    EXPECT_FALSE(doc.SetMediaFileName(B, "x"));
    EXPECT_FALSE(doc.SetPicture(B, "x"));
    EXPECT_FALSE(doc.SetSoundFileName(B, "x"));
    EXPECT_FALSE(doc.SetAlwaysAddComment(B, true));
    EXPECT_FALSE(doc.SetBehaviorState(B, false));
    EXPECT_FALSE(doc.SetBehaviorDefault(B, true));
    EXPECT_FALSE(doc.SetBehaviorStopCode(B, "X", true));
    EXPECT_FALSE(doc.SetMutExclusiveBehTree(G, true));
    EXPECT_FALSE(doc.SetExhaustive(G, true));
    EXPECT_FALSE(doc.SetAttribNumeric(M, true));
    // M is predefined, so this would be a real change that deletes its values. A setter that
    // skipped the lock could not hide behind an unchanged value.
    EXPECT_FALSE(doc.SetAttribPredefined(M, false));
    EXPECT_FALSE(doc.SetAttribRequired(M, true));
    EXPECT_FALSE(doc.SetAttribMutExclusive(M, false));
    EXPECT_FALSE(doc.SetAttribRangeFrom(N, 1.0f));
    EXPECT_FALSE(doc.SetAttribRangeTo(N, 2.0f));
    EXPECT_FALSE(doc.SetAttribPrecision(N, 2));
    // "7" is a valid number. With an invalid name the refusal could come from the number test,
    // which would also report an error.
    EXPECT_FALSE(doc.SetAttributeName(NV, "7"));
    EXPECT_FALSE(doc.SetAttributeName(V, "East"));

    EXPECT_TRUE(DocLog().empty());
    EXPECT_TRUE(m_errors->Reports().empty());
}

TEST_F(ZRCCdsDocProperties, ValueTextOfAModifierGroup)
{
    // A third value shows the separator between several names and that a new value is put at the
    // end.
    const long third = m_scheme.AddNewElement(Css::Modifier, M);
    m_scheme.SetElementName(third, L"East");
    // Names are joined with "; " and there is none after the last.
    EXPECT_EQ(m_doc->GetAttributeValueText(M), "North; South; East");

    // A free numeric group describes its range; its values (none) do not matter.
    const long range = Make(m_scheme.AddNewGroup(Css::Modifier), L"Duration");
    // Numeric and not predefined together make a free numeric group, the one kind of group here
    // that is described by a range.
    m_scheme.SetAttribNumeric(range, true);
    m_scheme.SetAttribPredefined(range, false);
    m_scheme.SetAttribPrecision(range, 1);
    m_scheme.SetAttribRangeTo(range, 20.0f);
    // Compared with the attribute's own text, so the wording can change in one place without
    // breaking this test.
    EXPECT_EQ(m_doc->GetAttributeValueText(range),
              QString::fromStdWString(m_scheme.GetAttribute(range)->GetFreeItemsText()));
    // Needed beside the comparison above, which two empty strings would also satisfy.
    EXPECT_FALSE(m_doc->GetAttributeValueText(range).isEmpty());

    // Nothing for a free nominal group, a predefined group without values, a value, another kind.
    const long notes = Make(m_scheme.AddNewGroup(Css::Modifier), L"Notes");
    // Not made numeric, so this free group has neither values nor a range to describe.
    m_scheme.SetAttribPredefined(notes, false);
    const long empty = Make(m_scheme.AddNewGroup(Css::Modifier), L"Empty");
    // The last id belongs to no element, so the method has to cope with a failed lookup.
    for (const long id : {notes, empty, V, B, 987654L}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(m_doc->GetAttributeValueText(id).isEmpty());
    }
}

TEST_F(ZRCCdsDocProperties, NameListsInIdOrder)
{
    // Added to the existing group G before the new group is made, so that its id falls between
    // those of Walk and Social.
    const long run = Make(m_scheme.AddNewElement(Css::Behavior, G), L"Run");
    const long social = Make(m_scheme.AddNewGroup(Css::Behavior), L"Social");
    Make(m_scheme.AddNewElement(Css::Behavior, social), L"Groom");
    // The expected lists rest on this order of ids. If it did not hold, the comparisons below
    // would fail for a reason that has nothing to do with the method.
    ASSERT_LT(run, social);

    // The last argument limits the list to groups: Walk, Run and Groom are left out.
    EXPECT_EQ(m_doc->GetAllElementNames(Css::Behavior, ", ", true), "Locomotion, Social");
    // Groups and behaviors share one list in id order, without marking which behavior belongs to
    // which group.
    EXPECT_EQ(m_doc->GetAllElementNames(Css::Behavior, ", ", false), "Locomotion, Walk, Run, Social, Groom");
    EXPECT_EQ(m_doc->GetAllAttribNames("|", false), "Place|North|South|Distance");
    // Here true adds names where it removed them above: the value "5" of the numeric group
    // Distance appears, while the nominal values are listed either way.
    EXPECT_EQ(m_doc->GetAllAttribNames("|", true), "Place|North|South|Distance|5");

    // Removing both groups takes their values along, so no modifier name is left, and the list is
    // empty without a stray separator.
    m_scheme.DeleteElement(M, true);
    m_scheme.DeleteElement(N, true);
    EXPECT_EQ(m_doc->GetAllAttribNames("|", true), "");
}

} // namespace

// Follows a range from wrong to right and back to wrong. The error mark has to match the bounds
// after each change, without a separate check being started.
TEST_F(ZRCCdsDocProperties, ARangeMendedThroughItsBoundsLosesItsErrorAtOnce)
{
    // The settings are taken as a copy, so the change takes effect only when they are handed back.
    ZRCCodingSchemeSettings settings = m_scheme.GetSettings();
    settings.SetAutomaticCheck(true);
    m_scheme.SetSettings(settings);
    const long range = Make(m_scheme.AddNewGroup(Css::Modifier), L"Duration");
    // Bounds matter for a group that is numeric and not predefined, so both flags are set before
    // the document edits them.
    m_scheme.SetAttribNumeric(range, true);
    m_scheme.SetAttribPredefined(range, false);
    // Reads from and writes to the scheme itself and not through the fixture's m_doc, because the
    // test looks at the error mark on the real element and not at logged events.
    ZRCCdsDoc doc(&m_scheme, &m_scheme, nullptr, nullptr);

    // No mark is tested yet, since the upper bound still has the value a new group starts with.
    ASSERT_TRUE(doc.SetAttribRangeFrom(range, 10.0f));
    ASSERT_TRUE(doc.SetAttribRangeTo(range, 5.0f));
    // The range now runs from 10 to 5, so its lower bound is above its upper one.
    EXPECT_TRUE(m_scheme.GetElement(range)->HasError());
    ASSERT_TRUE(doc.SetAttribRangeTo(range, 20.0f));
    // From 10 to 20 the order is right again, and the old mark must be cleared, not just left
    // unrenewed.
    EXPECT_FALSE(m_scheme.GetElement(range)->HasError());
    ASSERT_TRUE(doc.SetAttribRangeFrom(range, 30.0f));
    // From 30 to 20 is wrong once more. This time the lower bound caused it, so both setters have
    // to trigger the check.
    EXPECT_TRUE(m_scheme.GetElement(range)->HasError());
}
