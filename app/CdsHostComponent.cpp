#include "CdsHostComponent.h"

#include "ZRCGuiUpdateNotice.h"

#include <QTimer>

CdsHostComponent::CdsHostComponent(std::function<void()> showSettings) : m_showSettings(std::move(showSettings)) {}

void CdsHostComponent::OnActivateComponent() {}

bool CdsHostComponent::UpdateGUIComponent(const ZRCGuiUpdateAspect& aspect)
{
    if (aspect.GetCode() != kAspectShowSettings) {
        return false;
    }
    // Shown once the sender's command has finished, so that the dialog does not run inside it.
    QTimer::singleShot(0, this, [this] {
        if (m_showSettings) {
            m_showSettings();
        }
    });
    return true;
}
