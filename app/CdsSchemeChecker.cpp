/*
 * Loads a scheme, runs the check over its elements and prints what its error manager then holds;
 * the result tells no errors, errors and an unreadable file apart.
 */
#include "CdsSchemeChecker.h"

#include "CdsSchemeStorage.h"
#include "ZRCCssErrorManager.h"
#include "model/CssCodingScheme.h"

CdsSchemeChecker::Result CdsSchemeChecker::Check(const QString& path, QTextStream& out, QTextStream& err)
{
    // Named as given, like the errors of the check.
    const CdsSchemeStorage::Loaded loaded = CdsSchemeStorage::Load(path, path);
    if (!loaded.scheme) {
        // Nothing goes to out here, so that stream carries scheme errors only.
        err << loaded.error << Qt::endl;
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
