// The component library's entry: the one module object of the library and the functions through which the
// application attaches it to, and detaches it from, the host's module manager.
#include "dialogs/ZRCCdsDialogLauncherImpl.h"
#include "framework/ZCGenModuleManager.h"
#include "shell/ZRCCdsLibraryEntry.h"
#include "shell/ZRCCdsModule.h"

namespace {

ZRCCdsModule& Module()
{
    static ZRCCdsModule module;
    return module;
}

} // namespace

bool KEPCodingSchemeAttach()
{
    ZCGenModuleManager::AddModule(&Module());
    ZRCCdsDialogLauncher::Install(&ZRCCdsDialogLauncherImpl::Library());
    return ZCGenModuleManager::HasModule(&Module());
}

void KEPCodingSchemeDetach()
{
    ZCGenModuleManager::RemoveModule(&Module());
    if (ZRCCdsDialogLauncher::Instance() == &ZRCCdsDialogLauncherImpl::Library()) {
        ZRCCdsDialogLauncher::Install(nullptr);
    }
}
