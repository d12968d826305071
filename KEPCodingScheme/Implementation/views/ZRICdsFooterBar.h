#pragma once

// The footer bar of an element pane, as the pane's element view drives it: its two add buttons (add an
// element next to the selection, add a group) follow what the selected row allows.
class ZRICdsFooterBar
{
public:
    virtual ~ZRICdsFooterBar() = default;

    virtual void EnableButtons(bool first, bool second) = 0;
};
