// Names and key codes hold no control characters and names keep their length limit, whatever path they
// come by: the write interface, the element setters, a record paste, the wizard and a loaded file.
#include "CssSchemeInvariants.h"
#include "CssTestSchemes.h"
#include "ZRCCssBehavior.h"
#include "file/CssSchemeFile.h"
#include "model/CssTextFit.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr long kLimit = 64;

// Longer than kLimit, so it is cut where a limit is set and stays whole where none is.
const std::wstring kLong(300, L'x');

struct NameCase
{
    std::wstring given;
    std::wstring kept;
};

const std::vector<NameCase>& NameCases()
{
    // A run of control characters becomes one blank, as "\r\n" does, and leaves nothing at either
    // end of the name. U+0085 and U+2028 count as well. The literal with the hex escapes is split
    // because an escape would take in following letters that are hex digits, such as the "de" of
    // "del".
    static const std::vector<NameCase> cases = {
        {L"Child 39Behavior name\tDescription\tCode", L"Child 39Behavior name Description Code"},
        {L"two\r\nlines", L"two lines"},
        {L"\ttrailing and leading\n", L"trailing and leading"},
        {L"bell\x07"
         L"del\x7F"
         L"c1\x85"
         L"sep\x2028"
         L"end",
         L"bell del c1 sep end"},
        {kLong, std::wstring(kLimit, L'x')},
        {L"Plain name", L"Plain name"},
    };
    return cases;
}

// Each path sets the name of a new behavior and returns its id.
using NamePath = std::function<long(CssSmallScheme&, const std::wstring&)>;

const std::vector<std::pair<const char*, NamePath>>& NamePaths()
{
    static const std::vector<std::pair<const char*, NamePath>> paths = {
        {"write interface",
         [](CssSmallScheme& f, const std::wstring& name) {
             const long id = f->AddNewElement(Css::Behavior, f.g1);
             f->SetElementName(id, name);
             return id;
         }},
        {"element setter",
         [](CssSmallScheme& f, const std::wstring& name) {
             const long id = f->AddNewElement(Css::Behavior, f.g1);
             // Goes to the element itself, not through the scheme, yet the scheme's name index
             // must still follow.
             f->GetElement(id)->SetName(name);
             return id;
         }},
        {"record paste",
         [](CssSmallScheme& f, const std::wstring& name) {
             std::vector<CDSClipboardElement> records;
             f->Copy({f.b1}, records);
             // The name is changed in the copied record, so it reaches Paste unfitted.
             records[0].m_id.m_name = name;
             std::vector<long> ids;
             EXPECT_TRUE(f->Paste(ids, records, f.g1, Css::Behavior));
             // EXPECT_TRUE does not stop the path, so a paste that gave no ids must not be indexed
             // here.
             return ids.empty() ? -1 : ids[0];
         }},
        {"wizard",
         [](CssSmallScheme& f, const std::wstring& name) {
             WizardElementRecordMap records;
             WizardElementRecord group;
             group.m_name = L"Wizard group";
             group.m_id = 1;
             group.m_isGroup = true;
             WizardElementRecord behavior;
             behavior.m_name = name;
             behavior.m_id = 2;
             behavior.m_isState = true;
             // Refers to the m_id of the group record, which also comes first in the list of ids
             // below.
             behavior.m_parentId = 1;
             records[1] = group;
             records[2] = behavior;
             EXPECT_TRUE(f->AddWizardElements({1, 2}, records));
             const std::vector<long> after = f->GetElementIds(Css::Behavior);
             // Takes the last behavior id as the new one, since the wizard's behavior is added
             // after its group.
             return after.back();
         }},
    };
    return paths;
}

} // namespace

// Runs each path with each name, four by six, on a fresh scheme, so that no earlier name can
// affect the result.
TEST(CssNameFit, NamesAreFittedOnEveryPath)
{
    for (const auto& [pathName, path] : NamePaths()) {
        for (const NameCase& c : NameCases()) {
            SCOPED_TRACE(std::string(pathName) + ": " + std::to_string(c.given.size()) + " characters");
            CssSmallScheme f;
            // Set before the path runs, so the name has to be fitted on its way in.
            f->SetMaxNameLength(kLimit);
            const long id = path(f, c.given);
            ASSERT_NE(f->GetElement(id), nullptr);
            EXPECT_EQ(f->GetElement(id)->GetName(), c.kept);
            EXPECT_EQ(f->FindElementByKindAndName(Css::Behavior, c.kept)->GetID(), id)
                << "the name index follows the fitted name";
            for (const std::string& problem : CssSchemeProblems(*f)) {
                ADD_FAILURE() << problem;
            }
        }
    }
}

TEST(CssNameFit, CodesLoseTheirControlCharactersAndANameOfControlsTakesTheFallbackName)
{
    CssSmallScheme f;
    f->SetElementStartCode(f.b1, L"\ta\n");
    EXPECT_EQ(f->GetElement(f.b1)->GetStartCode(), L"a");
    f->SetBehaviorStopCode(f.b1, L"B\r\x01");
    EXPECT_EQ(f->GetBehaviorStopCode(f.b1), L"B");
    // Codes drop control characters without putting a blank in their place, unlike names:
    // "x\ty\tz" gives "xyz", not "x y z".
    f->GetElement(f.b2)->SetStartCode(L"x\ty\tz");
    EXPECT_EQ(f->GetElement(f.b2)->GetStartCode(), L"xyz");

    // Fitting leaves nothing of this name, and an element does not stay nameless.
    f->SetElementName(f.b2, L"\t\r\n");
    EXPECT_EQ(f->GetElement(f.b2)->GetName(), f->GetFallbackName(f.b2));
    // No limit set: long names stay whole.
    f->SetElementName(f.b1, kLong);
    EXPECT_EQ(f->GetElement(f.b1)->GetName(), kLong);
}

// A file may hold what the editors would not let in: it loads whole, every element kept, and fitting names
// the elements it changed.
TEST(CssNameFit, ALoadedFileKeepsEveryElementAndFittingNamesWhatChanged)
{
    CssSmallScheme f;
    // The setter turns the tab into a blank at once, so the file holds "Tab name", which the
    // search further down relies on.
    f->GetElement(f.b1)->SetName(L"Tab\tname");
    // No limit is set on this scheme, so all 300 characters go into the file.
    f->GetElement(f.b2)->SetName(kLong);
    const std::string text = CssSchemeFile::ToString(*f);
    CssLoadResult loaded = CssSchemeFile::FromString(text);
    ASSERT_TRUE(loaded.scheme) << loaded.error.Text();
    const std::size_t count = loaded.scheme->GetElementMap().size();
    // Without this the IsModified check below could pass on a flag set earlier.
    loaded.scheme->SetModified(false);
    loaded.scheme->SetMaxNameLength(kLimit);

    EXPECT_EQ(loaded.scheme->FitNamesAndCodes(), (std::vector<long>{f.b2}))
        << "the file came from a scheme that fitted the tab already; only the limit is new";
    EXPECT_EQ(loaded.scheme->GetElementMap().size(), count);
    EXPECT_EQ(loaded.scheme->GetElement(f.b2)->GetName(), std::wstring(kLimit, L'x'));
    EXPECT_TRUE(loaded.scheme->IsModified());
    // A second pass finds nothing left to change, so fitting is stable.
    EXPECT_TRUE(loaded.scheme->FitNamesAndCodes().empty());

    // Written by another program: control characters straight in the file.
    std::string raw = text;
    const std::string from = "\"Tab name\"";
    // The replace below needs a valid position; npos would make it throw.
    ASSERT_NE(raw.find(from), std::string::npos);
    // The doubled backslashes write the escapes \t, \r and \n into the text, and the loader turns
    // them into the characters, as the next check shows.
    raw.replace(raw.find(from), from.size(), "\"Tab\\tname\\r\\n\"");
    CssLoadResult foreign = CssSchemeFile::FromString(raw);
    ASSERT_TRUE(foreign.scheme) << foreign.error.Text();
    // Loading alone leaves the name as it was written; only FitNamesAndCodes changes it.
    EXPECT_EQ(foreign.scheme->GetElement(f.b1)->GetName(), L"Tab\tname\r\n");
    // The long name of b2 is not listed, because this scheme was given no limit.
    EXPECT_EQ(foreign.scheme->FitNamesAndCodes(), (std::vector<long>{f.b1}));
    EXPECT_EQ(foreign.scheme->GetElement(f.b1)->GetName(), L"Tab name");
}

TEST(CssNameFit, ARefusedRecordPasteReportsItsReason)
{
    CssSmallScheme f;
    CssRecordingSink sink;
    f->SetMessageSink(&sink);
    // Values onto a numeric group in range mode.
    const long numeric = f->AddNewGroup(Css::Modifier);
    // Numeric and not predefined together make the range mode, in which the group takes no pasted
    // values.
    f->SetAttribNumeric(numeric, true);
    f->SetAttribPredefined(numeric, false);
    std::vector<CDSClipboardElement> records;
    f->Copy({f.v1}, records);
    std::vector<long> ids;
    EXPECT_FALSE(f->Paste(ids, records, numeric, Css::Modifier));
    // One refusal gives one report. The sizes are asserted before indexing, and the reason need
    // only be present, its wording is left open.
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].first, ZRICssMessageSink::kPasteRefused);
    ASSERT_EQ(sink.reports[0].second.size(), 1u);
    EXPECT_FALSE(sink.reports[0].second[0].empty());
}
