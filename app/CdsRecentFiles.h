#pragma once

#include <QStringList>

// The most recently opened or saved coding schemes, newest first, kept in the user's settings.
class CdsRecentFiles
{
public:
    static constexpr int kMaxFiles = 8;

    static QStringList Files();
    // Puts path first (once), keeping at most kMaxFiles.
    static void Add(const QString& path);
    static void Remove(const QString& path);
};
