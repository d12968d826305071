/*
 * Opens settings on the file name kept here, or on the application's own settings when it is
 * empty.
 */
#include "ZRCSettingsStore.h"

namespace {

QString& CurrentFile()
{
    static QString fileName;
    return fileName;
}

} // namespace

std::unique_ptr<QSettings> ZRCSettingsStore::Open()
{
    if (CurrentFile().isEmpty()) {
        return std::make_unique<QSettings>();
    }
    return std::make_unique<QSettings>(CurrentFile(), QSettings::IniFormat);
}

QString ZRCSettingsStore::SetFileName(const QString& fileName)
{
    // Copied before the assignment below overwrites it.
    QString previous = CurrentFile();
    CurrentFile() = fileName;
    return previous;
}

QString ZRCSettingsStore::FileName()
{
    return CurrentFile();
}
