#pragma once

#include "services/ZCWPeWndSettings.h"

#include <QDialog>

class QBoxLayout;
class QPushButton;

// A dialog that comes back where the user last left it: its place is kept through the window settings
// under its template id (the number that names the dialog), restored before it is first shown and saved
// whenever it closes. The dialog keeps the size its layout gives it; ZCGuiDlgResizable keeps the size too.
class ZCGuiDialog : public QDialog, public ZCWPeWndSettings
{
    Q_OBJECT

public:
    ZCGuiDialog(long templateId, QWidget* parent = nullptr);

    long GetTemplateId() const { return GetWindowSettingsKey(); }

    // Fills the dialog and the controls that do not paint their own ground with colour (the dialogs use
    // white, with one panel in the button-face colour).
    static void SetBackground(QWidget& widget, const QColor& colour);

public slots:
    void done(int result) override;

protected:
    // Adds OK (the default button, "okButton") and Cancel ("cancelButton") at the end of row, a layout of
    // panel: OK accepts the dialog, Cancel rejects it. Returns OK, whose caption and state dialogs change.
    QPushButton* AddOkCancel(QBoxLayout& row, QWidget& panel);

    void showEvent(QShowEvent* event) override;
    // Gives the dialog its stored place (its size stays its own); false when nothing is stored.
    virtual bool RestorePlacement();

private:
    bool m_placed = false;
};
