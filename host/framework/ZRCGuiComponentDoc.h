#pragma once

#include "ZCGuiDocument.h"

class QObject;
class ZCGuiCmdUI;
class ZRCGuiUpdateAspect;

// The document of a host component. It registers with the doc/view manager (ZRCGuiDocViewManager) for
// its whole life, so that it receives the aspect codes the other components send, and the host drives it
// through these callbacks.
class ZRCGuiComponentDoc : public ZCGuiDocument
{
    Q_OBJECT

public:
    ZRCGuiComponentDoc();
    ~ZRCGuiComponentDoc() override;

    // The component is started: it opens its windows.
    virtual void OnStartComponent() = 0;
    // The component is to become the active one (see ActivateComponent).
    virtual void OnActivateComponent() = 0;
    // The host switches from this component to other (null when the component asks itself).
    virtual void OnDeactivateComponent(ZRCGuiComponentDoc* other) = 0;
    // The host saves its components.
    virtual void OnSaveComponent() = 0;
    virtual void OnCloseAllWindows() = 0;
    // A change reported by the host's own services; true when handled.
    virtual bool OnUpdateComponent(long long code, QObject* object) = 0;
    // An aspect code sent by another component (ZRCGuiDocViewManager::NotifyGuiComponents); true when
    // handled.
    virtual bool UpdateGUIComponent(const ZRCGuiUpdateAspect& aspect) = 0;
    // Commands routed to the document after the active view; true when handled or answered.
    virtual bool OnCommand(unsigned id) = 0;
    virtual bool OnCommandUI(ZCGuiCmdUI& cmdUI) = 0;

    // Asks for the component to be the active one: runs OnActivateComponent. Views call it when they are
    // activated.
    void ActivateComponent();
};
