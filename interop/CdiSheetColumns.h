#pragma once

// Column names of the ethogram and subjects sheets: BORIS's first, spelled as BORIS writes them, then ours.
namespace CdiSheetColumns {

inline constexpr const char* kBoris[] = {
    "Behavior code",      "Behavior type", "Description",     "Key", "Color", "Behavioral category",
    "Excluded behaviors", "Modifiers",     "Modifiers (JSON)"};
inline constexpr const char* kOurs[] = {
    "Stop key",          "Default",      "Long name",
    "Group description", "Group color",  "Group mutually exclusive",
    "Group exhaustive",  "Fill pattern", "Sound",
    "Picture",           "Media",        "Always add comment",
    "Inactive",          "Scored",       "Modifiers (coding scheme JSON)"};
inline constexpr const char* kSubjects[] = {
    "Key",   "Subject name", "Description", "Sampling",           "Behavior groups", "Long name",
    "Sound", "Picture",      "Media",       "Always add comment", "Inactive"};

} // namespace CdiSheetColumns
