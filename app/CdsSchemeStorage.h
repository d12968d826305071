#pragma once

#include "CdsFileState.h"

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <memory>

class CssCodingScheme;

// Reading and writing coding-scheme files for the window and the command line. Paths come as Qt holds them
// and reach the file system as UTF-8, whatever the script or the locale. What was read or written is
// remembered (CdsFileState) for the check before the next save. Messages name the file once, as the caller
// shows it, and never hold raw bytes of the file.
class CdsSchemeStorage
{
public:
    struct Loaded
    {
        std::unique_ptr<CssCodingScheme> scheme; // null when refused; error says why
        CdsFileState state;
        QString error;
    };
    struct Saved
    {
        bool saved = false;
        CdsFileState state;
        QString error;
        // The folder does not let a new file be made in it, so the atomic save cannot start there.
        bool folderRefuses = false;
    };

    // shownName is how messages name the file (its name in the window, the path given on the command line).
    static Loaded Load(const QString& path, const QString& shownName);
    // A scheme from the bytes of a file (a recovery copy); the state is left empty.
    static Loaded FromBytes(const QByteArray& bytes, const QString& shownName);
    // Saves atomically: a temporary file in the same folder replaces the old one, which is intact on failure.
    static Saved Save(const CssCodingScheme& scheme, const QString& path, const QString& shownName);

    static std::filesystem::path ToFsPath(const QString& path);
    // Text from a file or a library, with what is not printable (control characters, bytes that are no
    // UTF-8) written as \xNN.
    static QString Printable(const std::string& text);
};
