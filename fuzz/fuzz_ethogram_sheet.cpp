// Reads arbitrary bytes as an ethogram sheet; a NUL byte divides the ethogram from the subjects sheet.
#include "CdiSheetReader.h"
#include "FuzzImportCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string ethogram = input.substr(0, split);
    const std::string subjects = split == std::string::npos ? std::string() : input.substr(split + 1);
    FuzzCheckImport(CdiSheetReader::FromText(ethogram, subjects, 0));
    return 0;
}
