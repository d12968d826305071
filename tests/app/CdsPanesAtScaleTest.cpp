// The panes of the whole editor keep up with the document: a hint refreshes the rows of the elements it
// names and no others, a long run of random edits leaves every pane showing exactly the scheme, and the
// window's title and commands follow a change without any timer.
#include "CdsMainWindow.h"
#include "CdsWindowFixture.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"
#include "ZRCGuiUpdateNotice.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsHintElements.h"
#include "document/ZRCCdsWarningIds.h"
#include "file/CssSchemeFile.h"
#include "framework/ZCGenModuleManager.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZCTgcTreeGridView.h"
#include "model/CssCodingScheme.h"
#include "shell/ZRCCdsLibraryEntry.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCGuiScriptedInteraction.h"
#include "views/ZRCCdsTreeGridView.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>

namespace {

// These three columns are checked in all three panes; the numbers below them hold for one pane
// only.
constexpr int kColumnName = 0;
constexpr int kColumnDescription = 1;
constexpr int kColumnStartCode = 2;
constexpr int kBehaviorStopCode = 6;
// The add-comment check box sits in column 7 of the behaviors pane but in column 4 of the subjects
// pane, so the two constants are not interchangeable.
constexpr int kBehaviorAddComment = 7;
constexpr int kSubjectAddComment = 4;

// n elements in groups of ten: a tenth subjects, two thirds behaviors (every other one a state event),
// the rest modifiers.
std::unique_ptr<CssCodingScheme> Scheme(long n)
{
    auto scheme = std::make_unique<CssCodingScheme>();
    const auto fill = [&](Css::ZRCssElemType kind, long count, const std::wstring& word) {
        long group = -1;
        for (long i = 0; i < count; ++i) {
            // Number 0, 11, 22 and so on become groups, each followed by up to ten elements put
            // under it. The groups count towards count: 30 subjects are 3 groups and 27 elements.
            if (i % 11 == 0) {
                group = scheme->AddNewGroup(kind);
                scheme->SetElementName(group, word + L" group " + std::to_wstring(i));
                continue;
            }
            const long id = scheme->AddNewElement(kind, group);
            scheme->SetElementName(id, word + L" " + std::to_wstring(i));
            if (kind == Css::Behavior) {
                // The state flag follows the running number, so a full group of ten holds five
                // state events.
                scheme->SetBehaviorState(id, i % 2 == 0);
            }
        }
    };
    fill(Css::Subject, n / 10, L"Subject");
    fill(Css::Behavior, n * 2 / 3, L"Behavior");
    // The modifiers take what integer division leaves, so the three counts add up to n: 300 gives
    // 30, 200 and 70; 100 gives 10, 66 and 24.
    fill(Css::Modifier, n - n / 10 - n * 2 / 3, L"Modifier");
    return scheme;
}

// Every hint the document sends, with the ids it names (sorted; empty for a hint that names none).
class HintLog : public ZCGuiView
{
public:
    using ZCGuiView::ZCGuiView;

    // Being a view of the document, the log receives the same updates as the panes. The ids are
    // sorted so that a test can compare them with an ascending list whatever order the hint names
    // them in.
    void OnUpdate(ZCGuiView*, long hint, QObject* object) override
    {
        const ZRCCdsHintElements* named = ZRCCdsHintElements::Of(object);
        std::vector<long> ids = named ? named->GetIds() : std::vector<long>{};
        std::sort(ids.begin(), ids.end());
        m_sent.emplace_back(hint, std::move(ids));
    }

    // One pair of hint and ids per update, in the order of arrival; a test clears it before the
    // operation it wants to observe.
    std::vector<std::pair<long, std::vector<long>>> m_sent;
};

} // namespace

// Tests call Open() first: Doc(), Scheme() and Pane() use m_window without checking it. The edits
// then go through the document or a pane's commands, and ExpectPanesShowTheScheme() compares the
// resulting rows with the scheme. The window, the temporary directory, the scripted warnings and
// the rights come from the base fixture.
class AppPanesAtScaleTest : public CdsWindowFixture<>
{
protected:
    void TearDown() override
    {
        // A test may end before it has a window or a scheme, so both are checked. The modified
        // mark is cleared before the base class tears down, so that the scheme no longer counts as
        // unsaved then.
        if (m_window) {
            if (auto* scheme = Scheme()) {
                scheme->SetModified(false);
            }
        }
        CdsWindowFixture::TearDown();
    }

    // The main window, shown, with a generated scheme of n elements opened from its file.
    void Open(long n)
    {
        const QString path = m_dir.filePath(QStringLiteral("scheme.cds.json"));
        // The global qualifier is needed: inside the class, plain Scheme names the member that
        // returns the open scheme and hides the generator.
        ASSERT_EQ(CssSchemeFile::Save(*::Scheme(n), std::filesystem::path(path.toStdString())), "");
        m_window = std::make_unique<CdsMainWindow>();
        m_window->resize(1200, 800);
        m_window->show();
        ASSERT_TRUE(m_window->OpenFile(path));
        QCoreApplication::processEvents();
        // The other helpers dereference Pane() without a check, so a missing pane is reported
        // here.
        for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
            ASSERT_NE(Pane(kind), nullptr) << kind;
        }
    }

    ZRCCdsDoc& Doc() { return *m_window->GetDocument(); }
    CssCodingScheme* Scheme()
    {
        ZRCCdsDoc* document = m_window->GetDocument();
        // Null both when no document is open and when the document holds another kind of scheme;
        // TearDown() relies on this.
        return document ? dynamic_cast<CssCodingScheme*>(document->GetCSWInterface()) : nullptr;
    }
    ZRCCdsTreeGridView* Pane(Css::ZRCssElemType kind)
    {
        for (ZCGuiView* view : Doc().GetViews()) {
            // The document's views can include others than the tree panes, such as a HintLog, so
            // the cast filters them out before the kind is compared.
            auto* pane = dynamic_cast<ZRCCdsTreeGridView*>(view);
            if (pane && pane->GetElementKind() == kind) {
                return pane;
            }
        }
        return nullptr;
    }
    // The element ids of kind that are not groups, in id order.
    std::vector<long> Elements(Css::ZRCssElemType kind, bool groups = false)
    {
        std::vector<long> ids;
        for (const long id : Scheme()->GetElementIds(kind)) {
            // With groups set to true the filter turns round and the result holds the groups
            // alone.
            if (Scheme()->IsGroup(id) == groups) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    static void Walk(QTreeWidgetItem* row, const std::function<void(QTreeWidgetItem*)>& visit)
    {
        // A row is visited before its children and siblings go from top to bottom, which is the
        // order SchemeOrder() produces. The starting row itself is not visited.
        for (int i = 0; i < row->childCount(); ++i) {
            visit(row->child(i));
            Walk(row->child(i), visit);
        }
    }
    std::vector<long> RowIds(Css::ZRCssElemType kind)
    {
        std::vector<long> ids;
        // Collects every row, including one whose data is -1, which ExpectPanesShowTheScheme()
        // skips.
        Walk(Pane(kind)->GetTreeGrid().GetRootItem(),
             [&](QTreeWidgetItem* row) { ids.push_back(ZCTgcTreeGridView::GetItemData(row)); });
        // Sorted by id, not by display order: the callers compare the list with refreshed ids and
        // feed it to std::set_intersection, which needs sorted input.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The ids of the scheme's elements of kind depth first in display order, as a pane lists its rows.
    void SchemeOrder(long id, std::vector<long>& ids)
    {
        // The starting id is not added, only what lies below it; the caller adds a top-level
        // element itself before it calls this.
        Css::OrderedIdMap children;
        Scheme()->GetOrderedChildren(id, children, true);
        for (const auto& [position, child] : children) {
            ids.push_back(child);
            SchemeOrder(child, ids);
        }
    }

    // Every row of every pane shows its element as the scheme has it.
    void ExpectPanesShowTheScheme(const std::string& step)
    {
        SCOPED_TRACE(step);
        for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
            ZCTgcTreeGridView& grid = Pane(kind)->GetTreeGrid();
            std::vector<long> shown;
            // The ASSERT in this lambda returns from the lambda alone, so after a row without an
            // element the walk goes on with the next row.
            Walk(grid.GetRootItem(), [&](QTreeWidgetItem* row) {
                const long id = ZCTgcTreeGridView::GetItemData(row);
                // A row with data -1 stands for no element, so it is neither compared nor counted
                // among the shown ids.
                if (id == -1) {
                    return;
                }
                shown.push_back(id);
                const ZRCCssElement* element = Scheme()->GetElement(id);
                ASSERT_NE(element, nullptr) << "row of a deleted element " << id;
                const auto text = [&](int column) { return row->text(column).toStdWString(); };
                EXPECT_EQ(text(kColumnName), element->GetName(true)) << id;
                EXPECT_EQ(text(kColumnStartCode), element->GetStartCode()) << id;
                // For a group only the name and the start code are compared.
                if (!element->IsGroup()) {
                    EXPECT_EQ(text(kColumnDescription), element->GetDescription()) << id;
                }
                if (kind == Css::Behavior && !element->IsGroup()) {
                    const ZRCCssBehavior* behavior = Scheme()->GetBehavior(id);
                    // The text of a disabled stop code cell is left unchecked. The next check ties
                    // the disabled state itself to NeedsStopCode(), so a cell cannot escape the
                    // comparison by being disabled wrongly.
                    if (!grid.IsCellDisabled(row, kBehaviorStopCode)) {
                        EXPECT_EQ(text(kBehaviorStopCode), behavior->GetStopCode()) << id;
                    }
                    EXPECT_EQ(grid.IsCellDisabled(row, kBehaviorStopCode), !Scheme()->NeedsStopCode(id))
                        << id;
                    EXPECT_EQ(grid.GetItemCheck(row, kBehaviorAddComment), element->GetAddComment()) << id;
                }
                if (kind == Css::Subject && !element->IsGroup()) {
                    EXPECT_EQ(grid.GetItemCheck(row, kSubjectAddComment), element->GetAddComment()) << id;
                }
            });
            // Here missing, surplus and misplaced rows show up. The subjects pane is left out
            // because it does not list every group, so the scheme's full order would not match its
            // rows.
            if (kind != Css::Subject) {
                std::vector<long> expected;
                Css::OrderedIdMap top;
                Scheme()->GetTopLevelElements(kind, top, true);
                for (const auto& [position, id] : top) {
                    expected.push_back(id);
                    SchemeOrder(id, expected);
                }
                // Both lists run depth first with the parent ahead of its children, so they can be
                // compared without sorting.
                EXPECT_EQ(shown, expected) << "rows of kind " << kind;
            }
        }
    }
};

TEST_F(AppPanesAtScaleTest, AHintRefreshesTheRowsOfTheElementsItNames)
{
    Open(300);
    const long behavior = Elements(Css::Behavior)[7];
    // The number after an even one is odd, so of two neighbours one is a state event. With ids
    // rising in creation order, index 7 is number 8 of the behaviors, as number 0 is the group; 8
    // is even, so the behavior itself is taken.
    const long stateBehavior = Scheme()->GetBehavior(behavior)->GetIsState() ? behavior : behavior + 1;
    const long subject = Elements(Css::Subject)[3];
    const long modifier = Elements(Css::Modifier)[4];
    const std::vector<long> allBehaviorRows = RowIds(Css::Behavior);

    struct Case
    {
        const char* operation;
        std::function<void()> run;
        std::vector<long> subjects, behaviors, modifiers; // the rows each pane refreshes
    };
    // The cases run in this order on one scheme and build on each other: the quiet case leaves the
    // row behind the scheme, and the start code case right after it overwrites the same code and
    // refreshes the row. Without that the comparison after the table would find an old text.
    const std::vector<Case> cases = {
        {"rename a behavior", [&] { Doc().SetElementName(behavior, "Walks", true); }, {}, {behavior}, {}},
        {"rename a subject", [&] { Doc().SetElementName(subject, "Mother", true); }, {subject}, {}, {}},
        // The behaviors pane shows the names of linked modifiers: that text crosses the panes.
        {"rename a modifier",
         [&] { Doc().SetElementName(modifier, "Loud", true); },
         {},
         allBehaviorRows,
         {modifier}},
        // Inside a batch no view reacts; the batch's end refreshes.
        {"quiet start code", [&] { Doc().SetElementStartCode(behavior, "wl", false, true); }, {}, {}, {}},
        {"start code", [&] { Doc().SetElementStartCode(behavior, "wk", true, true); }, {}, {behavior}, {}},
        {"stop code", [&] { Doc().SetBehaviorStopCode(stateBehavior, "sx", true); }, {}, {stateBehavior}, {}},
        {"description", [&] { Doc().SetElementDesription(subject, "The parent"); }, {subject}, {}, {}},
        {"event type", [&] { Doc().SetBehaviorState(behavior, true); }, {}, {behavior}, {}},
        {"add comment", [&] { Doc().SetAlwaysAddComment(subject, true); }, {subject}, {}, {}},
        {"link a modifier", [&] { Doc().AddNewConnection(behavior, modifier); }, {}, {behavior}, {}},
        {"unlink it", [&] { Doc().RemoveConnection(behavior, modifier); }, {}, {behavior}, {}},
    };
    // Counting starts only once the window is open, so the rows filled while opening are not in
    // the first case's lists.
    for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
        Pane(kind)->CountRefreshedRows(true);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        c.run();
        // Taking the ids must also empty the list: the next case expects only its own rows. All
        // three panes are asked each time, so a refresh in an uninvolved pane fails too.
        EXPECT_EQ(Pane(Css::Subject)->TakeRefreshedRowIds(), c.subjects);
        EXPECT_EQ(Pane(Css::Behavior)->TakeRefreshedRowIds(), c.behaviors);
        EXPECT_EQ(Pane(Css::Modifier)->TakeRefreshedRowIds(), c.modifiers);
    }
    ExpectPanesShowTheScheme("after the table");
}

// Each key-code generation of the panes sends one hint for its batch, naming the elements whose codes it
// cleared or gave, and the pane refreshes those rows and no others.
TEST_F(AppPanesAtScaleTest, AGenerationSendsOneHintNamingWhatItTouchedAndThePaneRefreshesThoseRows)
{
    Open(300);
    // An inactive group keeps its codes: its rows are neither named nor refreshed.
    Doc().InactivateElement({Elements(Css::Behavior, true)[1]}, true);
    // The active elements of kind that pass test, in id order.
    const auto active = [&](Css::ZRCssElemType kind, const std::function<bool(const ZRCCssElement&)>& test) {
        std::vector<long> ids;
        // Unlike Elements() this keeps groups in; whether a group belongs to the result is up to
        // the test passed in.
        for (const long id : Scheme()->GetElementIds(kind)) {
            const ZRCCssElement* element = Scheme()->GetElement(id);
            if (!element->IsInactive() && test(*element)) {
                ids.push_back(id);
            }
        }
        return ids;
    };
    const auto takesCode = [](const ZRCCssElement& element) { return element.TakesKeyCode(); };
    const auto run = [&](Css::ZRCssElemType kind, int column, unsigned command, int warning) {
        ASSERT_TRUE(Doc().ActivateCdsPane(kind));
        // The current column is part of the command's input: CmdGenerateAllStartCodes generates
        // start codes in the start code column and stop codes in the stop code column.
        Pane(kind)->GetTreeGrid().SetCurrentColumn(column);
        // The answer has to be scripted before the command runs, because the warning comes up
        // during OnCommand(). Zero means that no warning is expected.
        if (warning != 0) {
            m_ui.ExpectWarning(warning).Accept();
        }
        Pane(kind)->OnCommand(command);
    };
    const std::vector<long> someSubjects = {Elements(Css::Subject)[1], Elements(Css::Subject)[5],
                                            Elements(Css::Subject)[9]};
    // The first two are neighbours in the first group and index 30 lies in the fourth, so the
    // selection spans groups. The indices rise because the list is later compared with sorted ids.
    const std::vector<long> someModifiers = {Elements(Css::Modifier)[2], Elements(Css::Modifier)[3],
                                             Elements(Css::Modifier)[30]};
    // Opening with 300 gives 90 state behaviors, five of them in the inactivated group, so index
    // 40 used below stays in range either way.
    const std::vector<long> stateBehaviors =
        active(Css::Behavior, [&](const ZRCCssElement& e) { return Scheme()->IsStateBehavior(e.GetID()); });

    struct Case
    {
        const char* operation;
        Css::ZRCssElemType pane;
        std::function<void()> run;
        long hint;
        std::function<std::vector<long>()> named; // taken before the operation runs
    };
    const std::vector<Case> cases = {
        {"all start codes of the behaviors", Css::Behavior,
         [&] { run(Css::Behavior, kColumnStartCode, CmdGenerateAllStartCodes, 103); },
         ZRCCdsDoc::HintStartCodeChangedQuiet, [&] { return active(Css::Behavior, takesCode); }},
        // Every active behavior that needs a stop code is cleared and given one.
        {"all stop codes", Css::Behavior,
         [&] { run(Css::Behavior, kBehaviorStopCode, CmdGenerateAllStartCodes, 103); },
         ZRCCdsDoc::HintStopCodeChanged,
         [&] {
             return active(Css::Behavior,
                           [&](const ZRCCssElement& e) { return Scheme()->NeedsStopCode(e.GetID()); });
         }},
        {"start codes of the subjects' menu", Css::Subject,
         [&] { run(Css::Subject, kColumnName, CmdGeneratePaneStartCodes, 103); },
         ZRCCdsDoc::HintStartCodeChangedQuiet, [&] { return active(Css::Subject, takesCode); }},
        {"missing start codes", Css::Subject,
         [&] {
             for (const long id : someSubjects) {
                 // The code is cleared in the scheme directly, not through the document, so no
                 // hint goes out and the log sees the command's hint alone.
                 Scheme()->SetElementStartCode(id, L"");
             }
             run(Css::Subject, kColumnStartCode, CmdGenerateMissingStartCodes, 0);
         },
         ZRCCdsDoc::HintStartCodeChangedQuiet, [&] { return someSubjects; }},
        {"start codes of selected modifiers", Css::Modifier,
         [&] {
             ZCTgcTreeGridView& grid = Pane(Css::Modifier)->GetTreeGrid();
             // Setting the caret first replaces any older selection; SelectItem() then adds rows
             // to it.
             grid.SetCaretItem(grid.FindItemByData(static_cast<qint32>(someModifiers[0])), true);
             for (const long id : someModifiers) {
                 QTreeWidgetItem* row = grid.FindItemByData(static_cast<qint32>(id));
                 // The groups above the row are expanded before it is selected, so that the
                 // selected rows are visible ones.
                 for (QTreeWidgetItem* p = row->parent(); p; p = p->parent()) {
                     p->setExpanded(true);
                 }
                 grid.SelectItem(row, true);
             }
             run(Css::Modifier, kColumnStartCode, CmdGenerateSelectedKeys, 104);
         },
         ZRCCdsDoc::HintStartCodeChangedQuiet, [&] { return someModifiers; }},
        // The two behaviors whose stop codes were cleared; those that need none get none.
        {"missing stop codes", Css::Behavior,
         [&] {
             // Again cleared behind the document's back, so that the one hint expected is that of
             // the generation.
             Scheme()->SetBehaviorStopCode(stateBehaviors[3], L"");
             Scheme()->SetBehaviorStopCode(stateBehaviors[40], L"");
             run(Css::Behavior, kColumnName, CmdGeneratePaneMissingStopCodes, 0);
         },
         ZRCCdsDoc::HintStopCodeChanged,
         [&] {
             return std::vector<long>{stateBehaviors[3], stateBehaviors[40]};
         }},
    };
    // Created after the group was inactivated, so that change is not logged. As a local it is gone
    // before TearDown() runs.
    HintLog hints(&Doc());
    for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
        Pane(kind)->CountRefreshedRows(true);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Evaluated here and not when the table is built, since earlier cases have changed the
        // scheme by now.
        const std::vector<long> named = c.named();
        ASSERT_FALSE(named.empty());
        for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
            // Drops whatever has been counted so far, so that the lists taken after the run belong
            // to this case.
            Pane(kind)->TakeRefreshedRowIds();
        }
        hints.m_sent.clear();
        c.run();
        // The whole log is compared, so a second hint fails as well as a wrong id.
        EXPECT_EQ(hints.m_sent, (std::vector<std::pair<long, std::vector<long>>>{{c.hint, named}}));
        // The rows of the named elements that the pane shows (the subjects pane leaves some groups out).
        std::vector<long> shown;
        const std::vector<long> rows = RowIds(c.pane);
        std::set_intersection(named.begin(), named.end(), rows.begin(), rows.end(),
                              std::back_inserter(shown));
        for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
            // The pane of the case refreshes the named rows it shows; the other two must refresh
            // nothing.
            EXPECT_EQ(Pane(kind)->TakeRefreshedRowIds(), kind == c.pane ? shown : std::vector<long>{})
                << "pane " << kind;
        }
        ExpectPanesShowTheScheme(c.operation);
    }
    // Fails if a scripted warning never came up.
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(AppPanesAtScaleTest, EveryPaneShowsTheSchemeAfterEachOfManyRandomEdits)
{
    Open(2000);
    // The fixed seed repeats the same edits on each run. The distribution used by pick is not
    // specified bit for bit, so another standard library may choose other elements.
    std::mt19937 random(16);
    const auto pick = [&](const std::vector<long>& ids) {
        // The list must not be empty, or size() - 1 wraps round. Opening with 2000 gives 1211
        // behaviors below the groups, and 120 steps select at most 360 of them for deletion.
        return ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)];
    };
    const auto anyKind = [&] { return std::array{Css::Subject, Css::Behavior, Css::Modifier}[random() % 3]; };
    for (int step = 0; step < 120; ++step) {
        // The step number goes into the new texts, so they differ from those of earlier steps and
        // a row that was not refreshed stands out.
        const QString tag = QString::number(step);
        std::string what;
        switch (random() % 9) {
        case 0: {
            const long id = pick(Elements(anyKind()));
            what = "rename " + std::to_string(id);
            Doc().SetElementName(id, QStringLiteral("Renamed ") + tag, true);
            break;
        }
        case 1: {
            const long id = pick(Elements(anyKind()));
            what = "start code " + std::to_string(id);
            Doc().SetElementStartCode(id, QStringLiteral("q") + tag, true, true);
            break;
        }
        case 2: {
            // Any behavior may be picked, also one that needs no stop code; its cell is then
            // expected to be disabled and its text is not compared.
            const long id = pick(Elements(Css::Behavior));
            what = "stop code " + std::to_string(id);
            Doc().SetBehaviorStopCode(id, QStringLiteral("s") + tag, true);
            break;
        }
        case 3: {
            const long id = pick(Elements(anyKind()));
            what = "description " + std::to_string(id);
            Doc().SetElementDesription(id, QStringLiteral("Text ") + tag);
            break;
        }
        case 4: {
            const long id = pick(Elements(Css::Behavior));
            what = "event type " + std::to_string(id);
            Doc().SetBehaviorState(id, !Scheme()->GetBehavior(id)->GetIsState());
            break;
        }
        case 5: {
            // Modifiers are left out, as the comparison of the panes checks this box only for
            // subjects and behaviors.
            const long id = pick(Elements(random() % 2 ? Css::Subject : Css::Behavior));
            what = "add comment " + std::to_string(id);
            Doc().SetAlwaysAddComment(id, !Scheme()->GetElement(id)->GetAddComment());
            break;
        }
        case 6: {
            // Deleting a few selected rows (neighbours or not) with the Delete command, as the user does.
            const std::vector<long> behaviors = Elements(Css::Behavior);
            std::vector<long> ids{pick(behaviors)};
            const auto first = std::find(behaviors.begin(), behaviors.end(), ids.front());
            // The last behavior has no neighbour after it, and then only two ids are used.
            if (first + 1 != behaviors.end()) {
                ids.push_back(*(first + 1));
            }
            // This may pick one of the first two again; selecting a row twice and checking twice
            // that its element is gone does no harm.
            ids.push_back(pick(behaviors));
            what = "delete from " + std::to_string(ids.front());
            ZCTgcTreeGridView& grid = Pane(Css::Behavior)->GetTreeGrid();
            ASSERT_TRUE(Doc().ActivateCdsPane(Css::Behavior));
            // Rows still selected from an earlier step would be deleted too, so the selection
            // starts afresh from this one.
            grid.SetCaretItem(grid.FindItemByData(static_cast<qint32>(ids.front())), true);
            for (const long id : ids) {
                QTreeWidgetItem* row = grid.FindItemByData(static_cast<qint32>(id));
                // Only rows the user sees are deleted.
                for (QTreeWidgetItem* p = row->parent(); p; p = p->parent()) {
                    p->setExpanded(true);
                }
                grid.SelectItem(row, true);
            }
            m_ui.ExpectWarning(kWarningDelete).Accept();
            // Goes through the window's command routing and not straight to the pane, which is why
            // the behaviors pane was activated above.
            m_window->RouteCommand(CmdDelete);
            for (const long id : ids) {
                EXPECT_EQ(Scheme()->GetElement(id), nullptr) << id;
            }
            break;
        }
        case 7: {
            const long group = pick(Elements(Css::Behavior, true));
            what = "paste into " + std::to_string(group);
            // Two lines of two cells separated by a tab. One arg() call fills both places, so step
            // 12 pastes "Pasted 12 a" and "Pasted 12 b".
            Doc().Paste(QStringLiteral("Pasted %1 a\tone\r\nPasted %1 b\ttwo\r\n").arg(tag), group,
                        Css::Behavior);
            break;
        }
        default: {
            const long id = pick(Elements(anyKind()));
            what = "activity " + std::to_string(id);
            Doc().InactivateElement({id}, !Scheme()->IsElementInactive(id));
            break;
        }
        }
        // Lets queued work finish before the rows are compared.
        QCoreApplication::processEvents();
        ExpectPanesShowTheScheme("step " + std::to_string(step) + ": " + what);
        // Stops at the first step that fails, since later steps would mostly report the same
        // difference again and hide which edit caused it.
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(AppPanesAtScaleTest, TitleAndCommandsFollowAChangeWithoutATimer)
{
    Open(100);
    // Only timers owned directly by the window are looked at, and a stopped one is allowed.
    for (const QTimer* timer : m_window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_FALSE(timer->isActive()) << "a timer polls: " << timer->objectName().toStdString();
    }
    EXPECT_FALSE(m_window->isWindowModified());
    QAction* pasteAction = m_window->GetCommandAction(CmdPaste);
    ASSERT_NE(pasteAction, nullptr);
    ASSERT_TRUE(Doc().ActivateCdsPane(Css::Behavior));
    QCoreApplication::processEvents();
    EXPECT_TRUE(pasteAction->isEnabled()) << "the first row is selected";

    // The unsaved mark comes with the change itself.
    Doc().SetElementName(Elements(Css::Behavior)[0], QStringLiteral("Runs"), true);
    // No events are processed between the edit and this check, so the mark has to be set within
    // the call itself.
    EXPECT_TRUE(m_window->isWindowModified());

    // Pasting needs one row to paste at (or none: the pane's top level), not two.
    ZCTgcTreeGridView& grid = Pane(Css::Behavior)->GetTreeGrid();
    // Adds a row to the first one, which is already selected; that makes the two rows checked
    // below.
    grid.SelectItem(grid.FindItemByData(static_cast<qint32>(Elements(Css::Behavior)[4])));
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.GetSelectedItems().size(), 2u);
    EXPECT_FALSE(pasteAction->isEnabled());
    const long id = Elements(Css::Behavior)[3];
    // Replaces the selection, so a single row is left and pasting is possible again.
    grid.SetCaretItem(grid.FindItemByData(static_cast<qint32>(id)), true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pasteAction->isEnabled());

    // Locking is a notice of the document too: the title says so and editing commands go.
    m_rights->SetConfigLocked(true);
    // The rights are switched before the notice goes out, so whatever reacts to it already reads
    // the locked state.
    Doc().UpdateGUIComponent(ZRCGuiUpdateAspect(87));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_window->windowTitle().contains(QStringLiteral("(read-only)")))
        << m_window->windowTitle().toStdString();
    EXPECT_FALSE(pasteAction->isEnabled());
    EXPECT_FALSE(m_window->GetCommandAction(CmdDelete)->isEnabled());
    // Unlocked and announced again, so that the fixture does not tear down a locked window.
    m_rights->SetConfigLocked(false);
    Doc().UpdateGUIComponent(ZRCGuiUpdateAspect(88));
}
