/*
 * Keeps a component document in the manager's list from construction to destruction and passes
 * activation requests to the derived class.
 */
#include "ZRCGuiComponentDoc.h"

#include "ZRCGuiDocViewManager.h"

ZRCGuiComponentDoc::ZRCGuiComponentDoc()
{
    ZRCGuiDocViewManager::Instance().RegisterComponent(this);
}

ZRCGuiComponentDoc::~ZRCGuiComponentDoc()
{
    ZRCGuiDocViewManager::Instance().UnregisterComponent(this);
}

void ZRCGuiComponentDoc::ActivateComponent()
{
    OnActivateComponent();
}
