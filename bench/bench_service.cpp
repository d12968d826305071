// How the coding-scheme service's bulk operations grow with the size of the scheme.
#include "BenchPanesScheme.h"
#include "ZRCCssErrorManager.h"
#include "file/CssSchemeFile.h"
#include "model/CssCodingScheme.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

// A scheme of about `elements` elements shaped like a real one: subjects in both sampling groups, behavior
// groups of 10 to 50 behaviors (a third of them point events), nominal and numeric modifier groups of 10 to
// 50 values, each behavior group linked to a modifier group and some behaviors to another, each subject
// restricted to three behavior groups, start codes proposed for about half of the elements.
std::unique_ptr<CssCodingScheme> Generate(long elements)
{
    auto scheme = std::make_unique<CssCodingScheme>();
    CssCodingScheme& s = *scheme;
    // The seed is the element count, so one build gives the same scheme each time it is asked for
    // a given size and timings can be compared between runs.
    std::mt19937 random(static_cast<unsigned>(elements));
    // Both ends are included: between(10, 50) takes the draw modulo 41, which is 0 to 40, and adds
    // 10.
    const auto between = [&](long low, long high) {
        return low + static_cast<long>(random() % static_cast<unsigned>(high - low + 1));
    };
    static const wchar_t* words[] = {L"play", L"look", L"reach", L"talk", L"smile", L"cry",
                                     L"walk", L"sit",  L"point", L"give", L"take",  L"hold",
                                     L"run",  L"jump", L"laugh", L"sing"};
    // There are only 16 words, so the number is what keeps names apart.
    const auto name = [&](long number) {
        return std::wstring(words[random() % 16]) + L" " + std::to_wstring(number);
    };

    // Groups count towards these shares. For 1000 elements: 50 subjects, 200 modifiers and the
    // remaining 750 behaviors and behavior groups.
    const long subjects = std::max(2L, elements / 20);
    const long modifiers = elements / 5;
    const long behaviors = elements - subjects - modifiers;
    std::vector<long> behaviorGroups;
    std::vector<long> behaviorIds;
    for (long made = 0; made < behaviors;) {
        const long group = s.AddNewGroup(Css::Behavior);
        s.SetElementName(group, L"group " + std::to_wstring(behaviorGroups.size()));
        behaviorGroups.push_back(group);
        ++made;
        // size is fixed before the loop moves made, and is capped by what is left. With 750 wanted
        // and made at 745 after the group, a draw of 30 becomes 5, so the total never overshoots;
        // with nothing left the last group stays empty.
        for (long i = 0, size = std::min(between(10, 50), behaviors - made); i < size; ++i, ++made) {
            const long id = s.AddNewElement(Css::Behavior, group);
            s.SetElementName(id, name(made));
            if (random() % 3 == 0) {
                s.SetBehaviorState(id, false);
            }
            behaviorIds.push_back(id);
        }
    }
    // The subjects come after the behavior groups, which are allowed for every subject that exists when they
    // are made: the restrictions below are then the only ones.
    std::vector<long> subjectIds;
    for (long i = 0; i < subjects; ++i) {
        // Every third subject, from the first on, goes to instantaneous sampling: of 50 subjects,
        // 17 there and 33 in continuous sampling.
        const auto group = i % 3 == 0 ? Css::InstantaneousSampling : Css::ContinuousSampling;
        const long id = s.AddNewElement(Css::Subject, s.GetSubjectGroupId(group));
        s.SetElementName(id, L"subject " + std::to_wstring(i));
        subjectIds.push_back(id);
    }
    std::vector<long> modifierGroups;
    for (long made = 0; made < modifiers;) {
        const long group = s.AddNewGroup(Css::Modifier);
        s.SetElementName(group, L"modifier " + std::to_wstring(modifierGroups.size()));
        // Drawn once per group, so about one group in four is numeric. The values of a numeric
        // group are given no name here.
        const bool numeric = random() % 4 == 0;
        s.SetAttribNumeric(group, numeric);
        modifierGroups.push_back(group);
        ++made;
        for (long i = 0, size = std::min(between(10, 50), modifiers - made); i < size; ++i, ++made) {
            const long id = s.AddNewElement(Css::Modifier, group);
            if (!numeric) {
                s.SetElementName(id, name(made));
            }
        }
    }
    // Both modulos need a modifier group to exist, which the 20% share gives at the sizes
    // registered below. The second link starts from any behavior of the scheme, not necessarily
    // one of this group.
    for (long group : behaviorGroups) {
        s.AddNewConnection(group, modifierGroups[random() % modifierGroups.size()]);
        if (random() % 2 == 0) {
            s.AddNewConnection(behaviorIds[random() % behaviorIds.size()],
                               modifierGroups[random() % modifierGroups.size()]);
        }
    }
    // The three draws are independent and can hit the same group twice, so a subject may end up
    // with fewer than three different groups.
    for (long subject : subjectIds) {
        for (int i = 0; i < 3; ++i) {
            s.AddNewRestriction(subject, behaviorGroups[random() % behaviorGroups.size()]);
        }
    }
    // Groups are in the map too and get their own draw. Each code is set before the next one is
    // proposed, so a later proposal is made with the earlier codes in place.
    for (const auto& [id, element] : s.GetElementMap()) {
        if (random() % 2 == 0) {
            s.SetElementStartCode(id, s.GetNewStartCode(id));
        }
    }
    // Has to stay after the last edit, so that the scheme is handed out marked as unmodified.
    s.SetModified(false);
    return scheme;
}

// Builds the scheme of a size on first use and keeps it for the whole process, so repeated runs do
// not pay for Generate again. The benchmarks share it: what one leaves changed, such as a new
// name, the next one sees, so a benchmark that adds or deletes elements has to undo that.
CssCodingScheme& SchemeOf(long elements)
{
    static std::map<long, std::unique_ptr<CssCodingScheme>> schemes;
    // A new size gets an empty pointer here, and the reference lets the code below fill that entry
    // in place.
    auto& scheme = schemes[elements];
    if (!scheme) {
        scheme = Generate(elements);
    }
    return *scheme;
}

// The process id keeps two runs at the same time off each other's files. Load and save benchmarks
// of one size share the path, so each removes the file when done.
std::filesystem::path FileFor(long elements)
{
    return std::filesystem::temp_directory_path() /
           ("cds-bench-" + std::to_string(::getpid()) + "-" + std::to_string(elements) + ".cds.json");
}

// Loads the file at path once per iteration; closing the scheme is not part of loading it.
void TimeLoads(benchmark::State& state, const std::filesystem::path& path)
{
    for (auto _ : state) {
        CssLoadResult loaded = CssSchemeFile::Load(path);
        if (!loaded.scheme) {
            state.SkipWithError(loaded.error.Text().c_str());
            // SkipWithError does not leave the loop by itself, hence the break.
            break;
        }
        benchmark::DoNotOptimize(loaded.scheme.get());
        state.PauseTiming();
        // Freed by hand while the clock is stopped; left to the end of the block, the destructor
        // would run with the clock on.
        loaded.scheme.reset();
        state.ResumeTiming();
    }
}

// Writes the file once before the loop, so only the loads are timed. Save returns an error text,
// and an empty one means success.
void BM_Load(benchmark::State& state)
{
    const long n = state.range(0);
    const auto path = FileFor(n);
    if (!CssSchemeFile::Save(SchemeOf(n), path).empty()) {
        state.SkipWithError("cannot write the scheme file");
        return;
    }
    TimeLoads(state, path);
    std::filesystem::remove(path);
    state.SetComplexityN(n);
}

// Loading the scheme the editor benchmarks open (its many restrictions included): the service's share of
// opening it in the editor.
void BM_LoadPanesScheme(benchmark::State& state)
{
    const long n = state.range(0);
    const auto path = std::filesystem::temp_directory_path() /
                      ("cds-bench-panes-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".cds.json");
    // The lambda's scope frees the generated scheme before the first load, so the loads do not run
    // beside a second large scheme. A count cannot be negative, so -1 can stand for a failed save.
    const double restrictions = [&] {
        const auto scheme = GenerateScheme(n);
        return CssSchemeFile::Save(*scheme, path).empty()
                   ? static_cast<double>(scheme->GetAllRestrictions().size())
                   : -1.0;
    }();
    if (restrictions < 0) {
        state.SkipWithError("cannot write the scheme file");
        return;
    }
    TimeLoads(state, path);
    state.counters["restrictions"] = restrictions;
    std::filesystem::remove(path);
    state.SetComplexityN(n);
}

// Saves to one path over and over, so from the second iteration on the file is already there. The
// scheme is fetched before the loop to keep its building out of the time.
void BM_Save(benchmark::State& state)
{
    const long n = state.range(0);
    const auto path = FileFor(n);
    CssCodingScheme& scheme = SchemeOf(n);
    for (auto _ : state) {
        const std::string error = CssSchemeFile::Save(scheme, path);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove(path);
    state.SetComplexityN(n);
}

// Nothing is edited between iterations, so each check after the first goes over a scheme that was
// just checked.
void BM_CheckAllElements(benchmark::State& state)
{
    const long n = state.range(0);
    CssCodingScheme& scheme = SchemeOf(n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scheme.GetErrorManager()->CheckAllElements());
    }
    state.SetComplexityN(n);
}

// Times a rename together with the check of that one element. The full check before the loop is
// not timed and gives each run a fully checked scheme to start from.
void BM_CheckElementAfterRename(benchmark::State& state)
{
    const long n = state.range(0);
    CssCodingScheme& scheme = SchemeOf(n);
    scheme.GetErrorManager()->CheckAllElements();
    const std::vector<long> behaviors = scheme.GetElementIds(Css::Behavior);
    std::size_t next = 0;
    int round = 0;
    for (auto _ : state) {
        const long id = behaviors[next];
        // 7919 is prime, so the walk reaches every id before repeating one, unless the list's size
        // is a multiple of 7919. With 750 ids it goes 0, 419, 88, jumping about instead of
        // following the list.
        next = (next + 7919) % behaviors.size();
        scheme.SetElementName(id, L"renamed " + std::to_wstring(++round));
        benchmark::DoNotOptimize(scheme.GetErrorManager()->CheckElement(id));
    }
    state.SetComplexityN(n);
}

// The look-ups the panes and the check make per element, through the read interface, in a shuffled order.
void BM_ElementLookups(benchmark::State& state)
{
    const long n = state.range(0);
    const ZRICssSReadInterface& scheme = SchemeOf(n);
    std::vector<long> ids;
    for (const auto& [id, element] : scheme.GetElementMap()) {
        ids.push_back(id);
    }
    // The fixed seed gives the same order for the same ids. Unshuffled, the look-ups would follow
    // the order of the map itself.
    std::shuffle(ids.begin(), ids.end(), std::mt19937(16));
    for (auto _ : state) {
        long sum = 0;
        for (long id : ids) {
            // All three results go into the sum, so the compiler cannot drop any of the look-ups.
            sum += scheme.GetElement(id)->GetID() + scheme.GetParentId(id) + (scheme.IsGroup(id) ? 1 : 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    // One item is one id with its three look-ups, not one look-up.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(ids.size()));
    state.SetComplexityN(n);
}

// Every element in id order, as the check, the file and the panes' searches go over them.
void BM_IterateElementMap(benchmark::State& state)
{
    const long n = state.range(0);
    const ZRICssSReadInterface& scheme = SchemeOf(n);
    for (auto _ : state) {
        long sum = 0;
        for (const auto& [id, element] : scheme.GetElementMap()) {
            // Calling IsGroup makes the loop read each element as well as its key.
            sum += id + (element->IsGroup() ? 1 : 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(n);
}

// 1 000 behaviors deleted in one step and brought back by undo: elements leave the map and come back
// under their ids.
void BM_Delete1000AndUndo(benchmark::State& state)
{
    const long n = state.range(0);
    CssCodingScheme& scheme = SchemeOf(n);
    std::vector<long> behaviors;
    for (long id : scheme.GetElementIds(Css::Behavior)) {
        // 1000 is a ceiling: at size 1000 Generate makes only 750 behavior entries, groups
        // included, so fewer are deleted there.
        if (!scheme.IsGroup(id) && behaviors.size() < 1000) {
            behaviors.push_back(id);
        }
    }
    for (auto _ : state) {
        // The bracket lets a single Undo restore all the deletions, and the next iteration needs
        // the same ids to be there again. Only the first id is tested as a sample.
        scheme.BeginUndoStep(L"Delete");
        for (long id : behaviors) {
            scheme.DeleteElement(id, false);
        }
        scheme.EndUndoStep();
        CssUndoOutcome outcome;
        if (!scheme.Undo(outcome) || scheme.GetElement(behaviors.front()) == nullptr) {
            state.SkipWithError("undo did not bring the behaviors back");
            break;
        }
    }
    // Also reached after a failure, so the shared scheme does not carry this history into later
    // benchmarks.
    scheme.ClearUndoHistory();
    state.SetComplexityN(n);
}

// The proposed codes are never set, so every iteration finds the same codes in use. One iteration
// covers the whole map; the cost of one proposal is the time divided by the number of entries.
void BM_GetNewStartCodeForAll(benchmark::State& state)
{
    const long n = state.range(0);
    CssCodingScheme& scheme = SchemeOf(n);
    for (auto _ : state) {
        for (const auto& [id, element] : scheme.GetElementMap()) {
            benchmark::DoNotOptimize(scheme.GetNewStartCode(id));
        }
    }
    state.SetComplexityN(n);
}

// What opening a file adds: every name and code fitted to the rules, one in ten of them unfit.
void BM_FitNamesAndCodes(benchmark::State& state)
{
    const long n = state.range(0);
    CssCodingScheme& scheme = SchemeOf(n);
    const std::vector<long> behaviors = scheme.GetElementIds(Css::Behavior);
    for (auto _ : state) {
        state.PauseTiming();
        // The timed call fits the names, so they must be spoiled again before each iteration. The
        // name for index 10 has 7 + 2 + 80 = 89 characters and a tab; the limit has to be back at
        // 64 before the clock starts for it to count as too long.
        scheme.SetMaxNameLength(0);
        for (std::size_t i = 0; i < behaviors.size(); i += 10) {
            scheme.GetElement(behaviors[i])->SetName(L"tab\tin " + std::to_wstring(i) + std::wstring(80, L'x'));
        }
        scheme.SetMaxNameLength(64);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scheme.FitNamesAndCodes());
    }
    state.SetComplexityN(n);
}

// Copy and paste are timed together, while the amount copied stays at 1000 records or fewer, so
// growth in the time comes from the size of the scheme around them.
void BM_CopyPaste1000(benchmark::State& state)
{
    const long n = state.range(0);
    CssCodingScheme& scheme = SchemeOf(n);
    // Whole behavior groups with their behaviors, 1000 records, from the middle of the scheme.
    std::vector<long> ids;
    Css::OrderedIdMap groups;
    scheme.GetTopLevelElements(Css::Behavior, groups, true);
    // Starts at the first group in the map, and the limit can cut the last group short. With 30
    // behaviors per group, 32 groups give 992 records and the 33rd adds itself and 7 behaviors.
    for (auto it = groups.begin(); it != groups.end() && ids.size() < 1000; ++it) {
        ids.push_back(it->second);
        for (long child : scheme.GetChildIds(it->second)) {
            if (ids.size() < 1000) {
                ids.push_back(child);
            }
        }
    }
    std::vector<CDSClipboardElement> records;
    std::vector<long> newIds;
    for (auto _ : state) {
        scheme.Copy(ids, records);
        if (!scheme.Paste(newIds, records, -1, Css::Behavior)) {
            state.SkipWithError("paste refused");
            break;
        }
        state.PauseTiming();
        // Removes the pasted elements off the clock, so that the scheme does not grow with each
        // iteration. Only those without a parent are deleted directly; the loop relies on their
        // behaviors going with them.
        for (long id : newIds) {
            if (scheme.GetParentId(id) == -1) {
                scheme.DeleteElement(id, false);
            }
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

} // namespace

// The arguments are the sizes read through state.range(0). Complexity fits a growth curve to the
// three timings, using the size each benchmark reports with SetComplexityN.
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadPanesScheme)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CheckAllElements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// Microseconds, because one iteration handles a single element and not the whole scheme.
BENCHMARK(BM_CheckElementAfterRename)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_ElementLookups)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_IterateElementMap)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_Delete1000AndUndo)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_GetNewStartCodeForAll)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_FitNamesAndCodes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CopyPaste1000)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
