#pragma once

#include <QStringList>

// The code location to pass to ZRCFWEmsUtils::Report: the enclosing function's full signature and file.
#define ZRC_FWEMS_HERE Q_FUNC_INFO, __FILE__

// Reports an error that the user must see. When it returns true, call ErrorManagerService::Display(0, 1)
// to show what was reported.
class ZRCFWEmsUtils
{
public:
    // arguments fill %1, %2, ... of the error's message; function and file may be null.
    static bool Report(unsigned errorId, const QStringList& arguments, const char* function,
                       const char* file);
    static bool Report(unsigned errorId, const char* function, const char* file);
};
