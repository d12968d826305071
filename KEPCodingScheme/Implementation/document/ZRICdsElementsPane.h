#pragma once

// One element pane of the coding-scheme frame (the subjects, behaviors or modifiers split view with its
// header and footer bars). The document finds the panes among its views and passes lock changes on.
class ZRICdsElementsPane
{
public:
    virtual ~ZRICdsElementsPane() = default;

    // Passes the lock state to the pane's header and footer bars.
    virtual void SetLocked(bool locked) = 0;
};
