/*
 * Makes ZRCCdsPropertiesView known to ZCGuiClassFactory; no form is created here.
 */
#include "ZRCCdsRegisterPropertiesViews.h"

#include "ZRCCdsPropertiesView.h"
#include "framework/ZCGuiClassFactory.h"

void ZRCCdsRegisterPropertiesViews()
{
    ZCGuiClassFactory::Register<ZRCCdsPropertiesView>();
}
