/*
 * Checks a file name and then hands the file to the desktop. Open runs CheckFile first and starts
 * nothing when that returns a reason; an empty string means there is no objection. The checks go
 * from the name to existence, kind and type, so the reason given is the first one that applies.
 */
#include "ZRCOsDefaultProgram.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace {

// Types that the desktop may run rather than show.
bool IsRunnable(const QFileInfo& info)
{
    // On Unix this is the execute permission, so even a plain document with that bit set is
    // refused.
    if (info.isExecutable()) {
        return true;
    }
    static const char* const kRunnableTypes[] = {
        "application/x-executable",
        "application/x-sharedlib",
        "application/x-shellscript",
        "application/x-desktop",
        "application/x-ms-dos-executable",
        "application/x-msdownload",
        "application/x-ms-shortcut",
        "application/x-java-archive",
        "application/x-perl",
        "application/x-python",
        "text/x-python",
        "application/x-ruby",
        "application/vnd.appimage",
        "application/x-csh",
        "application/x-executable-script",
    };
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const char* runnable : kRunnableTypes) {
        // inherits also accepts types derived from a listed one, so the table needs no entry for
        // each subtype.
        if (type.inherits(QString::fromLatin1(runnable))) {
            return true;
        }
    }
    return false;
}

void SetError(QString* error, const QString& text)
{
    if (error) {
        *error = text;
    }
}

} // namespace

QString ZRCOsDefaultProgram::CheckFile(const QString& fileName)
{
    if (fileName.isEmpty()) {
        return QStringLiteral("No file is given.");
    }
    const QFileInfo info(fileName);
    if (!info.exists()) {
        return QStringLiteral("The file \"%1\" does not exist.").arg(fileName);
    }
    if (!info.isFile()) {
        return QStringLiteral("\"%1\" is not a file.").arg(fileName);
    }
    if (IsRunnable(info)) {
        return QStringLiteral("\"%1\" is a program or script and is not opened.").arg(fileName);
    }
    return {};
}

bool ZRCOsDefaultProgram::Open(const QString& fileName, QString* error)
{
    if (const QString problem = CheckFile(fileName); !problem.isEmpty()) {
        SetError(error, problem);
        return false;
    }
    // A relative name would not make a complete file URL, so it is made absolute. Success means
    // the desktop accepted the request, not that the program could show the file.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()))) {
        SetError(error, QStringLiteral("No program could be started to open \"%1\".").arg(fileName));
        return false;
    }
    return true;
}
