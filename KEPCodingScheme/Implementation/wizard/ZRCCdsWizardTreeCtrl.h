#pragma once

#include "WizardElementRecord.h"
#include "properties/ZRCCdsCheckedTreeCtrl.h"

class QPainter;
class QRect;
class ZRCCdsNewElementWizardSheet;

// The wizard's tree: rows carry record ids as their item value. Custom columns show the record's example
// timeline; an in-place rename is written to the record; expanding or collapsing a group keeps the
// selection on a group row. The record store is the sheet of the page the tree sits on.
class ZRCCdsWizardTreeCtrl : public ZRCCdsCheckedTreeCtrl
{
    Q_OBJECT

public:
    explicit ZRCCdsWizardTreeCtrl(QWidget* parent = nullptr);

    // The sheet above the tree; null outside a wizard.
    ZRCCdsNewElementWizardSheet* GetSheet() const;
    // The record id of a row; -1 for none.
    std::int32_t GetRecordId(const QTreeWidgetItem* item) const { return GetItemValue(item); }

    // Paints the record's example bars into cell, in its colour, segments in stored order and clipped to
    // the cell; nothing for a group.
    static void DrawExample(QPainter& painter, const QRect& cell, const WizardElementRecord& record);

protected:
    // Trims the name; an empty name or one another record holds (a message says so) keeps the old name.
    bool OnEndLabelEdit(QTreeWidgetItem* item, int column, QString& text) override;
    void DrawCustomCell(QPainter& painter, const QStyleOptionViewItem& option, QTreeWidgetItem* item,
                        int column) const override;

private:
    void KeepSelectionOnGroup();
};
