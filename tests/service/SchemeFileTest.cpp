/*
 * Checks the reading and writing of scheme files. The example file and a scheme with many
 * properties set must come back with the same text; then single faults are put into a sound
 * document, and each must give no scheme and an error with its place. The restrictions get tests
 * of their own for order and position in the document. The last tests save to disk and look at an
 * interrupted save, at permissions and at links. Most checks go through ToString and FromString,
 * and Json is used to change a document between the two.
 */
#include "CssSchemeInvariants.h"
#include "CssTestSchemes.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssErrorManager.h"
#include "file/CssSchemeFile.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using Json = nlohmann::json;

// Read as binary so that line ends stay as they are, since the texts are compared byte by byte. A
// file that cannot be opened gives an empty text and no error.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the function returns. Earlier contents are replaced.
    std::ofstream(path, std::ios::binary) << text;
}

std::filesystem::path ExamplePath()
{
    return CssExamplesFolder() / "parent-child-play.cds.json";
}

// Index in /elements of the element with the id.
std::size_t At(const Json& document, long id)
{
    const Json& elements = document["elements"];
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The first match wins, which the row DuplicateId below relies on.
        if (elements[i]["id"] == id) {
            return i;
        }
    }
    // No such id: this is one past the last index, so a caller who wants to use the result as an
    // index must pass an id that is in the document.
    return elements.size();
}

} // namespace

TEST(SchemeFileExample, LoadsCleanAndShowsEveryFeature)
{
    const CssLoadResult loaded = CssSchemeFile::Load(ExamplePath());
    ASSERT_NE(loaded.scheme, nullptr) << loaded.error.Text();
    CssCodingScheme& s = *loaded.scheme;
    // Loading builds the scheme element by element, yet a scheme just read must not ask to be
    // saved.
    EXPECT_FALSE(s.IsModified());
    ASSERT_NE(s.GetErrorManager(), nullptr);
    EXPECT_TRUE(s.GetErrorManager()->CheckAllElements());
    for (const std::string& problem : CssSchemeProblems(s)) {
        ADD_FAILURE() << problem;
    }

    EXPECT_EQ(s.GetSamplingMethod(), Css::SamplingBoth);
    EXPECT_GE(s.CountSubjects(false, 0, true), 1);
    EXPECT_GE(s.CountSubjects(true, 0, true), 1);
    // Each flag asks for at least one element of its sort anywhere in the example, so they are
    // gathered over the whole map and checked after the loop.
    bool exhaustiveWithDefault = false, startStop = false, pointEvent = false, scored = false,
         inactive = false;
    bool sound = false, pattern = false, nominal = false, numericRange = false, stopCodes = false;
    for (const auto& [id, element] : s.GetElementMap()) {
        if (s.GetBehavior(id) != nullptr && element->IsGroup()) {
            // A default behavior of -1 means that the group has none.
            exhaustiveWithDefault |=
                s.IsMutExclusiveGroup(id) && s.IsExhaustiveGroup(id) && s.GetDefaultBehavior(id) != -1;
            // Only the first child is looked at, so the check for an empty list has to come before
            // the [0].
            startStop |= !s.IsMutExclusiveGroup(id) && !s.GetChildIds(id).empty() &&
                         s.IsStateBehavior(s.GetChildIds(id)[0]);
        }
        pointEvent |= s.GetBehavior(id) != nullptr && !element->IsGroup() && !s.IsStateBehavior(id);
        stopCodes |= !s.GetBehaviorStopCode(id).empty();
        scored |= element->IsScored();
        inactive |= element->IsInactive();
        // -1 stands for no pattern, and 0 is already a real one.
        pattern |= element->GetFillPattern() >= 0;
        if (!element->GetSoundFileName().empty()) {
            sound = true;
            // Sound names in the file are relative to the folder of the scheme file, so the
            // example needs its sounds beside it.
            EXPECT_TRUE(std::filesystem::exists(CssExamplesFolder() / element->GetSoundFileName()));
        }
        nominal |= s.HasAttribValueList(id) && !s.IsNumericAttribGroup(id);
        // A numeric group that is free has a range instead of a list of values, the counterpart of
        // the nominal group above.
        numericRange |= s.IsNumericAttribGroup(id) && s.IsFreeAttribGroup(id);
    }
    EXPECT_TRUE(exhaustiveWithDefault && startStop && pointEvent && stopCodes);
    EXPECT_TRUE(scored && inactive && sound && pattern);
    EXPECT_TRUE(nominal && numericRange);
    EXPECT_FALSE(s.GetAllConnections().empty());
    EXPECT_FALSE(s.GetAllRestrictions().empty());
}

TEST(SchemeFileExample, RoundTripKeepsTheWholeDocument)
{
    const std::string original = ReadText(ExamplePath());
    const CssLoadResult loaded = CssSchemeFile::FromString(original);
    ASSERT_NE(loaded.scheme, nullptr) << loaded.error.Text();
    // Compares the exact text, so the example has to be laid out just as the writer does it. A
    // change by hand that keeps the meaning but alters spacing or key order fails here.
    EXPECT_EQ(CssSchemeFile::ToString(*loaded.scheme), original);

    CssTempFolder folder;
    const auto path = folder.Path() / "copy.cds.json";
    // Save returns the error text, and an empty one means success.
    ASSERT_EQ(CssSchemeFile::Save(*loaded.scheme, path), "");
    const CssLoadResult again = CssSchemeFile::Load(path);
    ASSERT_NE(again.scheme, nullptr) << again.error.Text();
    // Here the parsed documents are compared, so spacing and the order of keys do not matter.
    EXPECT_EQ(Json::parse(ReadText(path)), Json::parse(original));
    EXPECT_EQ(again.scheme->PeekNextId(), loaded.scheme->PeekNextId());
}

TEST(SchemeFile, RoundTripKeepsEveryPropertyAndTheIdCounter)
{
    CssSmallScheme f;
    CssCodingScheme& s = *f;
    ZRCCssElement* b1 = s.GetElement(f.b1);
    b1->SetLongName(L"Building with blocks");
    // The line break, the tab and the quotes all have to be escaped in JSON and come back
    // unchanged.
    b1->SetDescription(L"Stacks two or more blocks.\nTabs\tand \"quotes\".");
    b1->SetPictureFileName(L"pictures/blocks.png");
    b1->SetSoundFileName(L"sounds/blocks.wav");
    b1->SetMediaFileName(L"media/blocks.mp4");
    b1->SetAddComment(true);
    s.SetElementFill(f.b1, 0x00ABCDEF, 5);
    // The codes and the name of v2 below go beyond ASCII, so both the conversion to UTF-8 and the
    // one back are covered.
    s.SetElementStartCode(f.b1, L"ä1");
    s.SetBehaviorStopCode(f.b1, L"Ä");
    s.GetBehavior(f.b2)->SetIsDefault(true);
    s.SetMutExclusiveBehTree(f.g1, true);
    s.SetExhaustive(f.g1, true);
    s.SetScored(f.b3, true);
    s.SetInactive(f.g2, true);
    s.GetElement(f.m)->SetExpanded(false);
    s.SetAttribPrecision(f.r, 2);
    s.SetAttribRangeFrom(f.r, -1.25f);
    // 0.1 has no exact binary form. The text must hold enough digits to give back the very same
    // float, which is compared without tolerance below.
    s.SetAttribRangeTo(f.r, 0.1f);
    s.SetAttribRequired(f.m, true);
    s.SetAttribMutExclusive(f.m, false);
    s.SetElementName(f.v2, L"blau – 青");
    // Puts b2 before b1, so the children of g1 are expected as b2, b1 after loading.
    s.SetDragOrder(f.b2, -3.5);
    s.SetSamplingMethod(Css::SamplingInstantaneous);
    // Starts from the defaults and moves several values away from what they were, so a key that is
    // not written or not read shows up in the comparison of the settings.
    ZRCCodingSchemeSettings settings;
    settings.SetAutomaticCheck(false);
    settings.SetCheckRVCompatibility(true);
    settings.SetRVMaxAllowedElements(Css::Behavior, 42);
    settings.SetKeyCodeLength(2);
    settings.SetCanDeleteScoredElements(true);
    s.SetSettings(settings);
    s.SetPaneVisible(1, false);
    s.SetPaneWidth(3, 0.125);
    s.SetPropertiesPaneState(false);
    // Leaves the id counter beyond every id in the file. Only a stored counter can tell the loader
    // that this id has been used.
    const long deleted = s.AddNewElement(Css::Behavior, f.g1);
    s.DeleteElement(deleted, true);

    const std::string text = CssSchemeFile::ToString(s);
    const CssLoadResult loaded = CssSchemeFile::FromString(text);
    ASSERT_NE(loaded.scheme, nullptr) << loaded.error.Text();
    CssCodingScheme& t = *loaded.scheme;
    // Equal texts would not show a property that the writer leaves out, as it would be missing
    // from both. The checks below therefore ask the loaded scheme itself.
    EXPECT_EQ(CssSchemeFile::ToString(t), text);
    EXPECT_EQ(t.GetSettings(), settings);
    EXPECT_EQ(t.GetPaneState(), s.GetPaneState());
    EXPECT_EQ(t.GetAttribute(f.r)->GetRangeTo(), 0.1f);
    EXPECT_EQ(t.GetChildIds(f.g1), (std::vector<long>{f.b2, f.b1}));
    EXPECT_EQ(t.GetElement(f.v2)->GetName(), L"blau – 青");
    EXPECT_EQ(t.GetElement(f.b1)->GetDescription(), b1->GetDescription());
    // Ids of deleted elements are not handed out again.
    EXPECT_EQ(t.AddNewElement(Css::Behavior, f.g1), deleted + 1);
    for (const std::string& problem : CssSchemeProblems(t)) {
        ADD_FAILURE() << problem;
    }
}

TEST(SchemeFile, UnknownKeysAreIgnoredAndAbsentOptionalKeysTakeDefaults)
{
    CssSmallScheme f;
    Json document = Json::parse(CssSchemeFile::ToString(*f));
    document["comment"] = "written by hand";
    // An unknown key with an object as its value must be skipped as a whole, not only a plain one
    // like the comment above.
    document["elements"][0]["colourName"] = {{"nested", true}};
    Json& b1 = document["elements"][At(document, f.b1)];
    b1.erase("longName");
    b1.erase("fill");
    b1.erase("state");
    document.erase("panes");
    const CssLoadResult loaded = CssSchemeFile::FromString(document.dump());
    ASSERT_NE(loaded.scheme, nullptr) << loaded.error.Text();
    // Without the key "state" a behavior counts as a state; the lines below show the other
    // defaults, no fill pattern and a visible pane.
    EXPECT_TRUE(loaded.scheme->IsStateBehavior(f.b1));
    EXPECT_EQ(loaded.scheme->GetElement(f.b1)->GetFillPattern(), -1);
    EXPECT_TRUE(loaded.scheme->IsPaneVisible(3));
}

TEST(SchemeFile, ForeignObjectsAreKeptVerbatimThroughSaveAndEditsAndDroppedWithTheirOwner)
{
    CssSmallScheme f;
    CssCodingScheme& s = *f;
    // The connection has to exist before it can be given foreign fields, since they are kept with
    // it and go when it goes.
    ASSERT_TRUE(s.AddNewConnection(f.b1, f.m));
    ASSERT_TRUE(s.AddNewConnection(f.b2, f.m));
    // A text, an integer, a fraction and a null in nested lists and objects, so a reader that only
    // keeps flat text fields would be caught.
    const Json document = {{"boris", {{"project_name", "Play"}, {"observations", {{"o1", {1, 2.5, nullptr}}}}}}};
    const Json element = {{"boris", {{"color", ""}, {"key", "F1"}}}, {"elan", {{"cveId", "cveid_7"}}}};
    const Json link = {{"boris", {{"set", "0"}}}};
    s.SetForeign(document.dump());
    s.GetElement(f.b1)->SetForeign(element.dump());
    s.GetElement(f.b2)->SetForeign(element.dump());
    s.SetConnectionForeign(f.b1, f.m, link.dump());
    s.SetConnectionForeign(f.b2, f.m, link.dump());
    // The starting point of the edits below counts as saved.
    s.SetModified(false);

    // Edits that keep the element keep its foreign fields; the saved text is unchanged by a reload.
    s.SetElementName(f.b1, L"Renamed");
    s.SetElementStartCode(f.b1, L"q");
    ASSERT_TRUE(s.MoveElementUnder(f.g2, f.b1));
    const std::string text = CssSchemeFile::ToString(s);
    const CssLoadResult loaded = CssSchemeFile::FromString(text);
    ASSERT_NE(loaded.scheme, nullptr) << loaded.error.Text();
    CssCodingScheme& t = *loaded.scheme;
    EXPECT_EQ(CssSchemeFile::ToString(t), text);
    // Compared as parsed values, since the foreign text may be laid out differently after a
    // reload.
    EXPECT_EQ(Json::parse(t.GetForeign()), document);
    EXPECT_EQ(Json::parse(t.GetElement(f.b1)->GetForeign()), element);
    EXPECT_EQ(Json::parse(t.GetConnectionForeign(f.b1, f.m)), link);
    // Foreign fields do not raise the version of the format, so a file with them is still version
    // 1.
    EXPECT_EQ(Json::parse(text)["version"], 1);

    // A deleted element and a removed connection take theirs with them.
    t.DeleteElement(f.b1, true);
    EXPECT_TRUE(t.RemoveConnection(f.b2, f.m));
    // The same two ids are linked again. If the old foreign text were still stored under that
    // pair, it would come back with the new link.
    ASSERT_TRUE(t.AddNewConnection(f.b2, f.m));
    EXPECT_EQ(t.GetConnectionForeign(f.b2, f.m), "");
    const Json saved = Json::parse(CssSchemeFile::ToString(t));
    // Only two connections had foreign fields: b1 -> m went with its element, and b2 -> m was made
    // anew without them.
    for (const Json& item : saved["connections"]) {
        EXPECT_FALSE(item.contains("foreign"));
    }
    // Removing the link must not touch the fields of b2 itself.
    EXPECT_EQ(saved["elements"][At(saved, f.b2)]["foreign"], element);

    // Setting foreign fields marks the scheme modified.
    EXPECT_TRUE(s.IsModified());
}

TEST(SchemeFile, SyntaxErrorsGiveLineAndColumnInCharacters)
{
    const struct
    {
        std::string text;
        int line;
        int column;
    } rows[] = {
        {"{\n  \"format\": \"cds-coding-scheme\",\n  oops\n}", 3, 3},
        {"{\"name\": \"äöü\", x}", 1, 17},
        {"", 1, 1},
        {"{\"a\": \"\xC3\x28\"}", 1, 9},
        {"{\"a\": 1,\n", 2, 1},
    };
    for (const auto& row : rows) {
        const CssLoadResult loaded = CssSchemeFile::FromString(row.text);
        EXPECT_EQ(loaded.scheme, nullptr);
        EXPECT_EQ(loaded.error.line, row.line) << row.text;
        EXPECT_EQ(loaded.error.column, row.column) << row.text;
        // A syntax error has no path in the document yet, so the place is given in words made from
        // the same two numbers.
        EXPECT_EQ(loaded.error.where,
                  "line " + std::to_string(row.line) + ", column " + std::to_string(row.column));
        EXPECT_FALSE(loaded.error.message.empty());
        // The JSON library begins its messages with its own exception name, which must not reach
        // the user.
        EXPECT_EQ(loaded.error.message.find("json.exception"), std::string::npos) << loaded.error.message;
    }
}

// Each row spoils a sound document in one way; the load must refuse it and name the place.
struct Malformed
{
    // Part of the test's name, so only letters and digits, and unique in the table.
    const char* name;
    // Changes the document in place. The expected place is a JSON pointer; where it contains an
    // index, the row works it out from the document it has just changed.
    std::function<std::string(Json&, const CssSmallScheme&)> spoil; // returns the expected place
    // Only a piece of the message is compared, so the wording around it can change without
    // breaking the row.
    const char* messagePart;
};

class SchemeFileMalformed : public ::testing::TestWithParam<Malformed>
{
};

TEST_P(SchemeFileMalformed, IsRefusedWithItsPlace)
{
    CssSmallScheme f;
    // Starts from a document the writer itself made, so the row's change is the only fault in it.
    // The scheme is passed along because the rows need its ids.
    Json document = Json::parse(CssSchemeFile::ToString(*f));
    const std::string where = GetParam().spoil(document, f);
    const CssLoadResult loaded = CssSchemeFile::FromString(document.dump(1));
    EXPECT_EQ(loaded.scheme, nullptr);
    // Compared in full, unlike the message. An empty place stands for the document as a whole, as
    // in the row NotAnObject.
    EXPECT_EQ(loaded.error.where, where) << loaded.error.Text();
    EXPECT_NE(loaded.error.message.find(GetParam().messagePart), std::string::npos) << loaded.error.Text();
}

namespace {

// The key may be a path of its own, such as "fill/pattern". The element is given by its index in
// the list, not by its id, as the loader reports it.
std::string ElementPath(const Json& document, long id, const std::string& key)
{
    return "/elements/" + std::to_string(At(document, id)) + "/" + key;
}

// The reference points into the list and no longer holds once an element has been added to it;
// call this again after a push_back.
Json& Element(Json& document, long id)
{
    return document["elements"][At(document, id)];
}

} // namespace

// Each row breaks one rule of the format. A missing key is reported at the path where it should
// stand, for example "/format", and a wrong value at its own path. Where two elements disagree,
// the row also fixes which of them is named: an active child in an inactive group is reported at
// the child, and a wrong parent at the element that names it.
INSTANTIATE_TEST_SUITE_P(
    SchemeTable, SchemeFileMalformed,
    ::testing::Values(
        Malformed{"NotAnObject", [](Json& d, const CssSmallScheme&) { d = Json::array(); return std::string(); },
                  "not a JSON object"},
        Malformed{"FormatMissing", [](Json& d, const CssSmallScheme&) { d.erase("format"); return std::string("/format"); },
                  "missing"},
        Malformed{"UnknownFormat", [](Json& d, const CssSmallScheme&) { d["format"] = "spreadsheet"; return std::string("/format"); },
                  "unknown format"},
        Malformed{"NewerVersion", [](Json& d, const CssSmallScheme&) { d["version"] = 2; return std::string("/version"); },
                  "newer"},
        Malformed{"VersionAsText", [](Json& d, const CssSmallScheme&) { d["version"] = "1"; return std::string("/version"); },
                  "whole number"},
        Malformed{"IdCounterTooLow", [](Json& d, const CssSmallScheme& f) { d["nextId"] = f.r; return std::string("/nextId"); },
                  "greater than every element id"},
        Malformed{"ElementsNotAList", [](Json& d, const CssSmallScheme&) { d["elements"] = Json::object(); return std::string("/elements"); },
                  "list"},
        Malformed{"ElementNotAnObject", [](Json& d, const CssSmallScheme&) { d["elements"][3] = 5; return std::string("/elements/3"); },
                  "object"},
        Malformed{"DuplicateId",
                  [](Json& d, const CssSmallScheme& f) {
                      // b2 follows b1 in the list, so its entry is the second one with that id.
                      Element(d, f.b2)["id"] = f.b1;
                      return "/elements/" + std::to_string(At(d, f.b1) + 1) + "/id";
                  },
                  "used twice"},
        Malformed{"IdZero", [](Json& d, const CssSmallScheme&) { d["elements"][2]["id"] = 0; return std::string("/elements/2/id"); },
                  "out of range"},
        Malformed{"IdBeyond32Bits",
                  [](Json& d, const CssSmallScheme&) { d["elements"][2]["id"] = 2147483648LL; return std::string("/elements/2/id"); },
                  "out of range"},
        Malformed{"UnknownKind", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["kind"] = "action"; return ElementPath(d, f.b1, "kind"); },
                  "unknown kind"},
        Malformed{"NameNotText", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["name"] = 12; return ElementPath(d, f.b1, "name"); },
                  "text"},
        Malformed{"FlagNotBoolean", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["inactive"] = "no"; return ElementPath(d, f.b1, "inactive"); },
                  "true or false"},
        Malformed{"StartCodeTooLong", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["startCode"] = "abcd"; return ElementPath(d, f.b1, "startCode"); },
                  "at most 3"},
        Malformed{"StopCodeTooLong", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["stopCode"] = "ÄÖÜß"; return ElementPath(d, f.b1, "stopCode"); },
                  "at most 3"},
        Malformed{"PrecisionOutOfRange", [](Json& d, const CssSmallScheme& f) { Element(d, f.r)["precision"] = 7; return ElementPath(d, f.r, "precision"); },
                  "out of range"},
        Malformed{"RangeBeyondFloat", [](Json& d, const CssSmallScheme& f) { Element(d, f.r)["rangeTo"] = 1e40; return ElementPath(d, f.r, "rangeTo"); },
                  "out of range"},
        Malformed{"FillPatternOutOfRange", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["fill"]["pattern"] = 6; return ElementPath(d, f.b1, "fill/pattern"); },
                  "out of range"},
        Malformed{"ColourNotHex", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["fill"]["color"] = "red"; return ElementPath(d, f.b1, "fill/color"); },
                  "colour"},
        Malformed{"ForeignNotAnObject", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["foreign"] = "boris"; return ElementPath(d, f.b1, "foreign"); },
                  "object"},
        Malformed{"DocumentForeignNotAnObject", [](Json& d, const CssSmallScheme&) { d["foreign"] = Json::array(); return std::string("/foreign"); },
                  "object"},
        Malformed{"DanglingParent", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["parent"] = 999; return ElementPath(d, f.b1, "parent"); },
                  "no element has the id 999"},
        Malformed{"ParentOfAnotherKind", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["parent"] = f.m; return ElementPath(d, f.b1, "parent"); },
                  "is a modifier, not a behavior"},
        Malformed{"ParentNotAGroup", [](Json& d, const CssSmallScheme& f) { Element(d, f.b1)["parent"] = f.b2; return ElementPath(d, f.b1, "parent"); },
                  "not a group"},
        Malformed{"NominalValueInNumericGroup",
                  [](Json& d, const CssSmallScheme& f) { Element(d, f.n1)["numeric"] = false; return ElementPath(d, f.n1, "numeric"); },
                  "must be numeric too"},
        Malformed{"GroupInNumericGroup",
                  [](Json& d, const CssSmallScheme& f) { Element(d, f.m)["parent"] = f.n; return ElementPath(d, f.m, "parent"); },
                  "holds values only"},
        Malformed{"ParentCycle",
                  [](Json& d, const CssSmallScheme& f) {
                      // An id that no element has yet, so the row makes a cycle and not a
                      // duplicate.
                      const long inner = f.scheme->PeekNextId();
                      // A copy, not a reference, because the push_back below may move the
                      // elements. Starting from g2 gives the new group all the keys a behavior
                      // group has.
                      Json group = Element(d, f.g2);
                      group["id"] = inner;
                      group["parent"] = f.g1;
                      group["name"] = "Inner";
                      d["elements"].push_back(group);
                      // Without this the document would also break the rule that the counter is
                      // greater than every id, as in the row IdCounterTooLow.
                      d["nextId"] = inner + 1;
                      // Closes the circle: g1 is now in the inner group, and the inner group is in
                      // g1. The place expected is the one of g1, which stands before the inner
                      // group in the list.
                      Element(d, f.g1)["parent"] = inner;
                      return ElementPath(d, f.g1, "parent");
                  },
                  "cycle"},
        Malformed{"SamplingGroupMissing",
                  [](Json& d, const CssSmallScheme& f) { Element(d, f.instantaneous).erase("fixed"); return ElementPath(d, f.instantaneous, "parent"); },
                  "inside one of the two sampling groups"},
        Malformed{"SamplingGroupTwice",
                  [](Json& d, const CssSmallScheme& f) { Element(d, f.instantaneous)["fixed"] = "continuous"; return ElementPath(d, f.instantaneous, "fixed"); },
                  "second sampling group"},
        Malformed{"SamplingGroupUnknown",
                  [](Json& d, const CssSmallScheme& f) { Element(d, f.instantaneous)["fixed"] = "both"; return ElementPath(d, f.instantaneous, "fixed"); },
                  "\"continuous\" or \"instantaneous\""},
        Malformed{"SamplingGroupInactive",
                  [](Json& d, const CssSmallScheme& f) { Element(d, f.continuous)["inactive"] = true; return ElementPath(d, f.continuous, "inactive"); },
                  "cannot be inactive"},
        Malformed{"ActiveInsideInactiveGroup",
                  [](Json& d, const CssSmallScheme& f) { Element(d, f.g1)["inactive"] = true; return ElementPath(d, f.b1, "inactive"); },
                  "inactive too"},
        Malformed{"SubjectOutsideSamplingGroups",
                  [](Json& d, const CssSmallScheme& f) { Element(d, f.s1)["parent"] = nullptr; return ElementPath(d, f.s1, "parent"); },
                  "inside one of the two sampling groups"},
        Malformed{"SamplingMethodOutOfRange",
                  [](Json& d, const CssSmallScheme&) { d["observation"]["samplingMethod"] = 4; return std::string("/observation/samplingMethod"); },
                  "out of range"},
        Malformed{"KeyCodeLengthOutOfRange",
                  [](Json& d, const CssSmallScheme&) { d["settings"]["keyCodeLength"] = 0; return std::string("/settings/keyCodeLength"); },
                  "out of range"},
        Malformed{"PaneWidthOutOfRange",
                  [](Json& d, const CssSmallScheme&) { d["panes"]["subjects"]["width"] = 1.5; return std::string("/panes/subjects/width"); },
                  "out of range"},
        Malformed{"ConnectionToMissingElement",
                  [](Json& d, const CssSmallScheme&) { d["connections"][0]["modifier"] = 999; return std::string("/connections/0/modifier"); },
                  "no element"},
        Malformed{"ConnectionFromSubject",
                  [](Json& d, const CssSmallScheme& f) { d["connections"][0]["behavior"] = f.s1; return std::string("/connections/0/behavior"); },
                  "not a behavior"},
        Malformed{"ConnectionToNumericValue",
                  [](Json& d, const CssSmallScheme& f) { d["connections"][0]["modifier"] = f.n1; return std::string("/connections/0/modifier"); },
                  "nominal"},
        Malformed{"ConnectionTwice",
                  [](Json& d, const CssSmallScheme&) { d["connections"].push_back(d["connections"][0]); return std::string("/connections/2"); },
                  "twice"},
        Malformed{"ConnectionNotAnObject",
                  [](Json& d, const CssSmallScheme&) { d["connections"][1] = Json::array({1, 2}); return std::string("/connections/1"); },
                  "object"},
        Malformed{"RestrictionWrongWayRound",
                  [](Json& d, const CssSmallScheme& f) {
                      // Both ids exist and only their kinds are swapped, so both fields are wrong.
                      // The subject is the one reported.
                      d["restrictions"][0] = {{"subject", f.g1}, {"behavior", f.s1}};
                      return std::string("/restrictions/0/subject");
                  },
                  "not a subject"},
        Malformed{"RestrictionMissingKey",
                  [](Json& d, const CssSmallScheme&) { d["restrictions"][1].erase("behavior"); return std::string("/restrictions/1/behavior"); },
                  "missing"},
        Malformed{"RestrictionsNotAList",
                  [](Json& d, const CssSmallScheme&) { d["restrictions"] = 5; return std::string("/restrictions"); },
                  "expected a list"},
        Malformed{"RestrictionNotAnObject",
                  [](Json& d, const CssSmallScheme&) { d["restrictions"][1] = Json::array({1, 2}); return std::string("/restrictions/1"); },
                  "object"},
        Malformed{"RestrictionIdAsText",
                  [](Json& d, const CssSmallScheme& f) { d["restrictions"][1]["subject"] = std::to_string(f.s1); return std::string("/restrictions/1/subject"); },
                  "whole number"},
        Malformed{"RestrictionIdAnObject",
                  [](Json& d, const CssSmallScheme&) { d["restrictions"][1]["subject"] = {{"id", 3}}; return std::string("/restrictions/1/subject"); },
                  "whole number"},
        Malformed{"RestrictionIdOutOfRange",
                  [](Json& d, const CssSmallScheme&) { d["restrictions"][1]["behavior"] = 2147483648LL; return std::string("/restrictions/1/behavior"); },
                  "out of range"},
        Malformed{"RestrictionToMissingElement",
                  [](Json& d, const CssSmallScheme&) { d["restrictions"][1]["behavior"] = 999; return std::string("/restrictions/1/behavior"); },
                  "no element has the id 999"},
        Malformed{"RestrictionOfAMissingSubject",
                  [](Json& d, const CssSmallScheme&) { d["restrictions"][0]["subject"] = 998; return std::string("/restrictions/0/subject"); },
                  "no element has the id 998"},
        Malformed{"RestrictionToASubject",
                  [](Json& d, const CssSmallScheme& f) { d["restrictions"][1]["behavior"] = f.s2; return std::string("/restrictions/1/behavior"); },
                  "not a behavior"},
        // Repeats are found wherever they stand; the first problem in list order is the one reported.
        Malformed{"RestrictionTwice",
                  [](Json& d, const CssSmallScheme&) { d["restrictions"].push_back(d["restrictions"][0]); return "/restrictions/" + std::to_string(d["restrictions"].size() - 1); },
                  "twice"},
        Malformed{"RestrictionTwiceOutOfOrder",
                  [](Json& d, const CssSmallScheme&) {
                      Json& list = d["restrictions"];
                      std::reverse(list.begin(), list.end());
                      // Repeats the item at the end of the reversed list. The list is no longer in
                      // the order the writer uses, so a check that relies on that order would not
                      // do.
                      list.push_back(list[list.size() - 1]);
                      return "/restrictions/" + std::to_string(list.size() - 1);
                  },
                  "twice"},
        Malformed{"RestrictionTwiceBeforeAMissingElement",
                  [](Json& d, const CssSmallScheme&) {
                      Json& list = d["restrictions"];
                      list.push_back(list[0]);
                      // Two faults in one list. With two restrictions at the start the repeat is
                      // item 2 and the missing subject item 3; the repeat comes first, so item 2
                      // is expected.
                      list.push_back({{"subject", 997}, {"behavior", list[0]["behavior"]}});
                      return "/restrictions/" + std::to_string(list.size() - 2);
                  },
                  "twice"},
        Malformed{"MissingElementBeforeARestrictionTwice",
                  [](Json& d, const CssSmallScheme&) {
                      Json& list = d["restrictions"];
                      // The same two faults the other way round: now the missing subject stands
                      // first and is reported, although the repeat follows right behind it.
                      list.push_back({{"subject", 997}, {"behavior", list[0]["behavior"]}});
                      list.push_back(list[0]);
                      return "/restrictions/" + std::to_string(list.size() - 2) + "/subject";
                  },
                  "no element has the id 997"}),
    [](const ::testing::TestParamInfo<Malformed>& row) { return row.param.name; });

// Elements go into the scheme in id order whatever order the file lists them in, and a file's gaps between
// ids (left by deletions) or a far larger id do not change what is read.
TEST(SchemeFile, ElementsReadInAnyOrderAndWithGapsInTheirIds)
{
    CssSmallScheme f;
    // The two deletions leave gaps in the ids, as in a file that has been worked on for some time.
    f->DeleteElement(f.b2, true);
    f->DeleteElement(f.v1, true);
    // Puts one id about five million beyond the others, so ids cannot be taken for positions in a
    // list.
    const long far = f->PeekNextId() + 5'000'000;
    Json document = Json::parse(CssSchemeFile::ToString(*f));
    // The last element listed (one without children) takes a far larger id.
    Json& last = document["elements"].back();
    // The list has exactly one entry for each element of the scheme, so its last entry is a real
    // element.
    ASSERT_EQ(document["elements"].size(), f->GetElementMap().size());
    const long lastId = last["id"].get<long>();
    // Only this one id is rewritten. Children would still name the old id as their parent and make
    // the document unsound.
    ASSERT_FALSE(f->HasSubElements(lastId));
    last["id"] = far;
    // The counter has to stay above every id, or the load would be refused for that reason.
    document["nextId"] = far + 1;
    // Loads the document in its normal order and saves it again. If that fails the result is an
    // empty text, so the comparison below fails instead of the test crashing.
    const std::string expected = [&] {
        const CssLoadResult inOrder = CssSchemeFile::FromString(document.dump());
        EXPECT_NE(inOrder.scheme, nullptr) << inOrder.error.Text();
        return inOrder.scheme ? CssSchemeFile::ToString(*inOrder.scheme) : std::string();
    }();
    // Children now stand before their parents. The reference "last" must not be used from here on:
    // its place in the list now holds another element.
    std::reverse(document["elements"].begin(), document["elements"].end());
    const CssLoadResult loaded = CssSchemeFile::FromString(document.dump());
    ASSERT_NE(loaded.scheme, nullptr) << loaded.error.Text();
    const CssCodingScheme& scheme = *loaded.scheme;
    EXPECT_EQ(CssSchemeFile::ToString(scheme), expected);
    EXPECT_EQ(scheme.GetElement(f.b2), nullptr);
    // The old id is free, so nothing may be found under it any more.
    EXPECT_EQ(scheme.GetElement(lastId), nullptr);
    ASSERT_NE(scheme.GetElement(far), nullptr);
    EXPECT_EQ(scheme.GetElement(far)->GetID(), far);
    // Ids start at 1, so 0 is below all of them. The loop shows that the map runs in rising order,
    // and after it that the far id comes last.
    long previous = 0;
    for (const auto& [id, element] : scheme.GetElementMap()) {
        EXPECT_GT(id, previous);
        EXPECT_EQ(scheme.GetElement(id), element);
        previous = id;
    }
    EXPECT_EQ(previous, far);
    EXPECT_TRUE(CssSchemeProblems(scheme).empty());
}

// The restrictions are read item by item while the document is parsed; where the list stands in the
// document, the order of its items and fields the reader does not know do not change what is read.
TEST(SchemeFile, RestrictionsReadWhateverTheirOrderAndPlace)
{
    CssSmallScheme f;
    // Added with the subject first and asked for below with the group first, so HasRestriction has
    // to answer alike for both orders.
    ASSERT_TRUE(f->AddNewRestriction(f.s3, f.g2));
    const std::vector<std::pair<long, long>> restrictions = f->GetAllRestrictions();
    // With fewer items the reversed list would hardly differ from the saved one.
    ASSERT_GE(restrictions.size(), 3u);
    const std::string saved = CssSchemeFile::ToString(*f);
    using OrderedJson = nlohmann::ordered_json;
    const struct
    {
        const char* name;
        // Takes the ordered kind of JSON, which keeps the keys as they stand in the text. The
        // plain kind sorts them, so the place of the list in the document could not be chosen.
        std::function<std::string(const OrderedJson&)> text;
    } rows[] = {
        {"as saved", [](const OrderedJson& d) { return d.dump(1); }},
        {"reversed",
         [](OrderedJson d) {
             std::reverse(d["restrictions"].begin(), d["restrictions"].end());
             return d.dump();
         }},
        {"before the elements",
         [](const OrderedJson& d) {
             OrderedJson moved;
             // The first key inserted is the first one written, so the reader meets the
             // restrictions before it knows a single element and can check the ids only later.
             moved["restrictions"] = d["restrictions"];
             for (const auto& [key, value] : d.items()) {
                 if (key != "restrictions") {
                     moved[key] = value;
                 }
             }
             return moved.dump();
         }},
        {"unknown fields in the items",
         [](OrderedJson d) {
             for (auto& item : d["restrictions"]) {
                 // The unknown field holds an object with a list in it. The reader must leave it
                 // at the right depth, and not take its inner values for items or ids.
                 item["note"] = {{"by", "someone"}, {"list", {1, 2}}};
                 item["weight"] = 2.5;
             }
             return d.dump();
         }},
        {"fields before the ids and an id given twice: the last counts",
         [](OrderedJson d) {
             // The items are built as text, since a JSON object in memory cannot hold the same key
             // twice. Each one has the subject 1 first and the real id after it; a reader that
             // kept the first would give other restrictions.
             std::string items;
             for (const auto& item : d["restrictions"]) {
                 items += std::string(items.empty() ? "" : ",") +
                          "{\"subject\": 1, \"note\": [1, {}], \"subject\": " + item["subject"].dump() +
                          ", \"behavior\": " + item["behavior"].dump() + "}";
             }
             // A placeholder that marks the spot in the dumped text. With its quotes it is 7
             // characters long, which is the length replaced below.
             d["restrictions"] = "ITEMS";
             std::string text = d.dump();
             text.replace(text.find("\"ITEMS\""), 7, "[" + items + "]");
             return text;
         }},
        {"ids as whole floating numbers refused, as before",
         [](OrderedJson d) {
             // 1.5 is not a whole number, so the load is refused at this field instead of rounding
             // it.
             d["restrictions"][0]["subject"] = 1.5;
             return d.dump();
         }},
        {"the list given twice: the last counts",
         [](const OrderedJson& d) {
             std::string text = d.dump();
             // The last brace in the text closes the document, so the copy becomes its last key.
             // The insert after this goes right behind the opening brace. The key then stands
             // three times: a made-up list first, the saved one in its place and the copy at the
             // end. The made-up pair links element 1 with itself, which no sound document can
             // hold, so it must be dropped without being reported.
             text.insert(text.rfind('}'), ",\"restrictions\": " + d["restrictions"].dump());
             text.insert(1, "\"restrictions\": [{\"subject\": 1, \"behavior\": 1}],");
             return text;
         }},
    };
    for (const auto& row : rows) {
        // The saved text is parsed anew for each row, so a change made by one row cannot reach the
        // next.
        const CssLoadResult loaded = CssSchemeFile::FromString(row.text(OrderedJson::parse(saved)));
        // The word "refused" in a row's name decides what is expected of it. Take care when
        // renaming a row.
        if (std::string(row.name).find("refused") != std::string::npos) {
            EXPECT_EQ(loaded.scheme, nullptr) << row.name;
            EXPECT_EQ(loaded.error.where, "/restrictions/0/subject") << row.name;
            continue;
        }
        ASSERT_NE(loaded.scheme, nullptr) << row.name << ": " << loaded.error.Text();
        // The scheme gives its restrictions in its own order, so they are equal even when the file
        // lists them reversed.
        EXPECT_EQ(loaded.scheme->GetAllRestrictions(), restrictions) << row.name;
        EXPECT_TRUE(loaded.scheme->HasRestriction(f.g2, f.s3)) << row.name;
        // Saving brings back the usual place and order of the list, and the fields the reader did
        // not know are gone.
        EXPECT_EQ(CssSchemeFile::ToString(*loaded.scheme), saved) << row.name;
    }
}

TEST(SchemeFileSave, InterruptedSaveLeavesTheOldFileReadable)
{
    CssTempFolder folder;
    const auto path = folder.Path() / "study.cds.json";
    CssSmallScheme f;
    ASSERT_EQ(CssSchemeFile::Save(*f, path), "");
    const std::string old = ReadText(path);

    f->SetElementName(f.b1, L"Changed");
    std::filesystem::path temporary;
    // The third argument is called when the temporary file is written but has not yet taken the
    // place of the old one. A text returned from it counts as a failure at that point, and Save
    // hands it back.
    const std::string error = CssSchemeFile::Save(*f, path, [&](const std::filesystem::path& written) {
        temporary = written;
        // A rename cannot cross file systems, so the temporary file has to be in the folder of the
        // target.
        EXPECT_EQ(written.parent_path(), path.parent_path());
        EXPECT_EQ(ReadText(written), CssSchemeFile::ToString(*f))
            << "the whole new document is written first";
        return std::string("No space left on device");
    });
    EXPECT_EQ(error, "No space left on device");
    EXPECT_EQ(ReadText(path), old);
    EXPECT_FALSE(std::filesystem::exists(temporary));
    // Only the old file may be left. This also finds a leftover under a name that the callback was
    // never given.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    const CssLoadResult loaded = CssSchemeFile::Load(path);
    ASSERT_NE(loaded.scheme, nullptr) << loaded.error.Text();
    EXPECT_EQ(loaded.scheme->GetElement(f.b1)->GetName(), L"Blocks");

    // A save that completes replaces the file and keeps its permissions.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The new contents come from another file, so the permissions of the old one have to be
    // carried over on purpose.
    ASSERT_EQ(CssSchemeFile::Save(*f, path), "");
    EXPECT_EQ(CssSchemeFile::Load(path).scheme->GetElement(f.b1)->GetName(), L"Changed");
    // The mask keeps just the read, write and execute bits for owner, group and others, and leaves
    // special bits out of the comparison.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(SchemeFileSave, FailuresSayWhyAndLoadFailuresGiveNoScheme)
{
    CssTempFolder folder;
    CssSmallScheme f;
    // The folder "missing" does not exist, so the save already fails when it creates its temporary
    // file, and the message has to say so.
    const std::string error = CssSchemeFile::Save(*f, folder.Path() / "missing" / "study.cds.json");
    EXPECT_NE(error.find("temporary file"), std::string::npos) << error;

    const CssLoadResult missing = CssSchemeFile::Load(folder.Path() / "nothing.cds.json");
    EXPECT_EQ(missing.scheme, nullptr);
    // When there is no document to point into, the place is the path of the file itself.
    EXPECT_EQ(missing.error.where, (folder.Path() / "nothing.cds.json").string());

    // A link is saved through to its target, not replaced by a plain file.
    const auto target = folder.Path() / "target.cds.json";
    const auto link = folder.Path() / "link.cds.json";
    // "old" is not a scheme, so the target can only be loaded at the end if the save has really
    // written to it.
    WriteText(target, "old");
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(CssSchemeFile::Save(*f, link), "");
    // Putting the new file in the place of the link would leave a plain file here and the target
    // unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(CssSchemeFile::Load(target).scheme, nullptr);
}
