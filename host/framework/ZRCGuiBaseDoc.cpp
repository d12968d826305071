/*
 * Default component behaviour of a document. Activation and closing windows go through the
 * doc/view manager, the start, deactivate and save notifications do nothing, and updates and
 * commands return false unless a derived class overrides them.
 */
#include "ZRCGuiBaseDoc.h"

#include "ZRCGuiDocViewManager.h"

ZRCGuiBaseDoc::ZRCGuiBaseDoc() = default;

ZRCGuiBaseDoc::~ZRCGuiBaseDoc() = default;

void ZRCGuiBaseDoc::OnStartComponent() {}

// An override that does not call this version loses the step that reports the document to the
// manager as active.
void ZRCGuiBaseDoc::OnActivateComponent()
{
    ZRCGuiDocViewManager::Instance().SetActiveComponent(this);
}

void ZRCGuiBaseDoc::OnDeactivateComponent(ZRCGuiComponentDoc*) {}

void ZRCGuiBaseDoc::OnSaveComponent() {}

void ZRCGuiBaseDoc::OnCloseAllWindows()
{
    ZRCGuiDocViewManager::Instance().CloseFrames(this);
}

bool ZRCGuiBaseDoc::OnUpdateComponent(long long, QObject*)
{
    return false;
}

bool ZRCGuiBaseDoc::UpdateGUIComponent(const ZRCGuiUpdateAspect&)
{
    return false;
}

bool ZRCGuiBaseDoc::OnCommand(unsigned)
{
    return false;
}

bool ZRCGuiBaseDoc::OnCommandUI(ZCGuiCmdUI&)
{
    return false;
}
