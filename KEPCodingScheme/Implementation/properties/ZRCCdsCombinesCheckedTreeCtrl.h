#pragma once

#include "ZRCCdsCheckedTreeCtrl.h"

class ZRCCdsCombinedCheckedTreeCtrlView;

// A checked tree that asks its owner before a row whose check is plainly checked (not checked-child) is
// toggled: the owner may keep a link between elements that observations already use.
class ZRCCdsCombinesCheckedTreeCtrl : public ZRCCdsCheckedTreeCtrl
{
    Q_OBJECT

public:
    // owner is not owned and must outlive the tree.
    explicit ZRCCdsCombinesCheckedTreeCtrl(ZRCCdsCombinedCheckedTreeCtrlView* owner,
                                           QWidget* parent = nullptr);

    ZRCCdsCombinedCheckedTreeCtrlView* GetOwner() const { return m_owner; }

protected:
    bool OnCheckClicking(QTreeWidgetItem* item, int column) override;

private:
    ZRCCdsCombinedCheckedTreeCtrlView* m_owner;
};
