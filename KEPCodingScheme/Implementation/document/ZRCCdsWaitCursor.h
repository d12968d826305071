#pragma once

// Shows the wait cursor over the whole application for the guard's lifetime, so that a long operation
// restores the cursor on every way out. Guards nest. Without a GUI application it does nothing.
class ZRCCdsWaitCursor
{
public:
    ZRCCdsWaitCursor();
    ~ZRCCdsWaitCursor();
    ZRCCdsWaitCursor(const ZRCCdsWaitCursor&) = delete;
    ZRCCdsWaitCursor& operator=(const ZRCCdsWaitCursor&) = delete;

private:
    bool m_shown = false;
};
