#pragma once

#include <memory>

class ZRCCdsDoc;
class ZRICdsErrorsWindow;

// Makes the document's errors window. The component library installs the dialogs' maker when it attaches,
// so the document needs no dialog class; while none is installed the check command only runs the check.
class ZRCCdsErrorsWindowFactory
{
public:
    using Maker = std::unique_ptr<ZRICdsErrorsWindow> (*)(ZRCCdsDoc& document);

    // Installs maker (null: none) and returns the one installed before.
    static Maker Install(Maker maker);
    static Maker Installed();
    // A new window for document, or null while no maker is installed.
    static std::unique_ptr<ZRICdsErrorsWindow> Make(ZRCCdsDoc& document);
};
