#pragma once

#include <optional>

// The application settings that the editor writes: the answers of switchable warnings. A warning the user
// has switched off ("do not ask again") keeps its answer here, in the settings store (ZRCSettingsStore)
// under the group "SwitchableWarnings", so it holds across sessions.
class ZRCApStSettings
{
public:
    // The stored answer of warning, or nothing when the warning is still to be asked.
    std::optional<bool> GetWarning(int warning) const;
    // Stores the answer: from now on the warning is not asked and gives this answer.
    void SetWarning(int warning, bool answer);
    // The warning is asked again.
    void ResetWarning(int warning);
    // Every warning is asked again.
    void ResetAllWarnings();
};
