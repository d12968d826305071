#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QTreeWidgetItem;

// What the painting hooks of ZCTgcTreeGridView receive for one row and one cell. The control fills it in,
// lets the Pick hooks change the colours and the font, then hands it to DrawSubItem. Rectangles are in
// viewport coordinates.
struct ZCTgcPaintContext
{
    QPainter* painter = nullptr;
    QTreeWidgetItem* row = nullptr;
    int column = -1; // column id; -1 while the row background is picked

    QRect rowRect;     // the whole row across the viewport
    QRect cellRect;    // the cell; for the tree column it includes the indentation and the expander
    QRect iconRect;    // tree column only: where the row icon goes (empty without row icons)
    QRect contentRect; // where the cell's content goes: after the row icon in the tree column

    bool selected = false;
    bool focused = false;     // the control has the keyboard focus
    bool caret = false;       // the row is the caret row
    bool currentCell = false; // the cell is the current cell of the caret row
    bool spanned = false;     // the row is a spanning row (see ZCTgcTreeGridView::SetItemSpanned)

    QColor itemBackground; // the row's background, set by PickItemBkgnd
    QColor iconBackground; // behind the row icon, set by PickIconBkgnd
    QColor textColor;      // set by PickTextColors
    QColor textBackground; // behind the cell's content, set by PickTextColors
    QFont font;            // set by PickTextFont
};

// What DrawHeader receives for one header section, or for the header area to the right of the last one.
struct ZCTgcHeaderPaintContext
{
    QPainter* painter = nullptr;
    int column = -1;  // column id; -1 for the area to the right of the last column
    QRect rect;       // the section, in header coordinates
    QRect headerRect; // the whole header
    QString text;
    int image = -1; // index into the header image list; -1 none
    bool pressed = false;

    QColor background;
    QColor textColor;
    QColor separatorColor;
    QColor bottomLineColor;
    QFont font;
};
