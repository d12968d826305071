// Clipboard records and both paste operations of the coding-scheme document: the levels and groups of a
// record list, the limits that refuse a paste as a whole, a round trip between two schemes, and the text
// paste with its lines and fields.
#include "ClipboardBlockCodec.h"
#include "EditFixture.h"
#include "check/CssErrorManager.h"
#include "services/Keprms.h"

#include <ostream>
#include <utility>

namespace {

using Events = EventLog;

constexpr unsigned kElementLimit = 0xA02B2E1Cu;
constexpr unsigned kDepthLimit = 0xA02B2E23u;
constexpr unsigned kGroupLimit = 0xA02B2E24u;

// Records with only their own and their parent's key, as the level and group counts read them.
std::vector<CDSClipboardElement> Keyed(const std::vector<std::pair<int, int>>& keys)
{
    std::vector<CDSClipboardElement> records;
    for (const auto& [own, parent] : keys) {
        CDSClipboardElement record;
        record.m_id.m_key = own;
        record.m_parentId.m_key = parent;
        records.push_back(record);
    }
    return records;
}

struct ShapeRow
{
    const char* what;
    std::vector<std::pair<int, int>> keys; // own key, parent key (-1: none)
    long level;
    long groups;

    friend void PrintTo(const ShapeRow& row, std::ostream* os) { *os << row.what; }
};

class ZRCCdsDocRecordShape : public EditFixture, public ::testing::WithParamInterface<ShapeRow>
{
};

TEST_P(ZRCCdsDocRecordShape, LevelAndGroups)
{
    const ShapeRow& row = GetParam();
    const std::vector<CDSClipboardElement> records = Keyed(row.keys);
    EXPECT_EQ(m_doc->GetHierarchicalLevel(records), row.level);
    EXPECT_EQ(m_doc->GetNrOfGroups(records), row.groups);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZRCCdsDocRecordShape,
    ::testing::Values(ShapeRow{"no records", {}, 0, 0}, ShapeRow{"one top-level record", {{5, -1}}, 0, 0},
                      ShapeRow{"one record whose parent is not among them", {{5, 99}}, 0, 0},
                      ShapeRow{"a chain of three", {{1, -1}, {2, 1}, {3, 2}}, 2, 2},
                      ShapeRow{"siblings under one parent", {{1, -1}, {2, 1}, {3, 1}}, 1, 1},
                      ShapeRow{"a child before its parent", {{2, 1}, {1, -1}}, 0, 0},
                      ShapeRow{"a grandchild before its parent", {{1, -1}, {3, 2}, {2, 1}}, 1, 1},
                      ShapeRow{"two trees", {{1, -1}, {2, 1}, {10, -1}, {11, 10}, {12, 11}}, 2, 3}),
    [](const ::testing::TestParamInfo<ShapeRow>& param) { return TestName(param.param.what); });

// A second scheme to copy from, read through a document of its own as the views of another frame would.
class ZRCCdsDocClipboard : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        m_rights->SetRestrictionValue(Keprms::MaxHierarchyDepth, 8);
        m_source.SetMaxDepth(8);
        m_sourceDoc = std::make_unique<TestableDoc>(&m_source, &m_source, nullptr, nullptr);
        DocLog().clear();
    }
    void TearDown() override
    {
        m_sourceDoc.reset();
        EditFixture::TearDown();
    }

    long SourceElement(long parent, const wchar_t* name, bool group = false)
    {
        long id = group ? m_source.AddNewGroup(Css::Behavior) : m_source.AddNewElement(Css::Behavior, parent);
        if (group && parent != -1) {
            EXPECT_TRUE(m_source.MoveElementUnder(parent, id));
        }
        m_source.SetElementName(id, name);
        return id;
    }
    std::vector<CDSClipboardElement> Copied(const std::vector<long>& ids) const
    {
        std::vector<CDSClipboardElement> records;
        m_sourceDoc->Copy(ids, records);
        EXPECT_EQ(records.size(), ids.size());
        return records;
    }
    // "Locomotion" with "Walk" and "Run": three records, one level below the top, one group.
    std::vector<CDSClipboardElement> GroupWithTwo()
    {
        const long group = SourceElement(-1, L"Locomotion", true);
        return Copied({group, SourceElement(group, L"Walk"), SourceElement(group, L"Run")});
    }
    std::vector<long> Behaviors() const { return m_scheme.GetElementIds(Css::Behavior); }
    std::wstring NameOf(long id) const { return m_scheme.GetElement(id)->GetName(); }

    CssCodingScheme m_source;
    std::unique_ptr<TestableDoc> m_sourceDoc;
};

// The limits of a record paste, checked in the order element, depth, groups; the first one met is
// reported and nothing is pasted. The target scheme holds the group G with B: two behaviors, one group.
struct LimitRow
{
    const char* what;
    bool withGroup; // paste "Locomotion" with its two behaviors, else only the two behaviors
    long elementLimit;
    long depthLimit;
    long groupLimit;
    std::vector<unsigned> reported;

    friend void PrintTo(const LimitRow& row, std::ostream* os) { *os << row.what; }
};

class ZRCCdsDocPasteLimits : public ZRCCdsDocClipboard, public ::testing::WithParamInterface<LimitRow>
{
};

TEST_P(ZRCCdsDocPasteLimits, Paste)
{
    const LimitRow& row = GetParam();
    std::vector<CDSClipboardElement> records = GroupWithTwo();
    if (!row.withGroup) {
        records.erase(records.begin());
    }
    m_rights->SetRestrictionValue(Keprms::MaxBehaviors, row.elementLimit);
    m_rights->SetRestrictionValue(Keprms::MaxHierarchyDepth, row.depthLimit);
    m_rights->SetRestrictionValue(Keprms::MaxGroupsOfAKind, row.groupLimit);
    const std::vector<long> before = Behaviors();
    std::vector<long> newIds;

    const bool pasted = m_doc->Paste(newIds, records, -1, Css::Behavior);

    EXPECT_EQ(m_errors->ReportedIds(), row.reported);
    EXPECT_EQ(m_errors->Displays().size(), row.reported.size());
    EXPECT_EQ(pasted, row.reported.empty());
    if (pasted) {
        EXPECT_EQ(newIds.size(), records.size());
        EXPECT_EQ(Behaviors().size(), before.size() + records.size());
    } else {
        EXPECT_TRUE(DocLog().empty()) << ::testing::PrintToString(DocLog());
        EXPECT_EQ(Behaviors(), before);
        EXPECT_TRUE(newIds.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZRCCdsDocPasteLimits,
    ::testing::Values(
        // The limits are maxima: a paste that ends exactly at them is allowed.
        LimitRow{"ending exactly at every limit", true, 5, 2, 2, {}},
        LimitRow{"one element over the element limit", true, 4, 8, 10, {kElementLimit}},
        LimitRow{"a level over the depth limit", true, 10, 1, 10, {kDepthLimit}},
        LimitRow{"one group over the group limit", true, 10, 8, 1, {kGroupLimit}},
        LimitRow{"plain elements at the group limit", false, 10, 8, 1, {}},
        LimitRow{"every limit over: the element limit is reported", true, 1, 1, 0, {kElementLimit}},
        LimitRow{"depth and groups over: the depth limit is reported", true, 10, 1, 0, {kDepthLimit}}),
    [](const ::testing::TestParamInfo<LimitRow>& param) { return TestName(param.param.what); });

// Limit 3: records two levels deep do not fit under a top-level group, records one level deep do.
TEST_F(ZRCCdsDocClipboard, DepthLimitCountsTheTargetsLevel)
{
    m_rights->SetRestrictionValue(Keprms::MaxHierarchyDepth, 3);
    const long outer = SourceElement(-1, L"Outer", true);
    const long inner = SourceElement(outer, L"Inner", true);
    const long deep = SourceElement(inner, L"Deep");
    ASSERT_EQ(m_scheme.GetLevel(G), 1);
    std::vector<long> newIds;

    EXPECT_FALSE(m_doc->Paste(newIds, Copied({outer, inner, deep}), G, Css::Behavior));
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{kDepthLimit}));
    EXPECT_EQ(m_scheme.GetChildIds(G), std::vector<long>{B});

    EXPECT_TRUE(m_doc->Paste(newIds, Copied({inner, deep}), G, Css::Behavior));
    ASSERT_EQ(newIds.size(), 2u);
    EXPECT_EQ(m_scheme.GetParentId(newIds[0]), G);
    EXPECT_EQ(m_scheme.GetParentId(newIds[1]), newIds[0]);
    EXPECT_EQ(m_scheme.GetLevel(newIds[1]), 3);
}

// A plain target takes the records beside it, into its own group: the depth counts from that group.
TEST_F(ZRCCdsDocClipboard, DepthLimitOfAPlainTargetCountsFromItsGroup)
{
    m_rights->SetRestrictionValue(Keprms::MaxHierarchyDepth, 2);
    const long group = SourceElement(-1, L"Social", true);
    const long groom = SourceElement(group, L"Groom");
    ASSERT_EQ(m_scheme.GetLevel(B), 2);
    std::vector<long> newIds;

    // Plain behaviors beside a plain behavior stay at its level.
    EXPECT_TRUE(m_doc->Paste(newIds, Copied({groom}), B, Css::Behavior));
    ASSERT_EQ(newIds.size(), 1u);
    EXPECT_EQ(m_scheme.GetParentId(newIds[0]), G);
    // A group with its behavior would put them a level deeper than allowed.
    newIds.clear();
    EXPECT_FALSE(m_doc->Paste(newIds, Copied({group, groom}), B, Css::Behavior));
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{kDepthLimit}));
}

// Ids the caller passes in are fitted to their place first; then the service pastes, the full check runs
// and the views rebuild. No aspect.
TEST_F(ZRCCdsDocClipboard, ARecordPasteResetsGivenIdsThenPastesChecksAndReloads)
{
    const std::vector<CDSClipboardElement> records = GroupWithTwo();
    for (const bool automaticCheck : {true, false}) {
        SCOPED_TRACE(automaticCheck);
        SetAutomaticCheck(automaticCheck);
        DocLog().clear();
        std::vector<long> newIds{B, V};

        EXPECT_TRUE(m_doc->Paste(newIds, records, -1, Css::Behavior));

        Events expected{"write:ResetElement", "write:ResetElement", "write:Paste", "check:all", "hint:212"};
        EXPECT_EQ(DocLog(), automaticCheck ? expected : WithoutChecks(expected));
        ASSERT_EQ(newIds.size(), 3u);
        EXPECT_EQ(NameOf(newIds[0]), L"Locomotion");
        EXPECT_EQ(NameOf(newIds[1]), L"Walk");
        EXPECT_EQ(NameOf(newIds[2]), L"Run");
    }
    EXPECT_TRUE(m_other.Aspects().empty());
}

// Records the service cannot place are not a paste: no check, no hint, and the result says so.
TEST_F(ZRCCdsDocClipboard, ARecordPasteTheServiceRefusesIsNoSuccess)
{
    const std::vector<CDSClipboardElement> records = GroupWithTwo();
    const std::vector<long> modifiers = m_scheme.GetElementIds(Css::Modifier);
    std::vector<long> newIds;

    EXPECT_FALSE(m_doc->Paste(newIds, records, -1, Css::Modifier));

    EXPECT_EQ(DocLog(), (Events{"write:Paste"}));
    EXPECT_EQ(m_scheme.GetElementIds(Css::Modifier), modifiers);
}

// Copied in one scheme, carried as the clipboard block, pasted into another: the elements arrive with
// their properties and hierarchy, and a link to a modifier both schemes have is kept.
TEST_F(ZRCCdsDocClipboard, RoundTripBetweenSchemes)
{
    const long group = SourceElement(-1, L"Locomotion", true);
    const long walk = SourceElement(group, L"Walk");
    const long run = SourceElement(group, L"Run");
    m_source.SetElementStartCode(walk, L"w");
    m_source.SetBehaviorStopCode(walk, L"W");
    m_source.SetElementDescription(walk, L"On foot");
    m_source.GetElement(walk)->SetLongName(L"Walking");
    m_source.SetElementFill(walk, 0x00336699u, 2);
    m_source.SetBehaviorState(run, false);
    m_source.SetMutExclusiveBehTree(group, true);
    const long place = m_source.AddNewGroup(Css::Modifier);
    m_source.SetElementName(place, L"Place");
    ASSERT_TRUE(m_source.AddNewConnection(walk, place));

    const std::vector<long> copied{group, walk, run};
    std::vector<CDSClipboardElement> decoded;
    std::string error;
    ASSERT_TRUE(ClipboardBlockCodec::Decode(ClipboardBlockCodec::Encode(Copied(copied)), decoded, error)) << error;
    std::vector<long> newIds;
    ASSERT_TRUE(m_doc->Paste(newIds, decoded, -1, Css::Behavior));
    ASSERT_EQ(newIds.size(), copied.size());

    for (std::size_t i = 0; i < copied.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* from = m_source.GetBehavior(copied[i]);
        const auto* to = m_scheme.GetBehavior(newIds[i]);
        ASSERT_NE(to, nullptr);
        EXPECT_NE(newIds[i], copied[i]);
        EXPECT_EQ(to->GetName(), from->GetName());
        EXPECT_EQ(to->GetLongName(), from->GetLongName());
        EXPECT_EQ(to->GetDescription(), from->GetDescription());
        EXPECT_EQ(to->GetStartCode(), from->GetStartCode());
        EXPECT_EQ(to->GetStopCode(), from->GetStopCode());
        EXPECT_EQ(to->GetIsState(), from->GetIsState());
        EXPECT_EQ(to->GetFillColor(), from->GetFillColor());
        EXPECT_EQ(to->GetFillPattern(), from->GetFillPattern());
        EXPECT_EQ(to->IsGroup(), from->IsGroup());
        EXPECT_EQ(to->GetMutualExclusive(), from->GetMutualExclusive());
    }
    EXPECT_EQ(m_scheme.GetParentId(newIds[0]), -1);
    EXPECT_EQ(m_scheme.GetChildIds(newIds[0]), (std::vector<long>{newIds[1], newIds[2]}));
    EXPECT_TRUE(m_scheme.HasConnection(newIds[1], M)) << "linked to this scheme's modifier of the same name";
    EXPECT_FALSE(m_scheme.HasConnection(newIds[2], M));
}

TEST_F(ZRCCdsDocClipboard, PasteIsRefusedSilentlyWhileLocked)
{
    const std::vector<CDSClipboardElement> records = GroupWithTwo();
    m_rights->SetConfigLocked(true);
    const std::vector<long> before = Behaviors();
    std::vector<long> newIds;

    EXPECT_FALSE(m_doc->Paste(newIds, records, -1, Css::Behavior));
    EXPECT_FALSE(m_doc->Paste(QStringLiteral("Walk\nRun"), G, Css::Behavior));

    EXPECT_TRUE(DocLog().empty());
    EXPECT_EQ(Behaviors(), before);
    EXPECT_TRUE(m_errors->Reports().empty());
}

// Text paste

class ZRCCdsDocTextPaste : public EditFixture
{
protected:
    // The children G gained through the paste.
    std::vector<long> PasteIntoG(const QString& text, long target = -2)
    {
        const std::vector<long> before = m_scheme.GetChildIds(G);
        EXPECT_TRUE(m_doc->Paste(text, target == -2 ? G : target, Css::Behavior));
        std::vector<long> added;
        for (const long id : m_scheme.GetChildIds(G)) {
            if (std::find(before.begin(), before.end(), id) == before.end()) {
                added.push_back(id);
            }
        }
        return added;
    }
    std::wstring NameOf(long id) const { return m_scheme.GetElement(id)->GetName(); }
    std::wstring DescriptionOf(long id) const { return m_scheme.GetElement(id)->GetDescription(); }
    std::wstring CodeOf(long id) const { return m_scheme.GetElement(id)->GetStartCode(); }
};

// Up to three fields: name, description, key code (its first three characters; further fields are the
// grid's other columns and not part of it).
TEST_F(ZRCCdsDocTextPaste, FieldsOfALine)
{
    struct Row
    {
        const char* line;
        const wchar_t* name; // null: the name the new element was given
        const wchar_t* description;
        const wchar_t* code;
    };
    for (const Row& row : {
             Row{"Walk", L"Walk", L"", L""},
             Row{"Walk\tOn foot", L"Walk", L"On foot", L""},
             Row{"Walk\tOn foot\twk", L"Walk", L"On foot", L"wk"},
             Row{"Walk\tOn foot\twalk", L"Walk", L"On foot", L"wal"},
             Row{"Walk\tOn foot\tw\tState event\t", L"Walk", L"On foot", L"w"},
             Row{"Walk\t\twk", L"Walk", L"", L"wk"},
             Row{"\tOn foot\twk", nullptr, L"On foot", L"wk"},
             Row{"  Walk\t", L"  Walk", L"", L""},
             Row{"Walk\tOn foot\t", L"Walk", L"On foot", L""},
         }) {
        SCOPED_TRACE(row.line);
        const std::wstring newName = m_scheme.GetNewElementName(Css::Behavior, 0);

        const std::vector<long> added = PasteIntoG(QString::fromUtf8(row.line));

        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(NameOf(added[0]), row.name ? std::wstring(row.name) : newName);
        EXPECT_EQ(DescriptionOf(added[0]), row.description);
        EXPECT_EQ(CodeOf(added[0]), row.code);
    }
}

// Each line is added as AddNewElement adds (hint, aspect), its fields are written directly, and then the
// element is checked once; the closing hints come once, after the last line.
TEST_F(ZRCCdsDocTextPaste, WritesOfALineAndTheClosingHints)
{
    const std::vector<long> added = PasteIntoG("Walk\tOn foot\twk");

    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(Normalised(added[0]),
              (Events{"write:AddNewElement", "write:SetElementName", "hint:222", "aspect:111", "write:SetElementName",
                      "write:GetElement", "write:SetElementStartCode", "check:el", "hint:212", "hint:223",
                      "hint:226"}));

    // A line without tabs is only a name.
    DocLog().clear();
    const std::vector<long> named = PasteIntoG("Run");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(Normalised(named[0]),
              (Events{"write:AddNewElement", "write:SetElementName", "hint:222", "aspect:111",
                      "write:SetElementName", "check:el", "hint:212", "hint:223", "hint:226"}));

    DocLog().clear();
    EXPECT_TRUE(PasteIntoG("").empty());
    EXPECT_EQ(DocLog(), (Events{"hint:212", "hint:223", "hint:226"}));
}

// With the automatic check on, the errors after a paste are those of a full check: the lines' own names and
// codes are checked, the last line's too (a code it shares with an earlier line or an existing behavior).
TEST_F(ZRCCdsDocTextPaste, TheAutomaticCheckSeesEveryLineAsPasted)
{
    SetAutomaticCheck(true);
    m_scheme.SetElementStartCode(B, L"wk");
    m_scheme.GetErrorManager()->CheckAllElements();

    const std::vector<long> added = PasteIntoG("Run\t\trn\r\nStroll\t\tsl\r\nTrot\t\twk\r\nGallop\t\trn");

    ASSERT_EQ(added.size(), 4u);
    const auto& checked = m_scheme.GetErrorManager()->GetAllErrors();
    std::vector<std::pair<long, bool>> flags;
    for (const auto& [id, element] : m_scheme.GetElementMap()) {
        flags.emplace_back(id, element->HasError());
    }
    CssErrorManager fresh(m_scheme);
    fresh.CheckAllElements();
    using Errors = std::vector<std::pair<long, ZRCCssError>>;
    EXPECT_EQ(Errors(checked.begin(), checked.end()),
              Errors(fresh.GetAllErrors().begin(), fresh.GetAllErrors().end()));
    for (const auto& [id, flagged] : flags) {
        EXPECT_EQ(flagged, !fresh.GetErrorsForElement(id).empty()) << "element " << id;
    }
    // Trot shares B's code and Gallop, the last line, Run's; Stroll is clean.
    EXPECT_TRUE(m_scheme.GetElement(added[0])->HasError());
    EXPECT_FALSE(m_scheme.GetElement(added[1])->HasError());
    EXPECT_TRUE(m_scheme.GetElement(added[2])->HasError());
    EXPECT_TRUE(m_scheme.GetElement(added[3])->HasError());
}

TEST_F(ZRCCdsDocTextPaste, LinesEndAtLineFeedsWithTheirCarriageReturnsDropped)
{
    const std::vector<long> added = PasteIntoG("A\r\nB\nC\r\n\r\n\nD\r\nE\rF\r\n");

    ASSERT_EQ(added.size(), 5u);
    EXPECT_EQ(NameOf(added[0]), L"A");
    EXPECT_EQ(NameOf(added[1]), L"B");
    EXPECT_EQ(NameOf(added[2]), L"C");
    EXPECT_EQ(NameOf(added[3]), L"D");
    EXPECT_EQ(NameOf(added[4]), L"E F")
        << "a carriage return inside a line is no line end, and no name holds one";
}

// Pasted fields keep the limits the editors keep, and no name takes a control character from the text.
TEST_F(ZRCCdsDocTextPaste, FieldsKeepTheNameAndDescriptionLimits)
{
    m_rights->SetRestrictionValue(10019, 8);
    m_rights->SetRestrictionValue(10020, 5);
    const QString longName(300, QLatin1Char('n'));
    const QString vertical = QString(QChar(0x0B));
    const std::vector<long> added =
        PasteIntoG(longName + QStringLiteral("\tA long description\tq\nShort") + vertical + "name\tok\n");
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(NameOf(added[0]), std::wstring(8, L'n'));
    EXPECT_EQ(DescriptionOf(added[0]), L"A lon");
    EXPECT_EQ(CodeOf(added[0]), L"q");
    EXPECT_EQ(NameOf(added[1]), L"Short na") << "the vertical tab became a blank, then the limit cut";
    EXPECT_EQ(DescriptionOf(added[1]), L"ok");
}

TEST_F(ZRCCdsDocTextPaste, TheGridsHeaderLineIsPastedLikeAnyOtherLine)
{
    const std::vector<long> added = PasteIntoG("Name\tDescription\tKey code\t\r\nWalk\tOn foot\tw\t\r\n");

    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(NameOf(added[0]), L"Name");
    EXPECT_EQ(DescriptionOf(added[0]), L"Description");
    EXPECT_EQ(CodeOf(added[0]), L"Key");
    EXPECT_EQ(NameOf(added[1]), L"Walk");
    EXPECT_EQ(CodeOf(added[1]), L"w");
}

TEST_F(ZRCCdsDocTextPaste, ANonGroupTargetPlacesTheLinesUnderItsParent)
{
    const std::vector<long> added = PasteIntoG("Run\nHop", B);

    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(NameOf(added[0]), L"Run");
    EXPECT_EQ(NameOf(added[1]), L"Hop");
    EXPECT_FALSE(m_scheme.IsGroup(B));
}

TEST_F(ZRCCdsDocTextPaste, LinesWhoseElementCannotBeAddedAreSkipped)
{
    m_rights->SetRestrictionValue(Keprms::MaxBehaviors, m_scheme.GetNrOfElements(Css::Behavior, false) + 1);

    const std::vector<long> added = PasteIntoG("Run\nHop\nSkip");

    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(NameOf(added[0]), L"Run");
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{kElementLimit, kElementLimit}));
    const Events& log = DocLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Events(log.end() - 3, log.end()), (Events{"hint:212", "hint:223", "hint:226"}));
}

// Under a numeric modifier group the value takes the pasted name as it is and no key code.
TEST_F(ZRCCdsDocTextPaste, ValuesOfANumericGroupGetNoPastedKeyCode)
{
    const std::vector<long> before = m_scheme.GetChildIds(N);

    EXPECT_TRUE(m_doc->Paste("12\tTwelve\ttw", N, Css::Modifier));

    const std::vector<long> after = m_scheme.GetChildIds(N);
    ASSERT_EQ(after.size(), before.size() + 1);
    const long value = after.back();
    EXPECT_EQ(NameOf(value), L"12");
    EXPECT_EQ(DescriptionOf(value), L"Twelve");
    EXPECT_EQ(CodeOf(value), L"");
    const Events& log = DocLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "write:SetElementStartCode"), 0);
}

TEST_F(ZRCCdsDocTextPaste, SubjectsPastedAtTheTopGoUnderTheContinuousSamplingGroup)
{
    const long continuous = m_scheme.GetSubjectGroupId(Css::ContinuousSampling);
    const std::size_t before = m_scheme.GetChildIds(continuous).size();

    EXPECT_TRUE(m_doc->Paste("Anna\nBen", -1, Css::Subject));

    const std::vector<long> children = m_scheme.GetChildIds(continuous);
    ASSERT_EQ(children.size(), before + 2);
    EXPECT_EQ(NameOf(children[before]), L"Anna");
    EXPECT_EQ(NameOf(children[before + 1]), L"Ben");
}

} // namespace
