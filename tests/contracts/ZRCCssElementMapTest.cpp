/*
 * Checks the element map against a std::map that goes through the same insertions and erasures. A
 * row of signed ids drives the test: after each step both maps are compared by size, order,
 * look-ups and bounds. The element map owns the elements, while the std::map holds plain pointers
 * to them, which is how a moved or lost element shows up.
 */
#include "ZRCCssElementMap.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// One step on the map: put an element in (id > 0) or take one out (id < 0).
struct Case
{
    // Becomes the suffix of the generated test name, so it must be unique and made of letters and
    // digits.
    std::string name;
    std::vector<long> steps;
};

std::vector<long> IdsOf(const ZRCCssElementMap& map)
{
    std::vector<long> ids;
    for (const auto& [id, element] : map) {
        // The key the iterator gives must be the id of the element itself.
        EXPECT_EQ(element->GetID(), id);
        ids.push_back(id);
    }
    return ids;
}

class ElementMapSteps : public ::testing::TestWithParam<Case>
{
};

// After every step the map answers as a std::map of the same elements would: iteration in id order, size,
// look-ups of present, erased and never-seen ids, the neighbours of every id, the last element; and every
// element stays at the address it was put in at.
TEST_P(ElementMapSteps, AnswersAsAnOrderedMapOfTheSameElements)
{
    ZRCCssElementMap map;
    std::map<long, ZRCCssElement*> expected;
    for (long step : GetParam().steps) {
        if (step > 0) {
            auto element = std::make_unique<ZRCCssElement>(step, Css::Subject);
            // The plain pointer has to be taken before the move below, which leaves the unique_ptr
            // null.
            expected[step] = element.get();
            map.Insert(std::move(element));
        } else {
            auto taken = map.Erase(-step);
            // Erase hands ownership back, so the element lives until the end of this branch and
            // its address can still be compared.
            ASSERT_EQ(taken.get(), expected[-step]) << "erasing " << -step;
            expected.erase(-step);
        }
        ASSERT_EQ(map.size(), expected.size());
        ASSERT_EQ(map.empty(), expected.empty());
        std::vector<long> ids;
        for (const auto& [id, element] : expected) {
            ids.push_back(id);
            ASSERT_EQ(map.Get(id), element) << "the element of " << id << " moved or is lost";
        }
        ASSERT_EQ(IdsOf(map), ids);
        std::vector<long> probes = {0, 1, 2, 1000, 1'000'000, 2'147'483'647};
        for (long id : ids) {
            // The ids just below and above a present one hit the edges of gaps, where a bound is
            // most easily off by one.
            probes.insert(probes.end(), {id - 1, id, id + 1});
        }
        for (long probe : probes) {
            const bool present = expected.count(probe) != 0;
            EXPECT_EQ(map.Get(probe) != nullptr, present) << probe;
            EXPECT_EQ(map.count(probe), present ? 1u : 0u) << probe;
            EXPECT_EQ(map.find(probe) == map.end(), !present) << probe;
            if (present) {
                // Indexing the std::map would add a missing key, so this is done only for ids
                // known to be present.
                EXPECT_EQ(map.find(probe)->second, expected[probe]);
            }
            // Strictly above the probe: with ids 1 and 3, probe 1 gives 3 and probe 3 gives the
            // end.
            const auto above = expected.upper_bound(probe);
            const auto mapAbove = map.upper_bound(probe);
            ASSERT_EQ(mapAbove == map.end(), above == expected.end()) << probe;
            if (above != expected.end()) {
                EXPECT_EQ(mapAbove->first, above->first) << probe;
            }
            // The probe itself counts here: with ids 1 and 3, probe 3 gives 3 and probe 2 gives 3
            // as well.
            const auto atOrAbove = expected.lower_bound(probe);
            const auto mapAtOrAbove = map.lower_bound(probe);
            ASSERT_EQ(mapAtOrAbove == map.end(), atOrAbove == expected.end()) << probe;
            if (atOrAbove != expected.end()) {
                EXPECT_EQ((*mapAtOrAbove).first, atOrAbove->first) << probe;
            }
        }
        // An empty map has no last element to dereference.
        if (!expected.empty()) {
            EXPECT_EQ(map.rbegin()->first, expected.rbegin()->first);
            std::vector<long> backwards;
            for (auto it = map.rbegin(); it != map.rend(); ++it) {
                backwards.push_back(it->first);
            }
            EXPECT_EQ(backwards, std::vector<long>(ids.rbegin(), ids.rend()));
        }
    }
    // Runs outside the loop, so it is also the check that the row without steps gets.
    EXPECT_EQ(map.Erase(123456789), nullptr) << "an id never put in";
}

// Both ends are included, and the result is empty when from is above to.
std::vector<long> Range(long from, long to)
{
    std::vector<long> ids;
    for (long id = from; id <= to; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// Takes the first list by value, so the second is appended to a copy.
std::vector<long> Then(std::vector<long> first, const std::vector<long>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Each row aims at one shape of gaps. The row with deleted ids, for example, starts with 1 to 12,
// loses 5, 6, 12 and 1, gains 13 and ends as 2, 3, 4, 7 to 11 and 13. No row inserts an id that is
// still present.
INSTANTIATE_TEST_SUITE_P(
    ZRCCssElementMap, ElementMapSteps,
    ::testing::Values(Case{"Empty", {}}, Case{"AscendingIds", Range(1, 40)},
                      Case{"DeletedIdsInTheMiddleAtTheEndAndFirst",
                           Then(Range(1, 12), {-5, -6, -12, -1, 13})},
                      Case{"DeletedIdComesBackByUndo", Then(Range(1, 8), {-3, -4, 4, 3, -8, 8})},
                      Case{"EveryElementErasedThenNewOnes", Then(Range(1, 5), {-1, -2, -3, -4, -5, 6, 7})},
                      Case{"SmallGapsOfAFile", {2, 3, 7, 8, 20, 21, 22, 400, -7, 7}},
                      Case{"StrayLargeIdAndSmallerOnesAfter",
                           {1, 2, 2'000'000'000, 5, 3, 1'999'999'999, -2, 4, 2'147'483'647}},
                      Case{"IdsBelowTheFirst", {50, 51, 10, 1, 30, -50, 50}},
                      // Enough elements that the slots' vector grows many times under the elements' pointers.
                      Case{"ManyElementsGrowingTheSlots", Then(Range(1, 300), {-150, -299, 301, 150})}),
    [](const ::testing::TestParamInfo<Case>& row) { return row.param.name; });

} // namespace
