#pragma once

#include "ZCGuiDialog.h"

// A dialog that the user may resize; it comes back with the size and place it was closed with (kept
// through the window settings under its template id). Its controls follow its size through its layout:
// what the original dialogs anchored to their edges stretches with the layout here. It never becomes
// smaller than the size its layout needs.
class ZCGuiDlgResizable : public ZCGuiDialog
{
    Q_OBJECT

public:
    ZCGuiDlgResizable(long templateId, QWidget* parent = nullptr);

protected:
    bool RestorePlacement() override;
};
