#pragma once

#include "gui/ZCGuiPropertyPage.h"

class ZCTgcCheckedTreeGridCtrl;
class ZRCCdsNewElementWizardSheet;
class ZRCGuiControlBar;

// Wizard page 3: which behaviors are state events. The state tree (14834) shows one check per behavior,
// taken from its record; leaving the page writes the checks back. Bar 11860 checks (11855) or unchecks
// (11856) them all.
class ZRCCdsNewElementPage3 : public ZCGuiPropertyPage
{
    Q_OBJECT

public:
    ZRCCdsNewElementPage3();

    void SetAllChecks(bool checked);

protected:
    void OnInitPage() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    ZRCCdsNewElementWizardSheet& Sheet() const;

    ZCTgcCheckedTreeGridCtrl* m_tree = nullptr;
    ZRCGuiControlBar* m_bar = nullptr;
};
