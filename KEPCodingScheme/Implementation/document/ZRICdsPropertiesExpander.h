#pragma once

// The properties header of the coding-scheme frame: whether the properties area below the element panes
// is expanded. The state is the main split view's; setting it through the header also updates the main
// split view, the header's caption and its icon.
class ZRICdsPropertiesExpander
{
public:
    virtual ~ZRICdsPropertiesExpander() = default;

    virtual bool IsPropertiesExpanded() const = 0;
    virtual void SetPropertiesExpanded(bool expanded) = 0;
};
