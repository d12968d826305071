/*
 * Paints the button face through the widget's QStyle. DrawFace fills the background colour if one
 * is set, turns the button's state into style flags, then asks for the tool-button or the
 * push-button panel primitive. While the panel is hidden, the background is all it draws.
 */
#include "ZCGuiCtrlGraphicXPBtn.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

ZCGuiCtrlGraphicXPBtn::ZCGuiCtrlGraphicXPBtn(QWidget* parent) : ZCGuiCtrlGraphicBtn(parent) {}

void ZCGuiCtrlGraphicXPBtn::SetToolBarLook(bool toolBarLook)
{
    m_toolBarLook = toolBarLook;
    update();
}

void ZCGuiCtrlGraphicXPBtn::DrawFace(QPainter& painter, const QRect& rect) const
{
    const QColor background = GetBackgroundColor();
    if (background.isValid()) {
        painter.fillRect(rect, background);
    }
    QStyle::State state = QStyle::State_None;
    if (isEnabled()) {
        state |= QStyle::State_Enabled;
        if (IsHovered()) {
            state |= QStyle::State_MouseOver;
        }
    }
    // Pressed wins over checked: a checked button held down gets Sunken without On. Raised is left
    // for a button that is neither.
    if (isDown()) {
        state |= QStyle::State_Sunken;
    } else if (isChecked()) {
        state |= QStyle::State_On;
    } else {
        state |= QStyle::State_Raised;
    }
    if (hasFocus()) {
        state |= QStyle::State_HasFocus;
    }

    if (m_toolBarLook) {
        // A tool-bar button shows its panel only when hot, unless it has a border.
        if (!IsPanelShown() && !HasBorder()) {
            return;
        }
        QStyleOptionToolButton option;
        // initFrom fills in rect and state from the widget, so both are assigned after it; in the
        // other order they would be lost.
        option.initFrom(this);
        option.rect = rect;
        option.state = state;
        if (!HasBorder()) {
            option.state |= QStyle::State_AutoRaise;
        }
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
        return;
    }
    if (!IsPanelShown()) {
        return;
    }
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect;
    option.state = state;
    if (!HasBorder()) {
        option.features |= QStyleOptionButton::Flat;
    }
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
}
