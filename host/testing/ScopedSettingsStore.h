#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the settings store (ZRCSettingsStore) at an INI file in a fresh temporary folder for the guard's
// lifetime, so that tests never read or write a person's settings; puts back the previous store after.
class ScopedSettingsStore
{
public:
    ScopedSettingsStore();
    ScopedSettingsStore(const ScopedSettingsStore&) = delete;
    ScopedSettingsStore& operator=(const ScopedSettingsStore&) = delete;
    ~ScopedSettingsStore();

    QString FileName() const { return m_fileName; }

private:
    QTemporaryDir m_folder;
    QString m_fileName;
    QString m_previous;
};
