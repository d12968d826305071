#pragma once

#include "gui/ZCTgcCheckedTreeGridCtrl.h"

// The editor's checked tree: column 0 shows an element tree by name, column 1 one check mark per row.
// Rows carry the element's id as their item value. Image 1 marks a row with children, image 2 one
// without.
class ZRCCdsCheckedTreeCtrl : public ZCTgcCheckedTreeGridCtrl
{
    Q_OBJECT

public:
    enum : int
    {
        ImageWithChildren = 1,
        ImageWithoutChildren = 2,
    };

    explicit ZRCCdsCheckedTreeCtrl(QWidget* parent = nullptr);

    // Sets up the two columns: column 0 titled column0Title, column 1 the centred check column titled with
    // text 14006. Widths and indent are given in pixels at 96 dpi and scaled to the screen.
    void PrepareLinkTree(const QString& column0Title, int column0Width, int column1Width, int indent);
    // Appends a row for elementId under parent (null: top level) after its last sibling.
    QTreeWidgetItem* AddElementRow(const QString& text, bool hasChildren, long elementId,
                                   QTreeWidgetItem* parent, ECheck check);
    // The element id of a row (-1 for none).
    long GetRowElementId(const QTreeWidgetItem* item) const { return GetItemValue(item); }

protected:
    int Scaled(int pixels) const;
};
