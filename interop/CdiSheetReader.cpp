/*
 * Imports an ethogram and subjects from a workbook or from delimited text by first rebuilding them
 * as a BORIS project in JSON. Read picks FromWorkbook or FromText, both end in FromRows, and there
 * a Reader goes over the tables row by row. What BORIS has a place for goes into m_project, our
 * own properties into m_block, which travels inside the project. Finish hands the project to
 * CdiBorisReader and then adds what needs finished elements: unknown columns and modifier
 * connections. Ethogram and Subjects must therefore run before Finish.
 */
#include "CdiSheetReader.h"

#include "CdiBorisFields.h"
#include "CdiBorisReader.h"
#include "CdiDelimitedText.h"
#include "CdiForeign.h"
#include "CdiSchemeBuilder.h"
#include "CdiSheetColumns.h"
#include "CdiWorkbook.h"
#include "WideText.h"
#include "file/CssAtomicFile.h"
#include "model/CssCodingScheme.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using Json = nlohmann::ordered_json;
// 256 MiB, applied to each file on its own, so the subjects file has its own allowance.
constexpr std::uintmax_t kMaxBytes = 256u * 1024u * 1024u;

// Trims spaces and tabs as well as lowercasing, so the header " Behavior Code" matches "Behavior
// code". Text of blanks alone becomes empty. The unsigned char parameter matters because tolower
// is not defined for negative characters.
std::string Lower(std::string text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A sheet's rows by column name.
class Table
{
public:
    // Row 0 holds the column names. emplace keeps the first entry, so of two columns with the same
    // name At sees the left one.
    explicit Table(std::vector<CdiDelimitedText::Row> rows) : m_rows(std::move(rows))
    {
        if (!m_rows.empty()) {
            for (std::size_t i = 0; i < m_rows[0].size(); ++i) {
                m_columns.emplace(Lower(m_rows[0][i]), i);
            }
        }
    }

    bool Has(const char* name) const { return m_columns.count(Lower(name)) != 0; }
    std::size_t Rows() const { return m_rows.empty() ? 0 : m_rows.size() - 1; }
    const CdiDelimitedText::Row& Header() const { return m_rows[0]; }
    // An absent column and an empty cell both give an empty string; callers that must tell them
    // apart ask Has.
    std::string At(std::size_t row, const char* name) const
    {
        const auto found = m_columns.find(Lower(name));
        return found == m_columns.end() ? std::string() : Cell(row, found->second);
    }
    std::string Cell(std::size_t row, std::size_t column) const
    {
        const auto& cells = m_rows[row + 1];
        return column < cells.size() ? cells[column] : std::string();
    }

private:
    std::vector<CdiDelimitedText::Row> m_rows;
    std::map<std::string, std::size_t> m_columns;
};

bool Parse(const std::string& text, char separator, std::vector<CdiDelimitedText::Row>& rows,
           std::string& error)
{
    std::wstring wide;
    // The converted text is not used; the conversion just serves as a check that the bytes are
    // UTF-8.
    if (!WideText::FromUtf8(text, wide)) {
        error = "the sheet is not UTF-8 text";
        return false;
    }
    return CdiDelimitedText::Parse(text, separator == 0 ? CdiDelimitedText::Sniff(text) : separator, rows,
                                   error);
}

bool IsTrue(const std::string& text)
{
    const std::string lower = Lower(text);
    return lower == "true" || lower == "yes" || lower == "1";
}

// Writes no key for an empty cell, so a blank is not turned into false.
void PutFlag(Json& fields, const Table& table, std::size_t row, const char* column, const char* key)
{
    if (table.Has(column) && !table.At(row, column).empty()) {
        fields[key] = IsTrue(table.At(row, column));
    }
}

// Unlike PutFlag, writes an empty cell as an empty string; only an absent column leaves the key
// out.
void PutText(Json& fields, const Table& table, std::size_t row, const char* column, const char* key)
{
    if (table.Has(column)) {
        fields[key] = table.At(row, column);
    }
}

// BORIS's modifiers, from its JSON column, or its text column ("set:value,value;set:value").
Json Sets(const Table& table, std::size_t row)
{
    // Column names match without regard to case, so "modifiers" also finds a "Modifiers" column
    // that holds JSON. parse is told not to throw: text that is not JSON gives a discarded value,
    // which is no object, and the next column gets its turn.
    for (const char* column : {"Modifiers (JSON)", "modifiers"}) {
        const std::string text = table.At(row, column);
        if (text.empty()) {
            continue;
        }
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_object()) {
            return parsed;
        }
    }
    std::string text = table.At(row, "modifiers names and values");
    // The plain "Modifiers" column is read as text just when the sheet has no JSON column beside
    // it.
    if (text.empty() && !table.Has("Modifiers (JSON)")) {
        text = table.At(row, "Modifiers");
    }
    Json sets = Json::object();
    std::size_t start = 0;
    // For "speed:slow,fast;gait" the first pass has end 15 and yields set "0", named "speed", from
    // the list "slow,fast". The second starts at 16 and finds no further semicolon, so end is the
    // text's length, 20; "gait" has no colon and becomes the values of an unnamed set "1". Then
    // start is 21 and the loop ends. min turns npos into the length, which also keeps end + 1 from
    // wrapping to 0.
    while (!text.empty() && start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string set = text.substr(start, end - start);
        const std::size_t colon = set.find(':');
        if (!set.empty()) {
            Json values = Json::array();
            for (const std::string& value :
                 CdiBorisFields::SplitList(colon == std::string::npos ? set : set.substr(colon + 1))) {
                values.push_back(value);
            }
            sets[std::to_string(sets.size())] = {
                {"name", colon == std::string::npos ? "" : set.substr(0, colon)},
                {"type", 0},
                {"values", values}};
        }
        start = end + 1;
    }
    return sets.empty() ? Json("") : sets;
}

// Takes the tables in and keeps the results in its members until Finish. Notes go to the report
// given to the constructor, which must outlive the Reader because just a reference is kept.
class Reader
{
public:
    explicit Reader(CdiReport& report) : m_report(report) {}

    void Ethogram(const Table& table)
    {
        // A thrown string is how this class reports an unusable sheet; FromRows catches it and
        // makes it the import's error.
        if (!table.Has("Behavior code")) {
            throw std::string("the sheet has no \"Behavior code\" column");
        }
        // Built once and in lower case, as the lookups below use Lower too. Columns outside this
        // set are carried along as foreign data.
        static const std::set<std::string> known = [] {
            std::set<std::string> names;
            for (const char* name : CdiSheetColumns::kBoris) {
                names.insert(Lower(name));
            }
            for (const char* name : CdiSheetColumns::kOurs) {
                names.insert(Lower(name));
            }
            names.insert("modifiers names and values");
            return names;
        }();
        Json behaviors = Json::object();
        Json categories = Json::array();
        Json config = Json::object();
        Json blockBehaviors = Json::object();
        Json groups = Json::array();
        std::set<std::string> seenCategories;
        for (std::size_t row = 0; row < table.Rows(); ++row) {
            const std::string code = table.At(row, "Behavior code");
            if (code.empty()) {
                continue;
            }
            std::string type = table.At(row, "Behavior type");
            std::string upper = type;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return std::toupper(c); });
            const std::string category = table.At(row, "Behavioral category");
            // A type that contains "state" in whatever casing makes a state event, such as "State
            // event with coding map"; everything else, an empty cell included, becomes a point
            // event.
            Json entry = {{"type", upper.find("STATE") != std::string::npos ? "State event" : "Point event"},
                          {"key", table.At(row, "Key")},
                          {"code", code},
                          {"description", table.At(row, "Description")},
                          {"category", category},
                          {"modifiers", Sets(table, row)},
                          {"excluded", table.At(row, "Excluded behaviors")}};
            if (table.Has("Color")) {
                entry["color"] = table.At(row, "Color");
            }
            // Appended: looking keys up in an ordered object one by one would be slow for large sheets.
            behaviors.get_ref<Json::object_t&>().emplace_back(std::to_string(behaviors.size()), entry);
            Json fields = Json::object();
            PutText(fields, table, row, "Stop key", "stopCode");
            PutFlag(fields, table, row, "Default", "default");
            PutText(fields, table, row, "Long name", "longName");
            // A blank is left out because atol would turn it into 0, which would look like a
            // chosen pattern.
            if (table.Has("Fill pattern") && !table.At(row, "Fill pattern").empty()) {
                fields["fillPattern"] = std::atol(table.At(row, "Fill pattern").c_str());
            }
            PutText(fields, table, row, "Sound", "sound");
            PutText(fields, table, row, "Picture", "picture");
            PutText(fields, table, row, "Media", "media");
            PutFlag(fields, table, row, "Always add comment", "addComment");
            PutFlag(fields, table, row, "Inactive", "inactive");
            PutFlag(fields, table, row, "Scored", "scored");
            blockBehaviors.get_ref<Json::object_t&>().emplace_back(code, Json{{"fields", fields}});
            Json extra = Json::object();
            for (std::size_t column = 0; column < table.Header().size(); ++column) {
                if (known.count(Lower(table.Header()[column])) == 0) {
                    extra[table.Header()[column]] = table.Cell(row, column);
                }
            }
            if (!extra.empty()) {
                m_columns[code] = extra;
            }
            if (const std::string ours = table.At(row, "Modifiers (coding scheme JSON)"); !ours.empty()) {
                Json parsed = Json::parse(ours, nullptr, false);
                if (parsed.is_array()) {
                    // The groups themselves go into one list for the whole project, while
                    // m_connections remembers which behavior named them. The link has to wait for
                    // Finish, since neither element exists yet.
                    for (const Json& group : parsed) {
                        m_modifiers.push_back(group);
                        m_connections.emplace_back(code, group.value("name", std::string()));
                    }
                } else {
                    m_report.Lost("behavior \"" + code + "\"", "Modifiers (coding scheme JSON)",
                                  "not a JSON list");
                }
            }
            // insert reports true just for a category's first row, so group settings are taken
            // from there: if rows 1 and 4 both say "Locomotion" with different group colors, the
            // one in row 1 counts.
            if (!category.empty() && seenCategories.insert(category).second) {
                categories.push_back(category);
                Json group = {{"name", category}};
                Json groupFields = Json::object();
                PutText(groupFields, table, row, "Group description", "description");
                PutFlag(groupFields, table, row, "Group mutually exclusive", "mutuallyExclusive");
                PutFlag(groupFields, table, row, "Group exhaustive", "exhaustive");
                if (!groupFields.empty()) {
                    group["fields"] = groupFields;
                    groups.push_back(group);
                }
                if (table.Has("Group color")) {
                    config[std::to_string(config.size())] = {{"name", category},
                                                             {"color", table.At(row, "Group color")}};
                }
            }
        }
        for (const std::string& name : table.Header()) {
            if (known.count(Lower(name)) == 0) {
                m_report.Kept("sheet", "column \"" + name + "\"");
            }
        }
        m_project["behaviors_conf"] = behaviors;
        m_project["behavioral_categories"] = categories;
        if (!config.empty()) {
            m_project["behavioral_categories_config"] = config;
        }
        m_block["behaviors"] = blockBehaviors;
        m_block["behaviorGroups"] = groups;
    }

    void Subjects(const Table& table)
    {
        if (!table.Has("Subject name")) {
            throw std::string("the subjects sheet has no \"Subject name\" column");
        }
        Json subjects = Json::object();
        Json blockSubjects = Json::object();
        for (std::size_t row = 0; row < table.Rows(); ++row) {
            const std::string name = table.At(row, "Subject name");
            subjects.get_ref<Json::object_t&>().emplace_back(
                std::to_string(subjects.size()), Json{{"key", table.At(row, "Key")},
                                                      {"name", name},
                                                      {"description", table.At(row, "Description")}});
            Json entry = Json::object();
            Json fields = Json::object();
            PutText(fields, table, row, "Long name", "longName");
            PutText(fields, table, row, "Sound", "sound");
            PutText(fields, table, row, "Picture", "picture");
            PutText(fields, table, row, "Media", "media");
            PutFlag(fields, table, row, "Always add comment", "addComment");
            PutFlag(fields, table, row, "Inactive", "inactive");
            entry["fields"] = fields;
            // Only instantaneous sampling is written down; for other text the key is absent and
            // the choice is left to the project reader.
            if (Lower(table.At(row, "Sampling")) == "instantaneous") {
                entry["sampling"] = "instantaneous";
            }
            if (const std::string groups = table.At(row, "Behavior groups"); !groups.empty()) {
                const Json parsed = Json::parse(groups, nullptr, false);
                if (parsed.is_array()) {
                    entry["restrictions"] = parsed;
                }
            }
            blockSubjects.get_ref<Json::object_t&>().emplace_back(name, entry);
        }
        m_project["subjects_conf"] = subjects;
        m_block["subjects"] = blockSubjects;
    }

    CdiImportResult Finish(const CdiImportOptions& options)
    {
        // With a sheet of subjects alone Ethogram has not run, so the key is added as an empty
        // object.
        if (!m_project.contains("behaviors_conf")) {
            m_project["behaviors_conf"] = Json::object();
        }
        m_block["modifierGroups"] = m_modifiers;
        m_project["project_format_version"] = "7.0";
        m_project[CdiBorisFields::kBlockKey] = m_block;
        CdiImportResult result = CdiBorisReader::FromProject(m_project, options);
        if (result.scheme == nullptr) {
            return result;
        }
        CssCodingScheme& scheme = *result.scheme;
        scheme.SetForeign({});
        std::map<std::string, long> byName;
        for (long id : scheme.GetElementIds(Css::Behavior)) {
            // Names are taken as they stand after the import, and emplace keeps the first id if
            // one occurs twice.
            byName.emplace(CdiSchemeBuilder::Utf8(scheme.GetElement(id)->GetName()), id);
        }
        for (const auto& [code, extra] : m_columns) {
            if (const auto found = byName.find(code); found != byName.end()) {
                ZRCCssElement* element = scheme.GetElement(found->second);
                element->SetForeign(
                    CdiForeign::WithBlock(element->GetForeign(), "sheet", Json{{"columns", extra}}));
            }
        }
        for (const auto& [code, group] : m_connections) {
            const ZRCCssElement* modifier =
                scheme.FindElementByKindAndName(Css::Modifier, CdiSchemeBuilder::Wide(group));
            // A connection is made if both ends were found; otherwise the pair is passed over.
            if (const auto found = byName.find(code); found != byName.end() && modifier != nullptr) {
                scheme.AddNewConnection(found->second, modifier->GetID());
            }
        }
        for (const CdiReport::Line& line : m_report.Lines()) {
            // Reader notes nothing but Kept and Lost, so two branches are enough; a Changed note
            // added above would come out as lost here.
            if (line.kind == CdiReport::Kind::Kept) {
                result.report.Kept(line.element, line.field, line.detail);
            } else {
                result.report.Lost(line.element, line.field, line.detail);
            }
        }
        scheme.SetModified(true);
        return result;
    }

private:
    CdiReport& m_report;
    Json m_project = Json::object();
    Json m_block = Json::object();
    Json m_modifiers = Json::array();
    // Behavior code and modifier group name, in that order, one pair per connection still to be
    // made.
    std::vector<std::pair<std::string, std::string>> m_connections;
    // Unknown columns by behavior code, each an object of heading to cell text.
    std::map<std::string, Json> m_columns;
};

} // namespace

namespace {

CdiImportResult FromRows(std::vector<CdiDelimitedText::Row> ethogram,
                         std::vector<CdiDelimitedText::Row> subjects, const CdiImportOptions& options)
{
    CdiImportResult result;
    CdiReport notes;
    Reader reader(notes);
    try {
        const Table table(std::move(ethogram));
        // A single sheet may hold subjects alone. One with neither column goes to Ethogram, whose
        // message then explains the failure; one with both counts as an ethogram.
        if (table.Has("Subject name") && !table.Has("Behavior code")) {
            reader.Subjects(table);
        } else {
            reader.Ethogram(table);
            if (!subjects.empty()) {
                reader.Subjects(Table(std::move(subjects)));
            }
        }
    } catch (const std::string& reason) {
        result.error = reason;
        return result;
    }
    return reader.Finish(options);
}

} // namespace

CdiImportResult CdiSheetReader::FromText(const std::string& ethogram, const std::string& subjects,
                                         char separator, const CdiImportOptions& options)
{
    CdiImportResult result;
    std::vector<CdiDelimitedText::Row> ethogramRows;
    std::vector<CdiDelimitedText::Row> subjectRows;
    if (!Parse(ethogram, separator, ethogramRows, result.error)) {
        return result;
    }
    // An empty subjects text means there is none. With a separator of 0 each text is sniffed on
    // its own, so the two may differ.
    if (!subjects.empty() && !Parse(subjects, separator, subjectRows, result.error)) {
        result.error = "subjects sheet: " + result.error;
        return result;
    }
    return FromRows(std::move(ethogramRows), std::move(subjectRows), options);
}

CdiImportResult CdiSheetReader::FromWorkbook(const std::string& bytes, bool openDocument,
                                             const CdiImportOptions& options)
{
    CdiImportResult result;
    std::vector<CdiWorkbook::Sheet> sheets;
    if (!CdiWorkbook::Read(bytes, openDocument, sheets, result.error)) {
        return result;
    }
    std::vector<CdiDelimitedText::Row> subjects;
    // The first sheet is the main one; among the others the first with a "Subject name" column is
    // taken. Table gets a copy of the rows, which leaves the originals there to be moved.
    for (std::size_t i = 1; i < sheets.size(); ++i) {
        const Table table(sheets[i].rows);
        if (subjects.empty() && table.Has("Subject name")) {
            subjects = std::move(sheets[i].rows);
        }
    }
    return FromRows(std::move(sheets[0].rows), std::move(subjects), options);
}

CdiImportResult CdiSheetReader::Read(const std::filesystem::path& path, const CdiImportOptions& options)
{
    CdiImportResult result;
    std::string ethogram;
    if (!CssAtomicFile::Read(path, ethogram, result.error, kMaxBytes)) {
        return result;
    }
    if (CdiWorkbook::IsWorkbook(path)) {
        return FromWorkbook(ethogram, path.extension() == ".ods", options);
    }
    std::string subjects;
    std::filesystem::path subjectsPath = path;
    // For "birds.csv" this gives "birds.subjects.csv" in the same folder.
    subjectsPath.replace_extension(".subjects" + path.extension().string());
    std::error_code ignored;
    // A missing subjects file is fine, but one that exists and cannot be read fails the whole
    // import. The error_code overload keeps exists from throwing.
    if (std::filesystem::exists(subjectsPath, ignored) &&
        !CssAtomicFile::Read(subjectsPath, subjects, result.error, kMaxBytes)) {
        return result;
    }
    // Only the exact extension ".tsv" fixes the separator as a tab; otherwise 0 has it detected
    // from the text.
    return FromText(ethogram, subjects, path.extension() == ".tsv" ? '\t' : 0, options);
}
