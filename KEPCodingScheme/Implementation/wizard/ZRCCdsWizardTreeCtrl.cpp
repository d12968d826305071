/*
 * Joins the tree's rows to the wizard's records: a row's item value is the record id, and the
 * sheet found among the parent widgets supplies and renames the record. Painting looks the record
 * up for each cell, so a changed record shows at the next paint. A label edit is checked, then
 * written to the sheet, and the return value tells the caller whether the text stands. Without a
 * sheet, no bars are drawn and an edit concerns the row alone.
 */
#include "ZRCCdsWizardTreeCtrl.h"

#include "ZRCCdsNewElementWizardSheet.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZRCGuiInteraction.h"
#include "services/Txts.h"
#include "services/ZRCGuiColorRef.h"

#include <QPainter>
#include <QStyleOptionViewItem>

ZRCCdsWizardTreeCtrl::ZRCCdsWizardTreeCtrl(QWidget* parent) : ZRCCdsCheckedTreeCtrl(parent)
{
    connect(this, &QTreeWidget::itemExpanded, this, &ZRCCdsWizardTreeCtrl::KeepSelectionOnGroup);
    connect(this, &QTreeWidget::itemCollapsed, this, &ZRCCdsWizardTreeCtrl::KeepSelectionOnGroup);
}

ZRCCdsNewElementWizardSheet* ZRCCdsWizardTreeCtrl::GetSheet() const
{
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* sheet = qobject_cast<ZRCCdsNewElementWizardSheet*>(widget)) {
            return sheet;
        }
    }
    return nullptr;
}

void ZRCCdsWizardTreeCtrl::DrawExample(QPainter& painter, const QRect& cell,
                                       const WizardElementRecord& record)
{
    if (record.m_isGroup || record.m_exampleSegments.empty()) {
        return;
    }
    painter.save();
    // Bars of the default group may end past 100 %; they stop at the cell's edge.
    painter.setClipRect(cell, Qt::IntersectClip);
    const QColor colour = ZRCGuiColorRef::ToQColor(record.m_colour);
    const long long width = cell.width();
    for (const std::uint64_t segment : record.m_exampleSegments) {
        const long long start = ZRCCdsNewElementWizardSheet::SegmentStart(segment);
        const long long end = ZRCCdsNewElementWizardSheet::SegmentEnd(segment);
        // Segment bounds are percentages of the cell's width: in a cell 200 pixels wide, 25 to 75
        // starts 50 pixels in and is 100 long. The division drops fractions, so a very short
        // segment can come to 0 and is not drawn.
        const long long x0 = cell.left() + start * width / 100;
        const long long length = (end - start) * width / 100;
        if (length > 0) {
            painter.fillRect(QRect(static_cast<int>(x0), cell.top(), static_cast<int>(length), cell.height()),
                             colour);
        }
    }
    painter.restore();
}

void ZRCCdsWizardTreeCtrl::DrawCustomCell(QPainter& painter, const QStyleOptionViewItem& option,
                                          QTreeWidgetItem* item, int) const
{
    const ZRCCdsNewElementWizardSheet* sheet = GetSheet();
    const WizardElementRecord* record = sheet ? sheet->GetRecord(GetRecordId(item)) : nullptr;
    if (record) {
        DrawExample(painter, option.rect, *record);
    }
}

bool ZRCCdsWizardTreeCtrl::OnEndLabelEdit(QTreeWidgetItem* item, int column, QString& text)
{
    text = text.trimmed();
    if (GetEditTextLimit() > 0 && text.size() > GetEditTextLimit()) {
        text.truncate(GetEditTextLimit());
    }
    const std::int32_t id = GetRecordId(item);
    ZRCCdsNewElementWizardSheet* sheet = GetSheet();
    // An unchanged name ends here, before NameExists could find the record's own name and report
    // it as taken.
    if (text.isEmpty() || text == item->text(column)) {
        return false;
    }
    if (id == -1 || !sheet) {
        return true;
    }
    // Two records of one name would make a conflict once created.
    if (sheet->NameExists(text.toStdWString())) {
        ZRCGuiInteraction::Instance().Inform(Txts::GetString(TextNameTaken),
                                             Txts::GetString(TextNameTakenTitle),
                                             ZRCGuiInteraction::Icon::Warning);
        return false;
    }
    sheet->SetName(id, text.toStdWString());
    return true;
}

void ZRCCdsWizardTreeCtrl::KeepSelectionOnGroup()
{
    // A current child row gives way to its parent even when a different group was expanded or
    // collapsed.
    QTreeWidgetItem* selected = currentItem();
    if (selected && selected->parent()) {
        setCurrentItem(selected->parent());
    }
}
