#pragma once

#include "CdiConversion.h"

#include <filesystem>
#include <string>
#include <vector>

class CssCodingScheme;

// Writes the ethogram as a sheet BORIS imports (its columns first, as BORIS spells and orders them), then
// the columns of ours. Text sheets: tab-separated for .tsv, comma-separated otherwise, the subjects in a
// second file "<name>.subjects.<ext>" beside it. Workbooks (.xlsx, .ods): one file, the subjects on a second
// sheet.
class CdiSheetWriter
{
public:
    static CdiExportResult Write(const CssCodingScheme& scheme, const std::filesystem::path& path);
    static void ToText(const CssCodingScheme& scheme, char separator, std::string& ethogram,
                       std::string& subjects, CdiReport& report);
    static void ToRows(const CssCodingScheme& scheme, std::vector<std::vector<std::string>>& ethogram,
                       std::vector<std::vector<std::string>>& subjects, CdiReport& report);
    static std::filesystem::path SubjectsPath(const std::filesystem::path& path);
};
