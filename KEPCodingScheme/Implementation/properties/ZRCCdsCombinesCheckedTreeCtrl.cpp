/*
 * Lets the owner veto the unchecking of a link: a refused click returns false before the base
 * class sees it, while a click on an unchecked row passes without a question.
 */
#include "ZRCCdsCombinesCheckedTreeCtrl.h"

#include "ZRCCdsCombinedCheckedTreeCtrlView.h"

ZRCCdsCombinesCheckedTreeCtrl::ZRCCdsCombinesCheckedTreeCtrl(ZRCCdsCombinedCheckedTreeCtrlView* owner,
                                                             QWidget* parent)
    : ZRCCdsCheckedTreeCtrl(parent), m_owner(owner)
{
}

bool ZRCCdsCombinesCheckedTreeCtrl::OnCheckClicking(QTreeWidgetItem* item, int column)
{
    if (item && column > 0 && m_owner && GetCheck(item, 1) == ECheck::Checked) {
        if (!m_owner->CanChangeCheck(GetRowElementId(item))) {
            return false;
        }
    }
    return ZRCCdsCheckedTreeCtrl::OnCheckClicking(item, column);
}
