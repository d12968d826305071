// What a recovery copy costs the main thread (serialising the scheme and handing it to the writer thread)
// and the whole copy (with the write and flush), by the size of the scheme.
#include "CdsRecovery.h"
#include "model/CssCodingScheme.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_recovery";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// About `elements` behaviors in groups of 50, each with a name, a code and a description.
std::unique_ptr<CssCodingScheme> Generate(long elements)
{
    auto scheme = std::make_unique<CssCodingScheme>();
    long group = -1;
    for (long i = 0; i < elements; ++i) {
        if (i % 50 == 0) {
            group = scheme->AddNewGroup(Css::Behavior);
            scheme->SetElementName(group, L"group " + std::to_wstring(i / 50));
            continue;
        }
        const long id = scheme->AddNewElement(Css::Behavior, group);
        scheme->SetElementName(id, L"behavior " + std::to_wstring(i));
        scheme->SetElementDescription(id, L"what the child does, number " + std::to_wstring(i));
    }
    return scheme;
}

// One change, then the copy: bench "main" times what the main thread does, "whole" the copy on disk too.
void Run(benchmark::State& state, bool whole)
{
    App();
    QTemporaryDir folder;
    const QString previous = CdsRecovery::SetFolder(folder.path());
    const std::unique_ptr<CssCodingScheme> scheme = Generate(state.range(0));
    const long renamed = scheme->GetElementIds(Css::Behavior).back();
    CdsRecovery recovery([&scheme] {
        return CdsRecovery::Source{scheme.get(), QStringLiteral("/tmp/x.cds.json"), {}};
    });
    long round = 0;
    for (auto _ : state) {
        scheme->SetElementName(renamed, L"renamed " + std::to_wstring(++round));
        recovery.Update();
        if (whole) {
            recovery.WaitForWrites();
        } else {
            state.PauseTiming();
            recovery.WaitForWrites();
            state.ResumeTiming();
        }
    }
    recovery.Remove();
    state.SetComplexityN(state.range(0));
    CdsRecovery::SetFolder(previous);
}

void BM_RecoveryCopyMainThread(benchmark::State& state)
{
    Run(state, false);
}

void BM_RecoveryCopyWhole(benchmark::State& state)
{
    Run(state, true);
}

} // namespace

BENCHMARK(BM_RecoveryCopyMainThread)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_RecoveryCopyWhole)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
