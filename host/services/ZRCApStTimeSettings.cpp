/*
 * Hands out the installed time display settings, or a built-in object created on first use.
 * Install fetches the current object before it changes the pointer, so its result can be installed
 * again to restore it.
 */
#include "ZRCApStTimeSettings.h"

#include "ZRCApStTimeDisplaySettings.h"

namespace {

ZRCApStTimeDisplaySettings* g_installed = nullptr;

ZRCApStTimeDisplaySettings& BuiltIn()
{
    static ZRCApStTimeDisplaySettings settings;
    return settings;
}

} // namespace

ZRCApStTimeDisplaySettings& ZRCApStTimeSettings::GetTimeSettings()
{
    return g_installed ? *g_installed : BuiltIn();
}

ZRCApStTimeDisplaySettings* ZRCApStTimeSettings::Install(ZRCApStTimeDisplaySettings* settings)
{
    ZRCApStTimeDisplaySettings* previous = &GetTimeSettings();
    g_installed = settings;
    return previous;
}
