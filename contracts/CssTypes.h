#pragma once

#include <map>

// Shared vocabulary of the coding-scheme service and its callers.
namespace Css {

// Element kinds; pane numbers equal the kinds.
enum ZRCssElemType
{
    None = 0,
    Subject = 1,
    Behavior = 2,
    Modifier = 3,
};

// Whether a number (from a file or the clipboard, say) is one of the three element kinds; checked as a
// number, so that it is never taken for a kind before.
constexpr bool IsElementKind(long kind)
{
    return kind == Subject || kind == Behavior || kind == Modifier;
}

// The sampling group a subject belongs to.
enum ECssSubjectGroup
{
    ContinuousSampling = 0,
    InstantaneousSampling = 1,
};

// Sampling methods of the observation settings.
enum ESamplingMethod
{
    SamplingContinuous = 1,
    SamplingInstantaneous = 2,
    SamplingBoth = 3,
};

// Display position (0, 1, 2, ... in display order) -> element id.
using OrderedIdMap = std::map<long, long>;

}  // namespace Css
