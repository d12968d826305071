// The dialog that edits every subject's behavior groups at once, on schemes of many subjects: opening it,
// and checking every cell then confirming. 20 behavior groups, so 1 000 / 10 000 / 100 000 cells are 50 /
// 500 / 5 000 subjects.
#include "BenchSupport.h"
#include "ZRCCodingSchemeSettings.h"
#include "dialogs/ZRCCdsAssignRestrictDlg.h"
#include "document/ZRCCdsDoc.h"
#include "gui/ZRCGuiCtlTree3StateCheck.h"
#include "model/CssCodingScheme.h"
#include "services/Keprms.h"
#include "services/ZRCApStGeneralObsSettings.h"
#include "services/ZRCApStObsSettings.h"
#include "services/ZRCRmSDefaultService.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr long kGroups = 20;

// cells / kGroups subjects in the continuous-sampling group, kGroups behavior groups of one behavior each,
// every other subject restricted to every other group.
struct Editor
{
    explicit Editor(long cells, bool automaticCheck)
    {
        EnsureApplication("bench_restrictions");
        const long subjects = cells / kGroups;
        rights->SetRestrictionValue(Keprms::MaxSubjects, subjects + 10);
        observation->SetSamplingMethod(Css::SamplingContinuous);
        ZRCCodingSchemeSettings settings = scheme.GetSettings();
        settings.SetAutomaticCheck(automaticCheck);
        scheme.SetSettings(settings);
        std::vector<long> groups;
        for (long g = 0; g < kGroups; ++g) {
            const long group = scheme.AddNewGroup(Css::Behavior);
            scheme.SetElementName(group, L"Group " + std::to_wstring(g));
            scheme.SetElementName(scheme.AddNewElement(Css::Behavior, group), L"Behavior " + std::to_wstring(g));
            groups.push_back(group);
        }
        const long parent = scheme.GetSubjectGroupId(Css::ContinuousSampling);
        for (long s = 0; s < subjects; ++s) {
            const long subject = scheme.AddNewElement(Css::Subject, parent);
            scheme.SetElementName(subject, L"Subject " + std::to_wstring(s));
            for (long g = 0; g < kGroups; ++g) {
                const bool restricted = (s + g) % 2 == 0;
                if (restricted != scheme.HasRestriction(subject, groups[static_cast<std::size_t>(g)])) {
                    restricted ? scheme.AddNewRestriction(subject, groups[static_cast<std::size_t>(g)])
                               : scheme.RemoveRestriction(subject, groups[static_cast<std::size_t>(g)]);
                }
            }
        }
        doc = std::make_unique<ZRCCdsDoc>(&scheme, &scheme, nullptr, nullptr);
    }

    ScopedInstall<ZRCFWEmsService, SilentErrors> errors;
    ScopedInstall<ZRCRmSService, ZRCRmSDefaultService> rights;
    ScopedInstall<ZRCApStObsSettings, ZRCApStGeneralObsSettings> observation;
    CssCodingScheme scheme;
    std::unique_ptr<ZRCCdsDoc> doc;
};

void BM_OpenRestrictionsDialog(benchmark::State& state)
{
    Editor editor(state.range(0), true);
    for (auto _ : state) {
        ZRCCdsAssignRestrictDlg dialog(editor.doc.get());
        benchmark::DoNotOptimize(dialog.GetGrid().topLevelItemCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenRestrictionsDialog)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Check all, then OK: every missing restriction is added (half of the cells). The argument after the cell
// count turns the automatic check off (0) or on (1).
void BM_CheckAllAndOk(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(state.range(0), state.range(1) != 0);
        auto dialog = std::make_unique<ZRCCdsAssignRestrictDlg>(editor->doc.get());
        state.ResumeTiming();

        dialog->OnCheckAll();
        dialog->OnOK();

        state.PauseTiming();
        if (dialog->result() != QDialog::Accepted) {
            state.SkipWithError("the dialog did not take OK");
        }
        dialog.reset();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckAllAndOk)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
