/*
 * Records aspect codes and counts deactivations; a code is stored before OnAspect runs, so the
 * callback already finds it in Aspects().
 */
#include "ZRCRecordingComponent.h"

#include "ZRCGuiUpdateNotice.h"

ZRCRecordingComponent::ZRCRecordingComponent() = default;

ZRCRecordingComponent::~ZRCRecordingComponent() = default;

bool ZRCRecordingComponent::UpdateGUIComponent(const ZRCGuiUpdateAspect& aspect)
{
    m_aspects.push_back(aspect.GetCode());
    if (OnAspect) {
        OnAspect(aspect.GetCode());
    }
    return false;
}

void ZRCRecordingComponent::OnDeactivateComponent(ZRCGuiComponentDoc*)
{
    ++m_deactivations;
}
