#pragma once

// The ids of the confirmations the user can switch off (ZRCGuiDlgWarning::WarningMessage); the answer is
// kept per id in the application settings, so the places that share an id share the switch.
// Deleting elements: from a pane, or the behaviors removed from a group.
inline constexpr int kWarningDelete = 100;
inline constexpr int kWarningDeleteValues = 102;      // deleting the values removed from a modifier group
inline constexpr int kWarningAllCodes = 103;          // replacing all start or stop key codes
inline constexpr int kWarningSelectedKeys = 104;      // replacing the key codes of the selection
inline constexpr int kWarningSwitchToNumeric = 105;   // a modifier group with values becomes numeric
inline constexpr int kWarningScoredRestriction = 106; // removing a restriction between scored elements
inline constexpr int kWarningScoredLink = 107;        // removing a link between scored elements
inline constexpr int kWarningWizard = 108;            // false: do not offer the wizard for a new scheme
