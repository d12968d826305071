// How BORIS import and export grow with the size of the ethogram, through the readers and writers the app
// and the command line use.
#include "CdiBorisReader.h"
#include "CdiBorisWriter.h"
#include "CdiSheetReader.h"
#include "CdiSheetWriter.h"
#include "model/CssCodingScheme.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// A BORIS 7.0 project of `behaviors` behaviors in 50 categories (half of them state events, the states of
// every tenth category excluding each other), modifier sets on a fifth of the behaviors (a hundred distinct
// sets of three kinds), 10 subjects.
std::string Project(long behaviors)
{
    using Json = nlohmann::ordered_json;
    // The ordered JSON type stores an object as a vector of key and value pairs, so behaviors keep
    // the order they are added in; the append at the end of the loop below relies on that vector.
    Json ethogram = Json::object();
    Json categories = Json::array();
    for (int c = 0; c < 50; ++c) {
        categories.push_back("category " + std::to_string(c));
    }
    for (long i = 0; i < behaviors; ++i) {
        // Since 50 is even, a category holds a single event type: behaviors 3, 53 and 103 all fall
        // in category 3 and are all point events.
        const long category = i % 50;
        Json entry = {{"type", i % 2 == 0 ? "State event" : "Point event"},
                      {"key", std::string(1, static_cast<char>('a' + i % 26))},
                      {"code", "behavior " + std::to_string(i)},
                      {"description", "what behavior " + std::to_string(i) + " looks like"},
                      {"color", i % 3 == 0 ? "" : "#0080ff"},
                      {"category", "category " + std::to_string(category)},
                      {"modifiers", ""},
                      {"excluded", ""},
                      {"coding map", ""}};
        if (i % 5 == 0) {
            // The sets recur every 500 behaviors: 10 and 510 both get set 2, whose type is 2 and
            // whose value list is therefore empty.
            const long set = (i / 5) % 100;
            entry["modifiers"] = {
                {"0",
                 {{"name", "set " + std::to_string(set)},
                  {"type", set % 3},
                  {"values", set % 3 == 2 ? Json::array() : Json::array({"low (l)", "mid (m)", "high (h)"})},
                  {"description", ""}}}};
        }
        // Appends straight to the underlying vector. Indexing by key would first search all
        // earlier entries, making the build quadratic at 100000 behaviors. Skipping that search is
        // sound because each number is used as a key once.
        ethogram.get_ref<Json::object_t&>().emplace_back(std::to_string(i), entry);
    }
    Json subjects = Json::object();
    for (int s = 0; s < 10; ++s) {
        subjects[std::to_string(s)] = {
            {"key", std::to_string(s)}, {"name", "subject " + std::to_string(s)}, {"description", ""}};
    }
    const Json project = {{"time_format", "hh:mm:ss"},
                          {"project_date", ""},
                          {"project_name", "bench"},
                          {"project_description", ""},
                          {"project_format_version", "7.0"},
                          {"subjects_conf", subjects},
                          {"behaviors_conf", ethogram},
                          {"observations", Json::object()},
                          {"behavioral_categories", categories},
                          {"independent_variables", Json::object()},
                          {"coding_map", Json::object()},
                          {"behaviors_coding_map", Json::array()},
                          {"converters", Json::object()}};
    return project.dump();
}

void BM_BorisImport(benchmark::State& state)
{
    // Built before the loop, so generating the text is not timed.
    const std::string text = Project(state.range(0));
    for (auto _ : state) {
        // The result goes out of scope within the round, so freeing the imported scheme counts
        // towards the time.
        CdiImportResult result = CdiBorisReader::FromBytes(text);
        if (!result.scheme) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(result.scheme.get());
    }
    // The size that Complexity() at the registration fits the measured times against.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BorisImport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_BorisExport(benchmark::State& state)
{
    // The import is setup outside the timing; all rounds export the same scheme.
    const CdiImportResult imported = CdiBorisReader::FromBytes(Project(state.range(0)));
    for (auto _ : state) {
        // A new report per round, so nothing reported in one round carries over to the next.
        CdiReport report;
        benchmark::DoNotOptimize(CdiBorisWriter::ToText(*imported.scheme, report));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BorisExport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SheetRoundTrip(benchmark::State& state)
{
    const CdiImportResult imported = CdiBorisReader::FromBytes(Project(state.range(0)));
    for (auto _ : state) {
        CdiReport report;
        std::string ethogram, subjects;
        CdiSheetWriter::ToText(*imported.scheme, '\t', ethogram, subjects, report);
        // Reading must use the same separator as the writing above, here a tab. The time covers
        // both directions together.
        CdiImportResult back = CdiSheetReader::FromText(ethogram, subjects, '\t');
        benchmark::DoNotOptimize(back.scheme.get());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SheetRoundTrip)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
