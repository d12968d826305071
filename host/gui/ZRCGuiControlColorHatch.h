#pragma once

#include "services/ZRCGuiColorRef.h"

#include <QAbstractButton>

// A swatch that shows a fill colour and hatch pattern and is clicked to change them (the owner opens the
// colour-and-pattern dialog on clicked()). It takes the keyboard focus and answers Space like any button.
// Disabled, it shows the fill washed out and does not react. Checkable swatches (the colour choices of
// the colour-and-pattern dialog) show a ring while checked.
class ZRCGuiControlColorHatch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ZRCGuiControlColorHatch(QWidget* parent = nullptr);

    // pattern: 0..5 hatch, -1 none (see ZRCGuiColorRef). Repaints when the fill changes.
    void SetColorHatch(COLORREF color, int pattern);
    COLORREF GetColor() const { return m_color; }
    int GetPattern() const { return m_pattern; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    COLORREF m_color = ZRCGuiColorRef::Rgb(255, 255, 255);
    int m_pattern = -1;
    bool m_hovered = false;
};
