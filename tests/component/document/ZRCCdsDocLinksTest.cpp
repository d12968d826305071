// Links between behaviors and modifiers and restrictions of subjects through the coding-scheme document.
#include "EditFixture.h"
#include "MockWriteInterface.h"

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

using Events = EventLog;
using ::testing::Return;
using ::testing::StrictMock;

// Id the error service must hold after a connection is added a second time. The rows compare it
// through ReportedIds().
constexpr unsigned kConnectionExists = 0x29Du;
// Id expected when a restriction is added again, whichever of its two ids the caller gives first.
constexpr unsigned kRestrictionExists = 0xA02B2E1Fu;

// The elements of EditFixture a row works on.
struct Ids
{
    long S, G, B, M, V, NV;
};

// One case of the table. The test runs setup, clears the log, runs call, then compares result,
// events and error ids before it runs verify. Events caused by setup therefore never belong in
// expected.
struct LinkRow
{
    const char* what;
    // Works on the scheme directly and not through the document, so a row can start from an
    // existing link without depending on the method it tests.
    std::function<void(CssCodingScheme&, const Ids&)> setup; // may be null
    std::function<bool(ZRCCdsDoc&, const Ids&)> call;
    // The whole log in order, not a subset. An empty list means that the document turned the call
    // down before it reached the service.
    Events expected; // "check:el" is the check of the behavior B
    bool result;
    // Ids in the order they were reported. The number of displayed errors is compared with the
    // size of this list too, so an id that is reported without being displayed fails the row.
    std::vector<unsigned> reported;
    std::function<void(const CssCodingScheme&, const Ids&)> verify; // may be null

    // GoogleTest finds this by argument-dependent lookup when it prints the parameter. Without it
    // a failing row would be shown as raw bytes, because a struct holding std::function has no
    // printer.
    friend void PrintTo(const LinkRow& row, std::ostream* os) { *os << row.what; }
};

// A failed ASSERT leaves just this helper, not the test that called it, so the row would still run
// and fail a second time. ASSERT also requires the helper to return void.
void Connect(CssCodingScheme& scheme, const Ids& ids)
{
    ASSERT_TRUE(scheme.AddNewConnection(ids.B, ids.M));
}

void Restrict(CssCodingScheme& scheme, const Ids& ids)
{
    ASSERT_TRUE(scheme.AddNewRestriction(ids.S, ids.G));
}

// The table is a function-local static, built on the first call and kept, so the returned
// reference stays valid for the whole run.
const std::vector<LinkRow>& LinkRows()
{
    // Adding or removing a link logs write, hint, aspect and check, in that order. A call the
    // service refuses stops after the write, and one the document refuses logs nothing. A
    // connection checks its behavior alone, a restriction checks all elements.
    static const std::vector<LinkRow> rows{
        {"AddNewConnection",
         nullptr,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.AddNewConnection(ids.B, ids.M); },
         {"write:AddNewConnection", "hint:232", "aspect:113", "check:el"},
         true,
         {},
         [](const CssCodingScheme& scheme, const Ids& ids) { EXPECT_TRUE(scheme.HasConnection(ids.B, ids.M)); }},
        {"AddNewConnection that exists", Connect,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.AddNewConnection(ids.B, ids.M); }, {}, false,
         {kConnectionExists}, nullptr},
        {"AddNewConnection the service refuses", nullptr,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.AddNewConnection(ids.B, ids.NV); },
         {"write:AddNewConnection"}, false, {}, nullptr},
        {"RemoveConnection",
         Connect,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.RemoveConnection(ids.B, ids.M); },
         {"write:RemoveConnection", "hint:233", "aspect:117", "check:el"},
         true,
         {},
         [](const CssCodingScheme& scheme, const Ids& ids) { EXPECT_FALSE(scheme.HasConnection(ids.B, ids.M)); }},
        {"RemoveConnection that does not exist", nullptr,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.RemoveConnection(ids.B, ids.M); }, {}, false, {}, nullptr},
        {"AddNewRestriction subject first",
         nullptr,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.AddNewRestriction(ids.S, ids.G); },
         {"write:AddNewRestriction", "hint:234", "aspect:114", "check:all"},
         true,
         {},
         [](const CssCodingScheme& scheme, const Ids& ids) {
             // Comparing the full list shows that the subject has this one restriction and that it
             // was not stored twice.
             std::vector<long> restricted;
             scheme.GetRestrictions(restricted, ids.S);
             EXPECT_EQ(restricted, std::vector<long>{ids.G});
         }},
        {"AddNewRestriction behavior group first",
         nullptr,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.AddNewRestriction(ids.G, ids.S); },
         {"write:AddNewRestriction", "hint:234", "aspect:114", "check:all"},
         true,
         {},
         [](const CssCodingScheme& scheme, const Ids& ids) {
             // The ids were passed as G, S, yet the restriction must be found under the subject S,
             // just as in the row before.
             std::vector<long> restricted;
             scheme.GetRestrictions(restricted, ids.S);
             EXPECT_EQ(restricted, std::vector<long>{ids.G});
         }},
        {"AddNewRestriction that exists, given the other way round", Restrict,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.AddNewRestriction(ids.G, ids.S); }, {}, false,
         {kRestrictionExists}, nullptr},
        {"AddNewRestriction the service refuses", nullptr,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.AddNewRestriction(ids.S, ids.V); },
         {"write:AddNewRestriction"}, false, {}, nullptr},
        {"RemoveRestriction behavior group first",
         Restrict,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.RemoveRestriction(ids.G, ids.S); },
         {"write:RemoveRestriction", "hint:235", "aspect:116", "check:all"},
         true,
         {},
         [](const CssCodingScheme& scheme, const Ids& ids) { EXPECT_FALSE(scheme.HasRestriction(ids.S, ids.G)); }},
        {"RemoveRestriction that does not exist", nullptr,
         [](ZRCCdsDoc& doc, const Ids& ids) { return doc.RemoveRestriction(ids.S, ids.G); }, {}, false, {}, nullptr},
        {"SetAllRestrictions",
         nullptr,
         [](ZRCCdsDoc& doc, const Ids& ids) {
             // The method returns nothing, so true is supplied to fit the signature of call. The
             // log and verify carry the test here.
             doc.SetAllRestrictions(ids.S);
             return true;
         },
         {"write:SetAllRestrictions"},
         true,
         {},
         [](const CssCodingScheme& scheme, const Ids& ids) { EXPECT_TRUE(scheme.HasRestriction(ids.S, ids.G)); }},
        {"SetSubjectGroupMembership",
         nullptr,
         [](ZRCCdsDoc& doc, const Ids& ids) {
             // Returns nothing either, so the result of this row is fixed. A single write is
             // expected, with no hint, aspect or check after it.
             doc.SetSubjectGroupMembership(ids.S, Css::InstantaneousSampling);
             return true;
         },
         {"write:SetSubjectGroupMembership"},
         true,
         {},
         [](const CssCodingScheme& scheme, const Ids& ids) {
             EXPECT_EQ(scheme.GetSubjectGroupMembership(ids.S), Css::InstantaneousSampling);
         }},
    };
    return rows;
}

class ZRCCdsDocLinkRows : public EditFixture, public ::testing::WithParamInterface<LinkRow>
{
};

TEST_P(ZRCCdsDocLinkRows, Link)
{
    const LinkRow& row = GetParam();
    // The table is shared by all rows and cannot name fixture members, so their ids are handed to
    // its functions here.
    const Ids ids{S, G, B, M, V, NV};
    if (row.setup) {
        row.setup(m_scheme, ids);
    }
    // Must come after setup and before the call, or events from preparing the scheme would be
    // compared with the row's expected ones.
    DocLog().clear();

    EXPECT_EQ(row.call(*m_doc, ids), row.result);

    // The id of B is known at run time only. The normalised log names its check "check:el", which
    // lets the table use fixed strings.
    EXPECT_EQ(Normalised(B), row.expected);
    EXPECT_EQ(m_errors->ReportedIds(), row.reported);
    EXPECT_EQ(m_errors->Displays().size(), row.reported.size());
    if (row.verify) {
        row.verify(m_scheme, ids);
    }
}

// The descriptions become test names, so two rows must still differ after TestName has converted
// them. GoogleTest rejects duplicate names within a suite.
INSTANTIATE_TEST_SUITE_P(Table, ZRCCdsDocLinkRows, ::testing::ValuesIn(LinkRows()),
                         [](const ::testing::TestParamInfo<LinkRow>& param) { return TestName(param.param.what); });

class ZRCCdsDocLinks : public EditFixture
{
};

// The service is always given the subject first, whichever order the caller used.
TEST_F(ZRCCdsDocLinks, RestrictionsReachTheServiceSubjectFirst)
{
    // A strict mock fails the test on any call without a matching expectation, so a call with G
    // before S cannot pass unnoticed.
    StrictMock<MockWriteInterface> write;
    TestableDoc doc(&m_read, &write, nullptr, nullptr);
    HintRecorder hints(&doc);
    // Two calls can both get through because the mock stores nothing: the scheme has no
    // restriction after the first, so the second is not refused as a duplicate.
    EXPECT_CALL(write, AddNewRestriction(S, G)).Times(2).WillRepeatedly(Return(true));

    EXPECT_TRUE(doc.AddNewRestriction(G, S));
    EXPECT_TRUE(doc.AddNewRestriction(S, G));

    // Removal is refused before the service when the restriction is absent, so it is put into the
    // scheme directly. The mock does not take it out again, which lets both removals below reach
    // the service.
    ASSERT_TRUE(m_scheme.AddNewRestriction(S, G));
    EXPECT_CALL(write, RemoveRestriction(S, G)).Times(2).WillRepeatedly(Return(true));
    EXPECT_TRUE(doc.RemoveRestriction(G, S));
    EXPECT_TRUE(doc.RemoveRestriction(S, G));
}

TEST_F(ZRCCdsDocLinks, LinkEditingIsRefusedSilentlyWhileLocked)
{
    // No expectation is set, so a single call to the service fails the test.
    StrictMock<MockWriteInterface> write;
    TestableDoc doc(&m_read, &write, nullptr, nullptr);
    HintRecorder hints(&doc);
    // The links to be removed exist before the lock is set. Otherwise the removals would return
    // false merely because there is nothing to remove.
    ASSERT_TRUE(m_scheme.AddNewConnection(B, M));
    ASSERT_TRUE(m_scheme.AddNewRestriction(S, G));
    m_rights->SetConfigLocked(true);
    DocLog().clear();

    // B and V are not connected yet, so the refusal cannot come from the duplicate check. The same
    // holds for S and B below.
    EXPECT_FALSE(doc.AddNewConnection(B, V));
    EXPECT_FALSE(doc.RemoveConnection(B, M));
    EXPECT_FALSE(doc.AddNewRestriction(S, B));
    EXPECT_FALSE(doc.RemoveRestriction(S, G));
    // This call and the next return nothing. That they did nothing shows in the strict mock and
    // the empty log.
    doc.SetAllRestrictions(S);
    doc.SetSubjectGroupMembership(S, Css::InstantaneousSampling);

    EXPECT_TRUE(DocLog().empty());
    // A locked configuration reports no error, unlike adding a link that exists.
    EXPECT_TRUE(m_errors->Reports().empty());
}

} // namespace

TEST_F(ZRCCdsDocLinks, ABatchChecksEachElementOnceWhenItsLastEnds)
{
    SetAutomaticCheck(true);
    // Counts the checks of single elements and of all elements alike. rfind with position 0
    // matches at the start of the entry only, so it is a prefix test.
    const auto checks = [] {
        return std::count_if(DocLog().begin(), DocLog().end(),
                             [](const std::string& entry) { return entry.rfind("check:", 0) == 0; });
    };
    DocLog().clear();
    // Two batches are opened, one inside the other, so that the first End can be told apart from
    // the one that closes the outermost.
    m_doc->BeginCheckBatch();
    m_doc->BeginCheckBatch();
    // Three changes to the same behavior. Outside a batch they would log three checks.
    ASSERT_TRUE(m_doc->AddNewConnection(B, M));
    ASSERT_TRUE(m_doc->RemoveConnection(B, M));
    ASSERT_TRUE(m_doc->AddNewConnection(B, V));
    m_doc->EndCheckBatch();
    EXPECT_EQ(checks(), 0) << "the outer batch is still open";
    m_doc->EndCheckBatch();
    EXPECT_EQ(checks(), 1) << "the behavior, once";
    m_doc->EndCheckBatch(); // an End too many does nothing
    // An immediate check here also shows that the surplus End left the document outside a batch,
    // ready for normal use: the count goes from 1 to 2.
    ASSERT_TRUE(m_doc->RemoveConnection(B, V));
    EXPECT_EQ(checks(), 2) << "outside a batch each change checks at once";
}
