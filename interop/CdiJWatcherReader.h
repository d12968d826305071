#pragma once

#include "CdiConversion.h"

#include <filesystem>
#include <string>

// Reads the behaviours of a JWatcher global definition file (.gdf) or focal master file (.fmf) into a new
// scheme, with the "switches off" lists and event flags of the focal analysis master file (.faf) of the
// same name beside it. Lines it does not map are kept in the document's foreign fields and reported.
class CdiJWatcherReader
{
public:
    static CdiImportResult Read(const std::filesystem::path& path, const CdiImportOptions& options = {});
    // analysis: the .faf text, or empty.
    static CdiImportResult FromText(const std::string& definitions, const std::string& analysis,
                                    const CdiImportOptions& options = {});
};
