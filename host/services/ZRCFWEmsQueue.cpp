/*
 * Collects error reports until Display shows them in message boxes and empties the queue. In
 * silent mode Report writes to the log instead and queues nothing. Each box carries the messages
 * as its text and the code locations as its details, both in the order of reporting.
 */
#include "ZRCFWEmsQueue.h"

#include "gui/ZRCGuiInteraction.h"

#include <QGuiApplication>

namespace {

QString Paragraph(const ZRCFWEmsReport& report)
{
    return report.Text() + QStringLiteral("\n(Error %1)").arg(report.HexId());
}

QString LocationLine(const ZRCFWEmsReport& report)
{
    return QStringLiteral("%1 reported in %2 (%3)").arg(report.HexId(), report.m_function, report.m_file);
}

void Show(const std::vector<ZRCFWEmsReport>& reports)
{
    QStringList paragraphs;
    QStringList locations;
    for (const auto& report : reports) {
        paragraphs << Paragraph(report);
        locations << LocationLine(report);
    }
    ZRCGuiInteraction::MessageRequest request;
    request.caption = QGuiApplication::applicationDisplayName();
    request.text = paragraphs.join(QStringLiteral("\n\n"));
    request.details = locations.join(u'\n');
    request.icon = ZRCGuiInteraction::Icon::Error;
    request.buttons = ZRCGuiInteraction::Buttons::Ok;
    ZRCGuiInteraction::Instance().Message(request);
}

} // namespace

bool ZRCFWEmsQueue::Report(const ZRCFWEmsReport& report)
{
    // Checked only when a report comes in: reports queued before silent mode was switched on stay
    // pending, and Display still shows them.
    if (m_silent) {
        qWarning("%s: %s [%s]", qUtf8Printable(report.HexId()), qUtf8Printable(report.Text()),
                 qUtf8Printable(report.m_function));
        return false;
    }
    m_pending.push_back(report);
    return true;
}

void ZRCFWEmsQueue::Display(int owner, int flags)
{
    // Another owner is only logged; the reports are shown all the same.
    if (owner != 0) {
        qWarning("Error display: unknown owner %d; using the active window", owner);
    }
    // Taken out first: a message box runs its own event loop, and what is reported meanwhile waits for the
    // next Display.
    std::vector<ZRCFWEmsReport> reports;
    reports.swap(m_pending);
    if (reports.empty()) {
        return;
    }
    // Tests the lowest bit only. With three reports waiting, flags 1 opens one box with three
    // paragraphs, and flags 0 opens three boxes one after the other.
    if (flags & 1) {
        Show(reports);
        return;
    }
    for (const auto& report : reports) {
        Show({report});
    }
}
