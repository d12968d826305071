/*
 * Keeps a dialog's place between uses: the first showEvent restores it and done saves it, whether
 * the dialog is accepted or rejected.
 */
#include "ZCGuiDialog.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QShowEvent>

ZCGuiDialog::ZCGuiDialog(long templateId, QWidget* parent) : QDialog(parent), ZCWPeWndSettings(templateId) {}

void ZCGuiDialog::SetBackground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QPushButton* ZCGuiDialog::AddOkCancel(QBoxLayout& row, QWidget& panel)
{
    auto* ok = new QPushButton(tr("OK"), &panel);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), &panel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // With autoDefault on, Cancel would become the default button on getting the focus, and Enter
    // would press it instead of OK.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row.addWidget(ok);
    row.addWidget(cancel);
    return ok;
}

void ZCGuiDialog::done(int result)
{
    SaveWindowPlacement(*this);
    QDialog::done(result);
}

void ZCGuiDialog::showEvent(QShowEvent* event)
{
    // Later shows skip the restore, so a dialog hidden and shown again is not moved.
    if (!m_placed) {
        m_placed = true;
        RestorePlacement();
    }
    QDialog::showEvent(event);
}

bool ZCGuiDialog::RestorePlacement()
{
    // Taken before the restore, which may change the size, and put back after it.
    const QSize own = size();
    if (!RestoreWindowPlacement(*this)) {
        return false;
    }
    resize(own);
    return true;
}
