#pragma once

#include "CdiConversion.h"

#include <filesystem>
#include <string>

// Reads an ethogram sheet (TSV, CSV, XLSX or ODS, as BORIS or CdiSheetWriter writes it) into a new scheme:
// columns found by name in any case and order, every header generation of BORIS, unknown columns kept in
// foreign fields; the subjects from "<name>.subjects.<ext>" beside a text sheet, or from a workbook's sheet
// headed "Subject name". A subjects sheet alone gives a scheme of subjects.
class CdiSheetReader
{
public:
    static CdiImportResult Read(const std::filesystem::path& path, const CdiImportOptions& options = {});
    // separator 0: sniffed. subjects may be empty.
    static CdiImportResult FromText(const std::string& ethogram, const std::string& subjects, char separator,
                                    const CdiImportOptions& options = {});
    // A workbook's bytes (.xlsx, or .ods with openDocument).
    static CdiImportResult FromWorkbook(const std::string& bytes, bool openDocument,
                                        const CdiImportOptions& options = {});
};
