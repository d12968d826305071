// Reads arbitrary bytes as JWatcher definitions; a NUL byte divides them from the analysis file (.faf).
#include "CdiJWatcherReader.h"
#include "FuzzImportCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string definitions = input.substr(0, split);
    const std::string analysis = split == std::string::npos ? std::string() : input.substr(split + 1);
    FuzzCheckImport(CdiJWatcherReader::FromText(definitions, analysis));
    return 0;
}
