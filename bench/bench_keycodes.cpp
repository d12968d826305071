// The coding-scheme document on large schemes, with a few views attached as the panes would be: generating
// all start and all stop key codes of a kind, and pasting many lines of text.
#include "BenchSupport.h"
#include "ZRCCodingSchemeSettings.h"
#include "document/ZRCCdsDoc.h"
#include "framework/ZCGuiView.h"
#include "model/CssCodingScheme.h"
#include "services/Keprms.h"
#include "services/ZRCRmSDefaultService.h"

#include <QString>
#include <benchmark/benchmark.h>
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

} // namespace
