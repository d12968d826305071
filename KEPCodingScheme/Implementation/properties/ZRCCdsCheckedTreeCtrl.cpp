/*
 * Sets up the two columns of a link tree and appends its rows, each with an image, an element id
 * and a check state.
 */
#include "ZRCCdsCheckedTreeCtrl.h"

#include "document/ZRCCdsTextIds.h"
#include "services/Txts.h"

#include <QHeaderView>
#include <QIcon>

ZRCCdsCheckedTreeCtrl::ZRCCdsCheckedTreeCtrl(QWidget* parent) : ZCTgcCheckedTreeGridCtrl(parent) {}

int ZRCCdsCheckedTreeCtrl::Scaled(int pixels) const
{
    // A screen that reports no dpi counts as 96, which leaves sizes as given. At 144 dpi a width
    // of 90 becomes 90 * 144 / 96 = 135.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return pixels * dpi / 96;
}

void ZRCCdsCheckedTreeCtrl::PrepareLinkTree(const QString& column0Title, int column0Width, int column1Width,
                                            int indent)
{
    // Column 0, the tree column, is the control's own.
    SetColumnTitle(0, column0Title);
    setColumnWidth(0, Scaled(column0Width));
    // A second call finds the check column in place and adds no other one; it then changes just
    // column 0, the images and the indent.
    if (GetCheckColumn() < 0) {
        const int check = AddColumn(Txts::GetString(TextSelect), Qt::AlignHCenter, Scaled(column1Width),
                                    EColumnType::Check);
        SetCheckColumn(check);
    }
    // Index 0 is unused: rows refer to images 1 and 2.
    SetImageList({QIcon(), QIcon(QStringLiteral(":/gui/icons/tgc-group.svg")),
                  QIcon(QStringLiteral(":/gui/icons/tgc-leaf.svg"))});
    setIndentation(Scaled(indent));
    // Column 0 takes the spare width, so the check column must not stretch as the last section.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
}

QTreeWidgetItem* ZRCCdsCheckedTreeCtrl::AddElementRow(const QString& text, bool hasChildren, long elementId,
                                                      QTreeWidgetItem* parent, ECheck check)
{
    QTreeWidgetItem* row =
        InsertItem(text, hasChildren ? ImageWithChildren : ImageWithoutChildren, parent, -1);
    SetItemValue(row, static_cast<qint32>(elementId));
    SetCheck(row, check);
    return row;
}
