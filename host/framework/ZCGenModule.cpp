/*
 * Default module hooks: start-up reports success, while exit and resource loading do nothing.
 */
#include "ZCGenModule.h"

ZCGenModule::~ZCGenModule() = default;

bool ZCGenModule::OnInitInstance()
{
    return true;
}

void ZCGenModule::OnExitInstance() {}

void ZCGenModule::OnLoadCommonSharedResources() {}
