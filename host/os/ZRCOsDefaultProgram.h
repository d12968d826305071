#pragma once

#include <QString>

// Opens a file with the program the desktop associates with it, as a double click in the file manager
// would. File names come from coding-scheme files, which may come from anyone, so files that would run
// as programs (executables, scripts, launchers) are refused instead of being started.
class ZRCOsDefaultProgram
{
public:
    // False, with the reason in error (when not null), when the file is missing, would run as a program,
    // or no program could be started for it.
    static bool Open(const QString& fileName, QString* error);

    // Why fileName is not opened, or empty when it may be.
    static QString CheckFile(const QString& fileName);
};
