#pragma once

// Shows the errors reported through ZRCFWEmsUtils::Report and forgets them.
class ErrorManagerService
{
public:
    // owner: 0, the active window. flags: 1 shows all reports in one message box, 0 one box per report.
    static void Display(int owner = 0, int flags = 1);
};
