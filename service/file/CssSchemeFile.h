#pragma once

#include "CssAtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class CssCodingScheme;

// Why a coding-scheme file could not be read: what is wrong and where.
struct CssFileError
{
    std::string message;
    // A JSON pointer into the document ("/elements/12/name", "" for the whole document) for content
    // problems, "line L, column C" for syntax errors, the file's path for reading problems.
    std::string where;
    int line = 0; // syntax errors: 1-based line and column (in characters)
    int column = 0;

    // "where: message".
    std::string Text() const;
};

struct CssLoadResult
{
    std::unique_ptr<CssCodingScheme> scheme; // null when the file was refused
    CssFileError error;
};

// The coding-scheme file: one UTF-8 JSON document holding the whole scheme.
//
//   { "format": "cds-coding-scheme", "version": 1, "nextId": ...,
//     "settings": {...}, "observation": {"samplingMethod": ...}, "panes": {...},
//     "elements": [ {"id", "kind", "parent", "position", "name", ... per kind ...}, ... ],
//     "connections": [ {"behavior": id, "modifier": id}, ... ],
//     "restrictions": [ {"subject": id, "behavior": id}, ... ] }
//
// Colours are written "#RRGGBB", hatch patterns -1 (none) to 5. Elements are written by ascending id with
// their position among their siblings (0, 1, ...). Reading checks everything and refuses the whole file at
// the first problem, reporting where it is; keys it does not know are ignored. Optional keys that are absent
// take the values of a new element.
class CssSchemeFile
{
public:
    static constexpr const char* kFormatName = "cds-coding-scheme";
    static constexpr int kVersion = 1;

    static CssLoadResult Load(const std::filesystem::path& path);
    static CssLoadResult FromString(const std::string& text);

    static std::string ToString(const CssCodingScheme& scheme);
    // "#RRGGBB" (either case) -> COLORREF 0x00BBGGRR; false for anything else, colour then unchanged.
    static bool ParseColour(const std::string& text, std::uint32_t& colour);
    // Saves atomically (see CssAtomicFile::Write). Returns an empty text on success, else why it failed; the
    // old file is then intact. The scheme's modified flag is the caller's to clear.
    static std::string Save(const CssCodingScheme& scheme, const std::filesystem::path& path,
                            const CssAtomicFile::AfterTempWritten& afterTempWritten = {});
};
