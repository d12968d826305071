/*
 * Keeps one process-wide list of modules, starts them in the order they were added and shuts them
 * down in reverse. Each entry remembers whether its module's start-up succeeded, and only those
 * that did get OnExitInstance. The started flag decides whether AddModule merely records a module
 * or initialises it at once.
 */
#include "ZCGenModuleManager.h"

#include "ZCGenModule.h"

#include <algorithm>

namespace {

struct Entry
{
    ZCGenModule* module;
    bool initialised;
};

struct State
{
    std::vector<Entry> modules;
    bool started = false;
};

State& Modules()
{
    // Built on the first call, so a module added from another static object's constructor finds
    // the list ready.
    static State state;
    return state;
}

bool Init(Entry& entry)
{
    // Resources load first, so that OnInitInstance can already use them.
    entry.module->OnLoadCommonSharedResources();
    entry.initialised = entry.module->OnInitInstance();
    return entry.initialised;
}

} // namespace

void ZCGenModuleManager::AddModule(ZCGenModule* module)
{
    if (!module || HasModule(module)) {
        return;
    }
    State& state = Modules();
    state.modules.push_back({module, false});
    if (state.started) {
        Init(state.modules.back());
    }
}

void ZCGenModuleManager::RemoveModule(ZCGenModule* module)
{
    auto& modules = Modules().modules;
    const auto found = std::find_if(modules.begin(), modules.end(),
                                    [module](const Entry& entry) { return entry.module == module; });
    if (found == modules.end()) {
        return;
    }
    // Copied and erased before the call, so the module is already off the list while its
    // OnExitInstance runs.
    const Entry entry = *found;
    modules.erase(found);
    if (entry.initialised) {
        entry.module->OnExitInstance();
    }
}

bool ZCGenModuleManager::HasModule(const ZCGenModule* module)
{
    const auto& modules = Modules().modules;
    return std::any_of(modules.begin(), modules.end(),
                       [module](const Entry& entry) { return entry.module == module; });
}

bool ZCGenModuleManager::InitInstances()
{
    State& state = Modules();
    state.started = true;
    bool ok = true;
    for (Entry& entry : state.modules) {
        // A failure does not stop the loop; the failed module stays uninitialised and a later
        // InitInstances tries it again.
        if (!entry.initialised && !Init(entry)) {
            ok = false;
        }
    }
    return ok;
}

void ZCGenModuleManager::ExitInstances()
{
    State& state = Modules();
    for (auto it = state.modules.rbegin(); it != state.modules.rend(); ++it) {
        if (it->initialised) {
            // The entry stays listed with its flag cleared, so a later InitInstances starts the
            // module again.
            it->initialised = false;
            it->module->OnExitInstance();
        }
    }
    state.started = false;
}
