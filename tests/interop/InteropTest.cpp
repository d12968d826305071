/*
 * Checks the conversions between a CssCodingScheme and the formats of other tools: BORIS projects,
 * text sheets, XLSX and ODS workbooks, ELAN vocabularies and JWatcher files. A typical test feeds
 * literal text to a reader, takes the scheme out of the CdiImportResult and looks elements up by
 * kind and name, because ids are handed out anew on import. Round trips pass the scheme on to a
 * writer and compare what comes back, either as JSON or element by element through Everything and
 * ExpectSame. The tests share no mutable state, only the constant project text and the helpers, so
 * they can run in any order. A reader that fails leaves the scheme null, so it has to be asserted
 * before it is dereferenced.
 */
#include "CdiBorisReader.h"
#include "CdiBorisWriter.h"
#include "CdiElanReader.h"
#include "CdiElanWriter.h"
#include "CdiGzip.h"
#include "CdiJWatcherReader.h"
#include "CdiOwnFields.h"
#include "CdiSheetReader.h"
#include "CdiSheetWriter.h"
#include "CdiWorkbook.h"
#include "WideText.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "file/CssSchemeFile.h"
#include "model/CssCodingScheme.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

namespace {

using Json = nlohmann::json;

// A 7.0 project with every shape the mapping treats: a category whose states exclude each other, an
// exclusion across categories, shared keys, a function key, an empty colour, each set type, a set shared
// by two behaviors, a coding map and observations.
const char* const kProject = R"x({
  "time_format": "hh:mm:ss", "project_date": "2024-01-02T10:00:00", "project_name": "Play",
  "project_description": "", "project_format_version": "7.0",
  "subjects_conf": {"0": {"key": "1", "name": "Ann", "description": "girl"}, "1": {"key": "F2", "name": "Bob", "description": ""}},
  "behaviors_conf": {
    "0": {"type": "State event", "key": "w", "code": "walk", "description": "", "color": "#0000ff", "category": "Locomotion",
          "modifiers": {"0": {"name": "", "type": 0, "values": ["fast (f)", "slow (s)"]}}, "excluded": "run", "coding map": ""},
    "1": {"type": "State event", "key": "r", "code": "run", "description": "moves fast", "color": "", "category": "Locomotion",
          "modifiers": "", "excluded": "walk", "coding map": ""},
    "2": {"type": "Point event", "key": "w", "code": "bark", "description": "", "color": "", "category": "",
          "modifiers": {"0": {"name": "loud", "type": 1, "values": ["a", "b"], "description": "how", "ask at stop": true},
                        "1": {"name": "dB", "type": 2, "values": [], "description": ""},
                        "2": {"name": "ext", "type": 3, "values": [], "description": ""}},
          "excluded": "eat", "coding map": ""},
    "3": {"type": "State event", "key": "F1", "code": "eat", "description": "", "color": "", "category": "Food",
          "modifiers": {"0": {"name": "", "type": 0, "values": ["fast (f)", "slow (s)"]}}, "excluded": "bark", "coding map": ""}
  },
  "observations": {"o1": {"events": [[1.5, "Ann", "walk", "", ""]], "type": "MEDIA"}},
  "behavioral_categories": ["Locomotion", "Food", "Empty"],
  "independent_variables": {}, "coding_map": {}, "behaviors_coding_map": [], "converters": {}
})x";

// Uses EXPECT because the fatal ASSERT macros return without a value and so cannot stand in a
// function that returns a result. A failed read is therefore recorded here but does not stop the
// test: the caller still has to assert the scheme before using it.
CdiImportResult ReadProject(const std::string& text)
{
    CdiImportResult result = CdiBorisReader::FromBytes(text);
    EXPECT_NE(result.scheme, nullptr) << result.error;
    return result;
}

// Owns a directory on disk for the lifetime of the object. The random number in the name keeps
// concurrent test runs apart, and the destructor deletes the directory with everything in it, so
// files read from it must be used while the object is in scope.
class CssTempFolderForInterop
{
public:
    CssTempFolderForInterop()
        : m_path(std::filesystem::temp_directory_path() /
                 ("cds-interop-" + std::to_string(std::random_device()())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~CssTempFolderForInterop() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Turns a name into an id, with -1 for "not there". GetParentId gives the same -1 above a root
// element, so compare an id with -1 first where a missing element could be mistaken for a match.
long Find(const CssCodingScheme& scheme, Css::ZRCssElemType kind, const std::wstring& name)
{
    const ZRCCssElement* element = scheme.FindElementByKindAndName(kind, name);
    return element == nullptr ? -1 : element->GetID();
}

} // namespace

TEST(BorisImport, MapsEthogramCategoriesSetsExclusionsAndSubjects)
{
    const CdiImportResult result = ReadProject(kProject);
    ASSERT_NE(result.scheme, nullptr);
    const CssCodingScheme& s = *result.scheme;
    const long locomotion = Find(s, Css::Behavior, L"Locomotion");
    const long walk = Find(s, Css::Behavior, L"walk");
    const long eat = Find(s, Css::Behavior, L"eat");
    ASSERT_NE(locomotion, -1);
    EXPECT_TRUE(s.IsMutExclusiveGroup(locomotion)); // walk and run exclude exactly each other
    // Food holds only eat, whose exclusion names bark, a behavior without a category. An exclusion
    // that reaches outside the category must not make the group exclusive.
    EXPECT_FALSE(s.IsMutExclusiveGroup(Find(s, Css::Behavior, L"Food")));
    EXPECT_NE(Find(s, Css::Behavior, L"Empty"), -1); // a category without behaviors stays a group
    EXPECT_EQ(s.GetParentId(walk), locomotion);
    EXPECT_TRUE(s.IsStateBehavior(walk));
    // The state or event kind comes from the "type" text: "State event" for walk, "Point event"
    // for bark.
    EXPECT_FALSE(s.IsStateBehavior(Find(s, Css::Behavior, L"bark")));
    EXPECT_EQ(s.GetElement(walk)->GetStartCode(), L"w");
    EXPECT_EQ(s.GetElement(eat)->GetStartCode(), L""); // F1 is kept in foreign
    EXPECT_NE(s.GetElement(eat)->GetForeign().find("F1"), std::string::npos);
    // The byte order is reversed between the two sides: BORIS writes #RRGGBB, the scheme keeps red
    // in the lowest byte. So "#0000ff", pure blue, becomes 0x00FF0000.
    EXPECT_EQ(s.GetElement(walk)->GetFillColor(), 0x00FF0000u);

    // The set shared by walk and eat is one modifier group connected to both.
    std::vector<long> walkSets, eatSets;
    s.GetConnectedAttributes(walkSets, walk, true, false);
    s.GetConnectedAttributes(eatSets, eat, true, false);
    // Fatal on purpose, since walkSets[0] is indexed just below. One entry in each list with the
    // same id proves that the two equal sets were merged and not imported twice.
    ASSERT_EQ(walkSets.size(), 1u);
    EXPECT_EQ(walkSets, eatSets);
    // Values keep the order of the "values" array, so the first child stands for "fast (f)". The
    // reader splits that text into the name "fast" and the start code "f".
    const long fast = s.GetChildIds(walkSets[0])[0];
    EXPECT_EQ(s.GetElement(fast)->GetName(), L"fast");
    EXPECT_EQ(s.GetElement(fast)->GetStartCode(), L"f");

    // The three sets of bark cover the other set types. Type 1 allows several values at once, so
    // it is not exclusive; type 2 becomes a numeric attribute without predefined values; type 3 is
    // neither numeric nor predefined, which is why it is reported as a loss further down.
    const ZRCCssAttribute* loud = s.GetAttribute(Find(s, Css::Modifier, L"loud"));
    const ZRCCssAttribute* dB = s.GetAttribute(Find(s, Css::Modifier, L"dB"));
    const ZRCCssAttribute* ext = s.GetAttribute(Find(s, Css::Modifier, L"ext"));
    ASSERT_TRUE(loud && dB && ext);
    EXPECT_FALSE(loud->IsMutExclusive());
    EXPECT_TRUE(dB->IsNumeric());
    EXPECT_FALSE(dB->IsPredefined());
    EXPECT_FALSE(ext->IsNumeric());
    EXPECT_FALSE(ext->IsPredefined());

    // Subjects get every behavior group; observations stay in the document's foreign fields.
    const long ann = Find(s, Css::Subject, L"Ann");
    std::vector<long> restricted;
    s.GetRestrictions(restricted, ann);
    EXPECT_EQ(restricted.size(), s.GetBehaviorGroupIds(true).size());
    EXPECT_NE(s.GetForeign().find("observations"), std::string::npos);
    EXPECT_TRUE(result.report.HasLosses()); // type 3 has no equivalent
    // The exclusion between bark and eat crosses categories, so group exclusivity cannot express
    // it. The original text is kept in the foreign fields and the report has to name the behavior
    // and the field.
    EXPECT_NE(result.report.Text().find("behavior \"bark\": excluded: kept in foreign"), std::string::npos);
}

// Compares parsed JSON and not text, so white space and the order of keys in an object do not
// matter, while the order inside arrays does. Only the keys of the original are checked: the
// writer may add further ones, as it must be free to do for the third project, which leaves many
// out.
TEST(BorisRoundTrip, EveryBorisFieldComesBackThroughOurFile)
{
    const char* const projects[] = {
        kProject,
        // Category colours, a coding map, keys BORIS may add that we do not know, a "8.6" project.
        R"x({"project_format_version": "8.6", "project_name": "Maps", "time_format": "s",
          "behaviors_conf": {
            "0": {"type": "Point event with coding map", "key": "m", "code": "map", "description": "", "color": "#FF0000",
                  "category": "A", "modifiers": {}, "excluded": "", "coding map": "areas", "future key": [1, 2]},
            "1": {"type": "State event", "key": "", "code": "s", "description": "", "color": "", "category": "B",
                  "modifiers": {"0": {"name": "n", "type": 2, "values": [], "description": "", "ask at stop": false}},
                  "excluded": "", "coding map": ""}},
          "behavioral_categories": ["A", "B"],
          "behavioral_categories_config": {"0": {"name": "A", "color": "#00ff00"}, "1": {"name": "B", "color": ""}},
          "subjects_conf": {"0": {"key": "z", "name": "Zed", "description": "", "age": 3}},
          "observations": {}, "coding_map": {"areas": {"name": "areas"}}, "behaviors_coding_map": [],
          "independent_variables": {"0": {"label": "weather"}}, "converters": {}})x",
        // Entries without the keys older versions did not write, values with spaces around their key.
        R"x({"project_format_version": "7.0", "behaviors_conf": {
            "0": {"type": "Point event", "key": "p", "code": "p", "description": "",
                  "modifiers": {"0": {"name": "test 1", "type": 0, "values": ["a    (a)", "c  ", "d"]}}},
            "1": {"type": "Point event", "key": "q", "code": "q", "description": "", "modifiers": ""}},
          "subjects_conf": {"0": {"key": "1", "name": "one"}}, "observations": {}})x",
    };
    for (const char* project : projects) {
        const CdiImportResult result = ReadProject(project);
        ASSERT_NE(result.scheme, nullptr);
        // Through our own file, as a user saving in between would.
        const CssLoadResult saved = CssSchemeFile::FromString(CssSchemeFile::ToString(*result.scheme));
        ASSERT_NE(saved.scheme, nullptr) << saved.error.Text();
        CdiReport report;
        // Not const, because the loop below uses operator[] with keys that might be absent. On a
        // mutable object that inserts null, which then differs from the original value and fails
        // with a message; on a const object a missing key would be undefined behavior.
        Json written = Json::parse(CdiBorisWriter::ToText(*saved.scheme, report));
        const Json original = Json::parse(project);
        for (auto it = original.begin(); it != original.end(); ++it) {
            EXPECT_EQ(written[it.key()], it.value()) << it.key() << " of\n" << project;
        }
        // The block carries what BORIS has no place for. These schemes came from BORIS and were
        // not edited, so there is nothing to put in it, and its presence would mean that the
        // writer took an imported value for one of ours.
        EXPECT_FALSE(written.contains("cds_coding_scheme")) << written["cds_coding_scheme"].dump();
    }
}

// Import keeps original BORIS values in the foreign fields so that they can be written back. This
// checks the other side of that rule: once the user changes a value in the scheme, the stored
// original must no longer be used.
TEST(BorisRoundTrip, EditsInOurEditorWinOverTheStoredOriginal)
{
    CdiImportResult result = ReadProject(kProject);
    ASSERT_NE(result.scheme, nullptr);
    CssCodingScheme& s = *result.scheme;
    const long eat = Find(s, Css::Behavior, L"eat");
    // The imported key of eat was "F1", which lives only in foreign and leaves the start code
    // empty. A start code set now has to replace it in the output.
    s.SetElementStartCode(eat, L"e");
    // 0x000000FF has only the lowest byte set, which is red, so the writer must give "#ff0000".
    // The behavior had an empty color before.
    s.SetElementFill(eat, 0x000000FF, -1);
    CdiReport report;
    const Json written = Json::parse(CdiBorisWriter::ToText(s, report));
    EXPECT_EQ(written["behaviors_conf"]["3"]["key"], "e");
    EXPECT_EQ(written["behaviors_conf"]["3"]["color"], "#ff0000");

    // A code the scheme had to shorten on the way in goes back as it was while the name stays the one it got,
    // and a rename wins over it.
    const long run = Find(s, Css::Behavior, L"run");
    s.SetElementName(run, L"run (short)");
    ZRCCssElement* element = s.GetElement(run);
    // Sets up by hand what an import with a shortened name would leave behind: "name" is the full
    // original and "nameAsRead" the name the scheme gave it. The parse throws on an empty string,
    // so this relies on the import having stored JSON in the foreign field of run.
    Json foreign = Json::parse(element->GetForeign());
    foreign["boris"]["name"] = "run, as BORIS spells it in full";
    foreign["boris"]["nameAsRead"] = "run (short)";
    element->SetForeign(foreign.dump());
    const std::string again = CdiBorisWriter::ToText(s, report);
    // The current name still equals "nameAsRead", so it counts as unedited and the full original
    // is written. The shortened name is then no information of ours either, hence no block.
    EXPECT_EQ(Json::parse(again)["behaviors_conf"]["1"]["code"], "run, as BORIS spells it in full");
    EXPECT_FALSE(Json::parse(again).contains("cds_coding_scheme"));
    // Now the current name differs from "nameAsRead", so the stored full name is out of date and
    // "sprint" has to be written.
    s.SetElementName(run, L"sprint");
    EXPECT_EQ(Json::parse(CdiBorisWriter::ToText(s, report))["behaviors_conf"]["1"]["code"], "sprint");
}

// Builds a scheme with things BORIS cannot express, then checks three results: the report names
// them, the project still has the shape BORIS expects, and reading it back restores them from the
// block.
TEST(BorisRoundTrip, OurFieldsTravelInTheBlockAndComeBack)
{
    CssCodingScheme s;
    const long group = s.AddNewGroup(Css::Behavior);
    s.SetElementName(group, L"Play");
    const long nested = s.AddNewGroup(Css::Behavior);
    s.SetElementName(nested, L"Inner");
    // The first argument is the new parent and the second the element that moves: Inner ends up
    // under Play, as the check after the import confirms.
    ASSERT_TRUE(s.MoveElementUnder(group, nested));
    const long b = s.AddNewElement(Css::Behavior, group);
    s.SetElementName(b, L"hop");
    s.SetElementStartCode(b, L"ho"); // two characters: no BORIS key
    s.SetBehaviorStopCode(b, L"H");
    s.GetElement(b)->SetLongName(L"Hopping about");
    s.SetElementFill(b, 0x00123456, 3);
    const long twin = s.AddNewElement(Css::Behavior, nested);
    s.SetElementName(twin, L"hop"); // the same name in another group
    const long m = s.AddNewGroup(Css::Modifier);
    s.SetElementName(m, L"Speed");
    s.SetAttribRequired(m, true);
    ASSERT_TRUE(s.AddNewConnection(b, m));
    const long v = s.AddNewElement(Css::Modifier, m);
    s.SetElementName(v, L"fast");
    // Left without a connection on purpose. BORIS stores modifier sets inside the behaviors that
    // use them, so a set that no behavior uses can only travel in the block.
    const long lonely = s.AddNewGroup(Css::Modifier);
    s.SetElementName(lonely, L"Unused");
    s.SetAttribNumeric(lonely, true);
    s.SetAttribPrecision(lonely, 2);
    const long kid = s.AddNewElement(Css::Subject, s.GetSubjectGroupId(Css::InstantaneousSampling));
    s.SetElementName(kid, L"Kid");

    CdiReport report;
    const std::string text = CdiBorisWriter::ToText(s, report);
    // A loss here means something BORIS itself will not show, even if the block brings it back to
    // us. The four phrases belong to Inner (nested group), the start code "ho" (more than one
    // character), the two behaviors named hop (used twice) and Kid in the instantaneous group.
    EXPECT_TRUE(report.HasLosses());
    const std::string lines = report.Text();
    for (const char* expected : {"nested group", "more than one character", "used twice", "instantaneous"}) {
        EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\n" << lines;
    }
    const Json written = Json::parse(text);
    // The scheme was made from nothing and has no foreign fields to copy these from, so the writer
    // has to supply them itself.
    for (const char* key :
         {"time_format", "project_name", "observations", "independent_variables", "coding_map",
          "behaviors_coding_map", "converters", "behavioral_categories", "subjects_conf"}) {
        EXPECT_TRUE(written.contains(key)) << key;
    }
    EXPECT_EQ(written["project_format_version"], "7.0");

    const CdiImportResult back = ReadProject(text);
    ASSERT_NE(back.scheme, nullptr);
    const CssCodingScheme& t = *back.scheme;
    // The hop of Play (the other is in Inner): both keep their name.
    long hop = -1;
    // Find cannot tell the two behaviors named hop apart, so this walks the children of Play.
    // Inner is a group and is skipped, which leaves the one plain behavior; hop stays -1 if there
    // is none.
    for (long child : t.GetChildIds(Find(t, Css::Behavior, L"Play"))) {
        hop = t.IsGroup(child) ? hop : child;
    }
    ASSERT_NE(hop, -1);
    EXPECT_EQ(t.GetElement(hop)->GetName(), L"hop");
    EXPECT_EQ(t.GetElement(hop)->GetStartCode(), L"ho");
    EXPECT_EQ(t.GetBehaviorStopCode(hop), L"H");
    EXPECT_EQ(t.GetElement(hop)->GetLongName(), L"Hopping about");
    EXPECT_EQ(t.GetElement(hop)->GetFillPattern(), 3);
    EXPECT_EQ(t.GetParentId(Find(t, Css::Behavior, L"Inner")), Find(t, Css::Behavior, L"Play"));
    // Equal totals show that the two behaviors with the same name were neither merged nor doubled,
    // and that no stray group was left over from the categories.
    EXPECT_EQ(t.GetElementIds(Css::Behavior).size(), s.GetElementIds(Css::Behavior).size());
    EXPECT_TRUE(t.IsAttribRequired(Find(t, Css::Modifier, L"Speed")));
    const long unused = Find(t, Css::Modifier, L"Unused");
    ASSERT_NE(unused, -1);
    EXPECT_TRUE(t.IsAttribNumeric(unused));
    EXPECT_EQ(t.GetAttribute(unused)->GetPrecision(), 2);
    EXPECT_EQ(t.GetSubjectGroupMembership(Find(t, Css::Subject, L"Kid")), Css::InstantaneousSampling);

    // Two behaviors sharing a key: both are written with it, and the report says so.
    for (const wchar_t* name : {L"echo", L"also"}) {
        const long id = s.AddNewElement(Css::Behavior, group);
        s.SetElementName(id, name);
        s.SetElementStartCode(id, L"e");
    }
    // A fresh report, so the text searched below cannot contain lines from the first write.
    CdiReport shared;
    const Json sharedProject = Json::parse(CdiBorisWriter::ToText(s, shared));
    int withKey = 0;
    // Counts over the whole table because the index under which a behavior is written is not part
    // of what is tested. Both must keep the key: dropping it from one of them would give a count
    // of 1.
    for (const auto& [index, entry] : sharedProject["behaviors_conf"].items()) {
        withKey += entry["key"] == "e" ? 1 : 0;
    }
    EXPECT_EQ(withKey, 2);
    EXPECT_NE(shared.Text().find("is shared with \"echo\""), std::string::npos) << shared.Text();
}

TEST(BorisImport, ReadsEveryOlderShape)
{
    // Each row is a project in an older notation with the number of behaviors and subjects it must
    // yield. The second row is read again after the loop by its index, so keep it in that place
    // when adding rows.
    const struct
    {
        const char* name;
        const char* text;
        std::size_t behaviors;
        std::size_t subjects;
    } rows[] = {
        {"no version, subjects as [key, name]",
         R"x({"behaviors_conf": {"0": {"type": "Point event", "key": "p", "code": "peck", "description": "", "modifiers": "", "excluded": ""}},
             "subjects_conf": {"0": ["1", "hen"]}, "observations": {}})x",
         1, 1},
        {"1.6 with string modifiers and no category",
         R"x({"project_format_version": "1.6", "behaviors_conf": {"0": {"type": "State event", "key": "G", "code": "groom",
             "description": "", "modifiers": "itself (1),others (2)|near,far", "excluded": "", "coding map": ""}},
             "subjects_conf": {}, "observations": {}})x",
         1, 0},
        {"8.6 with categories as a list of names",
         R"x({"project_format_version": "8.6", "behaviors_conf": {"0": {"type": "Point event", "key": "a", "code": "a", "category": "X",
             "description": "", "color": "", "modifiers": "", "excluded": ""}}, "behavioral_categories_config": ["X", "Y"],
             "observations": {}})x",
         1, 0},
    };
    for (const auto& row : rows) {
        const CdiImportResult result = CdiBorisReader::FromBytes(row.text);
        ASSERT_NE(result.scheme, nullptr) << row.name << ": " << result.error;
        std::size_t behaviors = 0;
        for (long id : result.scheme->GetElementIds(Css::Behavior)) {
            // GetElementIds also returns groups, so they are left out of the count. The third
            // project has one behavior but names the categories X and Y, which would otherwise
            // raise the number.
            behaviors += result.scheme->IsGroup(id) ? 0 : 1;
        }
        EXPECT_EQ(behaviors, row.behaviors) << row.name;
        EXPECT_EQ(result.scheme->CountSubjects(false, 0, false), static_cast<long>(row.subjects)) << row.name;
    }
    // The 1.6 string form gives two sets with the (k) suffix as start code.
    const CdiImportResult old = CdiBorisReader::FromBytes(rows[1].text);
    const long groom = Find(*old.scheme, Css::Behavior, L"groom");
    std::vector<long> sets;
    old.scheme->GetConnectedAttributes(sets, groom, true, false);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(old.scheme->GetElement(old.scheme->GetChildIds(sets[0])[1])->GetStartCode(), L"2");
}

// Passes packed bytes to the same FromBytes call as plain text, with no hint, so the reader has to
// recognize the compression from the content.
TEST(BorisImport, GzipProjectsAreReadAndWritten)
{
    const CdiImportResult packed = CdiBorisReader::FromBytes(CdiGzip::Pack(kProject));
    ASSERT_NE(packed.scheme, nullptr) << packed.error;
    EXPECT_NE(Find(*packed.scheme, Css::Behavior, L"walk"), -1);
}

// Bad input must give a null scheme and an error that tells the user what is wrong. The readers
// run while the table is being built; the loop only inspects their results.
TEST(InteropMalformed, IsRefusedWithItsReasonAndNoScheme)
{
    // Valid packed data, of which one row uses the first half: the header is intact and the stream
    // just ends too early. That must be told apart from the row whose data is damaged after the
    // header.
    const std::string gz = CdiGzip::Pack(kProject);
    // The damaged gzip row gives its length, 11, explicitly: four header bytes plus the seven of
    // "garbage". The fourth byte is zero, so without the length the string would end after three
    // bytes and test something else.
    const struct
    {
        const char* name;
        CdiImportResult result;
        // A fragment that has to occur somewhere in the error, so the rest of the wording is free
        // to change.
        const char* reason;
    } rows[] = {
        {"truncated gzip", CdiBorisReader::FromBytes(gz.substr(0, gz.size() / 2)), "truncated"},
        {"damaged gzip", CdiBorisReader::FromBytes(std::string("\x1f\x8b\x08\x00garbage", 11)), "compressed"},
        {"JSON that is no project", CdiBorisReader::FromBytes(R"x({"name": "x"})x"), "no BORIS project"},
        {"not JSON", CdiBorisReader::FromBytes("{\"behaviors_conf\": {"), "JSON"},
        {"entry not an object", CdiBorisReader::FromBytes(R"x({"behaviors_conf": {"0": 5}})x"),
         "behaviors_conf/0"},
        {"sheet without Behavior code", CdiSheetReader::FromText("Code\tType\nwalk\tState\n", {}, '\t'),
         "Behavior code"},
        {"sheet not UTF-8", CdiSheetReader::FromText("Behavior code\n\xff\xfe\n", {}, 0), "UTF-8"},
        {"sheet with open quote", CdiSheetReader::FromText("Behavior code\n\"walk\n", {}, 0), "not closed"},
        {"XML with a DTD",
         CdiElanReader::FromText(
             "<?xml version=\"1.0\"?><!DOCTYPE CV_RESOURCE [<!ENTITY a \"b\">]><CV_RESOURCE/>", {}, {}),
         "DTD"},
        {"XML truncated", CdiElanReader::FromText("<CV_RESOURCE><CONTROLLED_VOCABULARY CV_ID=\"a\">", {}, {}),
         "line"},
        {"JWatcher without lines", CdiJWatcherReader::FromText("# only a comment\n", {}),
         "not a JWatcher file"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.result.scheme, nullptr) << row.name;
        EXPECT_NE(row.result.error.find(row.reason), std::string::npos)
            << row.name << ": " << row.result.error;
    }
}

TEST(InteropProgress, ACancelledImportGivesNoScheme)
{
    CdiImportOptions options;
    int calls = 0;
    // Returning false asks the reader to stop. The first call raises calls to 1, and 1 < 1 is
    // false, so the import is cancelled at the first report of progress.
    options.progress = [&calls](double) { return ++calls < 1; };
    const CdiImportResult result = CdiBorisReader::FromBytes(kProject, options);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.scheme, nullptr);
    // Proves that the callback was really asked. A reader that never reported progress could not
    // have been cancelled by it.
    EXPECT_GE(calls, 1);
}

// The separator is passed as 0 throughout, so the reader has to find out by itself whether tab,
// comma or semicolon is used. The rows also vary the case of headers and types, the order of
// columns and the line ends.
TEST(SheetImport, ReadsEveryBorisHeaderGenerationAndSeparator)
{
    const struct
    {
        const char* name;
        // In the second row the byte order mark is a string literal of its own. Joined to the next
        // one, the escape \xBF would run on into the letters "be" of "behavior", which are
        // hexadecimal digits too.
        std::string text;
    } rows[] = {
        {"up to 7.10, tab",
         "Behavior code\tBehavior type\tDescription\tKey\tBehavioral category\tExcluded behaviors\n"
         "walk\tState event\t\tw\tMove\trun\nrun\tSTATE\t\tr\tMove\twalk\n"},
        {"7.13, comma, CRLF, BOM",
         "\xEF\xBB\xBF"
         "behavior code,behavior type,description,key,behavioral category,excluded behaviors,modifiers names "
         "and values,modifiers (JSON)\r\n"
         "walk,State event,\"two\nlines\",w,Move,run,\"speed:fast,slow\",\r\nrun,State "
         "event,,r,Move,walk,,\r\n"},
        {"8.27, semicolon, any order",
         "Key;Behavior code;Behavior type;Color;Description;Behavioral category;Excluded "
         "behaviors;Modifiers;Modifiers (JSON);Notes\n"
         "w;walk;State event;#00ff00;;Move;run;;\"{\"\"0\"\": {\"\"name\"\": \"\"speed\"\", \"\"type\"\": 0, "
         "\"\"values\"\": [\"\"fast\"\", \"\"slow\"\"]}}\";mine\n"
         "r;run;State event;;;Move;walk;;;\n"},
    };
    for (const auto& row : rows) {
        const CdiImportResult result = CdiSheetReader::FromText(row.text, {}, 0);
        ASSERT_NE(result.scheme, nullptr) << row.name << ": " << result.error;
        const CssCodingScheme& s = *result.scheme;
        const long walk = Find(s, Css::Behavior, L"walk");
        ASSERT_NE(walk, -1) << row.name;
        EXPECT_TRUE(s.IsStateBehavior(Find(s, Css::Behavior, L"run"))) << row.name;
        // The sheets only say that walk excludes run and run excludes walk. The reader has to
        // conclude from the complete mutual exclusion that the group Move is exclusive.
        EXPECT_TRUE(s.IsMutExclusiveGroup(Find(s, Css::Behavior, L"Move"))) << row.name;
        EXPECT_EQ(s.GetElement(walk)->GetStartCode(), L"w") << row.name;
    }
    // This row describes its modifiers only in the JSON column, with the quotes doubled as the
    // sheet format requires; the plain Modifiers column is empty. The connection shows that the
    // JSON was used.
    const CdiImportResult modern = CdiSheetReader::FromText(rows[2].text, {}, 0);
    const long walk = Find(*modern.scheme, Css::Behavior, L"walk");
    EXPECT_TRUE(modern.scheme->HasConnections(walk));
    EXPECT_NE(modern.scheme->GetElement(walk)->GetForeign().find("mine"),
              std::string::npos); // unknown column
    // Here it is the other way round: the JSON column is empty and the text "speed:fast,slow" has
    // to supply the set. The description has a line break inside quotes, which must not end the
    // row.
    const CdiImportResult older = CdiSheetReader::FromText(rows[1].text, {}, 0);
    EXPECT_EQ(older.scheme->GetElement(Find(*older.scheme, Css::Behavior, L"walk"))->GetDescription(),
              L"two\nlines");
    EXPECT_TRUE(older.scheme->HasConnections(Find(*older.scheme, Css::Behavior, L"walk")));
}

TEST(SheetRoundTrip, SchemeToSheetToSchemeKeepsOurFields)
{
    CssCodingScheme s;
    const long group = s.AddNewGroup(Css::Behavior);
    s.SetElementName(group, L"Moods");
    s.SetMutExclusiveBehTree(group, true);
    s.SetExhaustive(group, true);
    s.SetElementDescription(group, L"how it feels");
    const long calm = s.AddNewElement(Css::Behavior, group);
    // The quotes in the name have to be escaped on writing and the comma must not be taken for a
    // separator, so a mistake in quoting shows up as a name that is not found.
    s.SetElementName(calm, L"calm, \"quiet\"");
    s.GetBehavior(calm)->SetIsDefault(true);
    s.SetBehaviorStopCode(calm, L"C");
    s.GetElement(calm)->SetSoundFileName(L"calm.wav");
    s.SetElementFill(calm, 0x00FF00FF, 2);
    const long m = s.AddNewGroup(Css::Modifier);
    s.SetElementName(m, L"Intensity");
    s.SetAttribNumeric(m, true);
    s.SetAttribPredefined(m, false);
    s.SetAttribRangeTo(m, 5.0f);
    s.SetAttribPrecision(m, 1);
    ASSERT_TRUE(s.AddNewConnection(calm, m));
    const long kid = s.AddNewElement(Css::Subject, -1);
    s.SetElementName(kid, L"Kid");
    s.GetElement(kid)->SetLongName(L"The kid");
    s.SetAllRestrictions(kid);

    std::string ethogram, subjects;
    CdiReport report;
    CdiSheetWriter::ToText(s, '\t', ethogram, subjects, report);
    // BORIS finds its columns by header, and the text up to the first tab is the first header.
    // Without a tab find returns npos and the whole text is compared, which also fails.
    EXPECT_EQ(ethogram.substr(0, ethogram.find('\t')), "Behavior code");
    const CdiImportResult back = CdiSheetReader::FromText(ethogram, subjects, '\t');
    ASSERT_NE(back.scheme, nullptr) << back.error;
    const CssCodingScheme& t = *back.scheme;
    const long calmBack = Find(t, Css::Behavior, L"calm, \"quiet\"");
    ASSERT_NE(calmBack, -1);
    EXPECT_TRUE(t.IsBehaviorDefault(calmBack));
    EXPECT_EQ(t.GetBehaviorStopCode(calmBack), L"C");
    EXPECT_EQ(t.GetElement(calmBack)->GetSoundFileName(), L"calm.wav");
    EXPECT_EQ(t.GetElement(calmBack)->GetFillPattern(), 2);
    EXPECT_EQ(t.GetElement(calmBack)->GetFillColor(), 0x00FF00FFu);
    // Reached through the behavior and not by name, so the checks below also prove that calm came
    // back inside a group that carries the properties of Moods.
    const long moods = t.GetParentId(calmBack);
    EXPECT_TRUE(t.IsExhaustiveGroup(moods));
    EXPECT_TRUE(t.IsMutExclusiveGroup(moods));
    EXPECT_EQ(t.GetElement(moods)->GetDescription(), L"how it feels");
    const long intensity = Find(t, Css::Modifier, L"Intensity");
    ASSERT_NE(intensity, -1);
    // Exact comparison of floats is fine here because 5.0 has an exact binary form and survives
    // the trip through decimal text. Use a tolerance for values such as 0.1.
    EXPECT_EQ(t.GetAttribute(intensity)->GetRangeTo(), 5.0f);
    EXPECT_EQ(t.GetAttribute(intensity)->GetPrecision(), 1);
    EXPECT_TRUE(t.HasConnection(calmBack, intensity));
    EXPECT_EQ(t.GetElement(Find(t, Css::Subject, L"Kid"))->GetLongName(), L"The kid");
}

// A scheme has one name and one description per element, taken here from the first language. The
// ids and the Dutch texts fit in neither, yet the written vocabulary must still contain them.
TEST(ElanRoundTrip, EcvKeepsIdsLanguagesAndDescriptions)
{
    const std::string ecv = R"x(<?xml version="1.0" encoding="UTF-8"?>
<CV_RESOURCE AUTHOR="me" DATE="2024-01-01T00:00:00+00:00" VERSION="0.2">
  <LANGUAGE LANG_DEF="http://cdb.iso.org/lg/CDB-00138502-001" LANG_ID="eng" LANG_LABEL="English (eng)"/>
  <LANGUAGE LANG_DEF="http://cdb.iso.org/lg/CDB-00138580-001" LANG_ID="nld" LANG_LABEL="Dutch (nld)"/>
  <CONTROLLED_VOCABULARY CV_ID="vcm">
    <DESCRIPTION LANG_REF="eng">vocal maturity</DESCRIPTION>
    <DESCRIPTION LANG_REF="nld">vocale rijpheid</DESCRIPTION>
    <CV_ENTRY_ML CVE_ID="cveid0">
      <CVE_VALUE DESCRIPTION="canonical" LANG_REF="eng">C</CVE_VALUE>
      <CVE_VALUE DESCRIPTION="canoniek" LANG_REF="nld">K</CVE_VALUE>
    </CV_ENTRY_ML>
    <CV_ENTRY_ML CVE_ID="cveid1"><CVE_VALUE DESCRIPTION="" LANG_REF="eng">N</CVE_VALUE></CV_ENTRY_ML>
  </CONTROLLED_VOCABULARY>
</CV_RESOURCE>)x";
    // The preferences assign a key by vocabulary and entry id, not by value. Key code 78 belongs
    // to cveid1, whose value is N, and has to arrive as the lower-case start code "n".
    const std::string pfsx =
        R"x(<preferences><prefGroup key="CV.ML.Prefs"><prefGroup key="vcm"><prefGroup key="cveid1">
      <pref key="KeyCode"><Int>78</Int></pref></prefGroup></prefGroup></prefGroup></preferences>)x";
    // A vocabulary can become a behavior group or a modifier group, and both routes have to keep
    // the same information, so the same checks run with only the kind swapped.
    for (bool asModifiers : {false, true}) {
        CdiImportOptions options;
        options.vocabulariesAsModifiers = asModifiers;
        const CdiImportResult result = CdiElanReader::FromText(ecv, {}, pfsx, options);
        ASSERT_NE(result.scheme, nullptr) << result.error;
        const Css::ZRCssElemType kind = asModifiers ? Css::Modifier : Css::Behavior;
        const long group = Find(*result.scheme, kind, L"vcm");
        ASSERT_NE(group, -1);
        EXPECT_EQ(result.scheme->GetElement(group)->GetDescription(), L"vocal maturity");
        const long n = Find(*result.scheme, kind, L"N");
        EXPECT_EQ(result.scheme->GetElement(n)->GetStartCode(), L"n");
        CdiReport report;
        const std::string written = CdiElanWriter::ToText(*result.scheme, report);
        // These fragments are searched in the raw text and not in parsed XML. They therefore also
        // pin the order of attributes: DESCRIPTION has to come before LANG_REF in a CVE_VALUE.
        for (const char* kept :
             {"CVE_ID=\"cveid0\"", "CVE_ID=\"cveid1\"", "LANG_ID=\"nld\"", ">vocale rijpheid<",
              "DESCRIPTION=\"canoniek\" LANG_REF=\"nld\">K<", "VERSION=\"0.2\"", "AUTHOR=\"me\""}) {
            EXPECT_NE(written.find(kept), std::string::npos) << kept << "\n" << written;
        }
    }
}

TEST(ElanImport, TemplatesReadInlineOlderAndExternalVocabulariesButFetchNoUrl)
{
    // Has to outlive the import, which opens moods.ecv in this folder. Declared in the block
    // below, it would be deleted again before the reader ran.
    CssTempFolderForInterop folder;
    {
        // The stream is a temporary that is destroyed at the end of the statement. That flushes
        // and closes the file, so it is complete when the reader opens it.
        std::ofstream(folder.Path() / "moods.ecv") << R"x(<CV_RESOURCE VERSION="0.2"><LANGUAGE LANG_ID="und"/>
          <CONTROLLED_VOCABULARY CV_ID="moods"><CV_ENTRY_ML CVE_ID="c1"><CVE_VALUE LANG_REF="und" DESCRIPTION="">happy</CVE_VALUE></CV_ENTRY_ML>
          </CONTROLLED_VOCABULARY></CV_RESOURCE>)x";
    }
    const std::string etf = R"x(<ANNOTATION_DOCUMENT VERSION="2.7">
      <TIER TIER_ID="CHI" PARTICIPANT="child" LINGUISTIC_TYPE_REF="t"/>
      <TIER TIER_ID="mood@CHI" PARTICIPANT="child" PARENT_REF="CHI" LINGUISTIC_TYPE_REF="dependent"/>
      <LINGUISTIC_TYPE LINGUISTIC_TYPE_ID="t" CONTROLLED_VOCABULARY_REF="moods"/>
      <LINGUISTIC_TYPE LINGUISTIC_TYPE_ID="dependent" CONTROLLED_VOCABULARY_REF="old" CONSTRAINTS="Symbolic_Association"/>
      <CONTROLLED_VOCABULARY CV_ID="moods" EXT_REF="e1"/>
      <CONTROLLED_VOCABULARY CV_ID="web" EXT_REF="e2"/>
      <CONTROLLED_VOCABULARY CV_ID="old" DESCRIPTION="older form"><CV_ENTRY DESCRIPTION="d">yes</CV_ENTRY></CONTROLLED_VOCABULARY>
      <EXTERNAL_REF EXT_REF_ID="e1" TYPE="ecv" VALUE="moods.ecv"/>
      <EXTERNAL_REF EXT_REF_ID="e2" TYPE="ecv" VALUE="https://example.org/web.ecv"/>
    </ANNOTATION_DOCUMENT>)x";
    // The folder is the base for relative references: "moods.ecv" in the EXTERNAL_REF e1 is looked
    // up there. The template itself is passed as text and has no location of its own.
    const CdiImportResult result = CdiElanReader::FromText(etf, folder.Path(), {});
    ASSERT_NE(result.scheme, nullptr) << result.error;
    const CssCodingScheme& s = *result.scheme;
    // The value happy occurs only in the external file, so finding it proves that the reference
    // was followed.
    EXPECT_NE(Find(s, Css::Behavior, L"happy"), -1);
    // The vocabulary of the dependent tier's type qualifies its parent: a modifier group.
    EXPECT_NE(Find(s, Css::Modifier, L"yes"), -1);
    EXPECT_EQ(s.GetElement(Find(s, Css::Modifier, L"old"))->GetDescription(), L"older form");
    EXPECT_NE(s.GetForeign().find("Symbolic_Association"), std::string::npos); // tiers and types kept
    EXPECT_NE(Find(s, Css::Subject, L"child"), -1);
    // A reference to the web does not make the import fail. It is left out and the report gives
    // the address, so that the user knows which vocabulary is absent.
    EXPECT_NE(result.report.Text().find("https://example.org/web.ecv, which is not fetched"),
              std::string::npos);
}

// The first text defines the behaviours, the second tells how they are analyzed; kinds and
// exclusions can only be derived from the second. The input mixes the spellings Behavior and
// Behaviour as well as CRLF and LF line ends, and the reader must accept them.
TEST(JWatcherImport, BehavioursWithTheirAnalysisFile)
{
    const std::string gdf =
        "# Format: Global Definition File 1.0\r\nBehavior.name.a=sit\r\nBehaviour.name.b=stand\r\n"
        "Behavior.name.c=call\r\nBehavior.name.d=look\r\nBehavior.description.a=on the floor\r\n"
        "Question.1=Weather?\r\n";
    const std::string faf =
        "Behavior.switchesOff.a=b\nBehavior.switchesOff.b=a\nBehavior.isEventAnalyzed.c=true\n"
        "Behavior.switchesOff.d=a\nTimeBinDuration=0.0\n";
    const CdiImportResult result = CdiJWatcherReader::FromText(gdf, faf);
    ASSERT_NE(result.scheme, nullptr) << result.error;
    const CssCodingScheme& s = *result.scheme;
    const long sit = Find(s, Css::Behavior, L"sit");
    const long stand = Find(s, Css::Behavior, L"stand");
    ASSERT_NE(sit, -1);
    EXPECT_EQ(s.GetElement(sit)->GetStartCode(), L"a");
    EXPECT_EQ(s.GetElement(sit)->GetDescription(), L"on the floor");
    // The codes a and b switch each other off, so sit and stand must share one exclusive group.
    EXPECT_EQ(s.GetParentId(sit), s.GetParentId(stand));
    EXPECT_TRUE(s.IsMutExclusiveGroup(s.GetParentId(sit)));
    // The entry isEventAnalyzed.c=true marks call as an event and not as a state.
    EXPECT_FALSE(s.IsStateBehavior(Find(s, Css::Behavior, L"call")));
    // look (d) switches off sit (a), but not the reverse. A group cannot express a one-sided
    // exclusion, so it is kept in foreign.
    EXPECT_NE(s.GetElement(Find(s, Css::Behavior, L"look"))->GetForeign().find("switchesOff"),
              std::string::npos);
    EXPECT_NE(s.GetForeign().find("Weather?"), std::string::npos);
    EXPECT_NE(result.report.Text().find("Question.1"), std::string::npos);
}

TEST(WorkbookRoundTrip, XlsxAndOdsCarryBothSheetsAndEveryCell)
{
    CssCodingScheme s;
    const long group = s.AddNewGroup(Css::Behavior);
    s.SetElementName(group, L"Moods");
    const long calm = s.AddNewElement(Css::Behavior, group);
    // Runs of spaces and line breaks are the hard cases: OpenDocument collapses repeated spaces in
    // cell text unless they are encoded specially, so a plain copy of the text would lose one of
    // each pair.
    s.SetElementName(calm, L"calm  and  \"quiet\"");
    s.SetElementDescription(calm, L"two\nlines, and ünïcödé");
    s.SetElementStartCode(calm, L"c");
    const long kid = s.AddNewElement(Css::Subject, -1);
    s.SetElementName(kid, L"Kid");
    CdiWorkbook::Sheet ethogram{"Ethogram", {}};
    CdiWorkbook::Sheet subjects{"Subjects", {}};
    CdiReport report;
    CdiSheetWriter::ToRows(s, ethogram.rows, subjects.rows, report);
    for (bool openDocument : {false, true}) {
        const std::string bytes = CdiWorkbook::Write({ethogram, subjects}, openDocument);
        std::vector<CdiWorkbook::Sheet> sheets;
        std::string error;
        ASSERT_TRUE(CdiWorkbook::Read(bytes, openDocument, sheets, error)) << error;
        // Fatal because sheets[0] and sheets[1] are indexed next. The order has to be the one
        // given to Write.
        ASSERT_EQ(sheets.size(), 2u);
        EXPECT_EQ(sheets[1].name, "Subjects");
        for (std::size_t r = 0; r < ethogram.rows.size(); ++r) {
            // Trailing empty cells are not written.
            std::vector<std::string> expected = ethogram.rows[r];
            // Only the end of a row is trimmed: {"a", "", "b", ""} becomes {"a", "", "b"}. An
            // empty cell in the middle has to stay, or the later cells would move under the wrong
            // header.
            while (!expected.empty() && expected.back().empty()) {
                expected.pop_back();
            }
            EXPECT_EQ(sheets[0].rows[r], expected) << openDocument << " row " << r;
        }
        const CdiImportResult back = CdiSheetReader::FromWorkbook(bytes, openDocument);
        ASSERT_NE(back.scheme, nullptr) << back.error;
        const long calmBack = Find(*back.scheme, Css::Behavior, L"calm  and  \"quiet\"");
        ASSERT_NE(calmBack, -1);
        EXPECT_EQ(back.scheme->GetElement(calmBack)->GetDescription(), L"two\nlines, and ünïcödé");
        EXPECT_NE(Find(*back.scheme, Css::Subject, L"Kid"), -1);
    }
    std::vector<CdiWorkbook::Sheet> sheets;
    std::string error;
    // Begins with the signature of a zip archive but has no archive behind it, so a check of the
    // first bytes alone does not catch it. Read has to return false and also fill in the error.
    EXPECT_FALSE(CdiWorkbook::Read("PK\x03\x04 not really", false, sheets, error));
    EXPECT_FALSE(error.empty());
}

namespace {

// Every element by its kind and the names on its path, with all our fields, its connections and its
// restrictions by the same names: what a round trip must give back.
std::map<std::string, Json> Everything(const CssCodingScheme& s)
{
    // Climbs from the element to the root and puts each name in front: for calm the text is first
    // "calm/", then "Moods/calm/". The kind before the colon keeps a behavior and a modifier of
    // the same name apart, and no id enters the key because ids may change on import.
    const auto path = [&s](long id) {
        std::string text;
        for (long at = id; at != -1; at = s.GetParentId(at)) {
            text = WideText::ToUtf8(s.GetElement(at)->GetName()) + "/" + text;
        }
        return std::to_string(s.GetElement(id)->GetElemType()) + ":" + text;
    };
    std::map<std::string, Json> all;
    for (const auto& [id, element] : s.GetElementMap()) {
        // Dumped and parsed again to get a plain Json, whose objects compare without regard to the
        // order of their keys.
        Json entry = Json::parse(CdiOwnFields::Of(s, id).dump());
        entry["group"] = element->IsGroup();
        std::vector<long> linked;
        s.GetConnectedAttributes(linked, id, true, true);
        // A sorted set, so the order in which connections were made does not count as a
        // difference.
        std::set<std::string> names;
        for (long other : linked) {
            names.insert(path(other));
        }
        std::vector<long> restricted;
        if (element->GetElemType() == Css::Subject) {
            s.GetRestrictions(restricted, id);
        }
        for (long other : restricted) {
            // The prefix separates a restriction from a connection, since both end up in the same
            // list.
            names.insert("restricted to " + path(other));
        }
        entry["links"] = names;
        all[path(id)] = entry;
    }
    return all;
}

// Records failures without stopping, so one run lists all the differences. The first loop finds
// elements that are missing or changed, the second those that were added; how names the format in
// the messages.
void ExpectSame(const CssCodingScheme& before, const CssCodingScheme& after, const char* how)
{
    const auto a = Everything(before);
    const auto b = Everything(after);
    for (const auto& [key, fields] : a) {
        const auto found = b.find(key);
        if (found == b.end()) {
            ADD_FAILURE() << how << ": " << key << " is missing";
        } else if (found->second != fields) {
            ADD_FAILURE() << how << ": " << key << "\n  before " << fields.dump() << "\n  after  "
                          << found->second.dump();
        }
    }
    for (const auto& [key, fields] : b) {
        if (a.count(key) == 0) {
            ADD_FAILURE() << how << ": " << key << " was added";
        }
    }
}

// A scheme using every field of ours that both BORIS (with our block) and a sheet carry.
void Populate(CssCodingScheme& s)
{
    s.SetSamplingMethod(Css::SamplingBoth);
    const long moods = s.AddNewGroup(Css::Behavior);
    s.SetElementName(moods, L"Moods");
    s.SetElementDescription(moods, L"how it feels");
    s.SetMutExclusiveBehTree(moods, true);
    s.SetExhaustive(moods, true);
    s.SetElementFill(moods, 0x00336699, -1);
    const long calm = s.AddNewElement(Css::Behavior, moods);
    s.SetElementName(calm, L"calm");
    s.SetElementStartCode(calm, L"c");
    s.SetBehaviorStopCode(calm, L"C");
    s.GetBehavior(calm)->SetIsDefault(true);
    s.GetElement(calm)->SetLongName(L"Calm and quiet");
    s.GetElement(calm)->SetSoundFileName(L"calm.wav");
    s.GetElement(calm)->SetPictureFileName(L"calm.png");
    s.GetElement(calm)->SetMediaFileName(L"calm.mp4");
    s.GetElement(calm)->SetAddComment(true);
    s.SetElementFill(calm, 0x00FF00FF, 2);
    const long angry = s.AddNewElement(Css::Behavior, moods);
    s.SetElementName(angry, L"angry");
    s.SetElementStartCode(angry, L"a");
    s.SetScored(angry, true);
    const long calls = s.AddNewGroup(Css::Behavior);
    s.SetElementName(calls, L"Calls");
    const long bark = s.AddNewElement(Css::Behavior, calls);
    s.SetElementName(bark, L"bark");
    s.SetBehaviorState(bark, false);
    s.SetElementStartCode(bark, L"b");
    const long howl = s.AddNewElement(Css::Behavior, calls);
    s.SetElementName(howl, L"howl");
    s.SetInactive(howl, true);
    const long intensity = s.AddNewGroup(Css::Modifier);
    s.SetElementName(intensity, L"Intensity");
    s.SetAttribNumeric(intensity, true);
    s.SetAttribPredefined(intensity, false);
    // The limits are a negative fraction and a whole number, both exact in binary, so the
    // comparison of the texts does not suffer from rounding.
    s.SetAttribRangeFrom(intensity, -2.5f);
    s.SetAttribRangeTo(intensity, 7.0f);
    s.SetAttribPrecision(intensity, 1);
    s.SetAttribRequired(intensity, true);
    const long target = s.AddNewGroup(Css::Modifier);
    s.SetElementName(target, L"Target");
    s.SetAttribMutExclusive(target, false);
    s.SetElementDescription(target, L"at whom");
    for (const wchar_t* name : {L"mother", L"peer"}) {
        const long value = s.AddNewElement(Css::Modifier, target);
        s.SetElementName(value, name);
        // Gives one-letter codes, "m" for mother and "p" for peer, which fit into a BORIS key.
        s.SetElementStartCode(value, std::wstring(1, name[0]));
        s.GetElement(value)->SetLongName(std::wstring(L"the ") + name);
    }
    // The first child is mother, the first value added. Only one of the two values gets a fill, so
    // a fill applied to the wrong value or to both shows up.
    s.SetElementFill(s.GetChildIds(target)[0], 0x000000FF, 1);
    ASSERT_TRUE(s.AddNewConnection(calm, intensity));
    ASSERT_TRUE(s.AddNewConnection(calm, target));
    // Target now hangs on both calm and bark. After a trip through BORIS, where each behavior
    // carries its own copy of the set, it has to be one group again.
    ASSERT_TRUE(s.AddNewConnection(bark, target));
    const long kid = s.AddNewElement(Css::Subject, -1);
    s.SetElementName(kid, L"Kid");
    s.SetElementStartCode(kid, L"k");
    s.GetElement(kid)->SetLongName(L"The kid");
    s.SetElementDescription(kid, L"four years");
    // Kid may use only Moods while Peer below gets every restriction, so both a partial and a full
    // list are tested.
    ASSERT_TRUE(s.AddNewRestriction(kid, moods));
    const long peer = s.AddNewElement(Css::Subject, s.GetSubjectGroupId(Css::InstantaneousSampling));
    s.SetElementName(peer, L"Peer");
    s.SetAllRestrictions(peer);
}

} // namespace

TEST(OurFieldsRoundTrip, SchemeThroughBorisAndThroughEverySheetFormatGivesBackEveryField)
{
    CssCodingScheme s;
    Populate(s);
    // Two fixed groups emptied of their default subjects, as an import makes them.
    for (auto membership : {Css::ContinuousSampling, Css::InstantaneousSampling}) {
        for (long child : s.GetChildIds(s.GetSubjectGroupId(membership))) {
            const std::wstring name = s.GetElement(child)->GetName();
            if (name == L"Subject 1" || name == L"Subject 2") {
                s.DeleteElement(child, false);
            }
        }
    }
    CdiReport report;
    const CdiImportResult boris = CdiBorisReader::FromBytes(CdiBorisWriter::ToText(s, report));
    ASSERT_NE(boris.scheme, nullptr) << boris.error;
    ExpectSame(s, *boris.scheme, "BORIS");
    // Checked separately because the sampling method belongs to the scheme and Everything lists
    // only elements.
    EXPECT_EQ(boris.scheme->GetSamplingMethod(), Css::SamplingBoth);
    // The comparison sees a single field.
    EXPECT_EQ(Everything(s).size(), 14u);
    const long calm = boris.scheme->FindElementByKindAndName(Css::Behavior, L"calm")->GetID();
    // Changes one field and expects a difference, which proves that the comparison can fail at
    // all. It alters the imported scheme, so it has to come after the BORIS comparison.
    boris.scheme->GetElement(calm)->SetMediaFileName(L"other.mp4");
    EXPECT_NE(Everything(s), Everything(*boris.scheme));

    std::string ethogram, subjects;
    CdiSheetWriter::ToText(s, ',', ethogram, subjects, report);
    const CdiImportResult sheet = CdiSheetReader::FromText(ethogram, subjects, 0);
    ASSERT_NE(sheet.scheme, nullptr) << sheet.error;
    ExpectSame(s, *sheet.scheme, "CSV");
    // Writes the same scheme through both workbook formats and compares with the untouched source
    // s, so an error in one format cannot carry over into the next.
    for (bool openDocument : {false, true}) {
        CdiWorkbook::Sheet rows{"Ethogram", {}};
        CdiWorkbook::Sheet subjectRows{"Subjects", {}};
        CdiSheetWriter::ToRows(s, rows.rows, subjectRows.rows, report);
        const CdiImportResult book =
            CdiSheetReader::FromWorkbook(CdiWorkbook::Write({rows, subjectRows}, openDocument), openDocument);
        ASSERT_NE(book.scheme, nullptr) << book.error;
        ExpectSame(s, *book.scheme, openDocument ? "ODS" : "XLSX");
    }
}
