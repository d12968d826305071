#pragma once

struct ZRCFWEmsReport;

// Error reporting: reports are collected and shown to the user when the reporting code asks for it.
// ZRCFWEmsUtils::Report and ErrorManagerService::Display are the entry points that code calls; they go to
// the implementation installed here (the built-in ZRCFWEmsQueue until something else is installed).
class ZRCFWEmsService
{
public:
    virtual ~ZRCFWEmsService() = default;

    // Returns true when the report is to be shown, i.e. when the caller should call Display next.
    virtual bool Report(const ZRCFWEmsReport& report) = 0;
    // Shows the reports collected so far and forgets them. owner: 0, the active window. flags: 1 shows all
    // collected reports in one message box, 0 one box per report.
    virtual void Display(int owner, int flags) = 0;

    static ZRCFWEmsService& Instance();
    // Installs service (not owned; it must outlive its installation), or the built-in queue for nullptr.
    // Returns what was installed before, never null.
    static ZRCFWEmsService* Install(ZRCFWEmsService* service);
};
