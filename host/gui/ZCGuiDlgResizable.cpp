#include "ZCGuiDlgResizable.h"

ZCGuiDlgResizable::ZCGuiDlgResizable(long templateId, QWidget* parent) : ZCGuiDialog(templateId, parent)
{
    setSizeGripEnabled(true);
}

bool ZCGuiDlgResizable::RestorePlacement()
{
    if (!RestoreWindowPlacement(*this)) {
        return false;
    }
    // A stored size from an older layout may be too small for this one.
    resize(size().expandedTo(minimumSizeHint()));
    return true;
}
