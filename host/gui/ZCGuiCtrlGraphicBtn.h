#pragma once

#include <QAbstractButton>
#include <QColor>

class QStyleOptionButton;

// A button with an image and/or a text, painted by itself in a quiet, flat look: the bar buttons of the
// panes and the wizard. Flat buttons show their panel only while hovered, pressed or checked (the idle
// button is its background colour and content); a border frames the panel. Disabled buttons grey their
// image and text and do not react to the mouse.
//
// The image is the button's icon (setIcon); its size is iconSize(), 16 x 16 unless set.
class ZCGuiCtrlGraphicBtn : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ZCGuiCtrlGraphicBtn(QWidget* parent = nullptr);

    // Shorthand for setIcon and setIconSize.
    void SetImage(const QIcon& image, const QSize& size = QSize(16, 16));

    void SetFlat(bool flat);
    bool IsFlat() const { return m_flat; }
    void SetBorder(bool border);
    bool HasBorder() const { return m_border; }
    // Qt::AlignLeft or Qt::AlignHCenter (the default): where image and text sit.
    void SetContentAlignment(Qt::Alignment alignment);
    Qt::Alignment GetContentAlignment() const { return m_alignment; }
    // The idle background; an invalid colour (the default) lets the parent show through.
    void SetBackgroundColor(const QColor& color);
    QColor GetBackgroundColor() const { return m_background; }

    // The width that image, gap and text need, without padding: owners size bar buttons to it.
    int ContentWidth() const;
    // True while the mouse is over the enabled button.
    bool IsHovered() const { return m_hovered && isEnabled(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The panel under the content. The base fills the background colour and, when the panel shows, a
    // rounded tint and frame.
    virtual void DrawFace(QPainter& painter, const QRect& rect) const;
    // Image and text inside rect (the panel minus padding).
    virtual void DrawContent(QPainter& painter, const QRect& rect) const;
    // Whether the panel shows now: always for non-flat buttons, else while hovered, pressed or checked.
    bool IsPanelShown() const;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

    static constexpr int kHorizontalPadding = 6;
    static constexpr int kVerticalPadding = 3;
    static constexpr int kGap = 5;

private:
    bool m_flat = true;
    bool m_border = false;
    bool m_hovered = false;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    QColor m_background;
};
