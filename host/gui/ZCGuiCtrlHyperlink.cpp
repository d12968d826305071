/*
 * Paints a button's caption as underlined link text, with a focus frame when it has the focus. The
 * underlined font is set on the widget itself, so measuring and painting use the same one.
 */
#include "ZCGuiCtrlHyperlink.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

ZCGuiCtrlHyperlink::ZCGuiCtrlHyperlink(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

QSize ZCGuiCtrlHyperlink::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The 4 extra pixels match the 2-pixel inset on each side in paintEvent: a caption 60 wide and
    // 14 high asks for 64 by 18.
    return {metrics.horizontalAdvance(text()) + 4, metrics.height() + 4};
}

void ZCGuiCtrlHyperlink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(isEnabled() ? palette().color(group, isDown() ? QPalette::LinkVisited : QPalette::Link)
                               : palette().color(group, QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
