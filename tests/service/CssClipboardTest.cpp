/*
 * Checks copying elements of a coding scheme into clipboard records and pasting them into the same
 * scheme or another. The usual path is a scheme with known ids, Copy into records, sometimes a
 * change to the records or a trip through the binary codec, then Paste with a target id and an
 * element kind. Paste fills a list of new ids in record order, so the tests use a record's
 * position to find its copy. The parameterised tests at the end spoil the records, the target or
 * the scheme, and expect a refusal that leaves the scheme unchanged.
 */
#include "model/CssClipboard.h"

#include "ClipboardBlockCodec.h"
#include "CssSchemeInvariants.h"
#include "CssTestSchemes.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "file/CssSchemeFile.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Failures are added without stopping the test, so one run reports all the problems found and not
// just the first.
void ExpectSound(const CssCodingScheme& s)
{
    for (const std::string& problem : CssSchemeProblems(s)) {
        ADD_FAILURE() << problem;
    }
}

// The records come back by value, so a test can alter them without touching the scheme they were
// copied from.
std::vector<CDSClipboardElement> CopyOf(const CssCodingScheme& s, const std::vector<long>& ids)
{
    std::vector<CDSClipboardElement> records;
    s.Copy(ids, records);
    return records;
}

} // namespace

TEST(CssClipboard, CopyAndPasteWithinASchemeRecreatesTheTreeWithItsLinks)
{
    CssSmallScheme f;
    f->SetElementStartCode(f.b1, L"k");
    f->SetBehaviorStopCode(f.b1, L"K");
    f->SetElementFill(f.b2, 0x00123456, 3);
    f->GetElement(f.b2)->SetSoundFileName(L"sounds/ball.wav");
    f->SetBehaviorState(f.b2, false);
    // Names, codes, fill and flags must be set before the copy, because the records are what
    // carries them to the new elements.
    f->SetMutExclusiveBehTree(f.g1, true);

    // The view lists the selection in display order; Copy keeps that order and skips unknown ids.
    const auto records = CopyOf(*f, {f.g1, f.b1, 9999, f.b2});
    // Four ids give three records because 9999 matches no element. This is an assertion because
    // the indexes used below depend on the count.
    ASSERT_EQ(records.size(), 3u);
    std::vector<long> newIds;
    ASSERT_TRUE(f->Paste(newIds, records, -1, Css::Behavior));
    ASSERT_EQ(newIds.size(), 3u);
    const long group = newIds[0];
    EXPECT_GT(group, f.r);
    EXPECT_LT(newIds[1], newIds[2]);
    EXPECT_EQ(f->GetChildIds(group), (std::vector<long>{newIds[1], newIds[2]}));
    EXPECT_EQ(f->GetElement(group)->GetName(), L"Play");
    EXPECT_TRUE(f->IsMutExclusiveGroup(group));
    EXPECT_EQ(f->GetElement(newIds[1])->GetStartCode(), L"k");
    EXPECT_EQ(f->GetBehaviorStopCode(newIds[1]), L"K");
    EXPECT_EQ(f->GetElement(newIds[2])->GetFillColor(), 0x00123456u);
    EXPECT_EQ(f->GetElement(newIds[2])->GetFillPattern(), 3);
    EXPECT_EQ(f->GetElement(newIds[2])->GetSoundFileName(), L"sounds/ball.wav");
    EXPECT_FALSE(f->IsStateBehavior(newIds[2]));
    // Neither the modifier group nor the subject was among the copied ids, so the new group must
    // be linked to the existing ones.
    EXPECT_TRUE(f->HasConnection(group, f.m));
    EXPECT_TRUE(f->HasRestriction(f.s1, group));
    ExpectSound(*f);
}

TEST(CssClipboard, PastedRecordsSurviveTheBinaryBlock)
{
    CssSmallScheme f;
    const auto records = CopyOf(*f, {f.m, f.v1, f.v2});
    const std::vector<std::uint8_t> block = ClipboardBlockCodec::Encode(records);
    std::vector<CDSClipboardElement> decoded;
    std::string error;
    ASSERT_TRUE(ClipboardBlockCodec::Decode(block, decoded, error)) << error;
    std::vector<long> newIds;
    ASSERT_TRUE(f->Paste(newIds, decoded, -1, Css::Modifier));
    EXPECT_EQ(f->GetChildIds(newIds[0]), (std::vector<long>{newIds[1], newIds[2]}));
    // Behaviors linked to the copied group and its value come along.
    EXPECT_TRUE(f->HasConnection(f.g1, newIds[0]));
    // The link is read from the behavior's side although only modifiers were copied, so a paste
    // also has to restore links that point at the pasted elements.
    EXPECT_TRUE(f->HasConnection(f.b3, newIds[1]));
}

TEST(CssClipboard, LinksToAnotherSchemeAreFoundByKindAndUniqueName)
{
    CssSmallScheme source;
    // Gives the second record a link whose name will match two groups in the target, while the
    // link of g1 matches exactly one.
    source->AddNewConnection(source.b1, source.n);
    const auto records = CopyOf(*source, {source.g1, source.b1});

    // The target has a modifier group "Colour" (under another id), two groups named "Count", and a subject
    // with the source's subject name.
    CssCodingScheme target;
    const long colour = target.AddNewGroup(Css::Modifier);
    target.SetElementName(colour, L"Colour");
    for (int i = 0; i < 2; ++i) {
        target.SetElementName(target.AddNewGroup(Css::Modifier), L"Count");
    }
    const long subject = target.GetChildIds(target.GetSubjectGroupId(Css::ContinuousSampling))[0];
    // The restriction checked at the end can only be found by name here, so the test stops early
    // if the default subject is called something else.
    ASSERT_EQ(target.GetElement(subject)->GetName(), L"Subject 1");

    std::vector<long> newIds;
    ASSERT_TRUE(target.Paste(newIds, records, -1, Css::Behavior));
    EXPECT_TRUE(target.HasConnection(newIds[0], colour));
    std::vector<long> linked;
    target.GetConnectedAttributes(linked, newIds[1], true, true);
    EXPECT_TRUE(linked.empty()) << "an ambiguous name links to nothing";
    EXPECT_TRUE(target.HasRestriction(subject, newIds[0]));
    ExpectSound(target);
}

TEST(CssClipboard, LinksOfNoKnownKindLinkToNothing)
{
    CssSmallScheme source;
    // Without this link the later check that the copy of b1 has no connections could pass without
    // testing anything.
    source->AddNewConnection(source.b1, source.n);
    auto records = CopyOf(*source, {source.g1, source.b1});
    // Another program's block may give any number as the kind of a linked element.
    for (CDSClipboardElement& record : records) {
        for (ClipboardElementID& link : record.m_connections) {
            link.m_kind = 254;
        }
        for (ClipboardElementID& link : record.m_restrictions) {
            link.m_kind = -7;
        }
    }
    std::vector<long> newIds;
    // An unknown kind in a link only drops that link and the paste still succeeds. An unknown kind
    // in a record's own id refuses the whole paste, as the UnknownKind row shows.
    ASSERT_TRUE(source->Paste(newIds, records, -1, Css::Behavior));
    ASSERT_EQ(newIds.size(), 2u);
    EXPECT_FALSE(source->HasConnections(newIds[1]));
    ExpectSound(*source);
}

TEST(CssClipboard, KeyMatchWinsOverOtherElementsOfTheSameName)
{
    CssSmallScheme f;
    // A second modifier group named like the linked one: within the same scheme the key still finds it.
    const long twin = f->AddNewGroup(Css::Modifier);
    f->SetElementName(twin, L"Colour");
    std::vector<long> newIds;
    ASSERT_TRUE(f->Paste(newIds, CopyOf(*f, {f.g1}), -1, Css::Behavior));
    // By name alone the two groups called "Colour" would be ambiguous and give no link, so this
    // connection proves that the key was used.
    EXPECT_TRUE(f->HasConnection(newIds[0], f.m));
    EXPECT_FALSE(f->HasConnection(newIds[0], twin));
}

TEST(CssClipboard, ChildRecordsBeforeTheirParentAndPlacementNextToATarget)
{
    CssSmallScheme f;
    auto records = CopyOf(*f, {f.b2, f.b1, f.g1});
    std::vector<long> newIds;
    ASSERT_TRUE(f->Paste(newIds, records, -1, Css::Behavior));
    // New ids follow the record order b2, b1, g1, so newIds[2] is the group. Its children also
    // keep record order, with the copy of b2 first, even though the group itself was created
    // before them.
    EXPECT_EQ(f->GetChildIds(newIds[2]), (std::vector<long>{newIds[0], newIds[1]}));
    EXPECT_LT(newIds[2], newIds[0]) << "parents are created first";

    // A plain element as target: the records go right after it, in its group.
    ASSERT_TRUE(f->Paste(newIds, CopyOf(*f, {f.b3, f.b3 /* twice */}), f.b1, Css::Behavior) == false);
    ASSERT_TRUE(f->Paste(newIds, CopyOf(*f, {f.b3}), f.b1, Css::Behavior));
    EXPECT_EQ(f->GetChildIds(f.g1), (std::vector<long>{f.b1, newIds[0], f.b2}));
    ExpectSound(*f);
}

TEST(CssClipboard, SubjectsGoToTheirSamplingGroupAndValuesFitTheirGroup)
{
    CssSmallScheme f;
    std::vector<long> newIds;
    // The copy of s3 goes under the copy of sg because its parent is among the records. The other
    // two have no copied parent and go to the sampling groups.
    ASSERT_TRUE(f->Paste(newIds, CopyOf(*f, {f.s2, f.sg, f.s3}), -1, Css::Subject));
    EXPECT_EQ(f->GetParentId(newIds[0]), f.instantaneous);
    EXPECT_EQ(f->GetParentId(newIds[1]), f.continuous);
    EXPECT_EQ(f->GetParentId(newIds[2]), newIds[1]);
    EXPECT_TRUE(f->HasRestriction(newIds[0], f.g2));

    // Nominal values pasted into a numeric group become numeric, their names formatted as numbers.
    f->SetElementName(f.v2, L"2,5");
    f->SetAttribPrecision(f.n, 1);
    ASSERT_TRUE(f->Paste(newIds, CopyOf(*f, {f.v1, f.v2}), f.n, Css::Modifier));
    EXPECT_TRUE(f->IsNumericAttribValue(newIds[1]));
    EXPECT_EQ(f->GetElement(newIds[1])->GetName(), L"2.5");
    EXPECT_FALSE(f->HasConnection(f.b3, newIds[0])) << "numeric values take no single links";
    ExpectSound(*f);
}

// One refused paste: valid records are copied first, then spoiled, and the paste must fail.
struct BadRecords
{
    // Becomes part of the test name, so it must be unique among the rows and made of letters and
    // digits.
    const char* name;
    // Chooses which records are copied and is also the kind passed to Paste.
    Css::ZRCssElemType kind;
    // Gets the scheme as well as the records, because some rows change the scheme or return one of
    // its ids as target.
    std::function<long(CssSmallScheme&, std::vector<CDSClipboardElement>&)> spoil; // returns the target
};

class CssClipboardRefusals : public ::testing::TestWithParam<BadRecords>
{
};

TEST_P(CssClipboardRefusals, LeaveTheSchemeAsItWas)
{
    CssSmallScheme f;
    const BadRecords& row = GetParam();
    // Either way the group is record 0 and its two children are records 1 and 2, which the rows
    // rely on. Any kind except Modifier, None included, gets the behavior records.
    std::vector<CDSClipboardElement> records =
        row.kind == Css::Modifier ? CopyOf(*f, {f.m, f.v1, f.v2}) : CopyOf(*f, {f.g1, f.b1, f.b2});
    const long target = row.spoil(f, records);
    // Cleared after spoil, which may itself change the scheme, so the flag and the text taken next
    // show only what the paste does.
    f->SetModified(false);
    const std::string before = CssSchemeFile::ToString(*f);
    // Starts with a stale id, so an empty list afterwards proves that a refused paste clears it.
    std::vector<long> newIds{42};
    // The paster is used directly because the test also needs its refusal text.
    CssClipboardPaster paster(*f);
    EXPECT_FALSE(paster.Paste(newIds, records, target, row.kind));
    EXPECT_FALSE(paster.Refusal().empty());
    EXPECT_TRUE(newIds.empty());
    EXPECT_EQ(CssSchemeFile::ToString(*f), before);
    EXPECT_FALSE(f->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    CssTable, CssClipboardRefusals,
    ::testing::Values(
        BadRecords{"NoRecords", Css::Behavior,
                   [](CssSmallScheme&, auto& r) {
                       r.clear();
                       return -1L;
                   }},
        BadRecords{"UnknownKind", Css::Behavior,
                   [](CssSmallScheme&, auto& r) {
                       r[1].m_id.m_kind = 7;
                       return -1L;
                   }},
        BadRecords{"PasteOfUnknownKind", Css::None, [](CssSmallScheme&, auto&) { return -1L; }},
        BadRecords{"RecordOfAnotherKind", Css::Modifier,
                   [](CssSmallScheme& f, auto& r) {
                       // One behavior after three valid modifiers is enough to refuse them all;
                       // nothing is pasted in part.
                       r.push_back(CopyOf(*f, {f.b1})[0]);
                       return -1L;
                   }},
        BadRecords{"RepeatedKey", Css::Behavior,
                   [](CssSmallScheme&, auto& r) {
                       r[2].m_id.m_key = r[1].m_id.m_key;
                       return -1L;
                   }},
        BadRecords{"MissingKey", Css::Behavior,
                   [](CssSmallScheme&, auto& r) {
                       // A key of 0 counts as no key.
                       r[0].m_id.m_key = 0;
                       return -1L;
                   }},
        BadRecords{"ParentRecordNotAGroup", Css::Behavior,
                   [](CssSmallScheme&, auto& r) {
                       // Records 1 and 2 still name this record as their parent.
                       r[0].m_isGroup = 0;
                       return -1L;
                   }},
        BadRecords{"ParentIdOfAnotherKind", Css::Behavior,
                   [](CssSmallScheme&, auto& r) {
                       // Only the kind of the parent id changes, so a matching key alone must not
                       // be enough.
                       r[1].m_parentId.m_kind = Css::Subject;
                       return -1L;
                   }},
        BadRecords{"ParentCycle", Css::Behavior,
                   [](CssSmallScheme&, auto& r) {
                       r[0].m_parentId = r[1].m_id;
                       // Records 0 and 1 are now each other's parent. Record 1 is made a group so
                       // that the refusal comes from the cycle and not from a parent that is no
                       // group.
                       r[1].m_isGroup = 1;
                       return -1L;
                   }},
        BadRecords{"FillPatternOutOfRange", Css::Behavior,
                   [](CssSmallScheme&, auto& r) {
                       r[1].m_fillPattern = 9;
                       return -1L;
                   }},
        BadRecords{"PrecisionOutOfRange", Css::Modifier,
                   [](CssSmallScheme&, auto& r) {
                       r[0].m_precision = 7;
                       return -1L;
                   }},
        BadRecords{"RangeNotANumber", Css::Modifier,
                   [](CssSmallScheme&, auto& r) {
                       // NaN compares false with every number, so a check made only of less-than
                       // or greater-than tests could let it through.
                       r[0].SetRangeTo(std::nanf(""));
                       return -1L;
                   }},
        BadRecords{"GroupIntoNumericGroup", Css::Modifier, [](CssSmallScheme& f, auto&) { return f.n; }},
        BadRecords{"ValuesIntoRangeGroup", Css::Modifier,
                   [](CssSmallScheme& f, auto& r) {
                       // Without their group record, the two values are placed directly in the
                       // target, and the range group takes none.
                       r.erase(r.begin());
                       return f.r;
                   }},
        BadRecords{"NumericGroupRecordHoldingAGroup", Css::Modifier,
                   [](CssSmallScheme&, auto& r) {
                       r[0].m_attributeFlags |= CDSClipboardElement::Numeric;
                       r[1].m_isGroup = 1;
                       return -1L;
                   }},
        BadRecords{"DepthLimit", Css::Behavior,
                   [](CssSmallScheme& f, auto&) {
                       // The copied group already has two levels, so inside g2 its children would
                       // be on a third level or deeper.
                       f->SetMaxDepth(2);
                       return f.g2;
                   }},
        BadRecords{"TargetOfAnotherKind", Css::Behavior, [](CssSmallScheme& f, auto&) { return f.m; }},
        BadRecords{"UnknownTarget", Css::Behavior, [](CssSmallScheme&, auto&) { return 9999L; }}),
    [](const ::testing::TestParamInfo<BadRecords>& row) { return row.param.name; });
