/*
 * Turns a coding scheme into two tables of text cells, one for behaviors and one for subjects, and
 * saves them as a pair of text files or as one workbook. ToRows does the conversion for both
 * forms: it has CdiBorisWriter build the BORIS project first, copies some cells from that JSON and
 * reads the others from the scheme, matching the two by position through the id lists. Write picks
 * the form by the path's extension. What the tables cannot hold goes into the report, while a
 * failed save ends up in the result's error.
 */
#include "CdiSheetWriter.h"

#include "CdiBorisFields.h"
#include "CdiBorisWriter.h"
#include "CdiDelimitedText.h"
#include "CdiOwnFields.h"
#include "CdiSchemeBuilder.h"
#include "CdiSheetColumns.h"
#include "CdiWorkbook.h"
#include "ZRCCssBehavior.h"
#include "file/CssAtomicFile.h"
#include "model/CssCodingScheme.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Text(const std::wstring& text)
{
    return CdiSchemeBuilder::Utf8(text);
}

std::string Flag(bool value)
{
    return value ? "true" : "false";
}

// A string goes out without its JSON quotes and null as an empty cell; other values keep their
// JSON spelling, so the number 5 becomes 5 and true becomes true.
std::string Cell(const Json& value)
{
    return value.is_string() ? value.get<std::string>() : value.is_null() ? std::string() : value.dump();
}

// BORIS's text column: "set:value,value;set:value".
std::string ModifiersText(const Json& sets)
{
    std::string text;
    // ToRows passes an empty string for a behavior without modifiers, which ends here as an empty
    // cell.
    if (!sets.is_object()) {
        return text;
    }
    for (const auto& [index, set] : sets.items()) {
        // The separator goes before each set but the first, so a set A with x and y followed by a
        // set B without values gives "A:x,y;B:".
        text += (text.empty() ? "" : ";") + Cell(set.value("name", Json(""))) + ":";
        std::string values;
        for (const Json& value : set.value("values", Json::array())) {
            values += (values.empty() ? "" : ",") + Cell(value);
        }
        text += values;
    }
    return text;
}

// Our modifier groups connected to the behavior (or its groups), with every property and value.
std::string OurModifiers(const CssCodingScheme& scheme, long id)
{
    Json list = Json::array();
    // Climbs from the behavior through its parents until -1, so the behavior's own modifiers come
    // before those connected to its groups.
    for (long element = id; element != -1; element = scheme.GetParentId(element)) {
        std::vector<long> modifiers;
        scheme.GetConnectedAttributes(modifiers, element, true, false);
        for (long modifier : modifiers) {
            Json values = Json::array();
            for (long value : scheme.GetChildIds(modifier)) {
                values.push_back({{"name", Text(scheme.GetElement(value)->GetName())},
                                  {"fields", CdiOwnFields::Of(scheme, value)}});
            }
            list.push_back({{"name", Text(scheme.GetElement(modifier)->GetName())},
                            {"fields", CdiOwnFields::Of(scheme, modifier)},
                            {"values", values}});
        }
    }
    // No modifiers give an empty cell instead of "[]".
    return list.empty() ? std::string() : list.dump();
}

} // namespace

// Swaps the extension for a double one: "a/etho.csv" becomes "a/etho.subjects.csv", and a path
// without extension just gains ".subjects".
std::filesystem::path CdiSheetWriter::SubjectsPath(const std::filesystem::path& path)
{
    std::filesystem::path subjects = path;
    subjects.replace_extension(".subjects" + path.extension().string());
    return subjects;
}

void CdiSheetWriter::ToText(const CssCodingScheme& scheme, char separator, std::string& ethogram,
                            std::string& subjects, CdiReport& report)
{
    std::vector<CdiDelimitedText::Row> ethogramRows;
    std::vector<CdiDelimitedText::Row> subjectRows;
    ToRows(scheme, ethogramRows, subjectRows, report);
    ethogram = CdiDelimitedText::Write(ethogramRows, separator);
    subjects = CdiDelimitedText::Write(subjectRows, separator);
}

void CdiSheetWriter::ToRows(const CssCodingScheme& scheme, std::vector<std::vector<std::string>>& rows,
                            std::vector<std::vector<std::string>>& subjectRows, CdiReport& report)
{
    std::vector<long> behaviorIds;
    std::vector<long> subjectIds;
    // Fills both id lists along with the JSON and adds its own losses to the same report. The
    // entry references taken below point into this object, so it has to stay alive to the end of
    // the method.
    const Json project = CdiBorisWriter::ToProject(scheme, report, &behaviorIds, &subjectIds);
    rows.clear();
    // Headings and cells are paired by position alone: a column added to either array needs its
    // cell at the same place in the rows pushed below.
    CdiDelimitedText::Row header(std::begin(CdiSheetColumns::kBoris), std::end(CdiSheetColumns::kBoris));
    header.insert(header.end(), std::begin(CdiSheetColumns::kOurs), std::end(CdiSheetColumns::kOurs));
    rows.push_back(header);
    // The entries are in the order of the ids (looking them up by key would be slow in an ordered object).
    const auto& entries = project["behaviors_conf"].get_ref<const Json::object_t&>();
    for (std::size_t i = 0; i < behaviorIds.size(); ++i) {
        const long id = behaviorIds[i];
        // The object behind ordered_json is a vector of pairs, so stepping to the i-th entry costs
        // constant time. The entry belongs to behaviorIds[i] only as long as list and object run
        // in step.
        const Json& entry = (entries.begin() + static_cast<long>(i))->second;
        const ZRCCssBehavior* behavior = scheme.GetBehavior(id);
        const long group = scheme.GetParentId(id);
        const ZRCCssBehavior* parent = scheme.GetBehavior(group);
        // Goes out twice, flattened by ModifiersText and as the complete JSON; the empty string
        // stands in when the entry has no such key.
        const Json sets = entry.value("modifiers", Json(""));
        // Keys read with [] must exist, because a const Json cannot add a missing one; color,
        // category and excluded may be absent and then give empty cells. Without a parent behavior
        // the four group cells stay empty.
        rows.push_back({Cell(entry["code"]),
                        Cell(entry["type"]),
                        Cell(entry["description"]),
                        Cell(entry["key"]),
                        Cell(entry.value("color", Json(""))),
                        Cell(entry.value("category", Json(""))),
                        Cell(entry.value("excluded", Json(""))),
                        ModifiersText(sets),
                        sets.is_object() && !sets.empty() ? sets.dump() : std::string(),
                        Text(behavior->GetStopCode()),
                        Flag(behavior->GetIsDefault()),
                        Text(behavior->GetLongName()),
                        parent ? Text(parent->GetDescription()) : std::string(),
                        parent ? CdiBorisFields::ColourText(parent->GetFillColor()) : std::string(),
                        parent ? Flag(parent->GetMutualExclusive()) : std::string(),
                        parent ? Flag(parent->GetExhaustive()) : std::string(),
                        std::to_string(behavior->GetFillPattern()),
                        Text(behavior->GetSoundFileName()),
                        Text(behavior->GetPictureFileName()),
                        Text(behavior->GetMediaFileName()),
                        Flag(behavior->GetAddComment()),
                        Flag(behavior->IsInactive()),
                        Flag(behavior->IsScored()),
                        OurModifiers(scheme, id)});
    }
    // A group reaches the sheet only through the cells of its behaviors' rows, which name the
    // direct parent alone. A group that is both nested and empty is reported twice.
    for (long id : scheme.GetBehaviorGroupIds(true)) {
        if (scheme.GetParentId(id) != -1) {
            report.Lost("behavior group \"" + Text(scheme.GetElement(id)->GetName(true)) + "\"", "parent",
                        "a sheet has one level of categories");
        }
        if (scheme.GetChildIds(id).empty()) {
            report.Lost("behavior group \"" + Text(scheme.GetElement(id)->GetName(true)) + "\"", "group",
                        "an empty group has no row in a sheet");
        }
    }
    // OurModifiers starts from behaviors, so a top-level modifier group linked to none is never
    // met there and has to be looked for separately.
    for (long id : scheme.GetElementIds(Css::Modifier)) {
        if (scheme.GetElement(id)->IsGroup() && scheme.GetParentId(id) == -1 &&
            scheme.GetLinkedBehaviors(id).empty()) {
            report.Lost("modifier group \"" + Text(scheme.GetElement(id)->GetName(true)) + "\"", "group",
                        "connected to no behavior, so in no row of a sheet");
        }
    }
    subjectRows.clear();
    subjectRows.push_back(
        CdiDelimitedText::Row(std::begin(CdiSheetColumns::kSubjects), std::end(CdiSheetColumns::kSubjects)));
    const auto& subjectEntries = project["subjects_conf"].get_ref<const Json::object_t&>();
    for (std::size_t i = 0; i < subjectIds.size(); ++i) {
        const long id = subjectIds[i];
        const Json& entry = (subjectEntries.begin() + static_cast<long>(i))->second;
        const ZRCCssElement* subject = scheme.GetElement(id);
        std::vector<long> restricted;
        scheme.GetRestrictions(restricted, id);
        Json groups = Json::array();
        for (long other : restricted) {
            // Names, not ids, go into the cell, as a JSON array; a subject without restrictions
            // gets "[]".
            groups.push_back(Text(scheme.GetElement(other)->GetName()));
        }
        subjectRows.push_back({Cell(entry["key"]), Cell(entry["name"]), Text(subject->GetDescription()),
                               scheme.GetSubjectGroupMembership(id) == Css::InstantaneousSampling
                                   ? "instantaneous"
                                   : "continuous",
                               groups.dump(), Text(subject->GetLongName()), Text(subject->GetSoundFileName()),
                               Text(subject->GetPictureFileName()), Text(subject->GetMediaFileName()),
                               Flag(subject->GetAddComment()), Flag(subject->IsInactive())});
        // The subject's row is written all the same; only its membership in the group is lost.
        if (!scheme.IsFixedGroup(scheme.GetParentId(id))) {
            report.Lost("subject \"" + Text(subject->GetName(true)) + "\"", "group",
                        "a sheet has no subject groups");
        }
    }
}

CdiExportResult CdiSheetWriter::Write(const CssCodingScheme& scheme, const std::filesystem::path& path)
{
    CdiExportResult result;
    if (CdiWorkbook::IsWorkbook(path)) {
        std::vector<CdiWorkbook::Sheet> sheets(2);
        sheets[0].name = "Ethogram";
        sheets[1].name = "Subjects";
        ToRows(scheme, sheets[0].rows, sheets[1].rows, result.report);
        result.error = CssAtomicFile::Write(path, CdiWorkbook::Write(sheets, path.extension() == ".ods"));
        return result;
    }
    std::string ethogram;
    std::string subjects;
    ToText(scheme, path.extension() == ".tsv" ? '\t' : ',', ethogram, subjects, result.report);
    result.error = CssAtomicFile::Write(path, ethogram);
    // The subjects are saved only once the ethogram is on disk; if this second save fails, the new
    // ethogram file stays and the error tells of the subjects.
    if (result.error.empty()) {
        result.error = CssAtomicFile::Write(SubjectsPath(path), subjects);
    }
    return result;
}
