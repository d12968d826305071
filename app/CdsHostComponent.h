#pragma once

#include "framework/ZRCGuiBaseDoc.h"

#include <functional>

// The application as a component of the doc/view manager: it receives the aspect codes the editor sends
// to its host (the request to show the coding-scheme settings) and passes every other one on as a notice
// that the scheme may have changed.
class CdsHostComponent : public ZRCGuiBaseDoc
{
    Q_OBJECT

public:
    CdsHostComponent(std::function<void()> showSettings, std::function<void()> changed);

    // The host never becomes the active component; it has no windows of its own here.
    void OnActivateComponent() override;
    bool UpdateGUIComponent(const ZRCGuiUpdateAspect& aspect) override;

private:
    std::function<void()> m_showSettings;
    std::function<void()> m_changed;
};
