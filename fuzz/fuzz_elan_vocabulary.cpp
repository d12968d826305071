// Reads arbitrary bytes as an ELAN vocabulary, template or annotation file; a NUL byte divides it from the
// preferences (.pfsx). References resolve in a folder that does not exist.
#include "CdiElanReader.h"
#include "FuzzImportCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string xml = input.substr(0, split);
    const std::string preferences = split == std::string::npos ? std::string() : input.substr(split + 1);
    for (bool asModifiers : {false, true}) {
        CdiImportOptions options;
        options.vocabulariesAsModifiers = asModifiers;
        FuzzCheckImport(CdiElanReader::FromText(xml, "/nonexistent-fuzz-folder", preferences, options));
    }
    return 0;
}
