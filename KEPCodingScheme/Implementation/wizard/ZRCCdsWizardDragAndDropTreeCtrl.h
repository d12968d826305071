#pragma once

#include "ZRCCdsWizardTreeCtrl.h"

#include <QPersistentModelIndex>
#include <memory>

class ZRCCdsWizardOleDropTarget;

// The wizard's group tree: a behavior row can be dragged onto a group row (it becomes the group's first
// behavior) or onto a behavior row (it goes right after it). Only the tree's own drags are taken, and none
// while the configuration is locked. When a drag ends, DragEnded goes out so that the page rebuilds its
// order and groups from the rows.
class ZRCCdsWizardDragAndDropTreeCtrl : public ZRCCdsWizardTreeCtrl
{
    Q_OBJECT

public:
    // Within this many pixels of an edge a drag scrolls the tree.
    static constexpr int kScrollMargin = 10;
    // The format of the tree's drag data.
    static constexpr const char* kMimeType = "application/x-cds-wizard-row";

    explicit ZRCCdsWizardDragAndDropTreeCtrl(QWidget* parent = nullptr);
    ~ZRCCdsWizardDragAndDropTreeCtrl() override;

    // The row of the drag under way; null when none.
    QTreeWidgetItem* GetDraggedItem() const;
    // Whether mime belongs to a drag this tree runs now.
    bool IsOwnDrag(const QMimeData* mime) const;
    ZRCCdsWizardOleDropTarget& GetDropTarget() { return *m_dropTarget; }

    // Starts a drag of the selected row, as the user's begin-drag does.
    void OnBeginDrag() override;

signals:
    void DragEnded();

protected:
    Qt::DropAction OnDragEnter(const QMimeData* mime, const QPoint& pos) override;
    Qt::DropAction OnDragOver(const QMimeData* mime, const QPoint& pos) override;
    void OnDragLeave() override;
    bool OnDrop(const QMimeData* mime, Qt::DropAction action, const QPoint& pos) override;

private:
    QByteArray DragToken() const;

    std::unique_ptr<ZRCCdsWizardOleDropTarget> m_dropTarget;
    QPersistentModelIndex m_dragged;
};
