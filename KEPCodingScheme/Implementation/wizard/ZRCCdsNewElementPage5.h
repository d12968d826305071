#pragma once

#include "gui/ZCGuiPropertyPage.h"

#include <cstdint>
#include <vector>

class ZRCCdsNewElementWizardSheet;
class ZRCCdsWizardTreeCtrl;

// Wizard page 5: the review. The review tree (11786) shows every group that will be made (the default
// group only when it holds behaviors), its kind, and under it its behaviors with a random example of how
// scoring them could look: ticks for point events, bars for state events that exclude each other in the
// user's groups and overlap in the default group. Finish drops an empty default group.
class ZRCCdsNewElementPage5 : public ZCGuiPropertyPage
{
    Q_OBJECT

public:
    ZRCCdsNewElementPage5();

    ZRCCdsWizardTreeCtrl* GetTree() const { return m_tree; }
    // Clears every record's segments and makes new ones for the rows of the tree.
    void MakeExample();

protected:
    void OnInitPage() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnWizardFinish() override;

private:
    ZRCCdsNewElementWizardSheet& Sheet() const;
    // The segments of one group's behaviors.
    void MakeGroupExample(bool defaultGroup, const std::vector<std::int32_t>& states,
                          const std::vector<std::int32_t>& points);

    ZRCCdsWizardTreeCtrl* m_tree = nullptr;
};
