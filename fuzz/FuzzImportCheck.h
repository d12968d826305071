#pragma once

// What every import must hold on arbitrary input: a refusal says why and gives no scheme; a scheme it gives
// is sound, saves to a file that reads back the same, and goes out through every writer and back in from
// the BORIS project it makes.
#include "CdiBorisReader.h"
#include "CdiBorisWriter.h"
#include "CdiElanWriter.h"
#include "CdiSheetWriter.h"
#include "CssSchemeInvariants.h"
#include "file/CssSchemeFile.h"
#include "model/CssCodingScheme.h"

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void FuzzFail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

inline void FuzzCheckImport(const CdiImportResult& result)
{
    if (!result.scheme) {
        if (result.error.empty()) {
            FuzzFail("a refused input gave no reason");
        }
        return;
    }
    for (const std::string& problem : CssSchemeProblems(*result.scheme)) {
        FuzzFail("imported scheme is unsound: " + problem);
    }
    const std::string saved = CssSchemeFile::ToString(*result.scheme);
    const CssLoadResult again = CssSchemeFile::FromString(saved);
    if (!again.scheme || CssSchemeFile::ToString(*again.scheme) != saved) {
        FuzzFail("an imported scheme does not save and read back: " + again.error.Text());
    }
    CdiReport report;
    std::string ethogram, subjects;
    CdiSheetWriter::ToText(*result.scheme, '\t', ethogram, subjects, report);
    CdiElanWriter::ToText(*result.scheme, report);
    const CdiImportResult back = CdiBorisReader::FromBytes(CdiBorisWriter::ToText(*result.scheme, report));
    if (!back.scheme) {
        FuzzFail("the BORIS project written from an import does not read back: " + back.error);
    }
}
