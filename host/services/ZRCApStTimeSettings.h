#pragma once

class ZRCApStTimeDisplaySettings;

// The time display settings of the application; the application changes the installed object, tests
// install their own.
class ZRCApStTimeSettings
{
public:
    static ZRCApStTimeDisplaySettings& GetTimeSettings();

    // Installs settings (not owned; it must outlive its installation), or the built-in object for nullptr.
    // Returns what was installed before, never null.
    static ZRCApStTimeDisplaySettings* Install(ZRCApStTimeDisplaySettings* settings);
};
