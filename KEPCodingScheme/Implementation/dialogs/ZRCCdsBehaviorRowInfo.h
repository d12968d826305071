#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One occurrence of the example of a behavior group dialog row, in percent of the time line (0 to 100);
// start == end is a point event.
struct PreviewSegment
{
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// One behavior row of the behavior group dialogs: the record with index i belongs to grid row i + 4.
struct BehaviorRowInfo
{
    std::wstring name; // only the default-behavior row's; the other rows take their name from the grid
    std::uint32_t key = 0;
    bool isState = true;
    std::uint32_t fillColour = 0; // COLORREF of the example bars, written to the behavior at OK
    std::int32_t fillPattern = -1;
    std::vector<PreviewSegment> segments;
};
