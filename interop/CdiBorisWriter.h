#pragma once

#include "CdiConversion.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class CssCodingScheme;

// Writes a scheme as a BORIS project that BORIS opens: every key of an empty project, format "7.0" (or the
// newer one the project came with), the ethogram with categories, modifier sets and exclusions, and the
// subjects. What BORIS has no field for travels in one top-level block that CdiBorisReader applies again.
class CdiBorisWriter
{
public:
    // gzip-compressed when the path ends in ".gz". Atomic: a failed write leaves the old file.
    static CdiExportResult Write(const CssCodingScheme& scheme, const std::filesystem::path& path);
    static std::string ToText(const CssCodingScheme& scheme, CdiReport& report);
    // The project as JSON, with the ids of the behaviors and subjects in the order of their entries (the
    // sheet writer builds its rows from it).
    static nlohmann::ordered_json ToProject(const CssCodingScheme& scheme, CdiReport& report,
                                            std::vector<long>* behaviors = nullptr,
                                            std::vector<long>* subjects = nullptr);
};
