/*
 * Joins a line edit and two small arrow buttons into one number field. Key presses reach the line
 * edit only after the event filter has checked them, and the arrows change no text themselves but
 * emit Stepped for the owner to answer with SetText. No text is parsed or range-checked here.
 */
#include "ZCGuiNumberEdit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

ZCGuiNumberEdit::ZCGuiNumberEdit(const QString& name, QWidget* parent) : QWidget(parent)
{
    // The plain name belongs to the inner field, so the widget around it needs a name of its own.
    setObjectName(name + QStringLiteral("Spin"));
    m_field = new QLineEdit(this);
    m_field->setObjectName(name);
    m_field->installEventFilter(this);
    m_up = new QToolButton(this);
    m_up->setObjectName(name + QStringLiteral("Up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(name + QStringLiteral("Down"));
    m_down->setArrowType(Qt::DownArrow);
    const int height = m_field->sizeHint().height();
    for (QToolButton* button : {m_up, m_down}) {
        // Each arrow takes half the field's height but at least 8 pixels: a height of 22 gives 11,
        // a height of 12 gives 8.
        button->setFixedSize(16, std::max(8, height / 2));
        // A held arrow keeps sending clicked, and so Stepped, until it is released.
        button->setAutoRepeat(true);
        // A click on an arrow must not take the focus from the field, or the FocusOut would emit
        // EditingFinished at each step.
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* spin = new QVBoxLayout;
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    spin->addWidget(m_up);
    spin->addWidget(m_down);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_field, 1);
    layout->addLayout(spin);
    layout->setAlignment(spin, Qt::AlignVCenter);
    connect(m_up, &QToolButton::clicked, this, [this] { emit Stepped(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit Stepped(-1); });
    setFocusProxy(m_field);
}

QString ZCGuiNumberEdit::GetText() const
{
    return m_field->text();
}

void ZCGuiNumberEdit::SetText(const QString& text)
{
    m_field->setText(text);
}

bool ZCGuiNumberEdit::IsKeyAllowed(int key, Qt::KeyboardModifiers modifiers)
{
    // Tested first, so that Ctrl lets through even the letters that the list below refuses.
    if (modifiers & Qt::ControlModifier) {
        return true;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return true;
    }
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Control:
    case Qt::Key_Escape:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    case Qt::Key_NumLock:
    case Qt::Key_Minus:
    case Qt::Key_Comma:
    case Qt::Key_Period:
    case Qt::Key_Shift:
        return true;
    default:
        return false;
    }
}

bool ZCGuiNumberEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Returning true ends the key press here, so the field never sees it.
            if (!IsKeyAllowed(key->key(), key->modifiers())) {
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Goes out before the field handles the event itself; the event is then passed on so
            // that the field still notices the loss of focus.
            emit EditingFinished();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZCGuiNumberEdit::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Both directions are needed: a button disabled by its own setEnabled(false) stays so
        // until setEnabled(true), even when its parent is enabled again.
        m_up->setEnabled(isEnabled());
        m_down->setEnabled(isEnabled());
    }
}
