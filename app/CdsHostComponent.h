#pragma once

#include "framework/ZRCGuiBaseDoc.h"

#include <functional>

// The application as a component of the doc/view manager: it receives the aspect codes the editor sends
// to its host (the request to show the coding-scheme settings).
class CdsHostComponent : public ZRCGuiBaseDoc
{
    Q_OBJECT

public:
    static constexpr long kAspectShowSettings = 305;

    explicit CdsHostComponent(std::function<void()> showSettings);

    // The host never becomes the active component; it has no windows of its own here.
    void OnActivateComponent() override;
    bool UpdateGUIComponent(const ZRCGuiUpdateAspect& aspect) override;

private:
    std::function<void()> m_showSettings;
};
