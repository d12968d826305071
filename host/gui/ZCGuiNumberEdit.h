#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A field for a number with its spin beside it: the range bounds of the modifier dialogs. Typing passes
// only what a number needs (digits, minus, comma, period) and the editing keys (Backspace, Delete, Home,
// End, Left, Right, Tab, Enter, Escape, Num Lock); every other key is swallowed, Up and Down too, while
// shortcuts with Ctrl pass (so Ctrl+V can paste anything: the owner checks the text when it reads it).
// The spin's up arrow raises the value by one step, the down arrow lowers it: Stepped tells the owner,
// which sets the new text. EditingFinished goes out when the field loses the focus.
class ZCGuiNumberEdit : public QWidget
{
    Q_OBJECT

public:
    // name: the object name of the field; the spin buttons are named name + "Up" and name + "Down".
    explicit ZCGuiNumberEdit(const QString& name, QWidget* parent = nullptr);

    QString GetText() const;
    void SetText(const QString& text);
    QLineEdit& GetField() const { return *m_field; }

    // Whether the key event (a key-down in the field) may reach it.
    static bool IsKeyAllowed(int key, Qt::KeyboardModifiers modifiers);

signals:
    // +1 for the up arrow, -1 for the down arrow.
    void Stepped(int delta);
    void EditingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* m_field;
    QToolButton* m_up;
    QToolButton* m_down;
};
