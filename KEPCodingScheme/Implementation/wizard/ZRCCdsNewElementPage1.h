#pragma once

#include "gui/ZCGuiPropertyPage.h"

class QCheckBox;

// Wizard page 1: the welcome and the "do not show again" box (11887), which sets the sheet's flag.
class ZRCCdsNewElementPage1 : public ZCGuiPropertyPage
{
    Q_OBJECT

public:
    ZRCCdsNewElementPage1();

protected:
    void OnInitPage() override;
    bool OnSetActive() override;

private:
    QCheckBox* m_dontShowAgain = nullptr;
};
