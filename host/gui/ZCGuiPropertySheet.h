#pragma once

#include <QDialog>
#include <QPointer>
#include <vector>

class QPushButton;
class QStackedWidget;
class ZCGuiPropertyPage;

// A property sheet in wizard mode: its pages one at a time in a stack, and below them Back, Next (Finish
// in Next's place when the page asks for it) and Cancel. Pages are added in order and are not owned; the
// first page becomes active when the sheet is first shown.
//
// Finish ends the sheet with kFinishResult; Cancel, Esc and closing the window with kCancelResult. Enter
// presses Finish or Next only when the focused control does not take the key itself.
//
// Buttons carry the object names "wizardBack", "wizardNext", "wizardFinish" and "wizardCancel".
class ZCGuiPropertySheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kFinishResult = 12325;
    static constexpr int kCancelResult = 2;

    // The wizard buttons a page asks for (SetWizardButtons).
    enum WizardButton : int
    {
        WizBack = 0x1,
        WizNext = 0x2,
        WizFinish = 0x4,
    };

    explicit ZCGuiPropertySheet(const QString& title, QWidget* parent = nullptr);
    ~ZCGuiPropertySheet() override;

    // Appends page (not owned; it must outlive its showing here).
    void AddPage(ZCGuiPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    ZCGuiPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    ZCGuiPropertyPage* GetActivePage() const { return GetPage(m_active); }
    // Enters the page at index (building it first when it is shown for the first time); false when there
    // is none or the page refuses. Does not ask the current page to leave.
    bool SetActivePage(int index);

    // Shows Back, Next or Finish by flags (WizardButton values); Finish takes Next's place.
    void SetWizardButtons(int flags);
    int GetWizardButtons() const { return m_buttons; }

    // The button actions, as a click does them. Back and Next ask the page to leave first (committing an
    // open in-place edit); nothing happens for a button that is not shown or disabled.
    void PressBack();
    void PressNext();
    void PressFinish();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Commits any in-place edit open in the active page.
    void CommitOpenEdits();
    bool LeaveActivePage();
    static bool IsUsable(const QPushButton* button);

    QStackedWidget* m_stack = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_cancel = nullptr;
    std::vector<QPointer<ZCGuiPropertyPage>> m_pages;
    int m_active = -1;
    int m_buttons = 0;
};
