/*
 * Builds a scheme from the key=value lines of a JWatcher definition text and an optional analysis
 * text. Read loads both files and passes them to FromText, which creates behaviors from the name
 * lines, adds descriptions, then applies event flags and "switches off" lists. The map byKey ties
 * each JWatcher key to its element id through all these steps, so the name lines have to be
 * handled first. Lists that agree with each other become mutually exclusive groups, and the rest
 * is stored in foreign fields.
 */
#include "CdiJWatcherReader.h"

#include "CdiBorisFields.h"
#include "CdiForeign.h"
#include "CdiSchemeBuilder.h"
#include "WideText.h"
#include "file/CssAtomicFile.h"
#include "model/CssCodingScheme.h"

#include <map>
#include <set>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
// Applies to each of the two files separately.
constexpr std::uintmax_t kMaxBytes = 64u * 1024u * 1024u;

struct Line
{
    std::string key;
    std::string value;
};

// key=value lines; '#' starts a comment line. False for text that is not UTF-8 or has no such line.
bool Lines(const std::string& text, std::vector<Line>& lines, std::string& error)
{
    std::wstring wide;
    if (!WideText::FromUtf8(text, wide)) {
        error = "the file is not UTF-8 text";
        return false;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline runs to the end of the text; start then lies past the end
        // and stops the loop.
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos) {
            continue;
        }
        // Split at the first '=', so a value may contain more of them. Spaces around key and value
        // are kept.
        lines.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    if (lines.empty()) {
        error = "no key=value lines: this is not a JWatcher file";
        return false;
    }
    return true;
}

// "Behavior.name.a" or "Behaviour.name.a" -> field "name", key "a".
bool BehaviorLine(const std::string& key, std::string& field, std::string& code)
{
    // For "Behavior.name.a", rest is 9 and the next dot is at 13, which gives field "name" and
    // code "a".
    std::size_t rest = 0;
    if (key.rfind("Behavior.", 0) == 0) {
        rest = 9;
    } else if (key.rfind("Behaviour.", 0) == 0) {
        rest = 10;
    } else {
        return false;
    }
    const std::size_t dot = key.find('.', rest);
    if (dot == std::string::npos || dot + 1 >= key.size()) {
        return false;
    }
    field = key.substr(rest, dot - rest);
    // Takes all that follows the dot, so the code may be a dot itself: "Behavior.name.." gives
    // ".".
    code = key.substr(dot + 1);
    return true;
}

// Splits a "switches off" list at commas, spaces and tabs: "a, b itself" gives {a, b}. The word
// "itself" is dropped, since a state's own key is not expected in its list when groups are formed.
std::set<std::string> Keys(const std::string& list)
{
    std::set<std::string> keys;
    std::string current;
    // The added comma flushes the last key, which has no separator after it.
    for (char c : list + ",") {
        if (c == ',' || c == ' ' || c == '\t') {
            if (!current.empty() && current != "itself") {
                keys.insert(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    return keys;
}

} // namespace

CdiImportResult CdiJWatcherReader::FromText(const std::string& definitions, const std::string& analysis,
                                            const CdiImportOptions& options)
{
    CdiImportResult result;
    std::vector<Line> lines;
    std::vector<Line> analysisLines;
    if (!Lines(definitions, lines, result.error) ||
        (!analysis.empty() && !Lines(analysis, analysisLines, result.error))) {
        return result;
    }
    CdiSchemeBuilder builder(result.report);
    CssCodingScheme& scheme = builder.Scheme();
    std::map<std::string, long> byKey;
    std::vector<std::string> order;
    Json other = Json::object();
    for (const Line& line : lines) {
        std::string field;
        std::string code;
        if (BehaviorLine(line.key, field, code) && field == "name") {
            // The first name line for a key wins; a second one creates no further element.
            if (byKey.count(code) == 0) {
                const long id = builder.AddElement(Css::Behavior, -1, line.value);
                // A key that is refused as start code is kept in the behavior's foreign block.
                if (!builder.SetStartCode(id, code)) {
                    ZRCCssElement* element = scheme.GetElement(id);
                    element->SetForeign(CdiForeign::WithBlock({}, "jwatcher", Json{{"key", code}}));
                    result.report.Kept(builder.Label(id), "key", "\"" + code + "\" is no start code");
                }
                byKey[code] = id;
                order.push_back(code);
            }
        } else if (!(BehaviorLine(line.key, field, code) && field == "description")) {
            other[line.key] = line.value;
        }
    }
    // A second pass, because a description may stand before the name line of its behavior.
    for (const Line& line : lines) {
        std::string field;
        std::string code;
        if (BehaviorLine(line.key, field, code) && field == "description") {
            if (const auto found = byKey.find(code); found != byKey.end()) {
                builder.SetDescription(found->second, line.value);
            } else {
                other[line.key] = line.value;
                result.report.Lost("document", line.key, "a description of no behaviour");
            }
        }
    }
    for (auto it = other.begin(); it != other.end(); ++it) {
        if (!it.value().get<std::string>().empty()) {
            result.report.Kept("document", it.key());
        }
    }
    // The analysis file: events, and the states each state switches off.
    std::map<std::string, std::set<std::string>> switches;
    Json analysisOther = Json::object();
    for (const Line& line : analysisLines) {
        std::string field;
        std::string code;
        // Requiring a known key means that switches gets entries for existing behaviors only, and
        // that the byKey[] lookups below add nothing to the map.
        const bool behavior = BehaviorLine(line.key, field, code) && byKey.count(code) != 0;
        if (behavior && field == "isEventAnalyzed") {
            // Exactly "true" makes the behavior an event; any other value makes it a state.
            scheme.SetBehaviorState(byKey[code], line.value != "true");
        } else if (behavior && field == "switchesOff") {
            switches[code] = Keys(line.value);
        } else {
            analysisOther[line.key] = line.value;
        }
    }
    // With no analysis text there are no event flags, so all behaviors become states.
    if (analysis.empty()) {
        for (const auto& [code, id] : byKey) {
            scheme.SetBehaviorState(id, true);
        }
    }
    // Lists that form cliques become mutually exclusive groups; others stay foreign.
    std::set<std::string> placed;
    int groupNumber = 0;
    for (const std::string& code : order) {
        if (placed.count(code) != 0 || switches[code].empty()) {
            continue;
        }
        // Example: a lists b,c; b lists a,c; c lists a,b. From a, members is {a,b,c}, and each
        // one's list equals members without itself, so the three form a group. If c listed only a,
        // no group would arise and all three lists would go to foreign fields.
        std::set<std::string> members = switches[code];
        members.insert(code);
        bool clique = true;
        for (const std::string& member : members) {
            std::set<std::string> expected = members;
            expected.erase(member);
            // The order of the tests matters: switches[member] adds missing keys, so it is read
            // only after byKey has confirmed the member.
            clique = clique && byKey.count(member) != 0 && switches[member] == expected &&
                     placed.count(member) == 0;
        }
        if (!clique) {
            continue;
        }
        const long group =
            builder.AddGroup(Css::Behavior, "Switching states " + std::to_string(++groupNumber));
        scheme.SetMutExclusiveBehTree(group, true);
        // Walks order instead of members, so that behaviors move in the sequence of the definition
        // text and not sorted by key.
        for (const std::string& member : order) {
            if (members.count(member) != 0) {
                scheme.MoveElementUnder(group, byKey[member]);
                placed.insert(member);
            }
        }
    }
    for (const auto& [code, list] : switches) {
        // Looking up switches[code] above created empty lists for behaviors that had none; these
        // are passed over.
        if (placed.count(code) == 0 && !list.empty()) {
            ZRCCssElement* element = scheme.GetElement(byKey[code]);
            // Starts from the existing block, because it may already hold the "key" stored when
            // the start code was refused.
            Json block = CdiForeign::Block(element->GetForeign(), "jwatcher");
            std::string text;
            for (const std::string& item : list) {
                text += (text.empty() ? "" : ",") + item;
            }
            block["switchesOff"] = text;
            element->SetForeign(CdiForeign::WithBlock(element->GetForeign(), "jwatcher", block));
            result.report.Kept(builder.Label(byKey[code]), "switchesOff", "not one mutually exclusive group");
        }
    }
    Json document = Json::object();
    if (!other.empty()) {
        document["definitions"] = other;
    }
    if (!analysisOther.empty()) {
        document["analysis"] = analysisOther;
    }
    scheme.SetForeign(CdiForeign::WithBlock({}, "jwatcher", document));
    // Progress is reported once, when the work is done. A false return cancels the import, and the
    // result then carries no scheme.
    if (options.progress && !options.progress(1.0)) {
        result.cancelled = true;
        result.error = "cancelled";
        return result;
    }
    result.scheme = builder.Take();
    return result;
}

CdiImportResult CdiJWatcherReader::Read(const std::filesystem::path& path, const CdiImportOptions& options)
{
    CdiImportResult result;
    std::string definitions;
    if (!CssAtomicFile::Read(path, definitions, result.error, kMaxBytes)) {
        return result;
    }
    std::string analysis;
    std::filesystem::path analysisPath = path;
    analysisPath.replace_extension(".faf");
    // The error_code overload keeps exists() from throwing. A missing .faf leaves analysis empty,
    // which is allowed, but one that exists and cannot be read fails the whole import.
    std::error_code ignored;
    if (std::filesystem::exists(analysisPath, ignored) &&
        !CssAtomicFile::Read(analysisPath, analysis, result.error, kMaxBytes)) {
        return result;
    }
    return FromText(definitions, analysis, options);
}
