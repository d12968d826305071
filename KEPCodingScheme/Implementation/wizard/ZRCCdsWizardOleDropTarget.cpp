/*
 * Decides where a dragged row may land and inserts its copy there. OnDragOver highlights the row
 * under the pointer, and OnDrop takes that highlight as its target before it looks at the
 * position. The original stays untouched here: the tree deletes it once the drag ends as a move,
 * so for a moment both rows carry the same record id.
 */
#include "ZRCCdsWizardOleDropTarget.h"

#include "ZRCCdsWizardDragAndDropTreeCtrl.h"

Qt::DropAction ZRCCdsWizardOleDropTarget::OnDragEnter(ZRCCdsWizardDragAndDropTreeCtrl& tree,
                                                      const QMimeData* mime, const QPoint&)
{
    m_overTree = &tree;
    return tree.IsOwnDrag(mime) ? Qt::MoveAction : Qt::IgnoreAction;
}

Qt::DropAction ZRCCdsWizardOleDropTarget::OnDragOver(ZRCCdsWizardDragAndDropTreeCtrl& tree,
                                                     const QMimeData* mime, const QPoint& pos)
{
    m_overTree = &tree;
    if (!tree.IsOwnDrag(mime)) {
        return Qt::IgnoreAction;
    }
    QTreeWidgetItem* row = tree.itemAt(pos);
    tree.SetDropHilightItem(row);
    tree.ScrollForDrag(pos, ZRCCdsWizardDragAndDropTreeCtrl::kScrollMargin);
    // Groups stay where they are, and empty space takes nothing.
    const QTreeWidgetItem* dragged = tree.GetDraggedItem();
    return row && dragged && dragged->parent() ? Qt::MoveAction : Qt::IgnoreAction;
}

void ZRCCdsWizardOleDropTarget::OnDragLeave(ZRCCdsWizardDragAndDropTreeCtrl& tree)
{
    m_overTree = nullptr;
    tree.SetDropHilightItem(nullptr);
}

bool ZRCCdsWizardOleDropTarget::OnDrop(ZRCCdsWizardDragAndDropTreeCtrl& tree, const QMimeData* mime,
                                       const QPoint& pos)
{
    m_overTree = nullptr;
    QTreeWidgetItem* target = tree.GetDropHilightItem();
    if (!target) {
        target = tree.itemAt(pos);
    }
    QTreeWidgetItem* dragged = tree.GetDraggedItem();
    if (!tree.IsOwnDrag(mime) || !target || !dragged || !dragged->parent()) {
        tree.SetDropHilightItem(nullptr);
        return false;
    }
    QTreeWidgetItem* parent = target->parent();
    int index = 0;
    if (!parent) {
        // A top-level row without a record id cannot take rows as a group.
        if (tree.GetRecordId(target) == -1) {
            tree.SetDropHilightItem(nullptr);
            return false;
        }
        parent = target;
    } else {
        // With the dragged row at 0 and the target at 2 under one group, the copy goes in at 3;
        // once the original is deleted, the target is at 1 and the copy at 2.
        index = parent->indexOfChild(target) + 1;
    }
    QTreeWidgetItem* copy = tree.InsertItem(dragged->text(0), tree.GetItemImage(dragged), parent, index);
    tree.SetItemValue(copy, tree.GetRecordId(dragged));
    tree.SetDropHilightItem(nullptr);
    parent->setExpanded(true);
    tree.setCurrentItem(copy);
    return true;
}
