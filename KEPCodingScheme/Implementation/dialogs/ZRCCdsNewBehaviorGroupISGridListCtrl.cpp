/*
 * Lays out the same four header rows over a hidden column and a single name column. SetUpLayout
 * replaces the inherited version without calling it, so it has to freeze the rows and set
 * m_laidOut itself. The inherited row methods still work, because HasExample is false and they
 * then skip the columns this grid lacks.
 */
#include "ZRCCdsNewBehaviorGroupISGridListCtrl.h"

#include "document/ZRCCdsTextIds.h"
#include "services/Txts.h"

#include <QResizeEvent>

namespace {

constexpr std::uint32_t kHeaderInterior = 0xDDD4D0;
constexpr std::uint32_t kSubHeaderInterior = 0xEFE6DE;

} // namespace

ZRCCdsNewBehaviorGroupISGridListCtrl::ZRCCdsNewBehaviorGroupISGridListCtrl(QWidget* parent)
    : ZRCCdsNewBehaviorGroupGridListCtrl(parent)
{
}

void ZRCCdsNewBehaviorGroupISGridListCtrl::SetUpLayout(int clientWidth)
{
    setRowCount(kFirstBehaviorRow);
    setColumnCount(ColumnName + 1);
    for (int row = 0; row < kFirstBehaviorRow; ++row) {
        const bool top = row < 2;
        SetHeaderCell(row, ColumnHeader, {}, top ? kHeaderInterior : kSubHeaderInterior);
        SetHeaderCell(row, ColumnName, Txts::GetString(top ? TextGroupMembers : TextBehaviors),
                      top ? kHeaderInterior : kSubHeaderInterior);
        setRowHeight(row, HeaderRowHeight());
    }
    SetSpan(0, ColumnName, 2, 1);
    SetSpan(2, ColumnName, 2, 1);
    setColumnHidden(ColumnHeader, true);
    setColumnWidth(ColumnHeader, 0);
    setColumnWidth(ColumnName, clientWidth);
    SetFrozenRows(kFirstBehaviorRow);
    m_laidOut = true;
}

void ZRCCdsNewBehaviorGroupISGridListCtrl::resizeEvent(QResizeEvent* event)
{
    // Passes over the direct base class, whose handler fits the example column; here the name
    // column takes the width instead.
    ZCSgrCGXGridListCtrl::resizeEvent(event);
    if (m_laidOut) {
        FitColumnToClient(ColumnName, 40);
    }
}
