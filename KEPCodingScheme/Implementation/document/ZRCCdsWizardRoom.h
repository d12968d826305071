#pragma once

#include <climits>
#include <set>
#include <string>

// How much the scheme can still take from the new-element wizard, and the names the wizard must not repeat;
// the document fills it.
struct ZRCCdsWizardRoom
{
    long records = LONG_MAX; // behaviors and groups together, every record of the wizard's store counted
    long groups = LONG_MAX;
    int nameLength = 0;                 // longest name, 0 for no limit
    std::set<std::wstring> takenGroups; // top-level behavior groups of the scheme
};
