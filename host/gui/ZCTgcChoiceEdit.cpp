#include "ZCTgcChoiceEdit.h"

#include <QKeyEvent>
#include <QWheelEvent>

ZCTgcChoiceEdit::ZCTgcChoiceEdit(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("tgcChoiceEdit"));
    setEditable(false);
    setFrame(false);
    connect(this, &QComboBox::activated, this, &ZCTgcChoiceEdit::OnActivated);
}

void ZCTgcChoiceEdit::showPopup()
{
    m_closedByPopup = false;
    QComboBox::showPopup();
}

// QComboBox hides its drop-down before it reports the entry picked there; remembering that here tells a
// pick in the list from a change by the keyboard or the wheel.
void ZCTgcChoiceEdit::hidePopup()
{
    m_closedByPopup = true;
    QComboBox::hidePopup();
}

void ZCTgcChoiceEdit::keyPressEvent(QKeyEvent* event)
{
    m_closedByPopup = false;
    QComboBox::keyPressEvent(event);
}

void ZCTgcChoiceEdit::wheelEvent(QWheelEvent* event)
{
    m_closedByPopup = false;
    QComboBox::wheelEvent(event);
}

void ZCTgcChoiceEdit::OnActivated()
{
    if (m_closedByPopup) {
        m_closedByPopup = false;
        emit ChoiceMade();
    }
}
