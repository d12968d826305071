#pragma once

#include "framework/ZRCGuiBaseDoc.h"

#include <functional>
#include <vector>

// Another component of the suite, for tests: registered with the doc/view manager while it lives, it
// keeps the code of every aspect it receives and the deactivations it is told of, and handles nothing.
// OnAspect, when set, is called with each code as it arrives (to interleave aspects with other events).
class ZRCRecordingComponent : public ZRCGuiBaseDoc
{
    Q_OBJECT

public:
    ZRCRecordingComponent();
    ~ZRCRecordingComponent() override;

    bool UpdateGUIComponent(const ZRCGuiUpdateAspect& aspect) override;
    void OnDeactivateComponent(ZRCGuiComponentDoc* other) override;

    const std::vector<long>& Aspects() const { return m_aspects; }
    void Clear() { m_aspects.clear(); }
    int Deactivations() const { return m_deactivations; }

    std::function<void(long code)> OnAspect;

private:
    std::vector<long> m_aspects;
    int m_deactivations = 0;
};
