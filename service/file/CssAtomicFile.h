#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// Whole-file reading and atomic replacement of files.
class CssAtomicFile
{
public:
    // Called after the temporary file is written and flushed, before it replaces the target; a non-empty
    // result stops the save with that reason (tests use it to simulate a failure at that point).
    using AfterTempWritten = std::function<std::string(const std::filesystem::path& temporary)>;

    // Writes content to a temporary file in the target's folder, flushes it to disk and renames it over the
    // target (the target of a symbolic link is replaced, not the link). A new file gets mode 0644, a replaced
    // one keeps its mode. Returns an empty text on success, else why it failed; the old file is then
    // untouched and the temporary file is gone.
    static std::string Write(const std::filesystem::path& path, const std::string& content,
                             const AfterTempWritten& afterTempWritten = {});

    // Reads a whole file; false with a reason on failure. Files above maxBytes are refused.
    static bool Read(const std::filesystem::path& path, std::string& content, std::string& error,
                     std::uintmax_t maxBytes = 512u * 1024u * 1024u);
};
