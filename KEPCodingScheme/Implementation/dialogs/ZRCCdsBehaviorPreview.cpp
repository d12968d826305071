/*
 * Fills behavior rows with random example bars and ticks, and sums up the durations of a row.
 * Regenerate splits the rows into states and points; its two flags choose one of three layouts for
 * the states, while each point row is drawn by RegeneratePoints. The state layouts walk the line
 * from left to right and cut a bar at 100 if it would run over. Measure reads the segments as they
 * stand, so its figures belong to the latest draw.
 */
#include "ZRCCdsBehaviorPreview.h"

#include "os/ZRCOsRandom.h"

#include <algorithm>

namespace {

constexpr int kLine = 100;

// A fresh draw reduced modulo n.
int Draw(int n)
{
    // A range below 1 yields 0 instead of a division by zero; Draw(20) gives 0 to 19.
    return n < 1 ? 0 : ZRCOsRandom::Next() % n;
}

void AddSegment(BehaviorRowInfo& record, int start, int end)
{
    record.segments.push_back({start, end});
}

// Each state behavior on its own: up to 7 bars that may overlap those of the others.
void Independent(std::vector<BehaviorRowInfo*>& states)
{
    for (BehaviorRowInfo* record : states) {
        int start = Draw(20);
        int n = 0;
        int end = 0;
        do {
            if (start >= kLine) {
                break;
            }
            end = std::min(start + Draw(20) + 3, kLine);
            // With n bars placed, only draws above n keep the new one: 7 of 8 values for the first
            // bar, none for an eighth. A refused bar still moves start on, which leaves a wider
            // gap.
            if (Draw(8) > n && start < kLine - 1) {
                AddSegment(*record, start, end);
                ++n;
            }
            start = end + Draw(18);
        } while (end < kLine);
    }
}

// One behavior at a time, with pauses: bars of at least 4 units that never overlap.
void Exclusive(std::vector<BehaviorRowInfo*>& states)
{
    const int count = static_cast<int>(states.size());
    std::vector<int> picks(states.size(), 0);
    int t = 0;
    int current = 0;
    while (t < kLine) {
        const int end = std::min(t + Draw(8) + 2, kLine);
        // Slots are 2 to 9 units long; those of 2 or 3 stay empty and form the pauses. The cut at
        // 100 can do the same: from t = 97 no bar fits any more.
        if (current < count && end - t >= 4) {
            AddSegment(*states[static_cast<std::size_t>(current)], t, end);
        }
        if (count > 5) {
            current = Draw(count);
            // From six states on, a state already picked twice gives way to the next one in the
            // ring, which spreads the bars. The step limit ends the search after one full round
            // when all have had two picks.
            for (int steps = 0; steps < count && picks[static_cast<std::size_t>(current)] > 1; ++steps) {
                current = (current + 1) % count;
            }
            ++picks[static_cast<std::size_t>(current)];
        } else {
            current = Draw(count);
        }
        t = end;
    }
}

// Always one behavior going on, the default behavior first.
void Exhaustive(std::vector<BehaviorRowInfo*>& states)
{
    const int count = static_cast<int>(states.size());
    int e = Draw(15) + 3;
    // Needs at least one state, which Regenerate checks before calling. This bar is 3 to 17 units
    // long.
    AddSegment(*states.front(), 0, e);
    while (e < kLine) {
        const int picked = Draw(count);
        // Each bar starts where the last one ended, so no gap can arise. Lengths are 5 to 19, but
        // the cut may leave less: from e = 98 only 2.
        const int next = std::min(e + Draw(15) + 5, kLine);
        AddSegment(*states[static_cast<std::size_t>(picked)], e, next);
        e = next;
    }
}

} // namespace

void ZRCCdsBehaviorPreview::Regenerate(std::vector<BehaviorRowInfo>& records, bool mutuallyExclusive,
                                       bool exhaustive)
{
    // These point into records, which must not grow or shrink meanwhile. The order is kept, so
    // states.front() is the first state record.
    std::vector<BehaviorRowInfo*> states;
    std::vector<BehaviorRowInfo*> points;
    for (BehaviorRowInfo& record : records) {
        record.segments.clear();
        (record.isState ? states : points).push_back(&record);
    }
    if (!states.empty()) {
        if (!mutuallyExclusive) {
            Independent(states);
        } else if (!exhaustive) {
            Exclusive(states);
        } else {
            Exhaustive(states);
        }
    }
    for (BehaviorRowInfo* record : points) {
        RegeneratePoints(*record);
    }
}

void ZRCCdsBehaviorPreview::RegeneratePoints(BehaviorRowInfo& record)
{
    record.segments.clear();
    int t = Draw(30) + 3;
    while (t < kLine) {
        // The step comes before the tick, so the first one falls between 13 and 71.
        t = t + Draw(30) + 10;
        if (t < kLine - 1) {
            AddSegment(record, t, t);
        }
    }
}

ZRCCdsBehaviorPreview::Statistics ZRCCdsBehaviorPreview::Measure(const BehaviorRowInfo& record)
{
    Statistics statistics;
    statistics.count = record.segments.size();
    for (const PreviewSegment& segment : record.segments) {
        statistics.total += segment.end - segment.start;
    }
    // A row without segments keeps a mean of 0. Bars 0 to 10 and 20 to 25 give a total of 15 and a
    // mean of 7.5.
    if (statistics.count > 0) {
        statistics.mean = static_cast<double>(statistics.total) / static_cast<double>(statistics.count);
    }
    return statistics;
}
