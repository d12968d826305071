#pragma once

#include "framework/ZCGenModule.h"

// The editor component as the host's module manager drives it: at start-up it registers the classes the
// host and the frame create by name, and the document template of the coding-scheme frame.
class ZRCCdsModule : public ZCGenModule
{
public:
    ~ZRCCdsModule() override;

    bool OnInitInstance() override;

    // Registers the classes only (also used by tests that open frames without the module manager).
    static void RegisterClasses();
};
