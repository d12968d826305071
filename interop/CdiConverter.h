#pragma once

#include "CdiConversion.h"

#include <filesystem>
#include <string>
#include <vector>

class CssCodingScheme;

// The formats of other programs, chosen by the file's extension: what the app's Import and Export and the
// command line's --convert offer.
class CdiConverter
{
public:
    struct Format
    {
        const char* name;       // "BORIS project"
        const char* extensions; // "*.boris *.boris.gz"
        bool canImport;
        bool canExport;
    };

    static const std::vector<Format>& Formats();
    static bool CanImport(const std::filesystem::path& path);
    static bool CanExport(const std::filesystem::path& path);

    static CdiImportResult Import(const std::filesystem::path& path, const CdiImportOptions& options = {});
    static CdiExportResult Export(const CssCodingScheme& scheme, const std::filesystem::path& path);
};
