#pragma once

#include <QWidget>

class ZCGuiPropertySheet;

// One page of a property sheet in wizard mode (ZCGuiPropertySheet). The page is not owned by its sheet.
// Its controls are built once, by OnInitPage, when the page is first shown; every entry asks OnSetActive
// and every Back or Next leaves through OnKillActive.
class ZCGuiPropertyPage : public QWidget
{
    Q_OBJECT

public:
    explicit ZCGuiPropertyPage(QWidget* parent = nullptr);
    ~ZCGuiPropertyPage() override;

    // The sheet the page was added to; null before.
    ZCGuiPropertySheet* GetSheet() const { return m_sheet; }
    // Whether OnInitPage has run.
    bool IsInitialized() const { return m_initialized; }

protected:
    friend class ZCGuiPropertySheet;

    // Builds the controls; runs once, at the first showing, before the first OnSetActive.
    virtual void OnInitPage() {}
    // The page becomes the active page (it sets the wizard buttons here). False refuses the entry.
    virtual bool OnSetActive() { return true; }
    // The page is left with Back or Next, after any open in-place edit was committed. False keeps it.
    virtual bool OnKillActive() { return true; }
    // Finish was pressed on this page; false keeps the sheet open.
    virtual bool OnWizardFinish() { return true; }

private:
    ZCGuiPropertySheet* m_sheet = nullptr;
    bool m_initialized = false;
};
