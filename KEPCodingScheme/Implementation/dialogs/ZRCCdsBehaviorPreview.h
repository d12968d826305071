#pragma once

#include "ZRCCdsBehaviorRowInfo.h"

#include <cstddef>
#include <vector>

// The illustrative example of a behavior group on a time line of 100 units, drawn from random numbers by
// the group's settings: without mutual exclusivity each state behavior has bars of its own that may
// overlap those of the others; with it the bars follow one another (at least 4 units long); in an
// exhaustive group they cover the whole line, the first state record (the default behavior) from 0.
// Point behaviors get ticks between 13 and 98, at least 10 apart. Nothing of it is stored. The numbers come
// from the host's source for examples (ZRCOsRandom), each reduced modulo the range it is drawn for.
class ZRCCdsBehaviorPreview
{
public:
    // Clears and regenerates the segments of every record.
    static void Regenerate(std::vector<BehaviorRowInfo>& records, bool mutuallyExclusive, bool exhaustive);
    // Clears the record's segments and gives it point ticks.
    static void RegeneratePoints(BehaviorRowInfo& record);

    // The statistics of one record: the number of occurrences, their total and mean duration.
    struct Statistics
    {
        std::size_t count = 0;
        long total = 0;
        double mean = 0;
    };
    static Statistics Measure(const BehaviorRowInfo& record);
};
