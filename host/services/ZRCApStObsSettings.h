#pragma once

class ZRCApStGeneralObsSettings;

// The observation settings of the application. The application changes the installed settings object
// (from the coding scheme it opens or from its settings dialog); tests install their own.
class ZRCApStObsSettings
{
public:
    static ZRCApStGeneralObsSettings& GetGeneralObsSettings();

    // Installs settings (not owned; it must outlive its installation), or the built-in object for nullptr.
    // Returns what was installed before, never null.
    static ZRCApStGeneralObsSettings* Install(ZRCApStGeneralObsSettings* settings);
};
