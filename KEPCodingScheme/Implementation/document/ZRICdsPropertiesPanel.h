#pragma once

// The properties view of the coding-scheme frame, as the document drives it.
class ZRICdsPropertiesPanel
{
public:
    virtual ~ZRICdsPropertiesPanel() = default;

    // Shows the element, or an empty form for -1.
    virtual void ShowElement(long id) = 0;
    // Enables or disables editing in the form (the lock state changed).
    virtual void EnableControls(bool enable) = 0;
};
