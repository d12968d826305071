/*
 * Keeps a list of paths under one settings key; a change reads the list, edits it and stores it
 * whole.
 */
#include "CdsRecentFiles.h"

#include "services/ZRCSettingsStore.h"

namespace {

constexpr const char* kKey = "RecentFiles/files";

void Store(const QStringList& files)
{
    ZRCSettingsStore::Open()->setValue(kKey, files);
}

} // namespace

QStringList CdsRecentFiles::Files()
{
    QStringList files = ZRCSettingsStore::Open()->value(kKey).toStringList();
    // Empty entries go before the cut, so that they take no places from real paths.
    files.removeAll(QString());
    while (files.size() > kMaxFiles) {
        files.removeLast();
    }
    return files;
}

void CdsRecentFiles::Add(const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    QStringList files = Files();
    // Dropping the path first moves a repeated one to the front.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kMaxFiles) {
        files.removeLast();
    }
    Store(files);
}

void CdsRecentFiles::Remove(const QString& path)
{
    QStringList files = Files();
    if (files.removeAll(path) > 0) {
        Store(files);
    }
}
