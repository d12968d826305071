// Reads arbitrary bytes as a BORIS project (plain or gzip).
#include "FuzzImportCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzCheckImport(CdiBorisReader::FromBytes(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
