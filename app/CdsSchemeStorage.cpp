/*
 * Reads coding schemes from files or bytes and writes them back, with a text for the user on
 * failure. Load checks the path, reads the bytes and leaves the parsing to FromBytes, which also
 * works without a file. Save first tests the folder, then serialises the scheme and hands the text
 * to the atomic writer. Load and Save return a file state only on success, made from the same
 * bytes that were read or written.
 */
#include "CdsSchemeStorage.h"

#include "file/CssAtomicFile.h"
#include "file/CssSchemeFile.h"
#include "model/CssCodingScheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {

// Larger files are refused before they are read (as the service's own reader does).
constexpr qint64 kMaxBytes = 512LL * 1024 * 1024;

// The length of the UTF-8 sequence at text[at] when it is a valid one, else 0.
std::size_t SequenceLength(std::string_view text, std::size_t at, char32_t& codePoint)
{
    // Plain char may be signed; without the cast a byte from 0x80 up could be negative and pass
    // for ASCII below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        // The smallest code point that needs this length. A lower result is an overlong form and
        // is refused at the end, as C0 80 is for zero.
        least = 0x80;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the following bytes without a check of its own.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each following byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 41 = 233,
        // which is U+00E9.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < least || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

// Line breaks and tabs count too, so an escaped message stays on one line. The range from 0x80 to
// 0x9F takes two bytes in UTF-8.
bool IsControl(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

// Whether the load failed because the file is no coding-scheme file at all rather than a damaged one: not
// JSON, not a JSON object, or not of our format.
bool IsNoScheme(const CssFileError& error)
{
    // A failure with no line number and a place other than the format entry counts as damage.
    return error.line > 0 || error.where.empty() || error.where == "/format";
}

QString Quoted(const QString& name)
{
    return QStringLiteral("\"%1\"").arg(name);
}

// Whether a new file may be made in folder (by this process's file-system identity).
bool FolderTakesNewFiles(const QString& folder)
{
    // Making a file in a folder takes both write and search permission. AT_EACCESS asks for the
    // effective ids, which creating a file goes by, instead of the real ones.
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

std::filesystem::path CdsSchemeStorage::ToFsPath(const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    // From char8_t text the path is built as UTF-8, whatever the locale's narrow encoding is.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<std::size_t>(utf8.size())));
}

QString CdsSchemeStorage::Printable(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = SequenceLength(text, at, codePoint);
        if (length == 0 || IsControl(codePoint)) {
            // An invalid byte is escaped alone and decoding resumes at the next one; a control is
            // escaped with all its bytes. A lone FF becomes \xFF, and C2 85 becomes \xC2\x85.
            const std::size_t bytes = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < bytes; ++i) {
                const auto byte = static_cast<unsigned char>(text[at + i]);
                out.append("\\x").push_back(kHex[byte >> 4]);
                out.push_back(kHex[byte & 0x0F]);
            }
            at += bytes;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    // By now the text is valid UTF-8 throughout, so the conversion has nothing to replace.
    return QString::fromStdString(out);
}

CdsSchemeStorage::Loaded CdsSchemeStorage::FromBytes(const QByteArray& bytes, const QString& shownName)
{
    Loaded result;
    CssLoadResult loaded = CssSchemeFile::FromString(bytes.toStdString());
    if (loaded.scheme) {
        result.scheme = std::move(loaded.scheme);
        // Whatever parsing did to the flag, a scheme just read starts without unsaved changes.
        result.scheme->SetModified(false);
        return result;
    }
    const QString detail = Printable(loaded.error.Text());
    result.error = IsNoScheme(loaded.error)
                       ? QStringLiteral("%1 is not a coding-scheme file: %2.").arg(Quoted(shownName), detail)
                       : QStringLiteral("%1 cannot be opened: %2.").arg(Quoted(shownName), detail);
    return result;
}

CdsSchemeStorage::Loaded CdsSchemeStorage::Load(const QString& path, const QString& shownName)
{
    Loaded result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("%1 does not exist.").arg(Quoted(shownName));
        return result;
    }
    if (info.isDir()) {
        result.error = QStringLiteral("%1 is a folder, not a file.").arg(Quoted(shownName));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("%1 cannot be read: %2.").arg(Quoted(shownName), file.errorString());
        return result;
    }
    // The limit itself is allowed: 536870912 bytes pass, one more is refused before anything is
    // read into memory.
    if (file.size() > kMaxBytes) {
        result.error = QStringLiteral("%1 is too large for a coding-scheme file (%2 bytes).")
                           .arg(Quoted(shownName))
                           .arg(file.size());
        return result;
    }
    const QByteArray bytes = file.readAll();
    // Taken before the scheme is read, so that the content's hash is made while it is.
    const CdsFileState state = CdsFileState::Of(path, bytes);
    // This replaces the whole result, so the state can only be filled in afterwards.
    result = FromBytes(bytes, shownName);
    if (result.scheme) {
        result.state = state;
    }
    return result;
}

CdsSchemeStorage::Saved CdsSchemeStorage::Save(const CssCodingScheme& scheme, const QString& path,
                                               const QString& shownName)
{
    Saved result;
    const QString folder = QFileInfo(path).absolutePath();
    // A folder that does not exist skips this test and is left to the writer; folderRefuses is set
    // only for an existing folder that takes no new files.
    if (QFileInfo(folder).isDir() && !FolderTakesNewFiles(folder)) {
        result.folderRefuses = true;
        result.error =
            QStringLiteral("The folder \"%1\" does not let the editor make files in it. Saving writes "
                           "a new file there first and only then puts it in the place of %2, so "
                           "that a failed save never damages it.")
                .arg(QDir::toNativeSeparators(folder), Quoted(shownName));
        return result;
    }
    const std::string text = CssSchemeFile::ToString(scheme);
    const std::string why = CssAtomicFile::Write(ToFsPath(path), text);
    if (!why.empty()) {
        result.error = QStringLiteral("%1 cannot be saved: %2.").arg(Quoted(shownName), Printable(why));
        return result;
    }
    result.saved = true;
    // Uses the text just written, so the content need not be read back from disk.
    result.state = CdsFileState::Of(path, QByteArray::fromStdString(text));
    return result;
}
