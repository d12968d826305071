/*
 * Passes the subjects, behaviors and attributes panes to the class factory; call it before a
 * layout asks for them.
 */
#include "ZRCCdsViewRegistry.h"

#include "ZRCCdsAttributesView.h"
#include "ZRCCdsBehaviorsView.h"
#include "ZRCCdsSubjectsView.h"
#include "framework/ZCGuiClassFactory.h"

void ZRCCdsRegisterViews()
{
    ZCGuiClassFactory::Register<ZRCCdsSubjectsView>();
    ZCGuiClassFactory::Register<ZRCCdsBehaviorsView>();
    ZCGuiClassFactory::Register<ZRCCdsAttributesView>();
}
