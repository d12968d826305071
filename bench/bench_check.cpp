// Consistency check on large schemes: a full check, and the re-check of one edited element.
#include "check/CssErrorManager.h"
#include "model/CssCodingScheme.h"
#include "model/CssSchemeData.h"

#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A scheme of about `total` elements: 10% subjects, 50% behaviors in groups of 20, 40% modifier values in
// groups of 10. Each behavior group is linked to two modifier groups whose values use the same digit codes,
// 2% of the subjects and behaviors repeat the previous start code, every tenth behavior group is mutually
// exclusive and exhaustive: the check has real conflicts to find everywhere.
struct Built
{
    std::unique_ptr<CssCodingScheme> scheme;
    std::vector<long> behaviors;
    std::vector<long> values;
    std::vector<long> subjects;
};

std::wstring Code(long index)
{
    static const wchar_t kAlphabet[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::wstring code;
    for (int i = 0; i < 3; ++i) {
        code += kAlphabet[index % 62];
        index /= 62;
    }
    return code;
}

Built Build(long total)
{
    Built built;
    CssSchemeData data;
    long next = 1;
    long codeIndex = 0;
    const auto add = [&data](std::unique_ptr<ZRCCssElement> element, long parent, long order,
                             const std::wstring& name) -> ZRCCssElement& {
        element->SetParentId(parent);
        element->SetOrder(static_cast<double>(order));
        element->SetName(name);
        data.elements.push_back(std::move(element));
        return *data.elements.back();
    };
    const auto startCode = [&codeIndex]() {
        ++codeIndex;
        return Code(codeIndex % 50 == 0 ? codeIndex - 1 : codeIndex);
    };

    for (int membership = 0; membership < 2; ++membership) {
        auto group = std::make_unique<ZRCCssElement>(next, Css::Subject);
        group->SetGroup(true);
        (membership == 0 ? data.continuousGroup : data.instantaneousGroup) = next;
        add(std::move(group), -1, membership, membership == 0 ? L"Continuous" : L"Instantaneous");
        ++next;
    }
    const long subjectCount = total / 10;
    for (long i = 0; i < subjectCount; ++i) {
        const long parent = i % 4 == 0 ? data.instantaneousGroup : data.continuousGroup;
        ZRCCssElement& subject =
            add(std::make_unique<ZRCCssElement>(next, Css::Subject), parent, i, L"S" + std::to_wstring(i));
        subject.SetStartCode(startCode());
        built.subjects.push_back(next++);
    }

    const long modifierGroups = std::max(2L, total / 25);
    std::vector<long> modifierGroupIds;
    for (long g = 0; g < modifierGroups; ++g) {
        auto group = std::make_unique<ZRCCssAttribute>(next);
        group->SetGroup(true);
        const long groupId = next++;
        add(std::move(group), -1, g, L"M" + std::to_wstring(g));
        modifierGroupIds.push_back(groupId);
        for (long v = 0; v < 10; ++v) {
            ZRCCssElement& value =
                add(std::make_unique<ZRCCssAttribute>(next), groupId, v, L"V" + std::to_wstring(v));
            value.SetStartCode(std::to_wstring(v));
            built.values.push_back(next++);
        }
    }

    const long behaviorGroups = std::max(1L, total / 2 / 20);
    for (long g = 0; g < behaviorGroups; ++g) {
        auto group = std::make_unique<ZRCCssBehavior>(next);
        group->SetGroup(true);
        const bool exclusive = g % 10 == 0;
        group->SetMutualExclusive(exclusive);
        group->SetExhaustive(exclusive);
        const long groupId = next++;
        add(std::move(group), -1, g, L"G" + std::to_wstring(g));
        data.connections.emplace_back(groupId, modifierGroupIds[static_cast<std::size_t>(g % modifierGroups)]);
        data.connections.emplace_back(groupId,
                                      modifierGroupIds[static_cast<std::size_t>((g + 1) % modifierGroups)]);
        if (g == 0) {
            data.restrictions.emplace_back(data.instantaneousGroup, groupId);
        }
        for (long b = 0; b < 20; ++b) {
            auto behavior = std::make_unique<ZRCCssBehavior>(next);
            behavior->SetIsDefault(exclusive && b == 0);
            ZRCCssElement& element = add(std::move(behavior), groupId, b, L"B" + std::to_wstring(b));
            element.SetStartCode(startCode());
            built.behaviors.push_back(next++);
        }
    }
    data.nextId = next;
    data.samplingMethod = Css::SamplingBoth;
    built.scheme = CssCodingScheme::FromData(std::move(data));
    return built;
}

// The steady state of an editing session: the manager has checked the scheme before.
void BM_CheckAllElements(benchmark::State& state)
{
    Built built = Build(state.range(0));
    CssErrorManager manager(*built.scheme);
    manager.CheckAllElements();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.CheckAllElements());
    }
    state.counters["elements"] = static_cast<double>(built.scheme->GetElementMap().size());
    state.counters["errors"] = static_cast<double>(manager.GetAllErrors().size());
}

// As above, with the processor caches emptied before each check (an untimed write over 64 MB), as after the
// user's work between two checks in the editor: the small schemes no longer run from cache alone.
void BM_CheckAllElementsCold(benchmark::State& state)
{
    Built built = Build(state.range(0));
    CssErrorManager manager(*built.scheme);
    manager.CheckAllElements();
    std::vector<char> evict(64u << 20);
    char fill = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(evict.begin(), evict.end(), ++fill);
        benchmark::DoNotOptimize(evict.data());
        state.ResumeTiming();
        benchmark::DoNotOptimize(manager.CheckAllElements());
    }
}

// One edit (a new start code, taken from another element so that it often clashes) and the re-check of the
// edited element, cycling through behaviors, modifier values and subjects. Only the re-check is timed.
void BM_CheckElement(benchmark::State& state)
{
    Built built = Build(state.range(0));
    CssErrorManager manager(*built.scheme);
    manager.CheckAllElements();
    const std::vector<long>* pools[] = {&built.behaviors, &built.values, &built.subjects};
    std::size_t step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<long>& pool = *pools[step % 3];
        const long id = pool[(step * 7919) % pool.size()];
        const long donor = pool[(step * 104729 + 1) % pool.size()];
        built.scheme->SetElementStartCode(id, built.scheme->GetElement(donor)->GetStartCode());
        ++step;
        state.ResumeTiming();
        benchmark::DoNotOptimize(manager.CheckElement(id));
    }
    state.counters["elements"] = static_cast<double>(built.scheme->GetElementMap().size());
}

}  // namespace

BENCHMARK(BM_CheckAllElements)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAllElementsCold)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckElement)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
