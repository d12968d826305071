/*
 * Hands out the installed observation settings, or a built-in object created on first use. Install
 * fetches the current object before it changes the pointer, so its result can be installed again
 * to restore it.
 */
#include "ZRCApStObsSettings.h"

#include "ZRCApStGeneralObsSettings.h"

namespace {

ZRCApStGeneralObsSettings* g_installed = nullptr;

ZRCApStGeneralObsSettings& BuiltIn()
{
    static ZRCApStGeneralObsSettings settings;
    return settings;
}

} // namespace

ZRCApStGeneralObsSettings& ZRCApStObsSettings::GetGeneralObsSettings()
{
    return g_installed ? *g_installed : BuiltIn();
}

ZRCApStGeneralObsSettings* ZRCApStObsSettings::Install(ZRCApStGeneralObsSettings* settings)
{
    ZRCApStGeneralObsSettings* previous = &GetGeneralObsSettings();
    g_installed = settings;
    return previous;
}
