#pragma once

#include "CssTypes.h"

// The properties view of the coding-scheme frame, as the document drives it.
class ZRICdsPropertiesPanel
{
public:
    virtual ~ZRICdsPropertiesPanel() = default;

    // Shows the element, or an empty form for -1.
    virtual void ShowElement(long id) = 0;
    // The element the form shows; -1 for none.
    virtual long GetCurrentElement() const { return -1; }
    // The element changed by another way than the form (a paste, a generated code): a form showing it shows
    // it again. Panels that show nothing of it ignore it.
    virtual void RefreshElement(long id) { static_cast<void>(id); }
    // Enables or disables editing in the form (the lock state changed).
    virtual void EnableControls(bool enable) = 0;
    // Puts the keyboard focus on the form's control for column of an element pane of kind. Panels without
    // such controls ignore it.
    virtual void FocusProperty(Css::ZRCssElemType kind, int column)
    {
        static_cast<void>(kind);
        static_cast<void>(column);
    }
};
