/*
 * Makes the shell's panes, frame and views creatable by class name and registers the document
 * template that ties the frame to its top view. OnInitInstance registers the classes first and the
 * template second, because the template refers to its classes only by their names. RegisterClasses
 * is static and needs no module object, so it can also run alone.
 */
#include "ZRCCdsModule.h"

#include "ZRCCdsAttributesSplitView.h"
#include "ZRCCdsBehaviorsSplitView.h"
#include "ZRCCdsCdsSplitView.h"
#include "ZRCCdsElementsFrameWnd.h"
#include "ZRCCdsFooterView.h"
#include "ZRCCdsHeaderView.h"
#include "ZRCCdsMainSplitView.h"
#include "ZRCCdsPropertiesHeaderView.h"
#include "ZRCCdsPropertiesSplitView.h"
#include "ZRCCdsSubjectsSplitView.h"
#include "document/ZRCCdsDoc.h"
#include "framework/ZCGuiClassFactory.h"
#include "framework/ZCGuiSharedMultiDocTemplate.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "properties/ZRCCdsRegisterPropertiesViews.h"
#include "views/ZRCCdsViewRegistry.h"

#include <memory>

ZRCCdsModule::~ZRCCdsModule() = default;

void ZRCCdsModule::RegisterClasses()
{
    ZCGuiClassFactory::Register<ZRCCdsElementsFrameWnd>();
    ZCGuiClassFactory::Register<ZRCCdsMainSplitView>();
    ZCGuiClassFactory::Register<ZRCCdsCdsSplitView>();
    ZCGuiClassFactory::Register<ZRCCdsPropertiesSplitView>();
    ZCGuiClassFactory::Register<ZRCCdsSubjectsSplitView>();
    ZCGuiClassFactory::Register<ZRCCdsBehaviorsSplitView>();
    ZCGuiClassFactory::Register<ZRCCdsAttributesSplitView>();
    ZCGuiClassFactory::Register<ZRCCdsHeaderView>();
    ZCGuiClassFactory::Register<ZRCCdsFooterView>();
    ZCGuiClassFactory::Register<ZRCCdsPropertiesHeaderView>();
    // The element views and the properties views are registered by their own functions; the panes
    // ask for them by name as well, for example "ZRCCdsPropertiesView".
    ZRCCdsRegisterViews();
    ZRCCdsRegisterPropertiesViews();
}

bool ZRCCdsModule::OnInitInstance()
{
    RegisterClasses();
    ZRCGuiDocViewManager& manager = ZRCGuiDocViewManager::Instance();
    // A template already registered under this id counts as success, so a repeated initialisation
    // does not add a second one.
    if (manager.GetDocTemplate(ZRCCdsDoc::kTemplateId)) {
        return true;
    }
    return manager.RegisterDocTemplate(ZRCCdsDoc::kTemplateId,
                                       std::make_unique<ZCGuiSharedMultiDocTemplate>(
                                           11684, "ZRCCdsElementsFrameWnd", "ZRCCdsMainSplitView"));
}
