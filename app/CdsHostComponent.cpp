#include "CdsHostComponent.h"

#include "ZRCGuiUpdateNotice.h"
#include "document/ZRCCdsComponentNotices.h"

#include <QTimer>

CdsHostComponent::CdsHostComponent(std::function<void()> showSettings, std::function<void()> changed)
    : m_showSettings(std::move(showSettings)), m_changed(std::move(changed))
{
}

void CdsHostComponent::OnActivateComponent() {}

bool CdsHostComponent::UpdateGUIComponent(const ZRCGuiUpdateAspect& aspect)
{
    if (aspect.GetCode() != kAspectShowSettings) {
        if (m_changed) {
            m_changed();
        }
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
