#pragma once

#include "CdiConversion.h"

#include <filesystem>
#include <string>

class CssCodingScheme;

// Writes the behavior groups and nominal predefined modifier groups of a scheme as an ELAN external
// controlled vocabulary (.ecv, CV_RESOURCE 0.2): one vocabulary per group, one entry per behavior or value,
// with the entry ids and languages an import kept. What ELAN has no field for is reported.
class CdiElanWriter
{
public:
    static CdiExportResult Write(const CssCodingScheme& scheme, const std::filesystem::path& path);
    static std::string ToText(const CssCodingScheme& scheme, CdiReport& report);
};
