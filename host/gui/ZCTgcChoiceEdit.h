#pragma once

#include <QComboBox>

// The in-place choice list: a drop-down of fixed texts. Picking an entry in the drop-down ends the choice at
// once (ChoiceMade); moving through the entries with the arrow keys only changes the current entry, which
// Enter then commits, as in any in-place editor.
class ZCTgcChoiceEdit : public QComboBox
{
    Q_OBJECT

public:
    explicit ZCTgcChoiceEdit(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

signals:
    // The user picked an entry in the drop-down list.
    void ChoiceMade();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnActivated();

    bool m_closedByPopup = false;
};
