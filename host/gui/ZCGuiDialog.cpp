#include "ZCGuiDialog.h"

#include <QShowEvent>

ZCGuiDialog::ZCGuiDialog(long templateId, QWidget* parent) : QDialog(parent), ZCWPeWndSettings(templateId) {}

void ZCGuiDialog::SetBackground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void ZCGuiDialog::done(int result)
{
    SaveWindowPlacement(*this);
    QDialog::done(result);
}

void ZCGuiDialog::showEvent(QShowEvent* event)
{
    if (!m_placed) {
        m_placed = true;
        RestorePlacement();
    }
    QDialog::showEvent(event);
}

bool ZCGuiDialog::RestorePlacement()
{
    const QSize own = size();
    if (!RestoreWindowPlacement(*this)) {
        return false;
    }
    resize(own);
    return true;
}
