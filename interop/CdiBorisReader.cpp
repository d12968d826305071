/*
 * Turns a BORIS project, plain or gzip-packed JSON, into a coding scheme and a report of what was
 * changed, kept or lost. Read loads the bytes, FromBytes unpacks and parses them, and FromProject
 * runs a Reader and turns its exceptions into an error text. The Reader works in a fixed order
 * (categories, behaviors, exclusions, subjects, document fields, our own block), because later
 * steps look up ids and names that earlier ones set. Values the scheme cannot hold in BORIS's form
 * are kept as foreign JSON on the element, connection or document.
 */
#include "CdiBorisReader.h"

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
#include <cstring>
#include <map>
#include <set>

namespace {

// Sorted objects: an ordered one looks its keys up one by one, which a table of 100 000 behaviors cannot
// afford. BORIS's tables are ordered by their numbers, not by the text.
using Json = nlohmann::json;
// 512 MiB, applied to the file and again to the unpacked text, since a small packed file can
// expand far beyond its own size.
constexpr std::size_t kMaxBytes = 512u * 1024u * 1024u;
const char* const kBoris = CdiBorisFields::kForeignKey;

// Thrown from any depth of the Reader to give up the whole import; FromProject puts the reason in
// the result's error.
struct Refusal
{
    std::string reason;
};

// A type of its own, so that FromProject can set the cancelled flag as well as an error text.
struct Cancelled
{
};

// The entries of a BORIS "{"0": ..., "1": ...}" table in the order of their numbers.
std::vector<std::pair<std::string, const Json*>> Entries(const Json& table)
{
    std::vector<std::pair<std::string, const Json*>> entries;
    for (auto it = table.begin(); it != table.end(); ++it) {
        // The pointers refer into the table, so the result is valid only while the table lives
        // unchanged.
        entries.emplace_back(it.key(), &*it);
    }
    const auto number = [](const std::string& key) {
        // Fewer than ten digits keeps stol in range even where long has 32 bits. Any other key
        // counts as -1, meaning no number.
        const bool digits =
            !key.empty() && key.size() < 10 && key.find_first_not_of("0123456789") == std::string::npos;
        return digits ? std::stol(key) : -1L;
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        const long x = number(a.first);
        const long y = number(b.first);
        // Numbered keys come first in numeric order, then the rest, which compare as equal and
        // keep the order they had: "10", "2", "x" becomes "2", "10", "x".
        return (x < 0 || y < 0) ? (x >= 0 && y < 0) : x < y;
    });
    return entries;
}

std::string TextOf(const Json& value)
{
    // A string is taken without the quotes that dump() would add; a number or other value becomes
    // its JSON text, so 5 gives "5", and null gives an empty text.
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.is_null() ? std::string() : value.dump();
}

std::string Member(const Json& object, const char* key)
{
    // A missing member and an empty one both give an empty text. Callers that must tell them apart
    // test contains() and note the field under "absent".
    const auto found = object.find(key);
    return found == object.end() ? std::string() : TextOf(*found);
}

double VersionOf(const Json& root)
{
    const auto found = root.find("project_format_version");
    if (found == root.end()) {
        return 0.0;
    }
    try {
        // The version may be a number or a text. One that cannot be read ends up as 0.0, like a
        // missing one, and KeepDocument reports it as "none".
        return found->is_number() ? found->get<double>() : std::stod(found->get<std::string>());
    } catch (...) {
        return 0.0;
    }
}

// Serves a single import: the maps hold ids of the one scheme in m_builder. The root, options and
// report are held by reference and must outlive the Reader.
class Reader
{
public:
    Reader(const Json& root, const CdiImportOptions& options, CdiReport& report)
        : m_root(root), m_options(options), m_report(report), m_builder(report)
    {
    }

    std::unique_ptr<CssCodingScheme> Run()
    {
        // This table is what marks the JSON as a BORIS project; the other tables may be missing.
        const auto ethogram = m_root.find("behaviors_conf");
        if (ethogram == m_root.end() || !ethogram->is_object()) {
            throw Refusal{"the JSON is no BORIS project: it has no \"behaviors_conf\" table"};
        }
        m_version = VersionOf(m_root);
        // Categories go before behaviors so that they are created in the order of BORIS's own
        // lists, not in the order in which behaviors happen to mention them.
        ReadCategories();
        ReadBehaviors(*ethogram);
        // Needs all behaviors, since a group's pattern can be judged only when its members are
        // complete, and must run before ApplyBlock, which can rename the behaviors whose names it
        // compares.
        ReadExclusions();
        ReadSubjects();
        KeepDocument();
        // Comes last because the block refers to behaviors, subjects and modifier sets by code or
        // name and adds to what BORIS's tables have already created.
        if (const auto block = m_root.find(CdiBorisFields::kBlockKey); block != m_root.end()) {
            ApplyBlock(*block);
        }
        return m_builder.Take();
    }

private:
    CssCodingScheme& S() { return m_builder.Scheme(); }

    void Progress(std::size_t done, std::size_t total)
    {
        // The callback is asked at every 512th entry, starting with the first, and stops the
        // import by returning false. With 1300 behaviors it is called for 0, 512 and 1024, so the
        // fraction stays below 1.
        if (m_options.progress && (done % 512) == 0 && total > 0 &&
            !m_options.progress(static_cast<double>(done) / static_cast<double>(total))) {
            throw Cancelled{};
        }
    }

    void SetForeign(long id, const Json& block)
    {
        // An empty block leaves the element's foreign text as it is. Otherwise the block goes
        // under BORIS's key, and the existing text is passed along with it.
        if (!block.empty()) {
            ZRCCssElement* element = S().GetElement(id);
            element->SetForeign(CdiForeign::WithBlock(element->GetForeign(), kBoris, block));
        }
    }

    long Category(const std::string& name)
    {
        // A behavior without a category gets -1 as its parent, which puts it at the top level.
        if (name.empty()) {
            return -1;
        }
        // Looked up by the name BORIS uses, so behaviors of one category share a group even if the
        // scheme gave that group another name.
        const auto found = m_categories.find(name);
        if (found != m_categories.end()) {
            return found->second;
        }
        const long id = m_builder.AddGroup(Css::Behavior, name);
        m_categories.emplace(name, id);
        m_categoryOrder.push_back(id);
        return id;
    }

    void ReadCategories()
    {
        // Sorted by name, so it cannot give the order of the categories; m_configOrder keeps that.
        std::map<std::string, std::string> colours;
        if (const auto config = m_root.find("behavioral_categories_config"); config != m_root.end()) {
            if (config->is_object()) {
                for (const auto& [key, entry] : Entries(*config)) {
                    if (entry->is_object()) {
                        colours[Member(*entry, "name")] = Member(*entry, "color");
                        m_configOrder.push_back(Member(*entry, "name"));
                    }
                }
            } else if (config->is_array()) {
                m_report.Changed("document", "behavioral_categories_config",
                                 "a list of names, written back as a table of names and colours");
                for (const Json& name : *config) {
                    m_configOrder.push_back(TextOf(name));
                }
            }
        }
        // This list is read first and sets the order; the names from the config table then add
        // just the categories it lacks, because Category returns the existing id for a known name.
        if (const auto list = m_root.find("behavioral_categories");
            list != m_root.end() && list->is_array()) {
            for (const Json& name : *list) {
                Category(TextOf(name));
            }
        }
        for (const std::string& name : m_configOrder) {
            Category(name);
        }
        for (const auto& [name, colour] : colours) {
            const long id = Category(name);
            // A config entry without a name has no group that could take the colour.
            if (id == -1) {
                continue;
            }
            std::uint32_t rgb = 0;
            if (CdiBorisFields::ParseColour(colour, rgb)) {
                S().SetElementFill(id, rgb, -1);
            }
            // The text is kept when the fill colour alone would not give it back: "#FF0000" sets
            // the fill but would be written as "#ff0000", and an empty text or a colour name sets
            // no fill at all.
            if (!CdiBorisFields::ParseColour(colour, rgb) || CdiBorisFields::ColourText(rgb) != colour) {
                SetForeign(id, Json{{"color", colour}});
            }
        }
    }

    // A name the scheme did not take as it stands (too long, say) goes back to BORIS as it was, for as long
    // as the element keeps the name it got.
    void KeepName(long id, const std::string& name, Json& foreign)
    {
        // The scheme is asked for the name it really took, which need not be the one passed to it.
        const std::string now = CdiBuilderName(id);
        if (now != name) {
            foreign["name"] = name;
            foreign["nameAsRead"] = now;
        }
    }

    // The key of a behavior or subject: one character is a start code; anything else stays foreign.
    void ReadKey(long id, const std::string& key, Json& foreign)
    {
        if (key.empty()) {
            return;
        }
        // Length counts characters, not bytes, so a single accented letter qualifies. If the
        // scheme refuses the code, the key falls through and is kept as foreign like a longer one.
        if (CdiBorisFields::Length(key) == 1 && m_builder.SetStartCode(id, key)) {
            return;
        }
        foreign["key"] = key;
        m_report.Kept(m_builder.Label(id), "key",
                      "\"" + key + "\"" +
                          (CdiBorisFields::IsFunctionKey(key) ? " is a function key" : " is no start code"));
    }

    void ReadBehaviors(const Json& ethogram)
    {
        const auto entries = Entries(ethogram);
        std::size_t done = 0;
        // Runs in the order of BORIS's numbers, so the behaviors are added in the order the user
        // sees in BORIS.
        for (const auto& [index, entryPointer] : entries) {
            Progress(done++, entries.size());
            const Json& entry = *entryPointer;
            if (!entry.is_object()) {
                // A malformed entry ends the import instead of being skipped, so a scheme is not
                // handed out with behaviors silently missing.
                throw Refusal{"behaviors_conf/" + index + ": expected an object"};
            }
            const std::string code = Member(entry, "code");
            const long parent = Category(Member(entry, "category"));
            const long id = m_builder.AddElement(Css::Behavior, parent, code);
            if (id == -1) {
                throw Refusal{"behaviors_conf/" + index + ": the scheme takes no more behaviors"};
            }
            Json foreign = Json::object();
            // The entry's key in the table is stored because the scheme itself has no field for
            // it.
            foreign["index"] = index;
            KeepName(id, code, foreign);
            const std::string type = Member(entry, "type");
            // Matches every type text that contains "State", so "State event with coding map" is a
            // state behavior too. Since that is not one of the two plain types, its full text is
            // also kept below.
            S().SetBehaviorState(id, type.find("State") != std::string::npos);
            if (type != "Point event" && type != "State event") {
                foreign["type"] = type;
                m_report.Kept(m_builder.Label(id), "type", type);
            }
            ReadKey(id, Member(entry, "key"), foreign);
            m_builder.SetDescription(id, Member(entry, "description"));
            ReadColour(id, entry, foreign);
            const std::string excluded = Member(entry, "excluded");
            if (!excluded.empty()) {
                foreign["excluded"] = excluded;
            }
            // Each behavior gets an entry, even an empty one, because ReadExclusions finds the
            // members of a group through this map. The raw text is kept separately, since the set
            // loses its order and duplicates.
            m_excluded[id] = CdiBorisFields::SplitList(excluded);
            // emplace keeps the first behavior when two have the same code, so a later lookup by
            // that code finds the first.
            m_byCode.emplace(code, id);
            Json absent = Json::array();
            // Records which fields the entry did not have at all. Member gives an empty text for a
            // missing field as well as for an empty one, so the difference would otherwise be
            // lost.
            for (const char* key : {"category", "color", "excluded", "modifiers", "coding map"}) {
                if (!entry.contains(key)) {
                    absent.push_back(key);
                }
            }
            if (!absent.empty()) {
                foreign["absent"] = absent;
            }
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                // Fields handled by the code around this loop; any other field is copied into the
                // foreign block under its own name.
                static const std::set<std::string> mapped = {"code",  "type",     "key",      "description",
                                                             "color", "category", "excluded", "modifiers"};
                if (mapped.count(it.key()) == 0) {
                    foreign[it.key()] = *it;
                    // "coding map" is copied like other unmapped fields, but an empty one says
                    // nothing and is not worth a line in the report.
                    if (!(it.key() == "coding map" && TextOf(*it).empty())) {
                        m_report.Kept(m_builder.Label(id), it.key());
                    }
                }
            }
            // Must come before SetForeign, because ReadModifiers may still add to the foreign
            // block.
            if (const auto modifiers = entry.find("modifiers"); modifiers != entry.end()) {
                ReadModifiers(id, *modifiers, foreign);
            }
            SetForeign(id, foreign);
        }
    }

    void ReadColour(long id, const Json& entry, Json& foreign)
    {
        const auto found = entry.find("color");
        if (found == entry.end()) {
            return;
        }
        const std::string text = TextOf(*found);
        std::uint32_t colour = 0;
        if (CdiBorisFields::ParseColour(text, colour)) {
            S().SetElementFill(id, colour, -1);
            // The fill colour is enough when it is written back as the same text. Otherwise the
            // text is kept too, as for "#FF0000", which differs in case only.
            if (CdiBorisFields::ColourText(colour) == text) {
                return;
            }
        }
        foreign["color"] = text;
        // Reported only when the colour could not be used. A text that merely differs in spelling
        // is kept without a note, and so is an empty one.
        if (!text.empty() && !CdiBorisFields::ParseColour(text, colour)) {
            m_report.Kept(m_builder.Label(id), "color", "\"" + text + "\" is no #rrggbb colour");
        }
    }

    void ReadModifiers(long behavior, const Json& modifiers, Json& foreign)
    {
        std::vector<std::pair<std::string, Json>> sets;
        if (modifiers.is_string() && !modifiers.get<std::string>().empty()) {
            // Before 4.0: sets split on "|", values on ",".
            std::size_t number = 0;
            for (const std::string& text : SplitKeepingOrder(modifiers.get<std::string>(), '|')) {
                // Builds the same object shape that newer projects use, so ModifierGroup needs no
                // second path. "slow,fast|left,right" gives set "0" with slow and fast and set "1"
                // with left and right, both of type 0 and without a name.
                Json set = {{"name", ""}, {"type", 0}, {"values", SplitKeepingOrder(text, ',')}};
                sets.emplace_back(std::to_string(number++), set);
            }
            m_report.Changed(m_builder.Label(behavior), "modifiers", "text form read as modifier sets");
        } else if (modifiers.is_object() && !modifiers.empty()) {
            for (const auto& [index, set] : Entries(modifiers)) {
                if (set->is_object()) {
                    sets.emplace_back(index, *set);
                } else {
                    m_report.Lost(m_builder.Label(behavior), "modifiers/" + index, "not a modifier set");
                }
            }
        } else {
            // An empty text, an empty table or a value of another type creates no sets, but is
            // kept so that the same form can be written back.
            foreign["modifiers"] = modifiers;
        }
        for (const auto& [index, set] : sets) {
            const long group = ModifierGroup(set, behavior);
            if (group != -1 && S().AddNewConnection(behavior, group)) {
                // The set's number belongs to the connection and not to the group, because several
                // behaviors can share one group and list it under different numbers.
                S().SetConnectionForeign(behavior, group,
                                         CdiForeign::WithBlock({}, kBoris, Json{{"set", index}}));
            }
        }
    }

    // Unlike CdiBorisFields::SplitList, keeps order and duplicates, which a set would lose; empty
    // items are skipped in both.
    static std::vector<std::string> SplitKeepingOrder(const std::string& text, char separator)
    {
        std::vector<std::string> items;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find(separator, start), text.size());
            if (end > start) {
                items.push_back(text.substr(start, end - start));
            }
            start = end + 1;
        }
        return items;
    }

    long ModifierGroup(const Json& set, long behavior)
    {
        // BORIS repeats a set in each behavior that uses it. Sets with the same JSON text share
        // one modifier group, and as Json sorts its keys, the order of the fields in the file does
        // not matter.
        const std::string key = set.dump();
        if (const auto found = m_sets.find(key); found != m_sets.end()) {
            return found->second;
        }
        const std::string name = Member(set, "name");
        // An unnamed set is called after the first behavior that uses it: for "walk" it becomes
        // "Modifiers of walk". Later behaviors with the same set get this group and this name.
        const std::string generated = name.empty() ? "Modifiers of " + CdiBuilderName(behavior) : name;
        const long group = S().AddNewGroup(Css::Modifier);
        if (group == -1) {
            return -1;
        }
        m_builder.SetName(group, generated, true);
        m_sets.emplace(key, group);
        Json foreign = Json::object();
        const std::string label = m_builder.Label(group);
        // True for an unnamed set as well as for a name the scheme changed. Both names are stored,
        // so a generated name can be told from one that was given; just the change of a real name
        // is reported.
        if (CdiBuilderName(group) != name) {
            foreign["name"] = name;
            foreign["generatedName"] = CdiBuilderName(group);
            if (!name.empty()) {
                m_report.Changed(label, "name", "\"" + name + "\" is used by another set");
            }
        }
        const auto typeValue = set.find("type");
        // A missing type, or one that is no integer, is read as 0.
        const int type = typeValue != set.end() && typeValue->is_number_integer() ? typeValue->get<int>() : 0;
        // A numeric set has no limits in BORIS, so the range is opened to the whole float range
        // and marked "unbounded". ApplyModifierGroup removes the mark when our own block describes
        // the group.
        if (type == 2) {
            S().SetAttribNumeric(group, true);
            S().SetAttribPredefined(group, false);
            S().SetAttribPrecision(group, 6);
            S().SetAttribRangeFrom(group, -FLT_MAX);
            S().SetAttribRangeTo(group, FLT_MAX);
            foreign["unbounded"] = true;
        } else {
            // Apart from numeric sets, type 1 alone lets several values be chosen together.
            S().SetAttribMutExclusive(group, type != 1);
            if (type == 3) {
                S().SetAttribPredefined(group, false);
                foreign["type"] = 3;
                m_report.Changed(label, "type", "a value from external data became free text");
            } else if (type != 0 && type != 1) {
                // typeValue can be dereferenced: with a missing type the value would be 0 and this
                // branch would not be reached.
                foreign["type"] = *typeValue;
                m_report.Kept(label, "type", TextOf(*typeValue));
            }
        }
        m_builder.SetDescription(group, Member(set, "description"));
        Json absent = Json::array();
        for (const char* field : {"description", "values"}) {
            if (!set.contains(field)) {
                absent.push_back(field);
            }
        }
        if (!absent.empty()) {
            foreign["absent"] = absent;
        }
        for (auto it = set.begin(); it != set.end(); ++it) {
            if (it.key() != "name" && it.key() != "type" && it.key() != "values" &&
                it.key() != "description") {
                foreign[it.key()] = *it;
                // "ask at stop" is kept like the other extra fields, but without a note in the
                // report.
                if (it.key() != "ask at stop") {
                    m_report.Kept(label, it.key());
                }
            }
        }
        SetForeign(group, foreign);
        const auto values = set.find("values");
        // A group that is not a list of predefined values may be unable to hold values; they then
        // go to the foreign block in the branch below.
        if (values != set.end() && values->is_array() && S().CanHoldAttribValues(group)) {
            for (const Json& value : *values) {
                const std::string text = TextOf(value);
                std::string valueName;
                std::string code;
                // "slow (s)" becomes the value "slow" with start code "s"; a text without a
                // fitting suffix is the name as a whole.
                CdiBorisFields::SplitValue(text, valueName, code);
                const long id = m_builder.AddElement(Css::Modifier, group, valueName);
                if (id == -1) {
                    continue;
                }
                if (!code.empty() && !m_builder.SetStartCode(id, code)) {
                    m_report.Kept(m_builder.Label(id), "key", code);
                }
                // Rebuilds BORIS's text from what the scheme really holds. If the name was
                // changed, the code was refused or the spacing was unusual, as in "slow  (s)" with
                // two spaces, the result differs and the original text is kept on the value.
                if (CdiBorisFields::JoinValue(CdiBuilderName(id), CdiBuilderCode(id)) != text) {
                    SetForeign(id, Json{{"value", text}});
                }
            }
        } else if (values != set.end() && values->is_array() && !values->empty()) {
            // The block was already set above without the values, so it is built again in full
            // with them added.
            SetForeign(group, [&] {
                Json block = foreign;
                block["values"] = *values;
                return block;
            }());
        }
        return group;
    }

    // Gives the name the scheme holds now, as UTF-8, so it can be compared with the texts from the
    // JSON.
    std::string CdiBuilderName(long id) { return CdiSchemeBuilder::Utf8(S().GetElement(id)->GetName()); }
    std::string CdiBuilderCode(long id) { return CdiSchemeBuilder::Utf8(S().GetElement(id)->GetStartCode()); }

    // A category whose state events exclude exactly each other (and nothing else) is a mutually exclusive
    // group; any other pattern stays in the behaviors' foreign fields.
    void ReadExclusions()
    {
        // Behaviors without a category are gathered under -1. They can never form an exclusive
        // group, as there is no group to carry the flag, but their exclusions are still reported.
        std::map<long, std::vector<long>> byGroup;
        for (const auto& [id, excluded] : m_excluded) {
            byGroup[S().GetParentId(id)].push_back(id);
        }
        for (const auto& [group, members] : byGroup) {
            std::set<std::string> states;
            bool pointExcludes = false;
            for (long id : members) {
                if (S().IsStateBehavior(id)) {
                    states.insert(CdiBuilderName(id));
                } else {
                    // One point behavior with exclusions of its own is enough to break the
                    // pattern; point behaviors without any do no harm.
                    pointExcludes |= !m_excluded[id].empty();
                }
            }
            // At least two states are needed, as one alone has nothing to exclude. If "walk"
            // excludes "run" and "run" excludes "walk", the group becomes exclusive; if the list
            // of "run" is empty, it does not, and "walk" is reported.
            bool exclusive = group != -1 && states.size() >= 2 && !pointExcludes;
            for (long id : members) {
                if (exclusive && S().IsStateBehavior(id)) {
                    std::set<std::string> others = states;
                    others.erase(CdiBuilderName(id));
                    exclusive = m_excluded[id] == others;
                }
            }
            if (exclusive) {
                S().SetMutExclusiveBehTree(group, true);
                continue;
            }
            for (long id : members) {
                if (!m_excluded[id].empty()) {
                    // The text itself is already in the foreign block that ReadBehaviors wrote, so
                    // nothing but the note is left to add.
                    m_report.Kept(m_builder.Label(id), "excluded",
                                  "not the pattern of one mutually exclusive group");
                }
            }
        }
    }

    void ReadSubjects()
    {
        const auto subjects = m_root.find("subjects_conf");
        // A project without subjects is valid, so a missing table is no reason to refuse it.
        if (subjects == m_root.end() || !subjects->is_object()) {
            return;
        }
        for (const auto& [index, entry] : Entries(*subjects)) {
            std::string key;
            std::string name;
            std::string description;
            Json foreign = Json::object();
            foreign["index"] = index;
            // A subject may also be a plain [key, name] list. The "list" mark remembers that form,
            // and a list that is too short gives empty texts.
            if (entry->is_array()) {
                key = entry->size() > 0 ? TextOf((*entry)[0]) : std::string();
                name = entry->size() > 1 ? TextOf((*entry)[1]) : std::string();
                foreign["list"] = true;
            } else if (entry->is_object()) {
                key = Member(*entry, "key");
                name = Member(*entry, "name");
                description = Member(*entry, "description");
                for (auto it = entry->begin(); it != entry->end(); ++it) {
                    if (it.key() != "key" && it.key() != "name" && it.key() != "description") {
                        foreign[it.key()] = *it;
                    }
                }
                if (!entry->contains("description")) {
                    foreign["absent"] = Json::array({"description"});
                }
            } else {
                throw Refusal{"subjects_conf/" + index + ": expected an object"};
            }
            // BORIS has no subject groups, so each subject starts at the top level; ApplyBlock
            // moves it later if our block names a group.
            const long id = m_builder.AddElement(Css::Subject, -1, name);
            if (id == -1) {
                throw Refusal{"subjects_conf/" + index + ": the scheme takes no more subjects"};
            }
            KeepName(id, name, foreign);
            // Noted only now, because the label needs the id of the finished element.
            if (entry->is_array()) {
                m_report.Changed(m_builder.Label(id), "subject",
                                 "[key, name] read as key, name and description");
            }
            ReadKey(id, key, foreign);
            m_builder.SetDescription(id, description);
            SetForeign(id, foreign);
            // The default for a subject; ApplyBlock replaces it when our block lists the subject's
            // restrictions.
            S().SetAllRestrictions(id);
        }
    }

    void KeepDocument()
    {
        Json document = Json::object();
        static const std::set<std::string> mapped = {"behaviors_conf", "subjects_conf",
                                                     "behavioral_categories", "behavioral_categories_config",
                                                     CdiBorisFields::kBlockKey};
        for (auto it = m_root.begin(); it != m_root.end(); ++it) {
            // All other top-level fields, the observations among them, are carried along unchanged
            // with the scheme.
            if (mapped.count(it.key()) == 0) {
                document[it.key()] = *it;
            }
        }
        Json absent = Json::array();
        for (const char* key : {"subjects_conf", "behavioral_categories", "behavioral_categories_config"}) {
            if (!m_root.contains(key)) {
                absent.push_back(key);
            }
        }
        if (!absent.empty()) {
            document["absent"] = absent;
        }
        // A missing or unreadable version counts as 0.0 and is therefore reported here too, as
        // "none, written back as 7.0".
        if (m_version < 7.0) {
            m_report.Changed(
                "document", "project_format_version",
                (m_version == 0.0 ? std::string("none") : Member(m_root, "project_format_version")) +
                    ", written back as 7.0");
        }
        // The document's foreign data is one JSON text on a single line. With the replace handler,
        // invalid UTF-8 becomes a replacement character; the default handler would throw and end
        // the import.
        S().SetForeign(Json{{kBoris, document}}.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

    long FindByName(Css::ZRCssElemType kind, const std::string& name, bool group)
    {
        const std::wstring wide = CdiSchemeBuilder::Wide(name);
        const ZRCCssElement* found = S().FindElementByKindAndName(kind, wide);
        // The scheme's own lookup gives one match, which may be an element where a group is
        // wanted, or the reverse, as when a category and a behavior are both called "rest". A
        // fixed group is not accepted either; in these cases the loop below searches the whole
        // kind.
        if (found == nullptr || (found->IsGroup() == group && !S().IsFixedGroup(found->GetID()))) {
            return found == nullptr ? -1 : found->GetID();
        }
        // Another element of the kind has the name too: look at all of them.
        for (long id : S().GetElementIds(kind)) {
            const ZRCCssElement* element = S().GetElement(id);
            if (element->IsGroup() == group && element->GetName() == wide && !S().IsFixedGroup(id)) {
                return id;
            }
        }
        return -1;
    }

    // Our fields that BORIS has no place for, by behavior code and subject name. BORIS's own values win.
    void ApplyBlock(const Json& block)
    {
        if (!block.is_object()) {
            m_report.Lost("document", CdiBorisFields::kBlockKey, "not an object");
            return;
        }
        // A missing or wrongly typed member gives an empty list, so the loops below simply do
        // nothing; table does the same for objects.
        const auto list = [&](const char* key) {
            const auto found = block.find(key);
            return found != block.end() && found->is_array() ? *found : Json::array();
        };
        const auto table = [&](const char* key) {
            const auto found = block.find(key);
            return found != block.end() && found->is_object() ? *found : Json::object();
        };
        if (const auto method = block.find("samplingMethod");
            method != block.end() && method->is_number_integer()) {
            S().SetSamplingMethod(method->get<int>());
        }
        // Works on a copy, because the block itself is const, and removes the fields for which
        // BORIS's own value must stand.
        const auto without = [](Json fields, std::initializer_list<const char*> keys) {
            for (const char* key : keys) {
                fields.erase(key);
            }
            return fields;
        };
        for (const Json& entry : list("behaviorGroups")) {
            const std::string name = Member(entry, "name");
            long id = FindByName(Css::Behavior, name, true);
            // Groups that match a BORIS category reuse it; the others are created, such as a
            // parent that BORIS cannot express.
            if (id == -1) {
                id = m_builder.AddGroup(Css::Behavior, name);
            }
            const std::string parent = Member(entry, "parent");
            if (!parent.empty()) {
                // Finds just groups that exist by now: BORIS categories and entries earlier in
                // this list. A parent must therefore come before its children.
                const long parentId = FindByName(Css::Behavior, parent, true);
                if (parentId == -1 || !S().MoveElementUnder(parentId, id)) {
                    m_report.Lost(m_builder.Label(id), "parent", "\"" + parent + "\" not found");
                }
            }
            CdiOwnFields::Apply(S(), id, without(entry.value("fields", Json::object()), {"fillColor"}));
        }
        // Kept in a variable because items() only refers to the object; a temporary would be gone
        // before the loop reads it.
        const Json behaviors = table("behaviors");
        for (const auto& [code, entry] : behaviors.items()) {
            // Looked up by BORIS code and not by name, since the scheme's name may differ from the
            // code, and the loop itself changes names further down.
            const auto found = m_byCode.find(code);
            if (found == m_byCode.end()) {
                m_report.Lost("behavior \"" + code + "\"", CdiBorisFields::kBlockKey,
                              "no behavior of that code in the project (renamed in BORIS?)");
                continue;
            }
            const long id = found->second;
            Json fields =
                without(entry.value("fields", Json::object()), {"state", "description", "fillColor"});
            // A start code read from BORIS's key stays; the one in our block counts only if the
            // behavior has none.
            if (!S().GetElement(id)->GetStartCode().empty()) {
                fields.erase("startCode");
            }
            CdiOwnFields::Apply(S(), id, fields);
            if (entry.contains("name")) {
                m_builder.SetName(id, Member(entry, "name"));
            }
        }
        for (const Json& entry : list("modifierGroups")) {
            ApplyModifierGroup(entry);
        }
        // Must run before the subjects, which look up their group by name.
        for (const Json& entry : list("subjectGroups")) {
            const long id = m_builder.AddGroup(Css::Subject, Member(entry, "name"));
            if (Member(entry, "sampling") == "instantaneous") {
                S().SetSubjectGroupMembership(id, Css::InstantaneousSampling);
            }
            if (const std::string parent = Member(entry, "parent"); !parent.empty()) {
                S().MoveElementUnder(FindByName(Css::Subject, parent, true), id);
            }
            CdiOwnFields::Apply(S(), id, entry.value("fields", Json::object()));
        }
        const Json subjects = table("subjects");
        for (const auto& [name, entry] : subjects.items()) {
            // The name is the only link to a subject, so one that was renamed in BORIS loses its
            // fields from our block, with a note in the report.
            const long id = FindByName(Css::Subject, name, false);
            if (id == -1) {
                m_report.Lost("subject \"" + name + "\"", CdiBorisFields::kBlockKey,
                              "no subject of that name in the project (renamed in BORIS?)");
                continue;
            }
            if (Member(entry, "sampling") == "instantaneous") {
                S().SetSubjectGroupMembership(id, Css::InstantaneousSampling);
            }
            if (const std::string group = Member(entry, "group"); !group.empty()) {
                S().MoveElementUnder(FindByName(Css::Subject, group, true), id);
            }
            Json fields = without(entry.value("fields", Json::object()), {"description"});
            if (!S().GetElement(id)->GetStartCode().empty()) {
                fields.erase("startCode");
            }
            CdiOwnFields::Apply(S(), id, fields);
            // The listed restrictions replace the default from ReadSubjects. An empty list leaves
            // the subject with none, while a missing one keeps the default.
            if (const auto restrictions = entry.find("restrictions"); restrictions != entry.end()) {
                std::vector<long> current;
                S().GetRestrictions(current, id);
                for (long other : current) {
                    S().RemoveRestriction(id, other);
                }
                for (const Json& item : *restrictions) {
                    const std::string other = TextOf(item);
                    // An entry names a behavior group or a behavior; the group is tried first,
                    // then the BORIS code, so a group wins when both have the same name.
                    long target = FindByName(Css::Behavior, other, true);
                    if (target == -1 && m_byCode.count(other) != 0) {
                        target = m_byCode[other];
                    }
                    if (target == -1 || !S().AddNewRestriction(id, target)) {
                        m_report.Lost(m_builder.Label(id), "restriction", "\"" + other + "\" not found");
                    }
                }
            }
        }
        for (const Json& pair : list("groupConnections")) {
            if (!pair.is_array() || pair.size() != 2) {
                continue;
            }
            const long group = FindByName(Css::Behavior, TextOf(pair[0]), true);
            const long modifier = FindByName(Css::Modifier, TextOf(pair[1]), true);
            // A missing partner is reported, and the behaviors then keep their own connections,
            // because the removal below is skipped.
            if (group == -1 || modifier == -1 || !S().AddNewConnection(group, modifier)) {
                m_report.Lost("behavior group \"" + TextOf(pair[0]) + "\"", "connection",
                              "\"" + TextOf(pair[1]) + "\" not found");
                continue;
            }
            // BORIS attaches modifiers to single behaviors, so ReadModifiers connected each child
            // itself. Now that the group carries the connection, the children's own ones are
            // removed.
            for (long child : S().GetChildIds(group)) {
                S().RemoveConnection(child, modifier);
            }
        }
    }

    void ApplyModifierGroup(const Json& entry)
    {
        const std::string name = Member(entry, "name");
        long id = FindByName(Css::Modifier, name, true);
        if (id == -1) {
            id = m_builder.AddGroup(Css::Modifier, name);
        }
        // As with behavior groups, the parent must already exist, from BORIS's sets or from an
        // earlier entry.
        const std::string parent = Member(entry, "parent");
        if (!parent.empty()) {
            S().MoveElementUnder(FindByName(Css::Modifier, parent, true), id);
        }
        Json fields = entry.value("fields", Json::object());
        CdiOwnFields::Apply(S(), id, fields);
        ZRCCssElement* element = S().GetElement(id);
        Json foreign = CdiForeign::Block(element->GetForeign(), kBoris);
        // The group's own fields have just been applied, so the range no longer stands for "no
        // limits" and the mark must go.
        foreign.erase("unbounded");
        element->SetForeign(CdiForeign::WithBlock(element->GetForeign(), kBoris, foreign));
        const auto values = entry.find("values");
        if (values == entry.end() || !values->is_array()) {
            return;
        }
        for (const Json& value : *values) {
            const std::string valueName = Member(value, "name");
            long valueId = -1;
            // Values read from BORIS are matched by name within this group, so their fields are
            // added to the existing value instead of creating a second one.
            for (long child : S().GetChildIds(id)) {
                if (CdiBuilderName(child) == valueName) {
                    valueId = child;
                }
            }
            // Adds a value that BORIS's set did not bring, provided the group can hold values at
            // all.
            if (valueId == -1 && S().CanHoldAttribValues(id)) {
                valueId = S().AddNewElement(Css::Modifier, id);
                S().SetElementName(valueId, CdiSchemeBuilder::Wide(valueName));
            }
            CdiOwnFields::Apply(S(), valueId, value.value("fields", Json::object()));
        }
    }

    const Json& m_root;
    const CdiImportOptions& m_options;
    CdiReport& m_report;
    CdiSchemeBuilder m_builder;
    double m_version = 0.0;
    std::map<std::string, long> m_categories;
    std::vector<long> m_categoryOrder;
    std::vector<std::string> m_configOrder;
    // By behavior id: the codes its "excluded" field lists, filled by ReadBehaviors and judged by
    // ReadExclusions.
    std::map<long, std::set<std::string>> m_excluded;
    // From BORIS code to id. It stays valid when ApplyBlock gives a behavior another name.
    std::map<std::string, long> m_byCode;
    // From the JSON text of a modifier set to its group, so equal sets are created once.
    std::map<std::string, long> m_sets;
};

// BORIS writes with Python's json module, which spells non-finite numbers NaN, Infinity and -Infinity; JSON
// has no such literals. Outside strings they become null; true when any did.
bool ReplaceNonFinite(std::string& text)
{
    bool replaced = false;
    bool quoted = false;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            out += c;
            // The character after a backslash is copied unseen, so an escaped quote does not end
            // the string.
            if (c == '\\' && i + 1 < text.size()) {
                out += text[++i];
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
        }
        const auto word = [&](const char* literal) {
            return text.compare(i, std::strlen(literal), literal) == 0;
        };
        if (word("NaN")) {
            out += "null";
            // The loop's own step adds one more, so each skip is the length of the word less one.
            // [NaN, "NaN"] becomes [null, "NaN"].
            i += 2;
            replaced = true;
        } else if (word("-Infinity")) {
            out += "null";
            i += 8;
            replaced = true;
        } else if (word("Infinity")) {
            out += "null";
            i += 7;
            replaced = true;
        } else {
            out += c;
        }
    }
    text = std::move(out);
    return replaced;
}

} // namespace

CdiImportResult CdiBorisReader::Read(const std::filesystem::path& path, const CdiImportOptions& options)
{
    std::string bytes;
    std::string error;
    if (!CssAtomicFile::Read(path, bytes, error, kMaxBytes)) {
        CdiImportResult result;
        result.error = error;
        return result;
    }
    return FromBytes(bytes, options);
}

CdiImportResult CdiBorisReader::FromBytes(const std::string& bytes, const CdiImportOptions& options)
{
    CdiImportResult result;
    std::string text;
    if (CdiGzip::IsGzip(bytes)) {
        // The limit applies to the unpacked size as well; on failure, Unpack has put the reason in
        // the result's error.
        if (!CdiGzip::Unpack(bytes, text, result.error, kMaxBytes)) {
            return result;
        }
    } else {
        text = bytes;
    }
    // Must happen before parsing, since the parser would refuse the whole document at the first
    // NaN.
    const bool nonFinite = ReplaceNonFinite(text);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& error) {
        // Syntax errors, and numbers too large for a double.
        const std::string what = error.what();
        // The library starts its messages with a bracketed identifier such as
        // "[json.exception.parse_error.101] "; the user gets just the part after it.
        const std::size_t start = what.find("] ");
        result.error =
            "not a BORIS project (JSON): " + (start == std::string::npos ? what : what.substr(start + 2));
        return result;
    }
    result = FromProject(root, options);
    // Added after the import, because FromProject returns a fresh result with its own report, and
    // only when there is a scheme to which the note can apply.
    if (nonFinite && result.scheme != nullptr) {
        result.report.Changed("document", "numbers",
                              "NaN and Infinity, which JSON cannot hold, read as null");
    }
    return result;
}

CdiImportResult CdiBorisReader::FromProject(const nlohmann::json& root, const CdiImportOptions& options)
{
    CdiImportResult result;
    try {
        if (!root.is_object()) {
            result.error = "the JSON is no BORIS project: it is not an object";
            return result;
        }
        result.scheme = Reader(root, options, result.report).Run();
    } catch (const Refusal& refusal) {
        result.error = refusal.reason;
    } catch (const Cancelled&) {
        result.cancelled = true;
        result.error = "cancelled";
    } catch (const Json::exception& error) {
        result.error = error.what();
    }
    // A failed or cancelled import gives back neither a scheme nor a report, which could already
    // hold notes about elements that no longer exist.
    if (!result.error.empty()) {
        result.scheme.reset();
        result.report = CdiReport();
    }
    return result;
}
