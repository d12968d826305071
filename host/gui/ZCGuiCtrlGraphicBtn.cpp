/*
 * A push button that paints itself from its state: face first, then image and text. The setters
 * store an attribute and request a repaint, or a new layout where the size depends on it.
 * ContentWidth feeds the size hint, and DrawContent measures text the same way, so a button given
 * its hinted width shows its text uncut. The base class keeps the pressed and checked state; the
 * enter and leave events add the hover state.
 */
#include "ZCGuiCtrlGraphicBtn.h"

#include "ZCGuiCheckPainter.h"

#include <QEnterEvent>
#include <QPainter>

ZCGuiCtrlGraphicBtn::ZCGuiCtrlGraphicBtn(QWidget* parent) : QAbstractButton(parent)
{
    // Bar buttons do not take the focus from the view they act on when clicked.
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(16, 16));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void ZCGuiCtrlGraphicBtn::SetImage(const QIcon& image, const QSize& size)
{
    setIconSize(size);
    setIcon(image);
    // The size hint depends on the icon size, so the layout has to ask for it again.
    updateGeometry();
}

void ZCGuiCtrlGraphicBtn::SetFlat(bool flat)
{
    m_flat = flat;
    update();
}

void ZCGuiCtrlGraphicBtn::SetBorder(bool border)
{
    m_border = border;
    update();
}

void ZCGuiCtrlGraphicBtn::SetContentAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped, since DrawContent centres the content vertically in any case.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void ZCGuiCtrlGraphicBtn::SetBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

int ZCGuiCtrlGraphicBtn::ContentWidth() const
{
    const bool hasImage = !icon().isNull();
    const bool hasText = !text().isEmpty();
    int width = hasImage ? iconSize().width() : 0;
    // The gap counts only between an image and a text: a 16 pixel image beside a 40 pixel text
    // gives 56 plus kGap, the image alone 16.
    if (hasImage && hasText) {
        width += kGap;
    }
    if (hasText) {
        width += fontMetrics().horizontalAdvance(text());
    }
    return width;
}

QSize ZCGuiCtrlGraphicBtn::sizeHint() const
{
    // The taller of image and text line decides the height, and the result never falls below 22
    // pixels, so buttons with small content still line up.
    const int contentHeight = std::max(icon().isNull() ? 0 : iconSize().height(), fontMetrics().height());
    return QSize(ContentWidth() + 2 * kHorizontalPadding, std::max(22, contentHeight + 2 * kVerticalPadding));
}

QSize ZCGuiCtrlGraphicBtn::minimumSizeHint() const
{
    // Leaves out the text width, so a tight layout may squeeze the button down to its image;
    // DrawContent then elides the text.
    return QSize(2 * kHorizontalPadding + (icon().isNull() ? 0 : iconSize().width()), sizeHint().height());
}

bool ZCGuiCtrlGraphicBtn::IsPanelShown() const
{
    return !m_flat || IsHovered() || isDown() || isChecked();
}

void ZCGuiCtrlGraphicBtn::DrawFace(QPainter& painter, const QRect& rect) const
{
    // Filled before the early return below, so an idle flat button shows its background too; the
    // translucent tints are blended over it.
    if (m_background.isValid()) {
        painter.fillRect(rect, m_background);
    }
    // A flat button at rest has no panel, but a border keeps its frame visible.
    if (!IsPanelShown() && !m_border) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF panel = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = ZCGuiCheckPainter::Accent();
    QColor fill = Qt::transparent;
    QColor frame = QColor(0xC4, 0xC4, 0xC4);
    // The order sets the priority: disabled wins over pressed or checked, and those over hover. A
    // checked button under the mouse therefore keeps the checked tint.
    if (!isEnabled()) {
        fill = m_flat ? QColor(Qt::transparent) : QColor(0xF4, 0xF4, 0xF4);
        frame = QColor(0xD8, 0xD8, 0xD8);
    } else if (isDown() || isChecked()) {
        fill = accent;
        // The accent is made translucent, and stronger while pressed, so that pressing an already
        // checked button is still visible.
        fill.setAlphaF(isDown() ? 0.26f : 0.18f);
        frame = accent;
    } else if (IsHovered()) {
        fill = accent;
        fill.setAlphaF(0.10f);
        frame = accent.lighter(130);
    } else if (!m_flat) {
        fill = QColor(0xFB, 0xFB, 0xFB);
    }
    painter.setBrush(fill);
    painter.setPen(m_border ? QPen(frame, 1.0) : QPen(Qt::NoPen));
    painter.drawRoundedRect(panel, 4, 4);
    if (hasFocus() && isEnabled()) {
        painter.setPen(QPen(accent, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(panel.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
    painter.restore();
}

void ZCGuiCtrlGraphicBtn::DrawContent(QPainter& painter, const QRect& rect) const
{
    const bool hasImage = !icon().isNull();
    // Becomes negative when the button is narrower than its image; the elision below therefore
    // limits it to 0.
    const int textSpace = rect.width() - (hasImage ? iconSize().width() + kGap : 0);
    // Elide only what does not fit by the same measure that sized the button; elidedText measures
    // fractional widths and would cut a text that was given exactly its rounded width.
    const QString shown = fontMetrics().horizontalAdvance(text()) <= textSpace
                              ? text()
                              : fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, textSpace));
    // Measured again from the text as shown, because an elided text is narrower and centring must
    // use its real width.
    int width = hasImage ? iconSize().width() : 0;
    if (!shown.isEmpty()) {
        width += (hasImage ? kGap : 0) + fontMetrics().horizontalAdvance(shown);
    }
    int x = rect.left();
    if (m_alignment & Qt::AlignHCenter) {
        // Content 60 wide in a space of 100 starts 20 from the left. Content wider than the space
        // starts at the left edge instead of running out on both sides.
        x = rect.left() + std::max(0, (rect.width() - width) / 2);
    }
    // A pressed button moves its content by a pixel, as a pressed key would.
    const int shift = isDown() ? 1 : 0;
    if (hasImage) {
        const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : IsHovered() ? QIcon::Active : QIcon::Normal;
        const QIcon::State state = isChecked() ? QIcon::On : QIcon::Off;
        const QRect imageRect(x + shift, rect.top() + (rect.height() - iconSize().height()) / 2 + shift,
                              iconSize().width(), iconSize().height());
        icon().paint(&painter, imageRect, Qt::AlignCenter, mode, state);
        // x moves on without the shift, which is added separately to each rectangle; adding it
        // here as well would move the text twice.
        x += iconSize().width() + kGap;
    }
    if (!shown.isEmpty()) {
        // The Active group is used for enabled buttons even in an inactive window, so their text
        // colour does not change with window activation.
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter.setPen(palette().color(group, QPalette::ButtonText));
        painter.setFont(font());
        // The text may run into the right padding by the rounding of its width, never beyond the button.
        const QRect textRect(x + shift, rect.top() + shift, rect.right() + kHorizontalPadding - x,
                             rect.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
}

void ZCGuiCtrlGraphicBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawFace(painter, rect());
    // The face gets the whole widget, the content the area inside the padding. DrawContent relies
    // on this when it lets the text run into the right padding.
    DrawContent(painter, rect().adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding,
                                         -kVerticalPadding));
}

void ZCGuiCtrlGraphicBtn::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    // The hover tint and the icon mode depend on this state, so the button has to be repainted on
    // entering and on leaving.
    update();
    QAbstractButton::enterEvent(event);
}

void ZCGuiCtrlGraphicBtn::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ZCGuiCtrlGraphicBtn::changeEvent(QEvent* event)
{
    // A new font changes the measured text width and line height, so the layout must query the
    // hints again; a change of the enabled state alters the colours and the icon mode.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QAbstractButton::changeEvent(event);
}
