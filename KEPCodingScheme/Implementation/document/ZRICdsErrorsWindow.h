#pragma once

// The document's modeless list of consistency errors (ZRCCdsErrorsDlg), as the document uses it. The
// document owns it once it is created.
class ZRICdsErrorsWindow
{
public:
    virtual ~ZRICdsErrorsWindow() = default;

    virtual bool IsWindowVisible() const = 0;
    // Shows the window and brings it to the front.
    virtual void ShowWindow() = 0;
    // Runs the full consistency check and refills the list.
    virtual void Refresh() = 0;
    virtual void HideWindow() = 0;
};
