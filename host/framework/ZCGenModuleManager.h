#pragma once

#include <vector>

class ZCGenModule;

// The modules of the loaded component libraries, in the order they were added. Modules are not owned.
class ZCGenModuleManager
{
public:
    // Adding a module twice keeps one entry. A module added after InitInstances is initialised at once.
    static void AddModule(ZCGenModule* module);
    // A module that was initialised gets OnExitInstance first.
    static void RemoveModule(ZCGenModule* module);
    static bool HasModule(const ZCGenModule* module);

    // OnLoadCommonSharedResources and OnInitInstance on every module not initialised yet; false when one
    // of them failed.
    static bool InitInstances();
    // OnExitInstance on every initialised module, in reverse order.
    static void ExitInstances();
};
