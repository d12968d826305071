#pragma once

#include "CdiConversion.h"

#include <filesystem>
#include <string>

// Reads ELAN controlled vocabularies: an external CV file (.ecv), or the vocabularies of a template (.etf)
// or annotation file (.eaf), inline (also the older CV_ENTRY form) or in an .ecv they refer to by a
// relative or file: path (URLs are reported, never fetched). Each vocabulary becomes a behavior group or a
// nominal modifier group; entry ids, other languages and references are kept in foreign fields; key codes
// come from the .pfsx beside the file; tier participants become subjects.
class CdiElanReader
{
public:
    static CdiImportResult Read(const std::filesystem::path& path, const CdiImportOptions& options = {});
    // folder: where relative references are resolved; preferences: the .pfsx text, or empty.
    static CdiImportResult FromText(const std::string& xml, const std::filesystem::path& folder,
                                    const std::string& preferences, const CdiImportOptions& options = {});
};
