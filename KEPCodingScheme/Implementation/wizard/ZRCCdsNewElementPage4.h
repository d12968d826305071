#pragma once

#include "gui/ZCGuiPropertyPage.h"

#include <cstdint>

class QTreeWidgetItem;
class ZCGuiCtrlGraphicBtn;
class ZRCCdsNewElementWizardSheet;
class ZRCCdsWizardDragAndDropTreeCtrl;
class ZRCGuiControlBar;

// Wizard page 4: the groups. The group tree (11859) shows each group with its behaviors, the default
// group first. New group (11857) and Delete group (11858) on bar 11861; Move down (11864) and Move up
// (11863) on bar 11862 move the selected behavior past its neighbour, into the next or previous group at a
// group's edge; behaviors can also be dragged onto other rows. Every change is written to the store, whose
// order then lists each group followed by its behaviors.
class ZRCCdsNewElementPage4 : public ZCGuiPropertyPage
{
    Q_OBJECT

public:
    ZRCCdsNewElementPage4();

    ZRCCdsWizardDragAndDropTreeCtrl* GetTree() const { return m_tree; }

    void OnNewGroup();
    void OnDeleteGroup();
    void OnMoveDown();
    void OnMoveUp();
    // Refills the tree from the store and rewrites the order: each group, then its behaviors.
    void Rebuild();
    // After a drag: the parents and the order from the rows as they stand.
    void RebuildFromTree();

protected:
    void OnInitPage() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    ZRCCdsNewElementWizardSheet& Sheet() const;
    void UpdateButtons();
    std::int32_t RecordId(const QTreeWidgetItem* row) const;
    // Moves row to index under parent (null: top level) and keeps it selected.
    void MoveRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, int index);

    ZRCCdsWizardDragAndDropTreeCtrl* m_tree = nullptr;
    ZRCGuiControlBar* m_groupBar = nullptr;
    ZCGuiCtrlGraphicBtn* m_down = nullptr;
    ZCGuiCtrlGraphicBtn* m_up = nullptr;
};
