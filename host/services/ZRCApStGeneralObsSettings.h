#pragma once

// The general observation settings the editor depends on: the sampling method, which decides which subject
// groups, event types and columns are offered.
class ZRCApStGeneralObsSettings
{
public:
    // 1 continuous sampling, 2 instantaneous sampling, 3 both (Css::ESamplingMethod).
    int GetSamplingMethod() const { return m_samplingMethod; }
    // Refuses (false, nothing changed) anything but 1, 2 or 3.
    bool SetSamplingMethod(int method);

private:
    int m_samplingMethod = 1;
};
