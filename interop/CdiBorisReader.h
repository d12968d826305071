#pragma once

#include "CdiConversion.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// Reads a BORIS project (.boris, or gzip of it as .boris.gz) into a new scheme: the ethogram with its
// categories, modifier sets and exclusions, and the subjects, in every shape BORIS itself reads (no
// version, 1.x string modifiers, 4.0, 7.0, 8.x). What the scheme has no field for is kept in foreign
// fields and reported; our own block (written by CdiBorisWriter) is applied where its entries still match.
class CdiBorisReader
{
public:
    static CdiImportResult Read(const std::filesystem::path& path, const CdiImportOptions& options = {});
    static CdiImportResult FromBytes(const std::string& bytes, const CdiImportOptions& options = {});
    // From a parsed project (the sheet reader builds one from its rows).
    static CdiImportResult FromProject(const nlohmann::json& root, const CdiImportOptions& options = {});
};
