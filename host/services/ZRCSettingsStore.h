#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// Where the user's settings live: window layout, dialog places and the answers of switchable warnings.
// By default the user's settings of the application (QSettings with the application's organisation and
// name); an explicit INI file instead when one is set (tests point it at a temporary folder).
class ZRCSettingsStore
{
public:
    // A fresh QSettings on the current store. Changes are written when it is destroyed.
    static std::unique_ptr<QSettings> Open();

    // An INI file to use instead of the user's settings, or empty for the user's settings. Returns the
    // file that was set before.
    static QString SetFileName(const QString& fileName);
    static QString FileName();
};
