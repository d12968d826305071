#pragma once

// The screen's scaling factor relative to 96 dots per inch, fixed at its first use so that every size
// derived from it agrees for the life of the process.
class ZCGuiDpi
{
public:
    static double Factor();
    // value times the factor, rounded to whole pixels.
    static int Scale(int value);
};
