/*
 * Checks CssLinkStore against a plain std::set of pairs that goes through the same operations. One
 * test mixes random adds, removes and element removals and compares after each step; the other
 * hands over whole lists with Assign. Both rely on ExpectSame, which rebuilds the lists of both
 * sides from the set and compares what the store gives back with them.
 */
#include "model/CssLinkStore.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using Links = std::set<std::pair<long, long>>;
using LinkList = std::vector<std::pair<long, long>>;

// The store against a plain set of pairs: every link, both sides' lists (ascending, as the scopes and the
// check read them) and the membership test.
void ExpectSame(const CssLinkStore& store, const Links& links, long highestId)
{
    ASSERT_EQ(store.All(), LinkList(links.begin(), links.end()));
    EXPECT_EQ(store.Size(), links.size());
    std::map<long, std::vector<long>> seconds;
    std::map<long, std::vector<long>> firsts;
    // The set runs by first, then by second, so the lists in both maps fill in ascending order
    // without a sort.
    for (const auto& [first, second] : links) {
        seconds[first].push_back(second);
        firsts[second].push_back(first);
    }
    for (long id = 0; id <= highestId; ++id) {
        // Indexing the map makes an empty list for an id without links, so such ids are compared
        // too.
        EXPECT_EQ(store.SecondsOf(id), seconds[id]) << id;
        EXPECT_EQ(store.FirstsOf(id), firsts[id]) << id;
        EXPECT_EQ(store.HasAny(id), !seconds[id].empty()) << id;
        for (long other = 0; other <= highestId; ++other) {
            EXPECT_EQ(store.Has(id, other), links.count({id, other}) != 0) << id << " " << other;
        }
    }
}

TEST(CssLinkStore, RandomAddsAndRemovesInAnyOrderKeepBothSidesSorted)
{
    std::mt19937 random(16);
    CssLinkStore store;
    Links links;
    constexpr long kIds = 12;
    for (int step = 0; step < 600; ++step) {
        const long first = static_cast<long>(random() % kIds);
        const long second = static_cast<long>(random() % kIds);
        switch (random() % 4) {
        case 0:
        case 1:
            EXPECT_EQ(store.Add(first, second), links.insert({first, second}).second);
            break;
        case 2:
            EXPECT_EQ(store.Remove(first, second), links.erase({first, second}) != 0);
            break;
        default:
            // Only on every seventh step can a whole element be dropped; otherwise this case
            // changes nothing, which lets links build up.
            if (step % 7 == 0) {
                store.RemoveElement(first);
                for (auto it = links.begin(); it != links.end();) {
                    it = it->first == first || it->second == first ? links.erase(it) : std::next(it);
                }
            }
            break;
        }
        // The ids drawn are 0 to 11, so id 12 must come out without links.
        ExpectSame(store, links, kIds);
    }
}

// A scheme being read hands over its links at once: in any order, a repeat kept once, earlier links gone.
TEST(CssLinkStore, AssignTakesLinksInAnyOrderOnce)
{
    CssLinkStore store;
    // Must be gone after the first Assign, which gets an empty list.
    store.Add(9, 9);
    const std::vector<LinkList> lists = {
        {},
        {{1, 2}, {1, 3}, {2, 3}},
        {{5, 1}, {2, 7}, {5, 0}, {2, 7}, {0, 5}, {5, 1}},
        {{3, 4}, {2, 4}, {1, 4}, {3, 1}},
    };
    for (const auto& list : lists) {
        store.Assign(list);
        ExpectSame(store, Links(list.begin(), list.end()), 10);
        // Still an ordinary store afterwards.
        EXPECT_TRUE(store.Add(0, 0));
        EXPECT_FALSE(store.Add(0, 0));
        EXPECT_TRUE(store.Remove(0, 0));
        ExpectSame(store, Links(list.begin(), list.end()), 10);
    }
}

} // namespace
