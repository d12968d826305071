#pragma once

#include "CdiConversion.h"

#include <filesystem>
#include <string>

class CssCodingScheme;

// Writes the ethogram as a sheet BORIS imports (its columns first, as BORIS spells and orders them), then
// the columns of ours; the subjects go to a second sheet "<name>.subjects.<ext>" beside it. Tab-separated
// for .tsv, comma-separated otherwise.
class CdiSheetWriter
{
public:
    static CdiExportResult Write(const CssCodingScheme& scheme, const std::filesystem::path& path);
    static void ToText(const CssCodingScheme& scheme, char separator, std::string& ethogram, std::string& subjects,
                       CdiReport& report);
    static std::filesystem::path SubjectsPath(const std::filesystem::path& path);
};
