#include "CdsSchemeChecker.h"

#include "ZRCCssErrorManager.h"
#include "file/CssSchemeFile.h"
#include "model/CssCodingScheme.h"

CdsSchemeChecker::Result CdsSchemeChecker::Check(const QString& path, QTextStream& out, QTextStream& err)
{
    const CssLoadResult loaded = CssSchemeFile::Load(path.toStdWString());
    if (!loaded.scheme) {
        err << QString::fromStdString(loaded.error.Text()) << Qt::endl;
        return Unreadable;
    }
    ZRCCssErrorManager* errors = loaded.scheme->GetErrorManager();
    if (errors->CheckAllElements()) {
        return NoErrors;
    }
    for (const auto& [element, error] : errors->GetAllErrors()) {
        (void)element;
        out << "E" << error.GetErrorID() << ": " << QString::fromStdWString(error.GetErrorStr()) << Qt::endl;
    }
    return HasErrors;
}
