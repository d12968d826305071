#pragma once

#include "ZRCGuiComponentDoc.h"

// The base answers of a component document: activation makes it the active component, closing the
// windows closes every frame opened for it, and it handles no aspect, update or command of its own.
class ZRCGuiBaseDoc : public ZRCGuiComponentDoc
{
    Q_OBJECT

public:
    ZRCGuiBaseDoc();
    ~ZRCGuiBaseDoc() override;

    // Nothing to open: a component with windows opens them itself.
    void OnStartComponent() override;
    // SetActiveComponent(this) on the doc/view manager.
    void OnActivateComponent() override;
    // Nothing to store.
    void OnDeactivateComponent(ZRCGuiComponentDoc* other) override;
    // Nothing to save.
    void OnSaveComponent() override;
    // Closes every frame opened for this document.
    void OnCloseAllWindows() override;
    // false: not handled.
    bool OnUpdateComponent(long long code, QObject* object) override;
    bool UpdateGUIComponent(const ZRCGuiUpdateAspect& aspect) override;
    bool OnCommand(unsigned id) override;
    bool OnCommandUI(ZCGuiCmdUI& cmdUI) override;
};
