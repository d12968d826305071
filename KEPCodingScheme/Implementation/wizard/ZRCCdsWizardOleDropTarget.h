#pragma once

#include <QPoint>
#include <Qt>

class QMimeData;
class ZRCCdsWizardDragAndDropTreeCtrl;

// The drop target of the wizard's group tree: it answers the drag events over the tree and carries out the
// drop. Only drags that the tree itself runs are taken. Positions are in the tree's viewport coordinates.
class ZRCCdsWizardOleDropTarget
{
public:
    // Answers move for the tree's own drags.
    Qt::DropAction OnDragEnter(ZRCCdsWizardDragAndDropTreeCtrl& tree, const QMimeData* mime,
                               const QPoint& pos);
    // Highlights the row under pos and scrolls near the edges. Move while a behavior is dragged over a row,
    // else none.
    Qt::DropAction OnDragOver(ZRCCdsWizardDragAndDropTreeCtrl& tree, const QMimeData* mime,
                              const QPoint& pos);
    void OnDragLeave(ZRCCdsWizardDragAndDropTreeCtrl& tree);
    // Puts a copy of the dragged row first under a group row, or right after a behavior row, and selects it.
    bool OnDrop(ZRCCdsWizardDragAndDropTreeCtrl& tree, const QMimeData* mime, const QPoint& pos);

    // The tree the current drag is over; null when none.
    ZRCCdsWizardDragAndDropTreeCtrl* GetDragOverTree() const { return m_overTree; }

private:
    ZRCCdsWizardDragAndDropTreeCtrl* m_overTree = nullptr;
};
