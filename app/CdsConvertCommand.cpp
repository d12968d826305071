/*
 * Converts in three steps: check the arguments, load the input into a CssCodingScheme, write that
 * scheme out. On either side a .json name goes through CssSchemeFile and another through
 * CdiConverter, so two foreign formats also meet in the scheme. Remarks from import and export
 * gather in one report, whose losses decide between Complete and WithLosses. Bad arguments, a
 * failed load and a failed write all return Unreadable with a message on err.
 */
#include "CdsConvertCommand.h"

#include "CdiConverter.h"
#include "file/CssSchemeFile.h"
#include "model/CssCodingScheme.h"

#include <QFile>

namespace {

bool IsScheme(const QString& path)
{
    return path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
}

std::filesystem::path Native(const QString& path)
{
    return std::filesystem::path(path.toStdString());
}

} // namespace

CdsConvertCommand::Result CdsConvertCommand::Run(const QString& in, const QString& out, const QString& as,
                                                 const QString& reportPath, QTextStream& err)
{
    if (in.isEmpty() || out.isEmpty()) {
        err << "--convert needs an input and an output file: --convert IN OUT\n";
        return Unreadable;
    }
    if (!as.isEmpty() && as != QStringLiteral("behaviors") && as != QStringLiteral("modifiers")) {
        err << "--as takes \"behaviors\" or \"modifiers\", not \"" << as << "\"\n";
        return Unreadable;
    }
    // Tested before the input is read, so an unknown output type costs no import.
    if (!IsScheme(out) && !CdiConverter::CanExport(Native(out))) {
        err << "cannot write \"" << out << "\": unknown output type\n";
        return Unreadable;
    }
    CdiReport report;
    std::unique_ptr<CssCodingScheme> scheme;
    if (IsScheme(in)) {
        CssLoadResult loaded = CssSchemeFile::Load(Native(in));
        if (!loaded.scheme) {
            err << in << ": " << QString::fromStdString(loaded.error.Text()) << "\n";
            return Unreadable;
        }
        scheme = std::move(loaded.scheme);
    } else {
        CdiImportOptions options;
        // An empty as gives false here, which reads vocabularies as behaviors.
        options.vocabulariesAsModifiers = as == QStringLiteral("modifiers");
        CdiImportResult imported = CdiConverter::Import(Native(in), options);
        if (!imported.scheme) {
            err << in << ": " << QString::fromStdString(imported.error) << "\n";
            return Unreadable;
        }
        scheme = std::move(imported.scheme);
        report = imported.report;
    }
    std::string error;
    if (IsScheme(out)) {
        error = CssSchemeFile::Save(*scheme, Native(out));
    } else {
        CdiExportResult exported = CdiConverter::Export(*scheme, Native(out));
        error = exported.error;
        // The export's lines are added to the import's, so one text and one HasLosses cover both
        // halves; a kind other than Kept or Changed counts as lost.
        for (const CdiReport::Line& line : exported.report.Lines()) {
            if (line.kind == CdiReport::Kind::Kept) {
                report.Kept(line.element, line.field, line.detail);
            } else if (line.kind == CdiReport::Kind::Changed) {
                report.Changed(line.element, line.field, line.detail);
            } else {
                report.Lost(line.element, line.field, line.detail);
            }
        }
    }
    if (!error.empty()) {
        err << out << ": " << QString::fromStdString(error) << "\n";
        return Unreadable;
    }
    const QString text = QString::fromStdString(report.Text());
    err << text;
    if (!reportPath.isEmpty()) {
        QFile file(reportPath);
        // A failed report file is only mentioned on err: the converted file is already written,
        // and the result stays as it is.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
            err << reportPath << ": the report cannot be written: " << file.errorString() << "\n";
        }
    }
    return report.HasLosses() ? WithLosses : Complete;
}
