// Generating start and stop key codes through the coding-scheme document: single elements, whole kinds,
// inactive elements, a service that runs out of codes, and the wait cursor.
#include "EditFixture.h"
#include "document/ZRCCdsHintBatch.h"

#include <QCursor>
#include <QGuiApplication>
#include <set>

namespace {

using Events = EventLog;

constexpr unsigned kStartCodesLeftOut = 0xA02B2E20u;
constexpr unsigned kStopCodesLeftOut = 0xA02B2E21u;

// Answers code proposals as the real service does, except for the elements it is told to have none for.
class RationedCodes : public ReadSpy
{
public:
    using ReadSpy::ReadSpy;

    std::wstring GetNewStartCode(long id) const override
    {
        return m_none.count(id) != 0 ? std::wstring() : ReadSpy::GetNewStartCode(id);
    }
    bool GetNewStopCode(long id, std::wstring& code) const override
    {
        if (m_none.count(id) != 0) {
            code.clear();
            return false;
        }
        return ReadSpy::GetNewStopCode(id, code);
    }

    std::set<long> m_none;
};

// Writes "cursor:wait" or "cursor:normal" with every hint: the cursor the user sees while it comes.
class CursorProbe : public ZCGuiView
{
    Q_OBJECT

public:
    using ZCGuiView::ZCGuiView;

    void OnUpdate(ZCGuiView*, long, QObject*) override
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        m_seen.push_back(cursor && cursor->shape() == Qt::WaitCursor ? "cursor:wait" : "cursor:normal");
    }

    std::vector<std::string> m_seen;
};

bool OnlyWait(const std::vector<std::string>& seen)
{
    return !seen.empty() && std::all_of(seen.begin(), seen.end(), [](const std::string& s) { return s == "cursor:wait"; });
}

// Adds to EditFixture: B2 "Run" (point event) in G, and an inactive group G2 "Rest" with the state event
// B3 "Sit", whose codes "s" and "SI" must survive every generation. The document reads through a
// RationedCodes.
class ZRCCdsDocKeyCodes : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        B2 = Make(m_scheme.AddNewElement(Css::Behavior, G), L"Run");
        m_scheme.SetBehaviorState(B2, false);
        G2 = Make(m_scheme.AddNewGroup(Css::Behavior), L"Rest");
        B3 = Make(m_scheme.AddNewElement(Css::Behavior, G2), L"Sit");
        m_scheme.SetElementStartCode(B3, L"s");
        m_scheme.SetBehaviorStopCode(B3, L"SI");
        m_scheme.SetInactive(G2, true);
        m_scheme.SetElementStartCode(B, L"zz");
        m_scheme.SetBehaviorStopCode(B, L"ZZ");

        m_hints.reset();
        m_doc.reset();
        m_doc = std::make_unique<TestableDoc>(&m_rationed, &m_write, nullptr, nullptr);
        m_hints = std::make_unique<HintRecorder>(m_doc.get());
        m_cursor = std::make_unique<CursorProbe>(m_doc.get());
        DocLog().clear();
    }
    void TearDown() override
    {
        m_cursor.reset();
        EditFixture::TearDown();
    }

    std::wstring StartCode(long id) const { return m_scheme.GetElement(id)->GetStartCode(); }
    std::wstring StopCode(long id) const { return m_scheme.GetBehaviorStopCode(id); }
    static Events Repeat(const Events& events, int times)
    {
        Events all;
        for (int i = 0; i < times; ++i) {
            all.insert(all.end(), events.begin(), events.end());
        }
        return all;
    }

    RationedCodes m_rationed{m_scheme, m_checks};
    std::unique_ptr<CursorProbe> m_cursor;
    long B2 = -1;
    long G2 = -1;
    long B3 = -1;
};

TEST_F(ZRCCdsDocKeyCodes, OneStartCodeIsStoredAsSetElementStartCodeStoresIt)
{
    struct Row
    {
        bool updateViews;
        bool check;
        Events expected;
    };
    for (const Row& row : {Row{true, true, {"write:SetElementStartCode", "check:el", "hint:204", "aspect:118"}},
                           Row{false, false, {"write:SetElementStartCode", "hint:205", "aspect:118"}}}) {
        SCOPED_TRACE(::testing::Message() << "update " << row.updateViews << " check " << row.check);
        m_scheme.SetElementStartCode(B, L"");
        DocLog().clear();

        EXPECT_TRUE(m_doc->GenerateStartCode(B, row.updateViews, row.check));

        EXPECT_EQ(Normalised(B), row.expected);
        EXPECT_EQ(StartCode(B), L"w") << "the service proposes from the name";
    }
}

TEST_F(ZRCCdsDocKeyCodes, NoSingleCodeForInactiveElementsOrWhenTheServiceHasNone)
{
    EXPECT_FALSE(m_doc->GenerateStartCode(B3, true, true));
    EXPECT_FALSE(m_doc->GenerateStopCode(B3, true));
    EXPECT_EQ(StartCode(B3), L"s");
    EXPECT_EQ(StopCode(B3), L"SI");

    m_rationed.m_none = {B};
    EXPECT_FALSE(m_doc->GenerateStartCode(B, true, true));
    EXPECT_FALSE(m_doc->GenerateStopCode(B, true));
    EXPECT_EQ(StartCode(B), L"zz");
    EXPECT_EQ(StopCode(B), L"ZZ");

    // A subject gets an answer (it needs no stop code) but cannot store one.
    EXPECT_FALSE(m_doc->GenerateStopCode(S, true));

    EXPECT_TRUE(DocLog().empty());
    EXPECT_TRUE(m_errors->Reports().empty());
}

TEST_F(ZRCCdsDocKeyCodes, OneStopCode)
{
    m_scheme.SetBehaviorStopCode(B, L"");
    EXPECT_TRUE(m_doc->GenerateStopCode(B, false));
    EXPECT_EQ(Normalised(B), (Events{"write:SetBehaviorStopCode", "hint:221", "check:el", "aspect:118"}));
    EXPECT_EQ(StopCode(B), L"W");
}

// Active elements that take a code, in id order: B, B2 (the group G shows no code and keeps the one it has).
// Every such code is cleared before the first is given, with no check; one hint 205 naming both and one
// aspect 118 for the batch; then the full check whatever the setting.
TEST_F(ZRCCdsDocKeyCodes, AllStartCodesClearThenAssignThenCheckInFull)
{
    for (const bool automaticCheck : {true, false}) {
        SCOPED_TRACE(automaticCheck);
        SetAutomaticCheck(automaticCheck);
        m_scheme.SetElementStartCode(G, L"yy");
        DocLog().clear();
        m_hints->m_named.clear();
        m_cursor->m_seen.clear();

        EXPECT_TRUE(m_doc->GenerateAllStartCodes(Css::Behavior));

        Events expected = Repeat({"write:SetElementStartCode"}, 4);
        expected.insert(expected.end(), {"hint:205", "aspect:118", "check:all"});
        EXPECT_EQ(DocLog(), expected);
        EXPECT_EQ(m_hints->m_named, (std::vector<std::vector<long>>{{B, B2}}));
        EXPECT_EQ(StartCode(G), L"yy");
        EXPECT_EQ(StartCode(B), L"w") << "the code B had was cleared first and is free again";
        EXPECT_EQ(StartCode(B2), L"r");
        EXPECT_EQ(StartCode(B3), L"s") << "an inactive element keeps its code";
        EXPECT_TRUE(OnlyWait(m_cursor->m_seen));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(m_errors->Reports().empty());
    }

    // With the errors window shown, its refresh is the check.
    m_doc->SetErrorsWindow(std::make_unique<TestErrorsWindow>(true));
    DocLog().clear();
    EXPECT_TRUE(m_doc->GenerateAllStartCodes(Css::Behavior));
    EXPECT_EQ(DocLog().back(), "errors:refresh");
}

// Active behaviors B, B2, B4 and a service that has a code for only the first: B2 and everything after it
// keep the empty code of the clearing pass.
TEST_F(ZRCCdsDocKeyCodes, AllStartCodesStopAtTheFirstElementWithoutACode)
{
    const long b4 = Make(m_scheme.AddNewElement(Css::Behavior, G), L"Hop");
    m_scheme.SetElementStartCode(B2, L"rr");
    m_scheme.SetElementStartCode(b4, L"hh");
    m_rationed.m_none = {B2};
    DocLog().clear();
    m_hints->m_named.clear();

    EXPECT_FALSE(m_doc->GenerateAllStartCodes(Css::Behavior));

    EXPECT_EQ(StartCode(G), L"");
    EXPECT_EQ(StartCode(B), L"w");
    EXPECT_EQ(StartCode(B2), L"");
    EXPECT_EQ(StartCode(b4), L"") << "the batch stops at the first element without a code";
    EXPECT_EQ(StartCode(B3), L"s");
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{kStartCodesLeftOut}));
    EXPECT_EQ(m_errors->Displays().size(), 1u);
    Events expected = Repeat({"write:SetElementStartCode"}, 4);
    expected.insert(expected.end(), {"hint:205", "aspect:118", "check:all"});
    EXPECT_EQ(DocLog(), expected);
    EXPECT_EQ(m_hints->m_named, (std::vector<std::vector<long>>{{B, B2, b4}})) << "every code it cleared";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "restored on the failure path too";
}

TEST_F(ZRCCdsDocKeyCodes, AKindWithOnlyInactiveElementsKeepsItsCodesAndIsStillChecked)
{
    m_scheme.SetInactive(G, true);

    EXPECT_TRUE(m_doc->GenerateAllStartCodes(Css::Behavior));
    EXPECT_TRUE(m_doc->GenerateAllStopCodes(Css::Behavior));

    EXPECT_EQ(DocLog(), (Events{"check:all"}));
    EXPECT_EQ(StartCode(B), L"zz");
    EXPECT_EQ(StopCode(B), L"ZZ");
}

// Of the active elements G, B, B2 only the state event B needs a stop code: cleared, then given its code,
// then checked once with it; one hint 221 naming it and one aspect 118 for the batch; no full check at the
// end.
TEST_F(ZRCCdsDocKeyCodes, AllStopCodesClearThenAssignActiveBehaviorsOnly)
{
    EXPECT_TRUE(m_doc->GenerateAllStopCodes(Css::Behavior));

    EXPECT_EQ(DocLog(), (Events{"write:SetBehaviorStopCode", "write:SetBehaviorStopCode",
                                "check:" + std::to_string(B), "hint:221", "aspect:118"}));
    EXPECT_EQ(m_hints->m_named, (std::vector<std::vector<long>>{{B}}));
    EXPECT_EQ(StopCode(B), L"W");
    EXPECT_EQ(StopCode(B2), L"") << "a point event needs no stop code";
    EXPECT_EQ(StopCode(B3), L"SI") << "an inactive state event keeps its stop code";
    EXPECT_TRUE(OnlyWait(m_cursor->m_seen));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ZRCCdsDocKeyCodes, AllStopCodesStopAtTheFirstBehaviorWithoutACode)
{
    m_scheme.SetBehaviorState(B2, true);
    m_scheme.SetBehaviorStopCode(B2, L"RR");
    m_rationed.m_none = {B};

    EXPECT_FALSE(m_doc->GenerateAllStopCodes(Css::Behavior));

    EXPECT_EQ(StopCode(B), L"");
    EXPECT_EQ(StopCode(B2), L"") << "cleared, and not given a code after the batch stopped";
    EXPECT_EQ(StopCode(B3), L"SI");
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{kStopCodesLeftOut}));
    EXPECT_EQ(m_errors->Displays().size(), 1u);
    EXPECT_EQ(std::count(DocLog().begin(), DocLog().end(), "check:all"), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Inside a batch the hints that name elements go out when the outermost batch ends, one per run of a code
// (each element named once), each with one aspect 118 after it; a hint of another code, or one that names
// nothing, sends the run gathered so far first.
TEST_F(ZRCCdsDocKeyCodes, AHintBatchSendsOneHintPerRunOfACodeInTheirOrder)
{
    const auto hintsAndAspects = [] {
        Events sent;
        for (const std::string& event : DocLog()) {
            if (event.rfind("hint:", 0) == 0 || event.rfind("aspect:", 0) == 0) {
                sent.push_back(event);
            }
        }
        return sent;
    };
    m_hints->m_named.clear();
    {
        const ZRCCdsHintBatch outer(*m_doc);
        m_doc->SetElementStartCode(B, QStringLiteral("a"), false, false);
        {
            const ZRCCdsHintBatch inner(*m_doc);
            m_doc->SetElementStartCode(B2, QStringLiteral("b"), false, false);
            m_doc->SetElementStartCode(B, QStringLiteral("c"), false, false);
        }
        EXPECT_EQ(hintsAndAspects(), Events{}) << "nothing goes out before the outermost batch ends";
        m_doc->SetBehaviorStopCode(B, QStringLiteral("S"), true);
        m_doc->SetBehaviorStopCode(B2, QStringLiteral("T"), true);
        m_doc->SetExhaustive(G, true);
        m_doc->SetElementName(B, QStringLiteral("Stroll"), true);
    }
    EXPECT_EQ(hintsAndAspects(), (Events{"hint:205", "aspect:118", "hint:221", "aspect:118", "hint:237",
                                         "hint:201", "aspect:118"}));
    EXPECT_EQ(m_hints->m_named, (std::vector<std::vector<long>>{{B, B2}, {B, B2}, {}, {B}}));
    EXPECT_EQ(StartCode(B), L"c");
    EXPECT_EQ(StopCode(B2), L"T");

    // Outside a batch every operation sends its own hint at once.
    DocLog().clear();
    m_doc->SetElementStartCode(B, QStringLiteral("d"), false, false);
    EXPECT_EQ(hintsAndAspects(), (Events{"hint:205", "aspect:118"}));
}

// In a mutually exclusive and exhaustive group a state ends when the next one starts: B needs no stop code,
// keeps the one it has and is given none, and nothing is sent.
TEST_F(ZRCCdsDocKeyCodes, ABehaviorThatNeedsNoStopCodeKeepsItsOwnAndGetsNone)
{
    ASSERT_TRUE(m_scheme.SetMutExclusiveBehTree(G, true));
    ASSERT_TRUE(m_scheme.SetExhaustive(G, true));
    DocLog().clear();

    EXPECT_TRUE(m_doc->GenerateStopCode(B, true));
    EXPECT_TRUE(m_doc->GenerateAllStopCodes(Css::Behavior));

    EXPECT_EQ(StopCode(B), L"ZZ");
    EXPECT_EQ(DocLog(), Events{});
}

TEST_F(ZRCCdsDocKeyCodes, GenerationIsRefusedSilentlyWhileLocked)
{
    m_rights->SetConfigLocked(true);

    EXPECT_FALSE(m_doc->GenerateStartCode(B, true, true));
    EXPECT_FALSE(m_doc->GenerateStopCode(B, true));
    EXPECT_FALSE(m_doc->GenerateAllStartCodes(Css::Behavior));
    EXPECT_FALSE(m_doc->GenerateAllStopCodes(Css::Behavior));

    EXPECT_TRUE(DocLog().empty());
    EXPECT_EQ(StartCode(B), L"zz");
    EXPECT_EQ(StopCode(B), L"ZZ");
}

} // namespace

#include "ZRCCdsDocKeyCodesTest.moc"
