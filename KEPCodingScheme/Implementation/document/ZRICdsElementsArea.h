#pragma once

#include "CssTypes.h"

// The elements area of the coding-scheme frame (ZRCCdsCdsSplitView): one column per element kind
// (subjects, behaviors, modifiers). The document finds it among its views and shows, hides and sizes the
// columns through it. Kinds other than 1, 2 and 3 address no column.
class ZRICdsElementsArea
{
public:
    virtual ~ZRICdsElementsArea() = default;

    virtual bool IsPaneHidden(Css::ZRCssElemType kind) const = 0;
    // Shows or hides the kind's column and lays the visible columns out again.
    virtual void ShowPane(Css::ZRCssElemType kind, bool show) = 0;
    // The column's width as a fraction of the area's client width; 0 when the area has no width.
    virtual double GetPaneWidth(Css::ZRCssElemType kind) const = 0;
    // Sets the column to fraction of the client width (whole pixels) and lays the columns out again.
    virtual void SetPaneWidth(Css::ZRCssElemType kind, double fraction) = 0;
};
