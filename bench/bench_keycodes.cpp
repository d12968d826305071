// The coding-scheme document on large schemes, with a few views attached as the panes would be: generating
// all start and all stop key codes of a kind, pasting many lines of text, and undoing and redoing both.
#include "BenchSupport.h"
#include "ZRCCodingSchemeSettings.h"
#include "document/ZRCCdsDoc.h"
#include "framework/ZCGuiView.h"
#include "model/CssCodingScheme.h"
#include "services/Keprms.h"
#include "services/ZRCRmSDefaultService.h"

#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A distinct three-character key code for each number below 62^3 (codes compare exactly, so case counts).
QString DistinctCode(long number)
{
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr long kLetters = sizeof(kAlphabet) - 1;
    QString code;
    for (int i = 0; i < 3; ++i) {
        code += QLatin1Char(kAlphabet[number % kLetters]);
        number /= kLetters;
    }
    return code;
}

// A pane as far as hints go: it ignores the quiet start-code hint at once and counts the others.
class CountingView : public ZCGuiView
{
public:
    using ZCGuiView::ZCGuiView;

    void OnUpdate(ZCGuiView*, long hint, QObject*) override
    {
        if (hint == ZRCCdsDoc::HintStartCodeChangedQuiet) {
            return;
        }
        ++hints;
    }

    long hints = 0;
};

constexpr int kViews = 4;
constexpr long kGroupSize = 50;

// A scheme, its document and the views attached to it.
struct Editor
{
    Editor() { EnsureApplication("bench_keycodes"); }

    void Open()
    {
        doc = std::make_unique<ZRCCdsDoc>(&scheme, &scheme, nullptr, nullptr);
        for (int i = 0; i < kViews; ++i) {
            views.push_back(std::make_unique<CountingView>(doc.get()));
        }
    }
    // count elements of kind in groups of kGroupSize, named after their number; with stateEvery, only
    // every stateEvery-th behavior is a state event.
    void Fill(Css::ZRCssElemType kind, long count, long stateEvery = 1)
    {
        long group = -1;
        for (long i = 0; i < count; ++i) {
            if (i % kGroupSize == 0) {
                group = scheme.AddNewGroup(kind);
                scheme.SetElementName(group, L"Group " + std::to_wstring(i / kGroupSize));
            }
            const long id = scheme.AddNewElement(kind, group);
            scheme.SetElementName(id, L"Element " + std::to_wstring(i));
            if (kind == Css::Behavior) {
                scheme.SetBehaviorState(id, i % stateEvery == 0);
            }
        }
    }

    ScopedInstall<ZRCFWEmsService, SilentErrors> errors;
    CssCodingScheme scheme;
    std::unique_ptr<ZRCCdsDoc> doc;
    std::vector<std::unique_ptr<CountingView>> views;
};

// Modifier values in groups of 50: each group is a key-code scope of its own, so that every value can get
// a code at any size.
void BM_GenerateAllStartCodes(benchmark::State& state)
{
    Editor editor;
    editor.Fill(Css::Modifier, state.range(0));
    editor.Open();
    for (auto _ : state) {
        if (!editor.doc->GenerateAllStartCodes(Css::Modifier)) {
            state.SkipWithError("not every element got a start code");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
    state.counters["elements"] = static_cast<double>(editor.scheme.GetNrOfElements(Css::Modifier, false));
}
BENCHMARK(BM_GenerateAllStartCodes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Behaviors in groups of 50, one in four a state event: the stop codes of subjects and behaviors share one
// scope, which holds fewer than 48 000 codes of up to three characters.
void BM_GenerateAllStopCodes(benchmark::State& state)
{
    Editor editor;
    editor.Fill(Css::Behavior, state.range(0), 4);
    editor.Open();
    for (auto _ : state) {
        if (!editor.doc->GenerateAllStopCodes(Css::Behavior)) {
            state.SkipWithError("not every behavior got a stop code");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
    state.counters["elements"] = static_cast<double>(editor.scheme.GetNrOfElements(Css::Behavior, false));
}
BENCHMARK(BM_GenerateAllStopCodes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Lines as the grid's clipboard text has them (name, description, key code, more columns), with distinct
// names and codes (a paste keeps three characters of a code, so 62^3 lines at most), pasted into one behavior
// group of a new scheme. The second argument turns the automatic
// check off (0) or leaves it on (1): with it on, every line's new element is checked as it is added.
void BM_PasteText(benchmark::State& state)
{
    const long lines = state.range(0);
    const bool automaticCheck = state.range(1) != 0;
    // Room for the group and every line: the default limit of behaviors counts the group too.
    ScopedInstall<ZRCRmSService, ZRCRmSDefaultService> rights;
    rights->SetRestrictionValue(Keprms::MaxBehaviors, lines + 1);
    QString text;
    for (long i = 0; i < lines; ++i) {
        text += QStringLiteral("Behavior %1\tDescription of behavior %1\t%2\tState event\t\r\n")
                    .arg(i)
                    .arg(DistinctCode(i));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        ZRCCodingSchemeSettings settings = editor->scheme.GetSettings();
        settings.SetAutomaticCheck(automaticCheck);
        editor->scheme.SetSettings(settings);
        const long group = editor->scheme.AddNewGroup(Css::Behavior);
        editor->Open();
        state.ResumeTiming();

        editor->doc->Paste(text, group, Css::Behavior);

        state.PauseTiming();
        if (editor->scheme.GetNrOfElements(Css::Behavior, false) != lines + 1) {
            state.SkipWithError("not every line was pasted");
        }
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteText)
    ->ArgNames({"lines", "check"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteText)
    ->ArgNames({"lines", "check"})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// Undo (second argument 0) or redo (1) of one step of the document, through the document as the Edit menu
// calls it (the hints to the views and the full check included). The step is made again, or taken back,
// outside the timing before every round. Reported: the memory of the history and of the one step.
void MeasureUndoRedo(benchmark::State& state, Editor& editor, const std::function<bool()>& edit)
{
    const bool redo = state.range(1) != 0;
    editor.scheme.ClearUndoHistory();
    const std::size_t before = editor.scheme.GetUndoMemory();
    if (!edit()) {
        state.SkipWithError("the edit failed");
        return;
    }
    const std::size_t step = editor.scheme.GetUndoMemory() - before;
    const std::wstring name = editor.scheme.GetUndoName();
    for (auto _ : state) {
        if (redo) {
            state.PauseTiming();
            editor.doc->Undo();
            state.ResumeTiming();
            editor.doc->Redo();
        } else {
            editor.doc->Undo();
            state.PauseTiming();
            editor.doc->Redo();
            state.ResumeTiming();
        }
    }
    if (editor.scheme.GetUndoName() != name) {
        state.SkipWithError("undo and redo did not come back to the step");
    }
    state.counters["elements"] = static_cast<double>(editor.scheme.GetElementMap().size());
    state.counters["step_MB"] = static_cast<double>(step) / 1e6;
    state.counters["history_MB"] = static_cast<double>(editor.scheme.GetUndoMemory()) / 1e6;
}

// A text paste of `lines` lines (first argument: the behaviors the scheme holds before, in groups of 50).
void BM_UndoRedoPasteText(benchmark::State& state)
{
    const long elements = state.range(0);
    const long lines = std::min(elements, 10000L);
    ScopedInstall<ZRCRmSService, ZRCRmSDefaultService> rights;
    rights->SetRestrictionValue(Keprms::MaxBehaviors, elements + lines + elements / kGroupSize + 2);
    Editor editor;
    editor.Fill(Css::Behavior, elements);
    const long group = editor.scheme.AddNewGroup(Css::Behavior);
    editor.Open();
    QString text;
    for (long i = 0; i < lines; ++i) {
        text += QStringLiteral("Pasted %1\tDescription %1\t%2\r\n").arg(i).arg(DistinctCode(i));
    }
    MeasureUndoRedo(state, editor, [&] { return editor.doc->Paste(text, group, Css::Behavior); });
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_UndoRedoPasteText)
    ->ArgNames({"elements", "redo"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// "Generate all start codes" of the modifiers of a scheme of that many modifier values.
void BM_UndoRedoGenerateAllStartCodes(benchmark::State& state)
{
    Editor editor;
    editor.Fill(Css::Modifier, state.range(0));
    editor.Open();
    MeasureUndoRedo(state, editor, [&] { return editor.doc->GenerateAllStartCodes(Css::Modifier); });
}
BENCHMARK(BM_UndoRedoGenerateAllStartCodes)
    ->ArgNames({"elements", "redo"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
