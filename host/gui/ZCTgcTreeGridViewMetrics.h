/*
 * Gathers the item data roles, pixel sizes and default colours that the view's code shares, with
 * helpers that read a row's place in the tree. Layout and painting take the same gaps and paddings
 * from here, so measured widths agree with what is drawn. The helpers keep no state and work from
 * their arguments alone.
 */
#pragma once

// Internal constants and helpers shared by the source files of ZCTgcTreeGridView.

#include "ZCTgcColHeaderInfo.h"

#include <QColor>
#include <QTreeWidgetItem>

namespace ZCTgcMetrics {

// Data roles of the rows (column 0) and of the cells.
inline constexpr int kItemDataRole = Qt::UserRole + 1;
inline constexpr int kRowHeightRole = Qt::UserRole + 2;
inline constexpr int kRowImageRole = Qt::UserRole + 3;
inline constexpr int kSpannedRole = Qt::UserRole + 4;
// Row and cell roles can meet on the same item in column 0, so a new role needs an offset not used
// above or below.
inline constexpr int kCheckRole = Qt::UserRole + 10;
inline constexpr int kPictureRole = Qt::UserRole + 11;
inline constexpr int kFillColorRole = Qt::UserRole + 12;
inline constexpr int kFillPatternRole = Qt::UserRole + 13;
inline constexpr int kDisabledRole = Qt::UserRole + 14;

inline constexpr int kTreeColumnWidth = 170;
inline constexpr int kShownColumnWidth = 60; // for a column shown that never had a width
inline constexpr int kIconGap = 4;
inline constexpr int kTextPaddingLeft = 5;
inline constexpr int kTextPaddingRight = 4;

// Default look: light, neutral, with a blue accent.
inline const QColor kDefaultBackground(0xFF, 0xFF, 0xFF);
inline const QColor kDefaultText(0x1F, 0x29, 0x37);
inline const QColor kDefaultSelection(0xD6, 0xE6, 0xFA);
inline const QColor kDefaultGridLine(0xE5, 0xE8, 0xEC);
inline const QColor kDefaultAccent(0x2F, 0x6F, 0xDE);
inline const QColor kDefaultFrame(0x5B, 0x8D, 0xEF);
inline const QColor kDefaultDisabled(0xF0, 0xF1, 0xF3);
inline const QColor kHierarchyLine(0xC5, 0xCB, 0xD3);
inline const QColor kHeaderBackground(0xF4, 0xF5, 0xF7);
inline const QColor kHeaderText(0x3A, 0x42, 0x50);
inline const QColor kHeaderSeparator(0xD8, 0xDC, 0xE2);
inline const QColor kHeaderBottom(0xD0, 0xD5, 0xDC);

// Works on a copy, so the shared colour constants stay as they are.
inline QColor WithAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

inline Qt::Alignment AlignmentOf(int format)
{
    switch (format) {
    case ZCTgcColHeaderInfo::FormatRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ZCTgcColHeaderInfo::FormatCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Counts the ancestors of a row, which must not be null: a top-level row gives 0, its child 1.
inline int Depth(const QTreeWidgetItem* row)
{
    int depth = 0;
    for (const QTreeWidgetItem* p = row->parent(); p; p = p->parent()) {
        ++depth;
    }
    return depth;
}

inline bool HasExpander(const QTreeWidgetItem* row)
{
    // ShowIndicator gives a row an expander even while it has no children.
    return row->childCount() > 0 || row->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

} // namespace ZCTgcMetrics
