/*
 * Pins down how numeric attribute text is formatted, how the free entry of a group is described,
 * and how element setters report to an observer. The recorder is hooked to a behavior and stores
 * the changes in call order, so the tests can read back which field changed and what it held
 * before. The recorder must outlive the calls made on the behavior.
 */
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "ZRCCssErrorManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Recorder : ZRCCssElementObserver
{
    struct Change
    {
        Field field;
        std::wstring previous;
    };
    std::vector<Change> changes;
    void OnElementChanged(const ZRCCssElement&, Field field, const std::wstring& previous) override
    {
        changes.push_back({field, previous});
    }
};

}  // namespace

// A single comma counts as a decimal separator, so "2,5" at precision 2 gives "2.50". Rounding
// -0.04 to one decimal must drop the sign and give "0.0". Text that is no number, such as " 1a "
// or "1,2,3", comes back trimmed but otherwise unchanged.
TEST(ZRCCssAttribute, FormatsNumbersWithTheGroupPrecision)
{
    struct Case
    {
        long precision;
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {0, L"3", L"3"},        {1, L"3", L"3.0"},      {2, L"2,5", L"2.50"},    {1, L" -0.04 ", L"0.0"},
        {0, L"2.6", L"3"},      {3, L"+1.2345", L"1.234"}, {1, L"abc", L"abc"},  {1, L" 1a ", L"1a"},
        {2, L"1,2,3", L"1,2,3"}, {6, L"-7", L"-7.000000"}, {1, L"", L""},         {1, L"-", L"-"},
    };
    for (const Case& c : cases) {
        ZRCCssAttribute group(1);
        group.SetPrecision(c.precision);
        EXPECT_EQ(group.FormatNumAttrValue(c.text), c.expected) << c.precision << " " << std::wstring(c.text).size();
    }
}

TEST(ZRCCssAttribute, DescribesFreeEntry)
{
    ZRCCssAttribute group(1);
    group.SetGroup(true);
    EXPECT_EQ(group.GetFreeItemsText(), L"<free text>");
    group.SetNumeric(true);
    group.SetPrecision(1);
    group.SetRangeFrom(0.0f);
    group.SetRangeTo(10.0f);
    EXPECT_EQ(group.GetFreeItemsText(), L"0.0 to 10.0, 1 decimal");
    group.SetPrecision(99);
    EXPECT_EQ(group.GetPrecision(), ZRCCssAttribute::kMaxPrecision);
}

TEST(ZRCCssElement, SettersTellTheObserverWithThePreviousText)
{
    Recorder recorder;
    ZRCCssBehavior behavior(7);
    behavior.SetObserver(&recorder);
    behavior.SetName(L"Walk");
    behavior.SetName(L"Run");
    behavior.SetStopCode(L"R");
    behavior.SetFillPattern(42);
    // Stops here on a wrong count, because the checks below index into the vector; entry 1 is the
    // second SetName, whose previous text is "Walk".
    ASSERT_EQ(recorder.changes.size(), 4u);
    EXPECT_EQ(recorder.changes[1].field, ZRCCssElementObserver::Field::Name);
    EXPECT_EQ(recorder.changes[1].previous, L"Walk");
    EXPECT_EQ(recorder.changes[2].field, ZRCCssElementObserver::Field::StopCode);
    EXPECT_EQ(behavior.GetFillPattern(), -1) << "an impossible hatch pattern becomes none";
    EXPECT_EQ(behavior.GetName(true), L"Run");
    ZRCCssElement unnamed(12, Css::Subject);
    // With true, an empty name falls back to the type and id; without it the name stays empty.
    EXPECT_EQ(unnamed.GetName(true), L"Subject 12");
    EXPECT_EQ(unnamed.GetName(), L"");

    // Parent and order are reported too, so that the owner can keep its tree; a value set again is no change.
    recorder.changes.clear();
    behavior.SetParentId(3);
    behavior.SetParentId(3);
    behavior.SetOrder(2.5);
    // Three calls give two changes, because the second SetParentId(3) changes nothing.
    ASSERT_EQ(recorder.changes.size(), 2u);
    EXPECT_EQ(recorder.changes[0].field, ZRCCssElementObserver::Field::Place);
    EXPECT_EQ(recorder.changes[1].field, ZRCCssElementObserver::Field::Place);
}
