/*
 * Packs an error id, its arguments and the code location into a report and passes it to the
 * current error service, whose answer goes back to the caller.
 */
#include "ZRCFWEmsUtils.h"

#include "ZRCFWEmsReport.h"
#include "ZRCFWEmsService.h"

bool ZRCFWEmsUtils::Report(unsigned errorId, const QStringList& arguments, const char* function,
                           const char* file)
{
    ZRCFWEmsReport report;
    report.m_errorId = errorId;
    report.m_arguments = arguments;
    // QString::fromUtf8 turns a null pointer into a null string, but the explicit "" keeps the
    // field non-null.
    report.m_function = QString::fromUtf8(function ? function : "");
    report.m_file = QString::fromUtf8(file ? file : "");
    return ZRCFWEmsService::Instance().Report(report);
}

bool ZRCFWEmsUtils::Report(unsigned errorId, const char* function, const char* file)
{
    return Report(errorId, {}, function, file);
}
