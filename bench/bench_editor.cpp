// The whole editor on large schemes, offscreen: the application's main window opens a scheme file into the
// editor's frame, document and panes, and the common edits run through the document and the panes as the
// user's commands would, each followed by the paint it causes. Beside it the floor: the same file parsed
// with nlohmann-json and shown as a plain QTreeWidget with one row per element.
//
//     bench_editor [benchmark options]       the benchmarks
//     bench_editor --generate N FILE         writes the benchmark's scheme of N elements to FILE
//     bench_editor --peak FILE               opens FILE in the editor and prints the peak memory
//     bench_editor --peak-floor FILE         the same for the floor
//     bench_editor --look FILE PREFIX        opens, shows link trees, edits and scrolls, saving
//                                            PREFIX-<step>.png
#include "BenchPanesScheme.h"
#include "BenchSupport.h"
#include "CdsMainWindow.h"
#include "ZRCCssElement.h"
#include "document/ZRCCdsDoc.h"
#include "file/CssSchemeFile.h"
#include "framework/ZCGenModuleManager.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZCTgcTreeGridView.h"
#include "gui/ZRCGuiInteraction.h"
#include "model/CssCodingScheme.h"
#include "services/Keprms.h"
#include "services/ZRCFWEmsService.h"
#include "services/ZRCRmSDefaultService.h"
#include "services/ZRCSettingsStore.h"
#include "shell/ZRCCdsLibraryEntry.h"
#include "views/ZRCCdsTreeGridView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr long kLimit = 10'000'000;
constexpr unsigned kCmdDelete = 40318;
constexpr int kStartCodeColumn = 2;
constexpr int kStopCodeColumn = 6;

// Answers every question as the user who goes ahead would: Yes, OK, the default button; no dialog runs.
class AgreeingInteraction : public ZRCGuiInteraction
{
public:
    int RunModal(QDialog&) override { return 0; }
    int Message(const MessageRequest&) override { return Yes; }
    int Task(const TaskRequest& request) override { return request.defaultButton; }
    WarningReply Warning(const WarningRequest&) override { return {true, false}; }
    std::optional<QString> GetOpenFileName(const FileOpenRequest&) override { return std::nullopt; }
    std::optional<QString> GetSaveFileName(const FileOpenRequest&) override { return std::nullopt; }
    bool PlaySound(const QString&, QString*) override { return true; }
    bool OpenWithDefaultProgram(const QString&, QString*) override { return true; }
};

// The application, the component and the services the benchmarks run with, for the whole run. They are
// never destroyed: at exit they would go after the host's singletons that their widgets refer to.
struct Environment
{
    Environment(int& argc, char** argv)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = new QApplication(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        ZRCSettingsStore::SetFileName(QDir::temp().filePath(QStringLiteral("bench_editor_settings.ini")));
        KEPCodingSchemeAttach();
        ZCGenModuleManager::InitInstances();
        ZRCFWEmsService::Install(&errors);
        ZRCGuiInteraction::Install(&interaction);
        for (const long id :
             {Keprms::MaxSubjects, Keprms::MaxBehaviors, Keprms::MaxModifiers, Keprms::MaxGroupsOfAKind}) {
            rights.SetRestrictionValue(id, kLimit);
        }
        ZRCRmSService::Install(&rights);
    }

    QApplication* application = nullptr;
    SilentErrors errors;
    AgreeingInteraction interaction;
    ZRCRmSDefaultService rights;
};

// ---- The scheme ---------------------------------------------------------------------------------------

bool WriteScheme(long n, const std::string& path)
{
    const std::string error = CssSchemeFile::Save(*GenerateScheme(n), std::filesystem::path(path));
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    return error.empty();
}

// The scheme file of n elements, written once per run.
QString SchemeFile(long n)
{
    static std::map<long, QString> files;
    auto& path = files[n];
    if (path.isEmpty()) {
        path = QDir::temp().filePath(QStringLiteral("bench_editor_%1.cds.json").arg(n));
        WriteScheme(n, path.toStdString());
    }
    return path;
}

// ---- The editor ---------------------------------------------------------------------------------------

void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The main window with a scheme open in the editor.
class Editor
{
public:
    Editor()
    {
        m_window.resize(1280, 800);
        m_window.SetInteractive(false);
        m_window.show();
        Settle();
    }
    ~Editor()
    {
        Close();
        Settle();
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Opens the file and paints the window once: what the user waits for.
    bool Open(const QString& path)
    {
        if (!m_window.OpenFile(path)) {
            return false;
        }
        Paint();
        return true;
    }
    // Paints what has changed, as the event loop would next.
    void Paint() { QCoreApplication::processEvents(); }
    void Close()
    {
        if (CssCodingScheme* scheme = Scheme()) {
            scheme->SetModified(false);
        }
        m_window.NewScheme();
    }

    // The behaviors pane's "Generate all codes" (its warning agreed to) in the start-code or stop-code
    // column, and the paint.
    void GenerateAllCodes(int column)
    {
        Document().ActivateCdsPane(Css::Behavior);
        Pane(Css::Behavior)->GetTreeGrid().SetCurrentColumn(column);
        Pane(Css::Behavior)->OnCommand(ZRCCdsTreeGridView::CmdGenerateAllStartCodes);
        Paint();
    }

    CdsMainWindow& Window() { return m_window; }
    ZRCCdsDoc& Document() { return *m_window.GetDocument(); }
    CssCodingScheme* Scheme()
    {
        ZRCCdsDoc* document = m_window.GetDocument();
        return document ? dynamic_cast<CssCodingScheme*>(document->GetCSWInterface()) : nullptr;
    }
    ZRCCdsTreeGridView* Pane(Css::ZRCssElemType kind)
    {
        for (ZCGuiView* view : Document().GetViews()) {
            auto* pane = dynamic_cast<ZRCCdsTreeGridView*>(view);
            if (pane && pane->GetElementKind() == kind) {
                return pane;
            }
        }
        return nullptr;
    }
    // The element of kind in the middle of the scheme (not a group).
    long MiddleElement(Css::ZRCssElemType kind)
    {
        Css::OrderedIdMap top;
        Scheme()->GetTopLevelElements(kind, top, true);
        auto group = top.begin();
        std::advance(group, static_cast<long>(top.size() / 2));
        Css::OrderedIdMap children;
        Scheme()->GetOrderedChildren(group->second, children, true);
        return children.begin()->second;
    }

    // The element of kind in the middle of the scheme's elements of that kind that are not groups.
    long MiddleLeaf(Css::ZRCssElemType kind)
    {
        std::vector<long> leaves;
        for (const long id : Scheme()->GetElementIds(kind)) {
            if (!Scheme()->IsGroup(id)) {
                leaves.push_back(id);
            }
        }
        return leaves.empty() ? -1 : leaves[leaves.size() / 2];
    }

private:
    CdsMainWindow m_window;
};

void Count(benchmark::State& state)
{
    state.SetComplexityN(state.range(0));
    state.counters["elements"] = static_cast<double>(state.range(0));
}

#define CDS_SIZES Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)

// Open to first paint: reading the file, building the document, the frame and the panes, and painting.
void BM_Open(benchmark::State& state)
{
    const QString path = SchemeFile(state.range(0));
    Editor editor;
    for (auto _ : state) {
        if (!editor.Open(path)) {
            state.SkipWithError("the scheme did not open");
            break;
        }
        state.PauseTiming();
        editor.Close();
        Settle();
        state.ResumeTiming();
    }
    Count(state);
}
BENCHMARK(BM_Open)->CDS_SIZES->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// The floor: the same file parsed with nlohmann-json and shown in a plain QTreeWidget, one row (name and
// key code) per element under its parent.
void BM_Floor(benchmark::State& state)
{
    const QString path = SchemeFile(state.range(0));
    for (auto _ : state) {
        std::ifstream in(path.toStdString(), std::ios::binary);
        const nlohmann::json root = nlohmann::json::parse(in);
        QTreeWidget tree;
        tree.setColumnCount(2);
        tree.resize(1280, 800);
        std::unordered_map<long, QTreeWidgetItem*> rows;
        QList<QTreeWidgetItem*> top;
        for (const nlohmann::json& element : root.at("elements")) {
            auto* row = new QTreeWidgetItem(
                QStringList{QString::fromStdString(element.at("name").get<std::string>()),
                            QString::fromStdString(element.at("startCode").get<std::string>())});
            rows[element.at("id").get<long>()] = row;
            const nlohmann::json& parent = element.at("parent");
            if (parent.is_null()) {
                top.push_back(row);
            } else {
                rows.at(parent.get<long>())->addChild(row);
            }
        }
        tree.addTopLevelItems(top);
        tree.expandAll();
        tree.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
    Count(state);
}
BENCHMARK(BM_Floor)->CDS_SIZES->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// The properties panel showing an element and its link tree, and the paint: a subject (the behavior groups
// and their behaviors, collapsed), a behavior (the modifier groups and their values, collapsed) or the first
// modifier group (every behavior, opened fully), in the middle of the scheme for the first two. Between two
// rounds a modifier value is shown, which has no tree: not in the time, but reported as leave_ms.
void BM_ShowLinkTree(benchmark::State& state)
{
    Editor editor;
    editor.Open(SchemeFile(state.range(0)));
    const auto kind = static_cast<Css::ZRCssElemType>(state.range(1));
    long id = -1;
    if (kind == Css::Modifier) {
        Css::OrderedIdMap top;
        editor.Scheme()->GetTopLevelElements(Css::Modifier, top, true);
        id = top.begin()->second;
    } else {
        id = editor.MiddleLeaf(kind);
    }
    const long value = editor.MiddleLeaf(Css::Modifier);
    QElapsedTimer leaving;
    qint64 leftNs = 0;
    for (auto _ : state) {
        editor.Document().UpdatePropertiesView(id);
        editor.Paint();
        state.PauseTiming();
        leaving.start();
        editor.Document().UpdatePropertiesView(value);
        editor.Paint();
        leftNs += leaving.nsecsElapsed();
        state.ResumeTiming();
    }
    Count(state);
    // Leaving the tree for an element without one (the tree emptied), per round.
    state.counters["leave_ms"] = static_cast<double>(leftNs) / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShowLinkTree)
    ->ArgsProduct({{1000, 10000, 100000}, {Css::Subject, Css::Behavior, Css::Modifier}})
    ->ArgNames({"elements", "kind"})
    ->Unit(benchmark::kMillisecond);

// A rename of a behavior in the middle of the scheme, and its paint.
void BM_Rename(benchmark::State& state)
{
    Editor editor;
    editor.Open(SchemeFile(state.range(0)));
    const long id = editor.MiddleElement(Css::Behavior);
    long round = 0;
    for (auto _ : state) {
        editor.Document().SetElementName(id, QStringLiteral("Renamed %1").arg(++round), true);
        editor.Paint();
    }
    Count(state);
}
BENCHMARK(BM_Rename)->CDS_SIZES;

// A new start code of a behavior in the middle of the scheme, and its paint.
void BM_KeyCode(benchmark::State& state)
{
    Editor editor;
    editor.Open(SchemeFile(state.range(0)));
    const long id = editor.MiddleElement(Css::Behavior);
    long round = 0;
    for (auto _ : state) {
        editor.Document().SetElementStartCode(id, (++round % 2) ? QStringLiteral("qz") : QStringLiteral("zq"),
                                              true, true);
        editor.Paint();
    }
    Count(state);
}
BENCHMARK(BM_KeyCode)->CDS_SIZES;

// "Generate all start codes" of the behaviors pane (as many as the service has: the generation stops at
// the first behavior that gets none), and the paint.
void BM_GenerateAllStartCodes(benchmark::State& state)
{
    Editor editor;
    editor.Open(SchemeFile(state.range(0)));
    for (auto _ : state) {
        editor.GenerateAllCodes(kStartCodeColumn);
    }
    Count(state);
}
BENCHMARK(BM_GenerateAllStartCodes)->CDS_SIZES->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// "Generate all stop codes" of the behaviors pane, and the paint.
void BM_GenerateAllStopCodes(benchmark::State& state)
{
    Editor editor;
    editor.Open(SchemeFile(state.range(0)));
    for (auto _ : state) {
        editor.GenerateAllCodes(kStopCodeColumn);
    }
    Count(state);
}
BENCHMARK(BM_GenerateAllStopCodes)->CDS_SIZES->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// 1 000 lines of text (name, description, key code) pasted into a behavior group in the middle, and the
// paint.
QString PasteText(long round)
{
    QString text;
    for (int i = 0; i < 1000; ++i) {
        text += QStringLiteral("Pasted %1 %2\tPasted in round %1\t\r\n").arg(round).arg(i);
    }
    return text;
}

void BM_PasteText(benchmark::State& state)
{
    Editor editor;
    editor.Open(SchemeFile(state.range(0)));
    const long group = editor.Scheme()->GetParentId(editor.MiddleElement(Css::Behavior));
    long round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString text = PasteText(++round);
        state.ResumeTiming();
        editor.Document().Paste(text, group, Css::Behavior);
        editor.Paint();
    }
    Count(state);
}
BENCHMARK(BM_PasteText)->CDS_SIZES->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// 1 000 selected rows of the behaviors pane deleted with the Delete command, and the paint. Each round
// first pastes the rows into a group of their own and selects them.
void BM_DeleteSelection(benchmark::State& state)
{
    Editor editor;
    editor.Open(SchemeFile(state.range(0)));
    long round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ZRCCdsDoc& document = editor.Document();
        const long group = document.AddNewGroup(Css::Behavior);
        document.Paste(PasteText(++round), group, Css::Behavior);
        editor.Paint();
        document.ActivateCdsPane(Css::Behavior);
        ZCTgcTreeGridView& grid = editor.Pane(Css::Behavior)->GetTreeGrid();
        QTreeWidgetItem* groupRow = grid.FindItemByData(static_cast<qint32>(group));
        groupRow->setExpanded(true);
        grid.SetCaretItem(groupRow->child(0), true);
        for (int i = 1; i < groupRow->childCount(); ++i) {
            grid.SelectItem(groupRow->child(i), true);
        }
        const int selected = grid.GetSelectedCount();
        editor.Paint();
        state.ResumeTiming();

        editor.Window().RouteCommand(kCmdDelete);
        editor.Paint();

        state.PauseTiming();
        Css::OrderedIdMap left;
        editor.Scheme()->GetOrderedChildren(group, left, true);
        if (selected != 1000 || !left.empty()) {
            state.SkipWithError("the 1 000 selected rows were not deleted");
        }
        state.ResumeTiming();
    }
    Count(state);
}
BENCHMARK(BM_DeleteSelection)->CDS_SIZES->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// ---- Peak memory --------------------------------------------------------------------------------------

long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

int PrintPeak(const char* path, bool floor)
{
    const auto fileSize = static_cast<long>(std::filesystem::file_size(path));
    const long before = PeakKiB();
    if (floor) {
        std::ifstream in(path, std::ios::binary);
        const nlohmann::json root = nlohmann::json::parse(in);
        QTreeWidget tree;
        tree.setColumnCount(2);
        QList<QTreeWidgetItem*> top;
        std::unordered_map<long, QTreeWidgetItem*> rows;
        for (const nlohmann::json& element : root.at("elements")) {
            auto* row = new QTreeWidgetItem(
                QStringList{QString::fromStdString(element.at("name").get<std::string>()),
                            QString::fromStdString(element.at("startCode").get<std::string>())});
            rows[element.at("id").get<long>()] = row;
            const nlohmann::json& parent = element.at("parent");
            parent.is_null() ? top.push_back(row) : rows.at(parent.get<long>())->addChild(row);
        }
        tree.addTopLevelItems(top);
        tree.show();
        QCoreApplication::processEvents();
    } else {
        Editor editor;
        if (!editor.Open(QString::fromLocal8Bit(path))) {
            return 2;
        }
    }
    std::printf("file %ld KiB, peak before opening %ld KiB, peak after opening and painting %ld KiB\n",
                fileSize / 1024, before, PeakKiB());
    return 0;
}

// Opens FILE, renames the behavior in the middle (scrolled to and selected), generates all start codes and
// scrolls to the end, saving a screenshot after each step and printing the time each took.
int Look(const char* path, const QString& prefix)
{
    Editor editor;
    // Tall enough for the properties' link tree to show some rows below the form.
    editor.Window().resize(1280, 1280);
    QElapsedTimer clock;
    const auto shot = [&](const char* step) {
        const qint64 elapsed = clock.elapsed();
        // The properties form scrolled to its link tree.
        if (auto* tree = editor.Window().findChild<QTreeWidget*>(QStringLiteral("linkTree"))) {
            for (QScrollArea* area : editor.Window().findChildren<QScrollArea*>()) {
                if (area->isAncestorOf(tree)) {
                    area->ensureWidgetVisible(tree);
                }
            }
            editor.Paint();
        }
        const QString file = prefix + QStringLiteral("-%1.png").arg(QString::fromLatin1(step));
        editor.Window().grab().save(file, "PNG");
        std::printf("%-12s %6lld ms  %s\n", step, static_cast<long long>(elapsed), qPrintable(file));
        clock.restart();
    };
    clock.start();
    if (!editor.Open(QString::fromLocal8Bit(path))) {
        return 2;
    }
    shot("open");
    // The properties with a modifier group's tree (every behavior, opened) and with a behavior's.
    Css::OrderedIdMap modifierGroups;
    editor.Scheme()->GetTopLevelElements(Css::Modifier, modifierGroups, true);
    if (!modifierGroups.empty()) {
        editor.Document().UpdatePropertiesView(modifierGroups.begin()->second);
        editor.Paint();
        shot("modifiergroup");
    }
    editor.Document().UpdatePropertiesView(editor.MiddleLeaf(Css::Behavior));
    editor.Paint();
    shot("behavior");
    const long id = editor.MiddleElement(Css::Behavior);
    ZCTgcTreeGridView& grid = editor.Pane(Css::Behavior)->GetTreeGrid();
    editor.Document().ActivateCdsPane(Css::Behavior);
    grid.SetCaretItem(grid.FindItemByData(static_cast<qint32>(id)), true);
    grid.EnsureVisible(grid.FindItemByData(static_cast<qint32>(id)));
    editor.Paint();
    clock.restart();
    editor.Document().SetElementName(id, QStringLiteral("Renamed in the middle"), true);
    editor.Paint();
    shot("rename");
    editor.GenerateAllCodes(kStartCodeColumn);
    shot("startcodes");
    long coded = 0;
    for (const long behavior : editor.Scheme()->GetElementIds(Css::Behavior)) {
        coded += editor.Scheme()->GetElement(behavior)->GetStartCode().empty() ? 0 : 1;
    }
    std::printf("behaviors with a start code: %ld\n", coded);
    grid.scrollToBottom();
    editor.Paint();
    shot("scrolled");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) {
        return WriteScheme(std::stol(argv[2]), argv[3]) ? 0 : 1;
    }
    static Environment* environment = new Environment(argc, argv);
    (void)environment;
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        return PrintPeak(argv[2], false);
    }
    if (argc == 4 && std::strcmp(argv[1], "--look") == 0) {
        return Look(argv[2], QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 3 && std::strcmp(argv[1], "--peak-floor") == 0) {
        return PrintPeak(argv[2], true);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
