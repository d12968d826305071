#pragma once

#include "ZRCCdsCombinesCheckedTreeCtrl.h"

// A form or dialog that shows a link tree and decides whether a checked link may be removed. It owns the
// tree; the deriving window places it in its layout.
class ZRCCdsCombinedCheckedTreeCtrlView
{
public:
    ZRCCdsCombinedCheckedTreeCtrlView() : m_linkTree(this) {}
    virtual ~ZRCCdsCombinedCheckedTreeCtrlView() = default;
    ZRCCdsCombinedCheckedTreeCtrlView(const ZRCCdsCombinedCheckedTreeCtrlView&) = delete;
    ZRCCdsCombinedCheckedTreeCtrlView& operator=(const ZRCCdsCombinedCheckedTreeCtrlView&) = delete;

    // Asked before the checked link to elementId is unchecked; false keeps it.
    virtual bool CanChangeCheck(long elementId) = 0;

    ZRCCdsCombinesCheckedTreeCtrl& GetLinkTree() { return m_linkTree; }
    const ZRCCdsCombinesCheckedTreeCtrl& GetLinkTree() const { return m_linkTree; }

private:
    ZRCCdsCombinesCheckedTreeCtrl m_linkTree;
};
