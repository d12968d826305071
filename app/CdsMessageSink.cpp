/*
 * Turns a report's wide-string arguments into Qt strings and passes them on with the error id; the
 * display call follows only when that returns true.
 */
#include "CdsMessageSink.h"

#include "services/ErrorManagerService.h"
#include "services/ZRCFWEmsUtils.h"

#include <QStringList>

void CdsMessageSink::Report(unsigned errorId, const std::vector<std::wstring>& arguments)
{
    QStringList texts;
    for (const std::wstring& argument : arguments) {
        texts << QString::fromStdWString(argument);
    }
    if (ZRCFWEmsUtils::Report(errorId, texts, __func__, __FILE__)) {
        ErrorManagerService::Display(0, 1);
    }
}
