/*
 * Stores each report twice, in the full history and in a pending batch that the next Display call
 * closes.
 */
#include "ZRCRecordingErrorService.h"

bool ZRCRecordingErrorService::Report(const ZRCFWEmsReport& report)
{
    m_reports.push_back(report);
    m_pending.push_back(report);
    return m_answer;
}

void ZRCRecordingErrorService::Display(int, int)
{
    m_displays.push_back(std::move(m_pending));
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_pending.clear();
}

std::vector<unsigned> ZRCRecordingErrorService::ReportedIds() const
{
    std::vector<unsigned> ids;
    ids.reserve(m_reports.size());
    for (const auto& report : m_reports) {
        ids.push_back(report.m_errorId);
    }
    return ids;
}
