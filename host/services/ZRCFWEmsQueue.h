#pragma once

#include "ZRCFWEmsReport.h"
#include "ZRCFWEmsService.h"

#include <vector>

// The error reporting of the application: reports wait in a queue until Display shows them in a message
// box through the interaction seam (ZRCGuiInteraction) and empties the queue.
class ZRCFWEmsQueue : public ZRCFWEmsService
{
public:
    bool Report(const ZRCFWEmsReport& report) override;
    void Display(int owner, int flags) override;

    // The reports not yet displayed, oldest first.
    const std::vector<ZRCFWEmsReport>& Pending() const { return m_pending; }

    // Silent (e.g. when run from the command line without windows): reports are written to the log instead
    // of being queued, and Report answers false.
    void SetSilent(bool silent) { m_silent = silent; }
    bool IsSilent() const { return m_silent; }

private:
    std::vector<ZRCFWEmsReport> m_pending;
    bool m_silent = false;
};
