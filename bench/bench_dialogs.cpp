// The group dialogs on large groups: opening the behavior group dialog (fill, example, statistics) and
// its OK, which writes every row back.
#include "BenchSupport.h"
#include "dialogs/ZRCCdsAddNewBehaviorGroupNewDlg.h"
#include "dialogs/ZRCCdsAddNewNominalModGroupDlg.h"
#include "dialogs/ZRCCdsAssignAttribDlg.h"
#include "document/ZRCCdsDoc.h"
#include "gui/ZCSgrCGXGridListCtrl.h"
#include "model/CssCodingScheme.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// A scheme with one behavior group of count behaviors, every third a point event.
struct GroupEditor
{
    explicit GroupEditor(long count)
    {
        // Widgets need the application, so it has to exist before a benchmark builds a dialog on
        // this editor; later calls find it already made.
        EnsureApplication("bench_dialogs");
        group = scheme.AddNewGroup(Css::Behavior);
        scheme.SetElementName(group, L"Group");
        for (long i = 0; i < count; ++i) {
            const long id = scheme.AddNewElement(Css::Behavior, group);
            scheme.SetElementName(id, L"Behavior " + std::to_wstring(i));
            // False marks a point event: of 100 behaviors, numbers 0, 3, 6 and so on up to 99 make
            // 34 point events, and the other 66 are state events.
            scheme.SetBehaviorState(id, i % 3 != 0);
        }
        doc = std::make_unique<ZRCCdsDoc>(&scheme, &scheme, nullptr, nullptr);
    }

    // The order of the members matters. They end in reverse, so the document goes before the
    // scheme it was given by pointer, and the silent error service stays installed until both are
    // gone.
    ScopedInstall<ZRCFWEmsService, SilentErrors> errors;
    CssCodingScheme scheme;
    long group = -1;
    std::unique_ptr<ZRCCdsDoc> doc;
};

// The group is built once, outside the timing. A pass covers both making the dialog and destroying
// it at the end of the loop body.
void BM_OpenBehaviorGroupDialog(benchmark::State& state)
{
    GroupEditor editor(state.range(0));
    for (auto _ : state) {
        ZRCCdsAddNewBehaviorGroupNewDlg dialog(*editor.doc, editor.group, false, true, false, true);
        benchmark::DoNotOptimize(dialog.GetRecords().data());
    }
    // Complexity() below needs this size to fit a growth curve to the times measured for the
    // different counts.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenBehaviorGroupDialog)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Times OK alone: the dialog that make returns (made and filled in as the user left it) and its end are
// outside the timing. A dialog that stays open is an error.
template <class Make> void TimeOk(benchmark::State& state, Make make)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = make();
        state.ResumeTiming();
        dialog->OnOK();
        state.PauseTiming();
        if (dialog->result() != QDialog::Accepted) {
            state.SkipWithError("the dialog stayed open");
        }
        dialog.reset();
        // The timer has to run again before the loop comes round, because the next pass begins by
        // pausing it.
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// The rows are confirmed as they were loaded, with no cell changed. The passes share one editor,
// so a later dialog opens on the group as the earlier OK left it.
void BM_BehaviorGroupDialogOk(benchmark::State& state)
{
    GroupEditor editor(state.range(0));
    TimeOk(state, [&] {
        return std::make_unique<ZRCCdsAddNewBehaviorGroupNewDlg>(*editor.doc, editor.group, false, true,
                                                                 false, true);
    });
}
BENCHMARK(BM_BehaviorGroupDialogOk)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A scheme of 5 000 behaviors in groups of 50 and one nominal modifier group of count values.
struct ModifierEditor
{
    // The number of behaviors stays at 5000 whatever the count, so the growth measured comes from
    // the values in the modifier group.
    explicit ModifierEditor(long count)
    {
        EnsureApplication("bench_dialogs");
        long behaviorGroup = -1;
        for (long i = 0; i < 5000; ++i) {
            // This holds for 0 as well, so a group exists before the first behavior is added; 5000
            // behaviors make 100 groups.
            if (i % 50 == 0) {
                behaviorGroup = scheme.AddNewGroup(Css::Behavior);
            }
            const long id = scheme.AddNewElement(Css::Behavior, behaviorGroup);
            scheme.SetElementName(id, L"Behavior " + std::to_wstring(i));
        }
        group = scheme.AddNewGroup(Css::Modifier);
        scheme.SetElementName(group, L"Values");
        for (long i = 0; i < count; ++i) {
            scheme.SetElementName(scheme.AddNewElement(Css::Modifier, group), L"Value " + std::to_wstring(i));
        }
        doc = std::make_unique<ZRCCdsDoc>(&scheme, &scheme, nullptr, nullptr);
    }

    // Same order as in GroupEditor: the document ends first, then the scheme, and the error
    // service last.
    ScopedInstall<ZRCFWEmsService, SilentErrors> errors;
    CssCodingScheme scheme;
    long group = -1;
    std::unique_ptr<ZRCCdsDoc> doc;
};

void BM_OpenModifierGroupDialog(benchmark::State& state)
{
    ModifierEditor editor(state.range(0));
    for (auto _ : state) {
        ZRCCdsAddNewNominalModGroupDlg dialog(*editor.doc, editor.group, false, false, 1, -1);
        benchmark::DoNotOptimize(dialog.GetValuesList().rowCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenModifierGroupDialog)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// OK after every value got a new name.
void BM_ModifierGroupDialogOk(benchmark::State& state)
{
    ModifierEditor editor(state.range(0));
    int round = 0;
    TimeOk(state, [&] {
        auto dialog =
            std::make_unique<ZRCCdsAddNewNominalModGroupDlg>(*editor.doc, editor.group, false, false, 1, -1);
        ZCSgrCGXGridListCtrl& list = dialog->GetValuesList();
        // The counter lives outside the function, so the names differ from those the previous OK
        // stored: row 0 becomes "V1 0" in the first pass and "V2 0" in the second. With a fixed
        // name, later passes would have no change to write.
        ++round;
        // The last row is left as it is: with 101 rows, rows 0 to 99 are renamed.
        for (int row = 0; row + 1 < list.rowCount(); ++row) {
            list.SetCellText(row, ZRCCdsAttribValuesDlg::kValueColumn,
                             QStringLiteral("V%1 %2").arg(round).arg(row));
        }
        return dialog;
    });
}
BENCHMARK(BM_ModifierGroupDialogOk)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// groups nominal modifier groups of 10 values each and one behavior linked to every other group.
struct AssignEditor
{
    explicit AssignEditor(long groups)
    {
        EnsureApplication("bench_dialogs");
        const long behaviorGroup = scheme.AddNewGroup(Css::Behavior);
        behavior = scheme.AddNewElement(Css::Behavior, behaviorGroup);
        for (long g = 0; g < groups; ++g) {
            const long group = scheme.AddNewGroup(Css::Modifier);
            scheme.SetElementName(group, L"Group " + std::to_wstring(g));
            for (long v = 0; v < 10; ++v) {
                const long value = scheme.AddNewElement(Css::Modifier, group);
                // The numbering runs on across the groups, so no two values share a name: group 3
                // holds Value 30 to Value 39.
                scheme.SetElementName(value, L"Value " + std::to_wstring(g * 10 + v));
            }
            // The link goes to the behavior itself, not to its group. With 100 groups, the even
            // numbers 0 to 98 give 50 links.
            if (g % 2 == 0) {
                scheme.AddNewConnection(behavior, group);
            }
        }
        doc = std::make_unique<ZRCCdsDoc>(&scheme, &scheme, nullptr, nullptr);
    }

    ScopedInstall<ZRCFWEmsService, SilentErrors> errors;
    CssCodingScheme scheme;
    long behavior = -1;
    std::unique_ptr<ZRCCdsDoc> doc;
};

// As with the other opening benchmarks, a pass includes the destruction of the dialog; the groups
// and links are made beforehand.
void BM_OpenAssignModifiersDialog(benchmark::State& state)
{
    AssignEditor editor(state.range(0));
    for (auto _ : state) {
        ZRCCdsAssignAttribDlg dialog(*editor.doc, editor.behavior);
        benchmark::DoNotOptimize(dialog.GetLinkTree().topLevelItemCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenAssignModifiersDialog)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// OK after every group was clicked (linked groups unlinked, the others linked).
void BM_AssignModifiersDialogOk(benchmark::State& state)
{
    // The editor is kept between passes, so an OK leaves the links reversed for the next one. The
    // work stays level all the same: with 100 groups, a pass removes 50 links and adds the other
    // 50.
    AssignEditor editor(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<ZRCCdsAssignAttribDlg>(*editor.doc, editor.behavior);
        ZRCCdsCombinesCheckedTreeCtrl& tree = dialog->GetLinkTree();
        for (int row = 0; row < tree.topLevelItemCount(); ++row) {
            tree.ClickCheck(tree.topLevelItem(row), 1);
        }
        state.ResumeTiming();
        dialog->accept();
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AssignModifiersDialogOk)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
