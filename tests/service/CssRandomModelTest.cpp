/*
 * Drives a coding scheme through long seeded sequences of random edits and compares it with slow
 * recounts after each step. RandomRun owns the scheme and the random generator; Step draws an
 * operation, Apply carries it out, and the checks then look at structure and ids, and at intervals
 * at code proposals and the file text. All choices come from the one generator, so in the same
 * build a seed replays the same run, and the seed and step in the trace are enough to repeat a
 * failure. The second test also wraps each step in an undo step and walks the journal back and
 * forth against saved file texts.
 */
#include "CssSchemeInvariants.h"
#include "CssTestSchemes.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssErrorManager.h"
#include "file/CssSchemeFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <gtest/gtest.h>
#include <random>

namespace {

// Seeded random operations on one scheme; after every step the scheme must pass the brute-force recount.
class RandomRun
{
public:
    // Takes over the given scheme, or starts from a fresh one when the pointer is null.
    explicit RandomRun(unsigned seed, std::unique_ptr<CssCodingScheme> scheme = nullptr)
        : m_scheme(scheme ? std::move(scheme) : std::make_unique<CssCodingScheme>()), m_random(seed)
    {
        // A low limit lets random moves and pastes run into it often; CssSchemeProblems reports an
        // element whose level exceeds it.
        m_scheme->SetMaxDepth(4);
        m_scheme->SetMessageSink(&m_sink);
        // A loaded scheme already has ids, so the mark starts just below the next free one: if the
        // next id is 8, the mark is 7 and an id from 8 on counts as new.
        m_highestId = m_scheme->PeekNextId() - 1;
        // The part count belongs to the whole test, not to this run. A failed check adds a part
        // and a passing EXPECT adds none, so remembering the count here lets Failed() react only
        // to what happens from now on.
        m_failuresBefore =
            ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    // Applies one random operation and then checks the scheme. Step 0 runs the periodic checks
    // too, since 0 is divisible by 25 and 150.
    void Step(int step)
    {
        const unsigned operation = Below(30);
        m_last = Apply(operation);
        // The trace needs the name that Apply returns, so it can only be set afterwards. An
        // expectation that fails inside Apply is therefore reported without this step line, under
        // the outer traces alone.
        SCOPED_TRACE("step " + std::to_string(step) + ": " + m_last);
        for (const std::string& problem : CssSchemeProblems(*m_scheme)) {
            ADD_FAILURE() << problem;
        }
        // Has to run at each step, because it also moves the id mark that the next step is
        // compared with.
        CheckNewIds();
        if (step % 25 == 0) {
            CheckProposals();
        }
        if (step % 150 == 0) {
            CheckRoundTrip();
            // Nothing is asserted on the outcome here. The call has to get through whatever state
            // the random edits left, and the next step's recount sees the scheme as it leaves it.
            m_scheme->GetErrorManager()->CheckAllElements();
        }
    }

    // Stops a run at its first failing step, so that the report shows where it went wrong.
    bool Failed() const
    {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() >
               m_failuresBefore;
    }
    const std::string& Last() const { return m_last; }
    CssCodingScheme& Scheme() { return *m_scheme; }

private:
    // Gives 0 to n - 1, and 0 for n = 0, where the modulo would be undefined. The generator's
    // numbers are fixed by the C++ standard, while the results of the standard distributions may
    // differ between libraries.
    unsigned Below(unsigned n) { return n == 0 ? 0 : static_cast<unsigned>(m_random() % n); }
    bool Coin() { return Below(2) == 0; }
    // The cast relies on the three kinds having the values 1 to 3.
    Css::ZRCssElemType Kind() { return static_cast<Css::ZRCssElemType>(1 + Below(3)); }

    // Returns -1 when the kind has no elements. Most operations pass that straight on, so the
    // scheme must also cope with an id that names nothing.
    long Any(Css::ZRCssElemType kind)
    {
        const std::vector<long> ids = m_scheme->GetElementIds(kind);
        return ids.empty() ? -1 : ids[Below(static_cast<unsigned>(ids.size()))];
    }
    long Any() { return Any(Kind()); }
    // Returns -1 when there is no group, and also in one draw out of five when there is, so that
    // the top level is a target as well.
    long AnyGroup(Css::ZRCssElemType kind)
    {
        std::vector<long> groups;
        for (long id : m_scheme->GetElementIds(kind)) {
            if (m_scheme->IsGroup(id)) {
                groups.push_back(id);
            }
        }
        return groups.empty() || Below(5) == 0 ? -1 : groups[Below(static_cast<unsigned>(groups.size()))];
    }
    // The pool is small so that equal names turn up often and put the name lookup to the test. It
    // also holds an empty name, names that differ only in case, one outside ASCII and two that
    // read as numbers.
    std::wstring Name()
    {
        static const wchar_t* names[] = {L"Play",  L"play", L"Ball", L"a",   L"",
                                         L"Ärger", L"2",    L"2,5",  L"Play"};
        // The bound is the length of the table; a name added to the table is not drawn until the
        // bound grows with it.
        return names[Below(9)];
    }
    // "abcd" has four characters, one more than CssSchemeProblems accepts in a start code, so a
    // start code setter must not store it as it is.
    std::wstring Code()
    {
        static const wchar_t* codes[] = {L"", L"a", L"b", L"ab", L"A", L"ä", L"q", L"abcd", L"P"};
        return codes[Below(9)];
    }

    // Carries out one operation and returns its name for the trace. Most results are ignored,
    // because the scheme may refuse a random request; what counts is that it is still consistent
    // afterwards.
    std::string Apply(unsigned operation)
    {
        CssCodingScheme& s = *m_scheme;
        // Keep the scheme at a size where every step stays cheap to recount.
        if (s.GetElementMap().size() > 150 && operation < 3) {
            // Above 150 elements the draws 0 to 2 delete instead of adding. Paste and the wizard
            // can still add, so 150 is not a hard ceiling.
            operation = 3;
        }
        // Drawn once, so that the element and its target are of the same kind. It is drawn even
        // for operations that ignore it; adding or removing a draw changes everything that follows
        // for a given seed.
        const Css::ZRCssElemType kind = Kind();
        switch (operation) {
        case 0:
        case 1:
            s.AddNewElement(kind, AnyGroup(kind));
            return "AddNewElement";
        case 2:
            s.AddNewGroup(kind);
            return "AddNewGroup";
        case 3:
            s.DeleteElement(Any(kind), true);
            return "DeleteElement";
        case 4:
            // Three draws out of four do nothing, which leaves subtrees time to grow.
            if (Below(4) == 0) {
                s.DeleteChildren(AnyGroup(kind), false);
            }
            return "DeleteChildren";
        case 5:
            s.MoveElementUnder(AnyGroup(kind), Any(kind));
            return "MoveElementUnder";
        case 6:
            s.MoveUnderGroup(AnyGroup(kind), Any(kind));
            return "MoveUnderGroup";
        case 7: {
            // Either neighbour may be missing, or both, and nothing keeps a, b and the moved
            // element from being the same one.
            const long a = Coin() ? Any(kind) : -1;
            const long b = Coin() ? Any(kind) : -1;
            s.MoveElementBetween(a, b, Any(kind));
            return "MoveElementBetween";
        }
        case 8:
            s.MoveToFirstPosInGroup(Any(kind));
            return "MoveToFirstPosInGroup";
        case 9:
            // Gives -2.5 to 2.5 in quarters: a draw of 13 becomes 3.25 - 2.5 = 0.75. With only 21
            // values, siblings often share an order and the tie rule is exercised.
            s.SetDragOrder(Any(kind), static_cast<double>(Below(21)) / 4.0 - 2.5);
            return "SetDragOrder";
        case 10:
        case 11: {
            std::vector<long> ids;
            for (unsigned i = 0, count = 1 + Below(6); i < count; ++i) {
                const long id = Any(kind);
                // The list holds no missing and no repeated ids. About half the children of a
                // chosen element join it, so a parent is often copied with only some of its
                // children.
                if (id != -1 && std::find(ids.begin(), ids.end(), id) == ids.end()) {
                    ids.push_back(id);
                    for (long child : s.GetChildIds(id)) {
                        if (Coin() && std::find(ids.begin(), ids.end(), child) == ids.end()) {
                            ids.push_back(child);
                        }
                    }
                }
            }
            std::vector<CDSClipboardElement> records;
            s.Copy(ids, records);
            std::vector<long> newIds;
            const long target = Coin() ? Any(kind) : -1;
            const bool pasted = s.Paste(newIds, records, target, kind);
            // A paste is all or nothing: one new id for each record when it succeeds, none when it
            // is refused.
            EXPECT_EQ(pasted ? records.size() : 0u, newIds.size());
            return "Paste";
        }
        case 12:
            s.AddNewConnection(Any(Css::Behavior), Any(Css::Modifier));
            return "AddNewConnection";
        case 13: {
            const auto links = s.GetAllConnections();
            if (!links.empty()) {
                const auto& link = links[Below(static_cast<unsigned>(links.size()))];
                // The link was just listed by the scheme, so unlike most operations this one has
                // no reason to be refused.
                EXPECT_TRUE(s.RemoveConnection(link.first, link.second));
            }
            return "RemoveConnection";
        }
        case 14:
            // The scheme must take the two ends in either order.
            if (Coin()) {
                s.AddNewRestriction(Any(Css::Subject), Any(Css::Behavior));
            } else {
                s.AddNewRestriction(Any(Css::Behavior), Any(Css::Subject));
            }
            return "AddNewRestriction";
        case 15: {
            const auto links = s.GetAllRestrictions();
            if (!links.empty()) {
                const auto& link = links[Below(static_cast<unsigned>(links.size()))];
                // The list gives subject first and behavior second, while the removal is called
                // with the behavior first.
                EXPECT_TRUE(s.RemoveRestriction(link.second, link.first));
            }
            return "RemoveRestriction";
        }
        case 16:
            s.SetInactive(Any(kind), Coin());
            return "SetInactive";
        case 17:
            s.SetElementName(Any(kind), Name());
            return "SetElementName";
        case 18:
            s.SetElementStartCode(Any(kind), Code());
            return "SetElementStartCode";
        case 19:
            s.SetBehaviorStopCode(Any(Css::Behavior), Code());
            return "SetBehaviorStopCode";
        case 20: {
            const long id = Any(kind);
            if (id != -1) {
                // The start code is set first because the stop code proposed next must differ from
                // it.
                s.SetElementStartCode(id, s.GetNewStartCode(id));
                std::wstring stop;
                // True may also come with an empty code, for an element that needs no stop code;
                // that empty code is then set as well.
                if (s.GetNewStopCode(id, stop)) {
                    s.SetBehaviorStopCode(id, stop);
                }
            }
            return "GenerateCodes";
        }
        case 21:
            s.SetAttribNumeric(Any(Css::Modifier), Coin());
            return "SetAttribNumeric";
        case 22:
            s.SetAttribPredefined(Any(Css::Modifier), Coin());
            return "SetAttribPredefined";
        case 23:
            s.SetGroup(Any(kind), Coin());
            return "SetGroup";
        case 24:
            s.SetBehaviorState(Any(Css::Behavior), Coin());
            return "SetBehaviorState";
        case 25:
            s.SetSubjectGroupMembership(Any(Css::Subject),
                                        Coin() ? Css::ContinuousSampling : Css::InstantaneousSampling);
            return "SetSubjectGroupMembership";
        case 26:
            // Rare: it multiplies the restrictions, which every recount walks.
            if (Below(10) == 0) {
                s.SetAllRestrictions(Coin() ? Any(Css::Subject) : Any(Css::Behavior));
            }
            return "SetAllRestrictions";
        case 27:
            s.ResetElement(Any(kind));
            return "ResetElement";
        case 28: {
            // Setters on the element objects themselves, as the editor's property pages use them.
            ZRCCssElement* element = s.GetElement(Any(kind));
            if (element != nullptr) {
                switch (Below(5)) {
                case 0:
                    element->SetName(Name());
                    break;
                case 1:
                    element->SetStartCode(Code());
                    break;
                case 2:
                    element->SetGroup(Coin());
                    break;
                case 3:
                    // The element may be of another kind, in which case this draw changes nothing.
                    if (auto* behavior = dynamic_cast<ZRCCssBehavior*>(element)) {
                        behavior->SetIsState(Coin());
                    }
                    break;
                default:
                    if (ZRCCssBehavior* behavior = s.GetBehavior(element->GetID())) {
                        behavior->SetStopCode(Code());
                    }
                    break;
                }
            }
            return "ElementSetter";
        }
        default: {
            WizardElementRecordMap records;
            std::vector<std::int32_t> order;
            // The bound is drawn again at each test of the loop, so short lists are more likely:
            // the first record is always made, the second is reached in four cases out of five,
            // and a sixth never, as the bound is at most 5.
            for (std::int32_t id = 1; id <= static_cast<std::int32_t>(1 + Below(5)); ++id) {
                WizardElementRecord record;
                record.m_id = id;
                record.m_name = Name();
                // Record 1 is always a group, because the plain records name it as their parent.
                // It also comes first in the order, ahead of its children.
                record.m_isGroup = id == 1 || Below(3) == 0;
                record.m_parentId = record.m_isGroup ? -1 : 1;
                record.m_isState = Coin();
                records[id] = record;
                order.push_back(id);
            }
            s.AddWizardElements(order, records);
            ZRCCodingSchemeSettings settings = s.GetSettings();
            // Lengths 1 to 3 change how many codes a proposal may try, so later proposal checks
            // run under different limits.
            settings.SetKeyCodeLength(1 + static_cast<int>(Below(3)));
            s.SetSettings(settings);
            return "AddWizardElements";
        }
        }
    }

    // m_highestId is a high-water mark that deletions do not lower. If element 12 is deleted and 9
    // is now the largest id, the mark stays at 12 and the next id must still be at least 13.
    void CheckNewIds()
    {
        const auto& map = m_scheme->GetElementMap();
        for (auto it = map.upper_bound(m_highestId); it != map.end(); ++it) {
            EXPECT_GT(it->first, m_highestId);
        }
        // Ids never go down and are never handed out twice: every id above the last highest is new.
        EXPECT_GE(m_scheme->PeekNextId(), m_highestId + 1);
        if (!map.empty()) {
            m_highestId = std::max(m_highestId, map.rbegin()->first);
        }
        EXPECT_GT(m_scheme->PeekNextId(), m_highestId);
    }

    // Compares the scheme's proposals with the brute-force search for up to four random elements.
    // A missing element is skipped, since the brute-force functions need an existing one.
    void CheckProposals()
    {
        for (int i = 0; i < 4; ++i) {
            const long id = Any();
            if (id == -1) {
                continue;
            }
            EXPECT_EQ(m_scheme->GetNewStartCode(id), CssBruteForceStartCode(*m_scheme, id))
                << "start code of " << id;
            std::wstring fast;
            std::wstring slow;
            // The answers must agree as well as the codes: an empty code can mean that none is
            // needed or that none is free, and only the answer tells which.
            EXPECT_EQ(m_scheme->GetNewStopCode(id, fast), CssBruteForceStopCode(*m_scheme, id, slow));
            EXPECT_EQ(fast, slow) << "stop code of " << id;
        }
    }

    // Writes, loads and writes again; both texts must be equal. The loaded copy is thrown away and
    // the run goes on with its own scheme. The ASSERT leaves only this function, and Failed() then
    // ends the run.
    void CheckRoundTrip()
    {
        const std::string text = CssSchemeFile::ToString(*m_scheme);
        const CssLoadResult loaded = CssSchemeFile::FromString(text);
        ASSERT_NE(loaded.scheme, nullptr) << loaded.error.Text();
        EXPECT_EQ(CssSchemeFile::ToString(*loaded.scheme), text);
        for (const std::string& problem : CssSchemeProblems(*loaded.scheme)) {
            ADD_FAILURE() << "after loading: " << problem;
        }
    }

    std::unique_ptr<CssCodingScheme> m_scheme;
    CssRecordingSink m_sink;
    std::mt19937 m_random;
    long m_highestId = 0;
    std::string m_last;
    int m_failuresBefore = 0;
};

} // namespace

TEST(CssRandomModel, ThousandsOfOperationsKeepTheSchemeSound)
{
    for (unsigned seed : {11u, 23u, 37u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomRun run(seed);
        for (int step = 0; step < 1500 && !run.Failed(); ++step) {
            run.Step(step);
        }
        if (!run.Failed()) {
            // Keeps the test from passing on a run that deleted or refused nearly everything.
            EXPECT_GT(run.Scheme().GetElementMap().size(), 20u)
                << "the run should build a scheme of some size";
        }
    }
}

// Thousands of random edits, each one undo step, from a generated scheme and from the example; then undo all
// the way back and redo all the way forward. The file must come back byte for byte at every checkpoint and
// the scheme stay sound after every step.
TEST(CssRandomModel, UndoAllTheWayBackAndRedoAllTheWayForward)
{
    for (int start = 0; start < 2; ++start) {
        std::unique_ptr<CssCodingScheme> scheme;
        if (start == 1) {
            CssLoadResult loaded = CssSchemeFile::Load(CssExamplesFolder() / "parent-child-play.cds.json");
            ASSERT_NE(loaded.scheme, nullptr);
            scheme = std::move(loaded.scheme);
        }
        SCOPED_TRACE(start == 0 ? "generated scheme" : "example");
        RandomRun run(start == 0 ? 5u : 17u, std::move(scheme));
        CssCodingScheme& s = run.Scheme();
        if (start == 0) {
            // These steps only build up the scheme and lie outside the undo steps.
            for (int step = 0; step < 300 && !run.Failed(); ++step) {
                run.Step(step);
            }
        }
        // Must come before the first checkpoint, so that an undo count of 0 stands for exactly the
        // text saved there.
        s.ClearUndoHistory();
        // Far above what 1500 steps need: if old steps were dropped, the walk back could not reach
        // checkpoint 0.
        s.SetUndoLimits(1000000, std::size_t(1) << 32);

        std::map<std::size_t, std::string> checkpoints{{0, CssSchemeFile::ToString(s)}};
        for (int step = 1; step <= 1500 && !run.Failed(); ++step) {
            s.BeginUndoStep(L"step");
            run.Step(step);
            s.EndUndoStep();
            const std::size_t count = s.GetUndoJournal().UndoCount();
            // Checkpoints are keyed by the journal's count, not by the step number, because a step
            // that changes nothing need not add an entry. The count can then stay at 50 for
            // several steps, and the text is saved only once.
            if (count % 50 == 0 && checkpoints.count(count) == 0) {
                checkpoints[count] = CssSchemeFile::ToString(s);
            }
        }
        const std::size_t steps = s.GetUndoJournal().UndoCount();
        // Saves the final state even when the count is no multiple of 50, so that the end of the
        // redo walk is compared too.
        checkpoints[steps] = CssSchemeFile::ToString(s);
        ASSERT_GT(steps, 500u) << "most random edits change something";

        CssUndoOutcome outcome;
        while (s.CanUndo() && !run.Failed()) {
            ASSERT_TRUE(s.Undo(outcome));
            // After an undo this is the number of steps still applied, which is the key the
            // checkpoint was saved under.
            const std::size_t count = s.GetUndoJournal().UndoCount();
            SCOPED_TRACE("undone to step " + std::to_string(count));
            for (const std::string& problem : CssSchemeProblems(s)) {
                ADD_FAILURE() << problem;
            }
            if (const auto found = checkpoints.find(count); found != checkpoints.end()) {
                // Compared as a plain bool, so that a mismatch does not print two whole files.
                ASSERT_TRUE(CssSchemeFile::ToString(s) == found->second);
            }
        }
        // Undone steps must all wait in the redo list; otherwise the walk forward could not return
        // to the final state.
        EXPECT_EQ(s.GetUndoJournal().RedoCount(), steps);
        while (s.CanRedo() && !run.Failed()) {
            ASSERT_TRUE(s.Redo(outcome));
            const std::size_t count = s.GetUndoJournal().UndoCount();
            SCOPED_TRACE("redone to step " + std::to_string(count));
            for (const std::string& problem : CssSchemeProblems(s)) {
                ADD_FAILURE() << problem;
            }
            if (const auto found = checkpoints.find(count); found != checkpoints.end()) {
                ASSERT_TRUE(CssSchemeFile::ToString(s) == found->second);
            }
        }
        EXPECT_EQ(s.GetUndoJournal().UndoCount(), steps);
    }
}
