#pragma once

#include "CdiReport.h"

#include <functional>
#include <memory>
#include <string>

class CssCodingScheme;

// How an import treats what it reads.
struct CdiImportOptions
{
    // ELAN vocabularies become behavior groups (false) or nominal modifier groups (true).
    bool vocabulariesAsModifiers = false;
    // Told the share done (0 to 1) now and then; answering false cancels the import, which then gives
    // no scheme.
    std::function<bool(double)> progress;
};

struct CdiImportResult
{
    std::unique_ptr<CssCodingScheme> scheme; // null when the input was refused or the import cancelled
    CdiReport report;
    std::string error; // why the input was refused; empty on success
    bool cancelled = false;
};

struct CdiExportResult
{
    CdiReport report;
    std::string error; // why nothing was written; empty on success
};
