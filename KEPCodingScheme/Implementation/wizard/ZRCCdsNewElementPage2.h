#pragma once

#include "gui/ZCGuiPropertyPage.h"

class QLineEdit;
class QPushButton;
class ZRCCdsNewElementWizardSheet;
class ZRCCdsWizardTreeCtrl;
class ZRCGuiControlBar;

// Wizard page 2: the behavior names. The name edit (11829) and Add (11830, or Enter in the edit) add a
// behavior per non-blank line, trimmed, to the default group; the name tree (11832) lists them; Delete
// (11888 on bar 11886) removes the selected one. The first showing adds the default group's record.
class ZRCCdsNewElementPage2 : public ZCGuiPropertyPage
{
    Q_OBJECT

public:
    ZRCCdsNewElementPage2();

    void OnAdd();
    void OnDelete();

protected:
    void OnInitPage() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZRCCdsNewElementWizardSheet& Sheet() const;
    void UpdateButtons();
    // Adds one trimmed name; false when the store has no room (reported).
    bool AddName(const QString& name);

    QLineEdit* m_edit = nullptr;
    QPushButton* m_add = nullptr;
    ZRCCdsWizardTreeCtrl* m_tree = nullptr;
    ZRCGuiControlBar* m_bar = nullptr;
};
