/*
 * Picks the reader or writer for another program's coding scheme file from the ending of its name
 * alone; the content is not looked at here. Import and Export classify the path with KindOf and
 * return the result of the matching class unchanged. A path with no handler gives a result in
 * which only the error is set. CanImport and CanExport answer from the same classification, so
 * they agree with what Import and Export will accept.
 */
#include "CdiConverter.h"

#include "CdiBorisReader.h"
#include "CdiBorisWriter.h"
#include "CdiElanReader.h"
#include "CdiElanWriter.h"
#include "CdiJWatcherReader.h"
#include "CdiSheetReader.h"
#include "CdiSheetWriter.h"
#include "model/CssCodingScheme.h"

#include <algorithm>

namespace {

// The two ELAN kinds share a reader, but only ElanVocabulary has a writer, so CanExport and Export
// need them apart.
enum class Kind
{
    Unknown,
    Boris,
    Sheet,
    ElanVocabulary,
    ElanFile,
    JWatcher,
};

Kind KindOf(const std::filesystem::path& path)
{
    std::string name = path.filename().string();
    // Lowercasing lets "Study.BORIS.GZ" match. The unsigned char parameter matters: std::tolower
    // is undefined for most negative values, which the bytes of a non-ASCII name can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The name must be longer than the suffix, so a file called just ".csv" is Unknown. Whole
    // suffixes are compared because path.extension() would give only ".gz" for "a.boris.gz".
    const auto endsWith = [&](const char* suffix) {
        const std::string s = suffix;
        return name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    if (endsWith(".boris") || endsWith(".boris.gz")) {
        return Kind::Boris;
    }
    if (endsWith(".tsv") || endsWith(".csv") || endsWith(".txt") || endsWith(".xlsx") || endsWith(".ods")) {
        return Kind::Sheet;
    }
    if (endsWith(".ecv")) {
        return Kind::ElanVocabulary;
    }
    if (endsWith(".etf") || endsWith(".eaf")) {
        return Kind::ElanFile;
    }
    if (endsWith(".gdf") || endsWith(".fmf")) {
        return Kind::JWatcher;
    }
    return Kind::Unknown;
}

} // namespace

const std::vector<CdiConverter::Format>& CdiConverter::Formats()
{
    // Built once, on the first call, so the returned reference stays valid. The two flags restate
    // by hand what KindOf and CanExport decide, so a new format has to be added in both places.
    static const std::vector<Format> formats = {
        {"BORIS project", "*.boris *.boris.gz", true, true},
        {"Ethogram sheet", "*.tsv *.csv *.xlsx *.ods", true, true},
        {"ELAN controlled vocabulary", "*.ecv", true, true},
        {"ELAN template or annotation file", "*.etf *.eaf", true, false},
        {"JWatcher definitions", "*.gdf *.fmf", true, false},
    };
    return formats;
}

bool CdiConverter::CanImport(const std::filesystem::path& path)
{
    return KindOf(path) != Kind::Unknown;
}

bool CdiConverter::CanExport(const std::filesystem::path& path)
{
    const Kind kind = KindOf(path);
    return kind == Kind::Boris || kind == Kind::Sheet || kind == Kind::ElanVocabulary;
}

CdiImportResult CdiConverter::Import(const std::filesystem::path& path, const CdiImportOptions& options)
{
    switch (KindOf(path)) {
    case Kind::Boris:
        return CdiBorisReader::Read(path, options);
    case Kind::Sheet:
        return CdiSheetReader::Read(path, options);
    case Kind::ElanVocabulary:
    case Kind::ElanFile:
        return CdiElanReader::Read(path, options);
    case Kind::JWatcher:
        return CdiJWatcherReader::Read(path, options);
    case Kind::Unknown:
        break;
    }
    CdiImportResult result;
    result.error = "unknown file type \"" + path.filename().string() +
                   "\" (expected .boris, .boris.gz, .tsv, .csv, "
                   ".xlsx, .ods, .ecv, .etf, .eaf, .gdf or .fmf)";
    return result;
}

CdiExportResult CdiConverter::Export(const CssCodingScheme& scheme, const std::filesystem::path& path)
{
    switch (KindOf(path)) {
    case Kind::Boris:
        return CdiBorisWriter::Write(scheme, path);
    case Kind::Sheet:
        return CdiSheetWriter::Write(scheme, path);
    case Kind::ElanVocabulary:
        return CdiElanWriter::Write(scheme, path);
    // Covers ElanFile and JWatcher, which can be read but not written, as well as Unknown.
    default:
        break;
    }
    CdiExportResult result;
    result.error = "cannot export to \"" + path.filename().string() +
                   "\" (expected .boris, .boris.gz, .tsv, .csv, .xlsx, "
                   ".ods or .ecv)";
    return result;
}
