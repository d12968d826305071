// Reads arbitrary bytes as an ethogram workbook, both as XLSX and as ODS.
#include "CdiSheetReader.h"
#include "FuzzImportCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (bool openDocument : {false, true}) {
        FuzzCheckImport(CdiSheetReader::FromWorkbook(bytes, openDocument));
    }
    return 0;
}
