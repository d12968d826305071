#pragma once

#include "ZRCGuiColorRef.h"

// Proposes fill colours for new elements: a deterministic sequence of distinct, pleasant colours. The
// application uses the built-in ZRCGenDefaultColorGenerator; tests install their own or reset it.
class ZRCGenColorGenerator
{
public:
    virtual ~ZRCGenColorGenerator() = default;

    virtual COLORREF GetNextColor() = 0;
    // The sequence starts again from its first colour.
    virtual void Reset() = 0;

    static ZRCGenColorGenerator& Instance();
    // Installs generator (not owned; it must outlive its installation), or the built-in one for nullptr.
    // Returns what was installed before, never null.
    static ZRCGenColorGenerator* Install(ZRCGenColorGenerator* generator);
};
