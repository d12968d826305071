/*
 * Turns a coding scheme into a BORIS project as JSON text, gzipped when the path ends in .gz. Run
 * first flattens the behavior tree into ordered lists with unique codes and category names, then
 * writes behaviors, subjects and categories from those lists. Whatever an import kept in foreign
 * blocks is put back where the scheme still agrees with it, and what BORIS can't express goes to
 * the report. Writing the entries also records which modifier sets, group connections and subject
 * groups were met. The block with our own extra fields is built from those records, so it has to
 * come last. Ordered JSON is used throughout, so the sequence of assignments is the sequence of
 * keys in the output.
 */
#include "CdiBorisWriter.h"

#include "CdiBorisFields.h"
#include "CdiForeign.h"
#include "CdiGzip.h"
#include "CdiOwnFields.h"
#include "CdiSchemeBuilder.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "file/CssAtomicFile.h"
#include "model/CssCodingScheme.h"

#include <algorithm>
#include <cfloat>
#include <map>
#include <set>

namespace {

using Json = nlohmann::ordered_json;
// Selects the BORIS part of an element's foreign data; every lookup of kept import fields goes
// through this key.
const char* const kBoris = CdiBorisFields::kForeignKey;

std::string Text(const std::wstring& text)
{
    return CdiSchemeBuilder::Utf8(text);
}

// Mostly asked of the "absent" lists, which name the fields an imported entry did not have.
// Anything that is not an array counts as not containing the key.
bool Contains(const Json& list, const char* key)
{
    return list.is_array() && std::find(list.begin(), list.end(), Json(key)) != list.end();
}

// A key that is not there, a value that is not a string and an empty string all come back as "".
// Where that difference matters, callers test contains() first.
std::string Member(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Fields in "fields" that differ from "expected".
Json Difference(const Json& fields, const Json& expected)
{
    // The comparison runs one way: a key found only in "expected" leaves no trace in the result.
    // With fields {a:1, b:2} and expected {a:1, c:3} the result is {b:2}.
    Json out = Json::object();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const auto found = expected.find(it.key());
        if (found == expected.end() || *found != *it) {
            out[it.key()] = *it;
        }
    }
    return out;
}

// Holds the state of one export. The lists and maps fill up during Run and are not cleared, so an
// instance serves for a single Run.
class Writer
{
public:
    // Both arguments are kept as references and must outlive the writer.
    Writer(const CssCodingScheme& scheme, CdiReport& report) : m_s(scheme), m_report(report) {}

    // The order inside matters: CollectBehaviors supplies codes and category names,
    // m_exclusiveStates must be complete before the first BehaviorEntry, and Block reads what
    // BehaviorEntry and Subjects have recorded. Either pointer may be null when the caller doesn't
    // need the ids.
    Json Run(std::vector<long>* behaviorIds, std::vector<long>* subjectIds)
    {
        CollectBehaviors();
        // Appended as they are: an ordered object looks keys up one by one, and these are new and unique.
        Json behaviors = Json::object();
        // The object type of ordered_json is a vector of pairs, which is why reserve and
        // emplace_back work here. emplace_back does no duplicate check; the running number taken
        // from table.size() keeps the keys unique.
        auto& table = behaviors.get_ref<Json::object_t&>();
        table.reserve(m_order.size());
        for (long id : m_order) {
            // Done for all behaviors up front, because the exclusion list of the first state
            // already names the states that come after it.
            if (m_s.IsMutExclusiveGroup(m_s.GetParentId(id)) && m_s.IsStateBehavior(id)) {
                m_exclusiveStates[m_s.GetParentId(id)].push_back(id);
            }
        }
        std::map<std::string, long> keys;
        for (long id : m_order) {
            table.emplace_back(std::to_string(table.size()), BehaviorEntry(id));
            const std::string key = table.back().second["key"].get<std::string>();
            // The map keeps the first holder of a key. If three behaviors use "a", the second and
            // the third are both reported against the first; the keys themselves are written
            // unchanged.
            if (!key.empty() && !keys.emplace(key, id).second) {
                m_report.Changed(Label(id), "key",
                                 "\"" + key + "\" is shared with \"" + m_code[keys[key]] +
                                     "\"; BORIS asks which is meant");
            }
        }
        // A working copy: each field that gets placed is erased from it, so what remains near the
        // end is what this code does not handle itself and can be appended as it came.
        Json document = CdiForeign::Block(m_s.GetForeign(), kBoris);
        const Json absent = document.value("absent", Json::array());
        document.erase("absent");

        Json root = Json::object();
        // Moves a kept project field to the output, or writes the fallback. The erase prevents the
        // closing loop from adding the field a second time.
        const auto take = [&](const char* key, Json fallback) {
            const auto found = document.find(key);
            root[key] = found != document.end() ? *found : std::move(fallback);
            document.erase(key);
        };
        take("time_format", "hh:mm:ss");
        take("project_date", "");
        take("project_name", "");
        take("project_description", "");
        std::string version = Member(document, "project_format_version");
        double number = 0.0;
        try {
            // stod reads the leading number and throws on text without one or out of range; either
            // way the number stays 0 and the version below becomes "7.0".
            number = version.empty() ? 0.0 : std::stod(version);
        } catch (...) {
            number = 0.0;
        }
        // The entries are written in the 7.0 layout, so an older number can't stay: "4.0" becomes
        // "7.0", while "8.1" is kept as text.
        root["project_format_version"] = number >= 7.0 ? version : std::string("7.0");
        document.erase("project_format_version");
        root["subjects_conf"] = Subjects();
        root["behaviors_conf"] = behaviors;
        take("observations", Json::object());
        Json categories = Json::array();
        Json config = Json::object();
        bool coloured = false;
        for (long group : m_groups) {
            categories.push_back(m_groupName[group]);
            const ZRCCssElement* element = m_s.GetElement(group);
            const Json foreign = CdiForeign::Block(element->GetForeign(), kBoris);
            std::string colour = CdiBorisFields::ColourText(element->GetFillColor());
            // The kept colour text wins if the group still has the fill 0x00FFFFFF or if the text
            // parses to the present fill. The spelling of an import thus survives, and a
            // recoloured group gets a new text.
            if (foreign.contains("color") && (element->GetFillColor() == 0x00FFFFFF ||
                                              Matches(foreign["color"], element->GetFillColor()))) {
                colour = Member(foreign, "color");
            }
            coloured |= element->GetFillColor() != 0x00FFFFFF;
            config[std::to_string(config.size())] = Json{{"name", m_groupName[group]}, {"color", colour}};
        }
        root["behavioral_categories"] = categories;
        // The table is left out only when the imported project had none and all groups still have
        // the fill 0x00FFFFFF. One coloured group is enough to write it for all of them.
        if (!Contains(absent, "behavioral_categories_config") || coloured) {
            root["behavioral_categories_config"] = config;
        }
        take("independent_variables", Json::object());
        take("coding_map", Json::object());
        take("behaviors_coding_map", Json::array());
        take("converters", Json::object());
        // Project fields not taken above go back unchanged, after the known ones.
        for (auto it = document.begin(); it != document.end(); ++it) {
            root[it.key()] = *it;
        }
        // Has to follow Subjects and the BehaviorEntry calls, which fill m_subjectGroups,
        // m_groupConnections and m_usedModifiers. An empty result means the BORIS fields say
        // everything, and no block is written.
        Json block = Block();
        if (!block.empty()) {
            block["format"] = "cds-coding-scheme";
            block["version"] = 1;
            root[CdiBorisFields::kBlockKey] = block;
        }
        // Position i in either list is the element written under the number i in behaviors_conf or
        // subjects_conf.
        if (behaviorIds != nullptr) {
            *behaviorIds = m_order;
        }
        if (subjectIds != nullptr) {
            *subjectIds = m_subjects;
        }
        return root;
    }

private:
    // Compares parsed values, so different spellings of one colour match. Text that can't be
    // parsed, or a value that is no string, does not match.
    static bool Matches(const Json& text, std::uint32_t colour)
    {
        std::uint32_t parsed = 0;
        return text.is_string() && CdiBorisFields::ParseColour(text.get<std::string>(), parsed) &&
               parsed == colour;
    }

    // Behaviors in display order, groups flattened to categories; codes made unique.
    void CollectBehaviors()
    {
        Css::OrderedIdMap top;
        m_s.GetTopLevelElements(Css::Behavior, top, true);
        // -1 stands for "no category" from here on, and depth 1 marks the top level.
        for (const auto& [position, id] : top) {
            Visit(id, -1, 1);
        }
        // BORIS refers to behaviors by code, as in the exclusion lists, so two must not share one.
        // For the names "Run", "Run #2", "Run" the third tries "Run", then "Run #2", and ends as
        // "Run #3".
        std::set<std::string> codes;
        for (long id : m_order) {
            const std::string original = BorisName(id);
            std::string base = original;
            if (base.find('|') != std::string::npos) {
                std::replace(base.begin(), base.end(), '|', '/');
                m_report.Changed(Label(id), "code", "\"|\" is not allowed in a BORIS code, written as \"/\"");
            }
            std::string code = base;
            for (int n = 2; !codes.insert(code).second; ++n) {
                code = base + " #" + std::to_string(n);
            }
            if (code != base) {
                m_report.Changed(Label(id), "code", "the name is used twice, written as \"" + code + "\"");
            }
            // Compared with the name before the "|" replacement, so both kinds of change mark the
            // behavior: "a|b" written as "a/b" and "Run" written as "Run #2".
            if (code != original) {
                m_renamed.insert(id); // the block gives the name back
            }
            m_code[id] = code;
        }
        // An untouched BORIS ethogram goes back in its own order.
        std::set<long> indexes;
        // Every behavior needs a usable, distinct index for this. Codes are already assigned at
        // this point, so the " #2" suffixes follow display order even if the entries are sorted
        // afterwards.
        std::map<long, long> indexOf;
        for (long id : m_order) {
            const Json foreign = CdiForeign::Block(m_s.GetElement(id)->GetForeign(), kBoris);
            const std::string index = Member(foreign, "index");
            // Nine digits at most, so stol can't overflow a 32-bit long; the digit check keeps it
            // from throwing.
            if (index.empty() || index.size() > 9 ||
                index.find_first_not_of("0123456789") != std::string::npos ||
                !indexes.insert(std::stol(index)).second) {
                // A single behavior without such an index, for example one added after the import,
                // leaves the whole list in display order rather than mixing two orders.
                return;
            }
            indexOf[id] = std::stol(index);
        }
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](long a, long b) { return indexOf[a] < indexOf[b]; });
    }

    // Walks the tree depth first. A behavior's category is the group directly around it: with B
    // inside A and x inside B, x gets category B. A group is added to m_groups before its children
    // are visited, so parents precede nested groups there.
    void Visit(long id, long category, int depth)
    {
        const ZRCCssElement* element = m_s.GetElement(id);
        if (!element->IsGroup()) {
            m_category[id] = category;
            m_order.push_back(id);
            return;
        }
        std::string name = Text(element->GetName(true));
        std::string unique = name;
        // Names are compared across the whole tree, not just among siblings, since categories form
        // one flat list. Two groups "Social" become "Social" and "Social #2".
        for (int n = 2; !m_groupNames.insert(unique).second; ++n) {
            unique = name + " #" + std::to_string(n);
        }
        if (unique != name) {
            m_report.Changed(Label(id), "category", "the name is used twice, written as \"" + unique + "\"");
        }
        m_groupName[id] = unique;
        m_groups.push_back(id);
        // The nesting itself is not lost: Block writes the parent of each nested group.
        if (depth > 1) {
            m_report.Changed(Label(id), "category", "nested group written as a category of its own");
        }
        Css::OrderedIdMap children;
        m_s.GetOrderedChildren(id, children, true);
        if (children.empty()) {
            m_report.Changed(Label(id), "category", "empty group written as a category without behaviors");
        }
        for (const auto& [position, child] : children) {
            Visit(child, id, depth + 1);
        }
    }

    // The element's name, or the original one of an import when the scheme changed it on the way in and the
    // element still has the name it got.
    std::string BorisName(long id) const
    {
        const ZRCCssElement* element = m_s.GetElement(id);
        const std::string name = Text(element->GetName(true));
        const Json foreign = CdiForeign::Block(element->GetForeign(), kBoris);
        // Once the element has been renamed, its name differs from "nameAsRead" and the current
        // name is written.
        return foreign.contains("name") && Member(foreign, "nameAsRead") == name ? Member(foreign, "name")
                                                                                 : name;
    }

    // Names an element in report lines, for example: behavior group "Feeding".
    std::string Label(long id) const
    {
        const ZRCCssElement* element = m_s.GetElement(id);
        std::string word = element->GetElemType() == Css::Subject    ? "subject"
                           : element->GetElemType() == Css::Behavior ? "behavior"
                                                                     : "modifier";
        return word + (element->IsGroup() ? " group" : "") + " \"" + Text(element->GetName(true)) + "\"";
    }

    // The key of a behavior or subject: a one-character start code, else the original key kept in foreign.
    std::string Key(long id, const Json& foreign)
    {
        // Three cases: no start code gives back the key kept from the import, one character is the
        // key, and a longer code such as "ab" gives an empty key plus a report. The longer code
        // does not fall back to the kept key; Block stores it under "startCode".
        const std::string code = Text(m_s.GetElement(id)->GetStartCode());
        if (code.empty()) {
            return Member(foreign, "key");
        }
        if (CdiBorisFields::Length(code) == 1) {
            return code;
        }
        m_report.Lost(Label(id), "start code",
                      "\"" + code + "\" has more than one character; written without key");
        return {};
    }

    // Also has side effects that Block relies on: Sets records group connections and the modifier
    // groups that were written.
    Json BehaviorEntry(long id)
    {
        const ZRCCssBehavior* behavior = m_s.GetBehavior(id);
        const Json foreign = CdiForeign::Block(behavior->GetForeign(), kBoris);
        const Json absent = foreign.value("absent", Json::array());
        Json entry = Json::object();
        const std::string type = Member(foreign, "type");
        const bool state = behavior->GetIsState();
        // The imported wording stays as long as it is on the same side of state and point. "State
        // event with coding map" is kept for a state; if the behavior has become a point event,
        // "Point event" is written.
        entry["type"] = !type.empty() && (type.find("State") != std::string::npos) == state
                            ? type
                            : std::string(state ? "State event" : "Point event");
        entry["key"] = Key(id, foreign);
        entry["code"] = m_code[id];
        entry["description"] = Text(behavior->GetDescription());
        const std::uint32_t fill = behavior->GetFillColor();
        // A kept colour goes back unchanged if the fill is 0x00FFFFFF or equals it. Otherwise the
        // fill is written, except when the import had no colour field and the fill is still
        // 0x00FFFFFF.
        if (foreign.contains("color") && (fill == 0x00FFFFFF || Matches(foreign["color"], fill))) {
            entry["color"] = foreign["color"];
        } else if (!(Contains(absent, "color") && fill == 0x00FFFFFF)) {
            entry["color"] = CdiBorisFields::ColourText(fill);
        }
        if (behavior->GetFillPattern() != -1) {
            m_report.Lost(Label(id), "fill pattern", "kept in our block");
        }
        const long category = m_category[id];
        // The field is dropped only if the import lacked it and the behavior is still outside any
        // group; without a group the value is otherwise an empty string.
        if (!(Contains(absent, "category") && category == -1)) {
            entry["category"] = category == -1 ? std::string() : m_groupName[category];
        }
        Json sets = Sets(id);
        if (!sets.empty()) {
            entry["modifiers"] = sets;
        } else if (foreign.contains("modifiers")) {
            // With no connected modifiers, the value kept from the import is used as it stands;
            // the empty string is the form for "no modifiers".
            entry["modifiers"] = foreign["modifiers"];
        } else if (!Contains(absent, "modifiers")) {
            entry["modifiers"] = "";
        }
        const std::string excluded = Excluded(id, foreign);
        if (!(Contains(absent, "excluded") && excluded.empty())) {
            entry["excluded"] = excluded;
        }
        // The listed names are either written above or serve only our bookkeeping, such as "index"
        // and "absent". Other kept fields are copied through.
        for (auto it = foreign.begin(); it != foreign.end(); ++it) {
            static const std::set<std::string> ours = {"index",    "type",      "key",  "color",     "absent",
                                                       "excluded", "modifiers", "name", "nameAsRead"};
            if (ours.count(it.key()) == 0) {
                entry[it.key()] = *it;
            }
        }
        // Must come after the loop, which may have brought in the imported "coding map".
        if (!entry.contains("coding map") && !Contains(absent, "coding map")) {
            entry["coding map"] = "";
        }
        return entry;
    }

    // Outside a mutually exclusive group the scheme says nothing about exclusions, so the imported
    // text is returned. Inside one the list is built from the group: for Walk beside the states
    // Sit and Run it is "Sit,Run".
    std::string Excluded(long id, const Json& foreign)
    {
        const std::string original = Member(foreign, "excluded");
        const long parent = m_s.GetParentId(id);
        if (parent == -1 || !m_s.IsMutExclusiveGroup(parent)) {
            return original;
        }
        // Only states take part in the exclusion, so a point event in such a group gets an empty
        // list.
        if (!m_s.IsStateBehavior(id)) {
            return {};
        }
        std::string list;
        std::set<std::string> codes;
        for (long other : m_exclusiveStates[parent]) {
            if (other != id) {
                list += (list.empty() ? "" : ",") + m_code[other];
                codes.insert(m_code[other]);
            }
        }
        // Compared as sets: an imported "Run,Sit" names the same behaviors as "Sit,Run" and keeps
        // its own order.
        return CdiBorisFields::SplitList(original) == codes ? original : list;
    }

    Json Sets(long id)
    {
        // Direct connections, then those of the groups above.
        std::vector<std::pair<std::string, long>> linked; // set index from foreign, modifier
        // BORIS attaches sets to behaviors only, so connections made on a surrounding group are
        // repeated for each behavior below it.
        for (long element = id; element != -1; element = m_s.GetParentId(element)) {
            std::vector<long> modifiers;
            m_s.GetConnectedAttributes(modifiers, element, true, true);
            for (long modifier : modifiers) {
                const Json foreign = CdiForeign::Block(m_s.GetConnectionForeign(element, modifier), kBoris);
                linked.emplace_back(element == id ? Member(foreign, "set") : std::string(), modifier);
                if (element != id) {
                    // Several behaviors under one group reach the same connection; the set stores
                    // it once. Block lists it so that it can be told from a connection of the
                    // behavior itself.
                    m_groupConnections.emplace(element, modifier);
                }
            }
        }
        // Sets with an index from the import come first, in numeric order; the rest follow in the
        // order collected. The indexes "2", "", "0" end up as "0", "2", "". The added "0" lets
        // stol return 0 instead of throwing on text without digits, and the length limit prevents
        // overflow.
        std::stable_sort(linked.begin(), linked.end(), [](const auto& a, const auto& b) {
            const bool x = !a.first.empty() && a.first.size() < 10;
            const bool y = !b.first.empty() && b.first.size() < 10;
            return x && y ? std::stol("0" + a.first) < std::stol("0" + b.first) : x && !y;
        });
        Json sets = Json::object();
        for (const auto& [index, modifier] : linked) {
            // Numbered anew from "0", so a removed set leaves no gap.
            sets[std::to_string(sets.size())] = Set(modifier, id);
        }
        return sets;
    }

    std::string SetName(long group)
    {
        const ZRCCssElement* element = m_s.GetElement(group);
        const Json foreign = CdiForeign::Block(element->GetForeign(), kBoris);
        std::string name = Text(element->GetName());
        // A name made up during import is swapped back for what the project had, provided nobody
        // has changed it since.
        if (foreign.contains("generatedName") && Member(foreign, "generatedName") == name) {
            return Member(foreign, "name");
        }
        if (CdiBorisFields::HasForbiddenCharacter(name)) {
            for (char& c : name) {
                // Works on single bytes, which is fine in UTF-8 because the listed characters are
                // ASCII and can't occur inside a multi-byte character. "Size (cm)" becomes "Size
                // _cm_".
                c = std::string("(|),`~").find(c) == std::string::npos ? c : '_';
            }
            // Set runs once per connected behavior, so without this check the same rename would be
            // reported for each of them.
            if (m_reportedSets.insert(group).second) {
                m_report.Changed(Label(group), "name", "characters BORIS does not allow became \"_\"");
            }
        }
        return name;
    }

    // Gives the BORIS set type: 2 numeric, 3 without predefined values, 0 mutually exclusive, 1
    // several values at once. Numeric is tested first because a numeric group may also be
    // predefined.
    static int SetType(const ZRCCssAttribute& group)
    {
        if (group.IsNumeric()) {
            return 2;
        }
        if (!group.IsPredefined()) {
            return 3;
        }
        return group.IsMutExclusive() ? 0 : 1;
    }

    // Builds one entry of a behavior's "modifiers". The same modifier group is built again for
    // each behavior that uses it.
    Json Set(long modifier, long behavior)
    {
        const ZRCCssAttribute* element = m_s.GetAttribute(modifier);
        Json set = Json::object();
        Json values = Json::array();
        if (!element->IsGroup()) {
            // A connection to one value: a set of that value alone.
            const long group = m_s.GetParentId(modifier);
            set["name"] = group == -1 ? Text(element->GetName()) : SetName(group);
            set["type"] = 0;
            values.push_back(ValueText(modifier));
            set["values"] = values;
            set["description"] = Text(element->GetDescription());
            m_report.Changed(Label(behavior), "modifiers",
                             "the connection to the single value \"" + Text(element->GetName()) +
                                 "\" written as a set of that value");
            // Returns before the group is added to m_usedModifiers: one value doesn't represent
            // its group, so unless the whole group is written elsewhere, Block stores it in full.
            return set;
        }
        const Json foreign = CdiForeign::Block(element->GetForeign(), kBoris);
        const Json absent = foreign.value("absent", Json::array());
        set["name"] = SetName(modifier);
        // The imported type is reused only for a group that is neither numeric nor predefined,
        // where SetType could answer nothing but 3. In the other cases the present settings
        // decide.
        set["type"] = foreign.contains("type") && !element->IsNumeric() && !element->IsPredefined()
                          ? foreign["type"]
                          : Json(SetType(*element));
        // Only here do the children become the value list. Numeric and open sets take the list
        // kept from the import, if there is one.
        if (element->IsPredefined() && !element->IsNumeric()) {
            Css::OrderedIdMap children;
            m_s.GetOrderedChildren(modifier, children, true);
            for (const auto& [position, child] : children) {
                if (m_s.GetElement(child)->IsGroup()) {
                    if (m_reportedSets.insert(child).second) {
                        m_report.Lost(Label(child), "group", "a BORIS set holds no subgroups");
                    }
                    continue;
                }
                values.push_back(ValueText(child));
            }
        } else if (foreign.contains("values")) {
            values = foreign["values"];
        } else if (element->IsNumeric() && element->IsPredefined() &&
                   m_reportedSets.insert(modifier).second) {
            m_report.Lost(Label(modifier), "values",
                          "a BORIS numeric set has no value list; kept in our block");
        }
        // An empty list is left out only if the imported set had no "values" field either; the
        // description below follows the same rule.
        if (!(Contains(absent, "values") && values.empty())) {
            set["values"] = values;
        }
        const std::string description = Text(element->GetDescription());
        if (!(Contains(absent, "description") && description.empty())) {
            set["description"] = description;
        }
        for (auto it = foreign.begin(); it != foreign.end(); ++it) {
            static const std::set<std::string> ours = {"name",   "generatedName", "type",
                                                       "values", "absent",        "unbounded"};
            if (ours.count(it.key()) == 0) {
                set[it.key()] = *it;
            }
        }
        // Tells ModifierEntry that the BORIS set carries this group, so the block needs only the
        // differences.
        m_usedModifiers.insert(modifier);
        return set;
    }

    std::string ValueText(long value)
    {
        const ZRCCssElement* element = m_s.GetElement(value);
        const Json foreign = CdiForeign::Block(element->GetForeign(), kBoris);
        const std::string name = Text(element->GetName());
        const std::string code = Text(element->GetStartCode());
        if (foreign.contains("value")) {
            std::string originalName;
            std::string originalCode;
            CdiBorisFields::SplitValue(Member(foreign, "value"), originalName, originalCode);
            // The imported text is reused while it still splits into the present name and start
            // code, which preserves its exact spelling. A change to either one leads to a newly
            // joined text.
            if (originalName == name && originalCode == code) {
                return Member(foreign, "value");
            }
        }
        return CdiBorisFields::JoinValue(name, code);
    }

    Json Subjects()
    {
        std::vector<long> subjects;
        // Continuous subjects come before instantaneous ones; this is the final order unless the
        // import indexes below apply.
        for (auto membership : {Css::ContinuousSampling, Css::InstantaneousSampling}) {
            CollectSubjects(m_s.GetSubjectGroupId(membership), 1, subjects);
        }
        std::map<long, long> indexOf;
        std::set<long> seen;
        bool indexed = true;
        for (long id : subjects) {
            const std::string index =
                Member(CdiForeign::Block(m_s.GetElement(id)->GetForeign(), kBoris), "index");
            // Once one subject fails the test, "indexed" stays false and the collected order is
            // kept, the same all-or-nothing rule as for behaviors. The short circuit also keeps
            // stol away from text that isn't a number.
            indexed = indexed && !index.empty() && index.size() < 10 &&
                      index.find_first_not_of("0123456789") == std::string::npos &&
                      seen.insert(std::stol(index)).second;
            if (indexed) {
                indexOf[id] = std::stol(index);
            }
        }
        if (indexed) {
            std::stable_sort(subjects.begin(), subjects.end(),
                             [&](long a, long b) { return indexOf[a] < indexOf[b]; });
        }
        // Stored after sorting, so that the ids handed out by Run match the numbering of the
        // table.
        m_subjects = subjects;
        Json table = Json::object();
        std::set<std::string> names;
        for (long id : subjects) {
            const ZRCCssElement* element = m_s.GetElement(id);
            const Json foreign = CdiForeign::Block(element->GetForeign(), kBoris);
            Json entry = Json::object();
            entry["key"] = Key(id, foreign);
            entry["name"] = BorisName(id);
            // Unlike behavior codes, subject names are not altered when they repeat; the clash is
            // only reported.
            if (!names.insert(Text(element->GetName(true))).second) {
                m_report.Changed(Label(id), "name",
                                 "two subjects share the name; BORIS tells them apart by key only");
            }
            const std::string description = Text(element->GetDescription());
            if (!(Contains(foreign.value("absent", Json::array()), "description") && description.empty())) {
                entry["description"] = description;
            }
            for (auto it = foreign.begin(); it != foreign.end(); ++it) {
                static const std::set<std::string> ours = {"index", "key",  "absent",
                                                           "list",  "name", "nameAsRead"};
                if (ours.count(it.key()) == 0) {
                    entry[it.key()] = *it;
                }
            }
            if (m_s.GetSubjectGroupMembership(id) == Css::InstantaneousSampling) {
                m_report.Changed(Label(id), "sampling",
                                 "BORIS has no instantaneous sampling; kept in our block");
            }
            // Appended directly, as with the behaviors: the running number is new each time, so no
            // key lookup is needed.
            table.get_ref<Json::object_t&>().emplace_back(std::to_string(table.size()), entry);
        }
        return table;
    }

    void CollectSubjects(long group, int depth, std::vector<long>& subjects)
    {
        Css::OrderedIdMap children;
        m_s.GetOrderedChildren(group, children, true);
        for (const auto& [position, child] : children) {
            if (m_s.GetElement(child)->IsGroup()) {
                // Added before the recursion, so an outer subject group stands before its inner
                // ones in the block.
                m_subjectGroups.push_back(child);
                m_report.Changed(Label(child), "group", "BORIS has no subject groups; kept in our block");
                CollectSubjects(child, depth + 1, subjects);
            } else {
                subjects.push_back(child);
            }
        }
    }

    // What our scheme holds beyond BORIS's fields, only where it differs from what reading the project
    // would give.
    Json Block()
    {
        const CssCodingScheme blank;
        Json block = Json::object();
        CssCodingScheme scratch;
        // A new behavior in a new group shows the default fields. Only departures from them are
        // stored, which keeps the block small.
        const Json plainBehavior = CdiOwnFields::Of(
            scratch, scratch.AddNewElement(Css::Behavior, scratch.AddNewGroup(Css::Behavior)));
        Json behaviors = Json::object();
        for (long id : m_order) {
            Json fields = CdiOwnFields::Of(m_s, id);
            // These three travel in the BORIS entry itself (type, description, color), so
            // repeating them would give two sources for one value.
            for (const char* key : {"state", "description", "fillColor"}) {
                fields.erase(key);
            }
            // Up to one character fits into the BORIS key. A longer start code was written without
            // key and survives only here.
            if (CdiBorisFields::Length(Member(fields, "startCode")) <= 1) {
                fields.erase("startCode");
            }
            Json entry = Json::object();
            Json difference = Difference(fields, plainBehavior);
            if (!difference.empty()) {
                entry["fields"] = difference;
            }
            // Gives back the name that had to change: the entry under the code "Run #2" holds the
            // name "Run".
            if (m_renamed.count(id) != 0 && !m_s.GetElement(id)->GetName().empty()) {
                entry["name"] = Text(m_s.GetElement(id)->GetName());
            }
            if (!entry.empty()) {
                behaviors[m_code[id]] = entry;
            }
        }
        Json groups = Json::array();
        for (long id : m_groups) {
            Json fields = Difference(CdiOwnFields::Of(m_s, id), GroupExpected(id));
            fields.erase("fillColor");
            const long parent = m_s.GetParentId(id);
            // A nested group is listed even without differing fields, because its parent is
            // recorded nowhere else.
            if (fields.empty() && parent == -1) {
                continue;
            }
            Json entry = {{"name", m_groupName[id]}};
            if (parent != -1) {
                entry["parent"] = m_groupName[parent];
            }
            if (!fields.empty()) {
                entry["fields"] = fields;
            }
            groups.push_back(entry);
        }
        Json modifiers = Json::array();
        // Goes through all modifier groups, including those connected to no behavior, which appear
        // in no BORIS set. Single values are skipped because ModifierEntry writes them with their
        // group.
        for (long id : m_s.GetElementIds(Css::Modifier)) {
            const ZRCCssAttribute* element = m_s.GetAttribute(id);
            if (!element->IsGroup()) {
                continue;
            }
            Json entry = ModifierEntry(id);
            if (!entry.empty()) {
                modifiers.push_back(entry);
            }
        }
        Json subjectGroups = Json::array();
        for (long id : m_subjectGroups) {
            // All fields are stored rather than a difference, since the BORIS project has no entry
            // for a subject group.
            Json entry = {{"name", Text(m_s.GetElement(id)->GetName())},
                          {"sampling", m_s.GetSubjectGroupMembership(id) == Css::InstantaneousSampling
                                           ? "instantaneous"
                                           : "continuous"},
                          {"fields", CdiOwnFields::Of(m_s, id)}};
            const long parent = m_s.GetParentId(id);
            // The fixed sampling groups are already expressed by "sampling"; only a group below
            // another one needs a parent.
            if (!m_s.IsFixedGroup(parent)) {
                entry["parent"] = Text(m_s.GetElement(parent)->GetName());
            }
            subjectGroups.push_back(entry);
        }
        Json subjects = Json::object();
        const std::vector<long> allGroups = m_s.GetBehaviorGroupIds(true);
        for (long id : m_s.GetElementIds(Css::Subject)) {
            const ZRCCssElement* element = m_s.GetElement(id);
            if (element->IsGroup()) {
                continue;
            }
            Json fields = CdiOwnFields::Of(m_s, id);
            fields.erase("description");
            if (CdiBorisFields::Length(Member(fields, "startCode")) <= 1) {
                fields.erase("startCode");
            }
            Json entry = Json::object();
            Json difference = Difference(fields, plainBehavior);
            // The baseline is a behavior, so these behavior settings would show up as differences
            // although they mean nothing for a subject.
            for (const char* key : {"state", "default", "stopCode", "mutuallyExclusive", "exhaustive"}) {
                difference.erase(key);
            }
            if (!difference.empty()) {
                entry["fields"] = difference;
            }
            if (m_s.GetSubjectGroupMembership(id) == Css::InstantaneousSampling) {
                entry["sampling"] = "instantaneous";
            }
            const long parent = m_s.GetParentId(id);
            if (!m_s.IsFixedGroup(parent)) {
                entry["group"] = Text(m_s.GetElement(parent)->GetName());
            }
            std::vector<long> restricted;
            m_s.GetRestrictions(restricted, id);
            std::vector<long> groupsOnly;
            for (long other : restricted) {
                if (m_s.IsGroup(other)) {
                    groupsOnly.push_back(other);
                }
            }
            // The normal case is a restriction list holding all behavior groups and no single
            // behavior, and it is left out. With three groups, a list of two groups, or of three
            // groups and one behavior, is written. An empty list is written as well, so it stays
            // distinct from the normal case.
            if (restricted.size() != groupsOnly.size() || groupsOnly.size() != allGroups.size()) {
                Json list = Json::array();
                for (long other : restricted) {
                    // Uses the written category names and codes, not the scheme's names, so that
                    // the references match the project after renaming.
                    list.push_back(m_s.IsGroup(other) ? m_groupName[other] : m_code[other]);
                }
                entry["restrictions"] = list;
            }
            if (!entry.empty()) {
                subjects[Text(element->GetName(true))] = entry;
            }
        }
        Json groupConnections = Json::array();
        for (const auto& [group, modifier] : m_groupConnections) {
            groupConnections.push_back(
                Json::array({m_groupName[group], Text(m_s.GetElement(modifier)->GetName())}));
        }
        if (m_s.GetSamplingMethod() != blank.GetSamplingMethod()) {
            block["samplingMethod"] = m_s.GetSamplingMethod();
        }
        // Empty parts are dropped, so a scheme without extras yields an empty block and Run leaves
        // it out.
        const auto put = [&](const char* key, const Json& value) {
            if (!value.empty()) {
                block[key] = value;
            }
        };
        put("behaviorGroups", groups);
        put("behaviors", behaviors);
        put("modifierGroups", modifiers);
        put("subjectGroups", subjectGroups);
        put("subjects", subjects);
        put("groupConnections", groupConnections);
        return block;
    }

    // What a reader would know about the group without the block: the defaults, plus mutual
    // exclusion where the exclusion lists reveal it.
    Json GroupExpected(long id)
    {
        CssCodingScheme scratch;
        const long group = scratch.AddNewGroup(Css::Behavior);
        Json expected = CdiOwnFields::Of(scratch, group);
        // A group whose state events exclude each other comes back mutually exclusive from the exclusions.
        int states = 0;
        for (long child : m_s.GetChildIds(id)) {
            states += m_s.IsStateBehavior(child) && !m_s.IsGroup(child) ? 1 : 0;
        }
        // Two states are the least that can exclude each other. From there on the flag is set to
        // the group's own value and causes no difference. With one state Excluded has nobody to
        // list, so the flag is compared with the default and stored if it differs.
        if (states >= 2) {
            expected["mutuallyExclusive"] = m_s.IsMutExclusiveGroup(id);
        }
        return expected;
    }

    // A modifier group as reading its BORIS set gives it back, and what differs.
    Json ModifierEntry(long id)
    {
        const ZRCCssAttribute* element = m_s.GetAttribute(id);
        CssCodingScheme scratch;
        const long group = scratch.AddNewGroup(Css::Modifier);
        // -1 means the group was not written as a whole set; it is then compared with a new group,
        // and all its values are listed.
        const int type = m_usedModifiers.count(id) != 0 ? SetType(*element) : -1;
        if (type == 2) {
            // A BORIS numeric set states no limits or precision, so the baseline is an open range
            // with precision 6. A group limited to 0 to 10 differs in both limits and has them
            // stored.
            scratch.SetAttribNumeric(group, true);
            scratch.SetAttribPredefined(group, false);
            scratch.SetAttribPrecision(group, 6);
            scratch.SetAttribRangeFrom(group, -FLT_MAX);
            scratch.SetAttribRangeTo(group, FLT_MAX);
        } else if (type == 1) {
            scratch.SetAttribMutExclusive(group, false);
        } else if (type == 3) {
            scratch.SetAttribPredefined(group, false);
        }
        Json fields = Difference(CdiOwnFields::Of(m_s, id), CdiOwnFields::Of(scratch, group));
        if (type != -1) {
            fields.erase("description");
        }
        const long value = scratch.AddNewElement(Css::Modifier, group);
        const Json plainValue = CdiOwnFields::Of(scratch, value);
        Json values = Json::array();
        bool anyValue = false;
        for (long child : m_s.GetChildIds(id)) {
            Json valueFields = Difference(CdiOwnFields::Of(m_s, child), plainValue);
            // In these sets the start code is part of the value text that ValueText writes.
            if (type != -1 && !element->IsNumeric()) {
                valueFields.erase("startCode");
            }
            // A numeric set has no value list in BORIS and an unwritten group has no set, so their
            // values must be listed here even if they are plain.
            anyValue |= !valueFields.empty() || type == -1 || element->IsNumeric();
            Json entry = {{"name", Text(m_s.GetElement(child)->GetName())}};
            if (!valueFields.empty()) {
                entry["fields"] = valueFields;
            }
            // Values without differences are collected too: if only the second of three needs
            // fields, all three names are written and just the second has "fields".
            values.push_back(entry);
        }
        const long parent = m_s.GetParentId(id);
        // Nothing beyond the BORIS set; the empty object tells Block to skip the group.
        if (fields.empty() && !anyValue && parent == -1) {
            return Json::object();
        }
        Json entry = {{"name", Text(element->GetName())}};
        if (parent != -1) {
            entry["parent"] = Text(m_s.GetElement(parent)->GetName());
        }
        if (!fields.empty()) {
            entry["fields"] = fields;
        }
        if (anyValue) {
            entry["values"] = values;
        }
        return entry;
    }

    const CssCodingScheme& m_s;
    CdiReport& m_report;
    // Display order at first, import order if CollectBehaviors can sort; the position is the
    // number in behaviors_conf.
    std::vector<long> m_order;
    std::vector<long> m_groups;
    std::vector<long> m_subjectGroups;
    std::vector<long> m_subjects;
    std::map<long, std::vector<long>> m_exclusiveStates; // mutually exclusive group -> its states in order
    // Behavior to the group directly around it, or -1.
    std::map<long, long> m_category;
    // The unique category name as written, which may differ from the group's own name.
    std::map<long, std::string> m_groupName;
    std::set<std::string> m_groupNames;
    std::map<long, std::string> m_code;
    std::set<long> m_renamed;
    // Pairs of behavior group and modifier, found by Sets while climbing the tree.
    std::set<std::pair<long, long>> m_groupConnections;
    // Modifier groups written as a whole set; filled by Set and read by ModifierEntry.
    std::set<long> m_usedModifiers;
    std::set<long> m_reportedSets;
};

} // namespace

std::string CdiBorisWriter::ToText(const CssCodingScheme& scheme, CdiReport& report)
{
    // With the replace handler, bytes that aren't valid UTF-8 become the replacement character
    // instead of making dump throw. Non-ASCII text is written as it is, not escaped.
    return ToProject(scheme, report).dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The two optional lists receive the ids in the order of the written entries, so a caller can
// refer to a behavior or subject by its number in the project.
nlohmann::ordered_json CdiBorisWriter::ToProject(const CssCodingScheme& scheme, CdiReport& report,
                                                 std::vector<long>* behaviors, std::vector<long>* subjects)
{
    return Writer(scheme, report).Run(behaviors, subjects);
}

CdiExportResult CdiBorisWriter::Write(const CssCodingScheme& scheme, const std::filesystem::path& path)
{
    CdiExportResult result;
    std::string text = ToText(scheme, result.report);
    // extension() returns the last part alone, so "x.boris.gz" gives ".gz" and is packed.
    if (path.extension() == ".gz") {
        text = CdiGzip::Pack(text);
    }
    // The report is complete before anything is written, so the caller gets it along with the
    // error if writing fails.
    result.error = CssAtomicFile::Write(path, text);
    return result;
}
