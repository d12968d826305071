/*
 * Replaces and reads whole files through POSIX calls and the standard library. Write resolves the
 * target, fills a temporary file beside it, sets its mode, syncs and closes it, and then renames
 * it into place. That order matters: the target name must not point to data that has not reached
 * the disk. After the temporary file exists, the failure exits up to the rename go through one
 * helper that removes it. Both entry points report problems as text and not by exceptions of their
 * own.
 */
#include "CssAtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path, int error)
{
    return what + " " + path.string() + ": " + std::strerror(error);
}

// Returns false with errno set by write, which the caller turns into its message. Empty content
// needs no call and succeeds.
bool WriteAll(int fd, const std::string& content)
{
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal may interrupt the call before a byte is written; the same bytes are then
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take fewer bytes than asked, so the loop goes on behind those it took.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

std::string CssAtomicFile::Write(const std::filesystem::path& path, const std::string& content,
                                 const AfterTempWritten& afterTempWritten)
{
    std::error_code ec;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, ec)) {
        target = std::filesystem::weakly_canonical(path, ec);
        if (ec) {
            return "Cannot resolve the link " + path.string() + ": " + ec.message();
        }
    }
    std::filesystem::path folder = target.parent_path();
    // A bare name such as "a.json" has no parent path, and mkstemp and the later open need a real
    // folder.
    if (folder.empty()) {
        folder = ".";
    }
    if (target.filename().empty()) {
        return "No file name in " + path.string();
    }

    // A hidden name next to the target; mkstemp fills in the X's.
    std::string leaf(1, '.');
    leaf.append(target.filename().string()).append(".XXXXXX");
    const std::string pattern = (folder / leaf).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return Reason("Cannot create a temporary file in", folder, errno);
    }
    const std::filesystem::path temporary(name.data());
    // Callers build the reason as the argument, so errno is read before unlink can change it.
    const auto fail = [&](std::string why) {
        ::unlink(temporary.c_str());
        return why;
    };

    struct stat existing
    {
    };
    // mkstemp creates the file readable by its owner alone, so the mode has to be set explicitly;
    // 07777 keeps the permission bits without the file type.
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    if (!WriteAll(fd, content) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fail(Reason("Cannot write", temporary, error));
    }
    if (::close(fd) != 0) {
        return fail(Reason("Cannot write", temporary, errno));
    }
    if (afterTempWritten) {
        std::string why = afterTempWritten(temporary);
        if (!why.empty()) {
            return fail(why);
        }
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(Reason("Cannot replace", target, errno));
    }
    // Make the rename itself durable. The new file is in place already, so a failure here is not reported.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

bool CssAtomicFile::Read(const std::filesystem::path& path, std::string& content, std::string& error,
                         std::uintmax_t maxBytes)
{
    content.clear();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "Cannot read " + path.string() + ": " + ec.message();
        return false;
    }
    if (size > maxBytes) {
        error = "The file " + path.string() + " is too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Reason("Cannot open", path, errno);
        return false;
    }
    content.resize(static_cast<std::size_t>(size));
    in.read(content.data(), static_cast<std::streamsize>(size));
    // Fewer bytes than file_size announced means the file shrank in between. An empty file passes
    // with 0 equal to 0.
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        error = "Cannot read " + path.string() + ": the file changed while it was read";
        content.clear();
        return false;
    }
    return true;
}
