#pragma once

// A component library as the host drives it: constructed when the library is loaded, initialised by the
// module manager at start-up and told when the application exits.
class ZCGenModule
{
public:
    virtual ~ZCGenModule();

    // Registers what the library offers (classes, document templates); false when that fails.
    virtual bool OnInitInstance();
    virtual void OnExitInstance();
    // The shared resources the library needs from the host; none by default.
    virtual void OnLoadCommonSharedResources();
};
