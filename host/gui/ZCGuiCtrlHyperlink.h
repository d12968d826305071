#pragma once

#include <QAbstractButton>

// A button that looks like a link in a text: its caption underlined in the link colour, the pointing hand
// over it. It is clicked like any button (mouse, or Space while it has the focus).
class ZCGuiCtrlHyperlink : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ZCGuiCtrlHyperlink(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
