#pragma once

#include "services/ZRCFWEmsReport.h"
#include "services/ZRCFWEmsService.h"

#include <vector>

// Error reporting for tests: keeps every report and what each Display call would have shown, and shows
// nothing. Install it with ScopedErrorService.
class ZRCRecordingErrorService : public ZRCFWEmsService
{
public:
    bool Report(const ZRCFWEmsReport& report) override;
    void Display(int owner, int flags) override;

    // Everything reported, oldest first, whether displayed or not.
    const std::vector<ZRCFWEmsReport>& Reports() const { return m_reports; }
    std::vector<unsigned> ReportedIds() const;
    // Reported and not yet displayed.
    const std::vector<ZRCFWEmsReport>& Pending() const { return m_pending; }
    // One entry per Display call: the reports it showed (empty when nothing was pending).
    const std::vector<std::vector<ZRCFWEmsReport>>& Displays() const { return m_displays; }

    // What Report answers (true unless changed).
    void SetReportAnswer(bool show) { m_answer = show; }

private:
    std::vector<ZRCFWEmsReport> m_reports;
    std::vector<ZRCFWEmsReport> m_pending;
    std::vector<std::vector<ZRCFWEmsReport>> m_displays;
    bool m_answer = true;
};
