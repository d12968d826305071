/*
 * Computes the oversized rectangle that the split views give their splitter.
 */
#include "ZRCCdsSplitGeometry.h"

#include "gui/ZCGuiDpi.h"

#include <QWidget>

int ZRCCdsSplitGeometry::Overlap()
{
    return ZCGuiDpi::Scale(2);
}

void ZRCCdsSplitGeometry::PlaceSplitter(const QWidget* view, QWidget* splitter)
{
    const int overlap = Overlap();
    // A view of 100 by 50 with an overlap of 2 puts the splitter at -2, -2 with a size of 104 by
    // 54.
    splitter->setGeometry(-overlap, -overlap, view->width() + 2 * overlap, view->height() + 2 * overlap);
}
