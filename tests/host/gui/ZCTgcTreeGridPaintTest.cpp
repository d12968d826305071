/*
 * Paints the tree-grid control with a fixed set of rows and checks single pixels and counts of
 * dark pixels in the result. ZCTgcPaneLookGrid sets colours, fonts and images in its constructor
 * and overrides the paint hooks that choose them per row, cell and header section. FillBehaviors
 * supplies columns and rows with every cell kind, and the fixture shows the filled grid before a
 * test grabs it. The expected colours repeat the literals used in the hooks, so changing a colour
 * means changing both places.
 */
#include "ZCTgcTestGrid.h"
#include "services/ZRCGuiColorRef.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

using CellKind = ZCTgcColHeaderInfo::CellKind;
using Pos = ZCTgcTreeGridView::InsertPos;

namespace {

// A COLORREF keeps red in its lowest byte, so 0xF7EEE9 is RGB(233, 238, 247).
QColor Ref(COLORREF color)
{
    return ZRCGuiColorRef::ToQColor(color);
}

// How many pixels of rect are much darker than the background: text, lines, check marks.
int DarkPixels(const QImage& image, const QRect& rect)
{
    // QRect's right and bottom are inclusive, hence the <= in both loops, and rect has to lie
    // inside the image. The text colour 0x39291C has a grey value of 39 and is counted; the
    // separators (212) and the grey of inactive rows (166) are not.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 140) {
                ++count;
            }
        }
    }
    return count;
}

// The look the element panes give the control: group rows tinted and spanning with their name in the
// header font, grey text for inactive rows, light separators, the header in its own colours.
class ZCTgcPaneLookGrid : public ZCTgcTestGrid
{
public:
    ZCTgcPaneLookGrid()
    {
        SetBkColor(Ref(0xFCFCFC));
        SetSelTextBkColor(Ref(0xEEEEEE));
        SetTextColor(Ref(0x39291C));
        SetSelTextColor(Ref(0x39291C));
        SetGridLineColor(Ref(0xDDD4D0));
        SetFrameBrush(Ref(0x808080));
        SetHasLines(false);
        SetCellSelection(true);
        QFont bold = font();
        bold.setBold(true);
        SetHeaderFont(bold);
        SetImageList(NormalImages, ZCTgcImageList::FromResource(11505));
        SetImageList(HeaderImages, ZCTgcImageList::FromResource(11504));
        SetImageList(CellImages, ZCTgcImageList::FromResource(11503));
    }

    static constexpr qint32 kInactive = 1000; // item values from here on are inactive elements
    // Splits the values into three ranges: below 1000 active, 1000 to 1999 inactive, 2000 and up
    // with errors.
    static constexpr qint32 kWithErrors = 2000;

protected:
    bool IsGroup(const QTreeWidgetItem* row) const { return IsItemSpanned(row); }

    void PickItemBkgnd(ZCTgcPaintContext& pc) override
    {
        // Selection is tested first, so a selected group row loses its tint. The base is not
        // called, which leaves this choice as the only source of the background.
        pc.itemBackground = pc.selected ? Ref(0xEEEEEE) : IsGroup(pc.row) ? Ref(0xF7EEE9) : Ref(0xFCFCFC);
    }
    void PickTextColors(ZCTgcPaintContext& pc) override
    {
        // The base sets its colours first and only inactive rows are changed afterwards: Rest,
        // with value 1013, turns grey, while Jump, with 2014, keeps the base's colour.
        ZCTgcTreeGridView::PickTextColors(pc);
        const qint32 value = GetItemData(pc.row);
        if (value >= kInactive && value < kWithErrors) {
            pc.textColor = Ref(0xB5A99C);
        }
    }
    void PickTextFont(ZCTgcPaintContext& pc) override
    {
        // Only the name of a group takes the header font; other columns of the same row stay in
        // the label font.
        pc.font = pc.column == 0 && IsGroup(pc.row) ? GetHeaderFont() : GetLabelFont();
    }
    int OnGetDispInfo(QTreeWidgetItem* row, bool) override
    {
        return GetItemData(row) >= kWithErrors ? 18 : 4;
    }
    void DrawDisabledRect(QPainter* painter, const QRect& rect) override
    {
        painter->fillRect(rect, Ref(0xEEEEEE));
    }
    void DrawHeader(ZCTgcHeaderPaintContext& hc) override
    {
        // These fields have to be filled in before DrawHeaderCell, which paints from them.
        hc.background = Ref(0xDDD4D0);
        hc.textColor = Ref(0x39291C);
        // Transparent because the separator is drawn by hand below, as a dark and a light line
        // side by side.
        hc.separatorColor = QColor(Qt::transparent);
        hc.bottomLineColor = Ref(0xEEEEEE);
        DrawHeaderCell(hc);
        // A cell with a negative column gets the colours but no separator.
        if (hc.column >= 0) {
            QPainter* painter = hc.painter;
            painter->setPen(Ref(0x666666));
            // The dark line sits one pixel inside the right edge, with the light one on the edge
            // itself. Both stop two pixels short of the top and bottom.
            painter->drawLine(hc.rect.right() - 1, hc.rect.top() + 2, hc.rect.right() - 1,
                              hc.rect.bottom() - 2);
            painter->setPen(Ref(0xDDD4D0).lighter(112));
            painter->drawLine(hc.rect.right(), hc.rect.top() + 2, hc.rect.right(), hc.rect.bottom() - 2);
        }
    }
};

// The id is passed a second time as the position, so the columns are displayed in the order of
// their ids.
ZCGuiColHeaderInfo Column(int id, const char* text, int width, int image, CellKind kind)
{
    return std::make_shared<ZCTgcColHeaderInfo>(id, QString::fromUtf8(text), ZCTgcColHeaderInfo::FormatLeft,
                                                width, id, image, kind, true);
}

// A behaviors pane as the editor shows it: two groups, an ungrouped behavior, an inactive one, one with
// errors, every cell kind.
void FillBehaviors(ZCTgcTreeGridView& grid)
{
    // Column 0 is the tree column the control already has, so it gets a heading and a width
    // instead of being inserted.
    grid.SetColumnHeading(0, QStringLiteral("Behaviors Name"));
    grid.SetColumnWidth(0, 190);
    grid.InsertColumn(Column(1, "Description", 150, -1, CellKind::Text));
    grid.InsertColumn(Column(2, "Start key code", 34, 0, CellKind::Text));
    grid.InsertColumn(Column(3, "Stop key code", 34, 1, CellKind::Text));
    grid.InsertColumn(Column(4, "Event type", 120, -1, CellKind::ChoiceList));
    grid.InsertColumn(Column(5, "Always add comment", 40, 3, CellKind::CheckBox));
    grid.InsertColumn(Column(6, "Fill", 46, -1, CellKind::FillSwatch));
    grid.InsertColumn(Column(7, "Sound file", 34, 7, CellKind::Picture));
    grid.InsertColumn(Column(8, "Modifiers", 130, -1, CellKind::LinkList));

    struct Behavior
    {
        const char* name;
        qint32 value;
        const char* description;
        const char* start;
        const char* stop; // nullptr: a point event, whose stop code cell is disabled
        const char* type;
        bool comment;
        COLORREF fill;
        // With -1 the swatch is a solid fill; Walk uses it, and a test reads its plain colour at
        // the centre.
        int pattern;
        bool sound;
        const char* modifiers;
    };
    // The column numbers here must match the ids inserted above, since each setter addresses its
    // cell by id.
    const auto add = [&grid](QTreeWidgetItem* parent, const Behavior& b) {
        QTreeWidgetItem* row = grid.InsertItem(QString::fromUtf8(b.name), parent, Pos::Last, b.value);
        row->setText(1, QString::fromUtf8(b.description));
        row->setText(2, QString::fromUtf8(b.start));
        if (b.stop) {
            row->setText(3, QString::fromUtf8(b.stop));
        } else {
            grid.SetCellDisabled(row, 3, true);
        }
        row->setText(4, QString::fromUtf8(b.type));
        grid.SetItemCheck(row, 5, b.comment);
        grid.SetItemFill(row, 6, b.fill, b.pattern);
        grid.SetItemPicture(row, 7, b.sound ? 16 : 4);
        row->setText(8, QString::fromUtf8(b.modifiers));
        return row;
    };
    const auto group = [&grid](const char* name, qint32 value) {
        QTreeWidgetItem* row = grid.InsertItem(QString::fromUtf8(name), nullptr, Pos::Last, value);
        // The spanned flag is also what ZCTgcPaneLookGrid::IsGroup reads, so it decides the tint
        // and the font of the row.
        grid.SetItemSpanned(row, true);
        return row;
    };

    QTreeWidgetItem* locomotion = group("Locomotion (mutually exclusive, exhaustive)", 1);
    add(locomotion, {"Walk", 11, "Steady forward movement", "w", "W", "State event", true, 0x3C14DC, -1, true,
                     "Speed, Surface"});
    add(locomotion, {"Run", 12, "Fast movement, all feet off the ground", "r", "R", "Default state event",
                     false, 0xD77800, 2, false, "Speed"});
    add(locomotion, {"Rest", ZCTgcPaneLookGrid::kInactive + 13, "Lying or sitting still", "s", nullptr,
                     "Point event", false, 0x2FA34E, 4, false, "Add modifiers..."});
    add(locomotion, {"Jump", ZCTgcPaneLookGrid::kWithErrors + 14, "Both feet leave the ground", "j", nullptr,
                     "Point event", true, 0x1C9BF0, -1, true, "Height"});
    // The element rows need their group expanded to be displayed and have cells the tests can
    // sample.
    locomotion->setExpanded(true);

    QTreeWidgetItem* vocal = group("Vocalisation", 2);
    add(vocal, {"Call", 21, "Short contact call", "c", nullptr, "Point event", false, 0x9B3FB5, 5, false,
                "Add modifiers..."});
    QTreeWidgetItem* song = add(vocal, {"Song", 22, "Sequence of phrases", "g", "G", "State event", true,
                                        0x7A7A7A, 3, true, "Bout, Listener"});
    vocal->setExpanded(true);
    add(nullptr, {"Groom", 31, "Self-grooming, not in a group", "o", "O", "State event", false, 0x00D7FF, 1,
                  false, "Add modifiers..."});

    // This leaves Song selected with its own background, so the pixel checks below read other
    // rows.
    grid.SetCaretItem(song);
    grid.SetCurrentColumn(4);
}

class ZCTgcPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = std::make_unique<ZCTgcPaneLookGrid>();
        FillBehaviors(*grid);
        grid->resize(900, 300);
        grid->show();
    }

    // Grabbing the viewport, not the whole widget, makes image coordinates equal to those of
    // GetCellRect and visualItemRect. This holds as long as one logical pixel is one image pixel.
    QImage Rows() const { return grid->viewport()->grab().toImage(); }
    QTreeWidgetItem* Row(const char* name) const
    {
        // The search is recursive because most rows are children of a group. A name that matches
        // no row gives nullptr, so the names must be spelled exactly as in FillBehaviors.
        return grid->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    }

    std::unique_ptr<ZCTgcPaneLookGrid> grid;
};

} // namespace

TEST_F(ZCTgcPaintTest, AGroupRowsNameSpansItsRowInItsColours)
{
    const QImage image = Rows();
    const QRect group = grid->GetCellRect(Row("Vocalisation"), 0);
    const QRect element = grid->GetCellRect(Row("Call"), 0);
    // "Locomotion (mutually exclusive, exhaustive)" is wider than the tree column: it runs on over the
    // description column, where the element rows show their own cells.
    const QRect description = grid->GetCellRect(Row("Locomotion (mutually exclusive, exhaustive)"), 1);
    // The margins keep the cell's borders out of the count, so more than 20 dark pixels can only
    // come from the name running into this cell.
    EXPECT_GT(DarkPixels(image, description.adjusted(1, 3, -2, -3)), 20);

    // Empty cells of a group row show the group tint; element rows their own background, with separators.
    const QRect groupCode = grid->GetCellRect(Row("Vocalisation"), 5);
    EXPECT_EQ(QColor(image.pixel(groupCode.center())), Ref(0xF7EEE9));
    // The rightmost pixel of a cell is where element rows show a separator; a group row must show
    // its tint there.
    EXPECT_EQ(QColor(image.pixel(groupCode.right(), groupCode.center().y())), Ref(0xF7EEE9));
    const QRect elementCode = grid->GetCellRect(Row("Call"), 2);
    // Taken near the lower left corner, clear of the key code drawn in the cell.
    EXPECT_EQ(QColor(image.pixel(elementCode.x() + 2, elementCode.bottom() - 1)), Ref(0xFCFCFC));
    EXPECT_EQ(QColor(image.pixel(elementCode.right(), elementCode.center().y())), Ref(0xDDD4D0));
    EXPECT_EQ(group.height(), element.height());

    // The disabled stop-code cell of a point event.
    const QRect stop = grid->GetCellRect(Row("Call"), 3);
    EXPECT_EQ(QColor(image.pixel(stop.center())), Ref(0xEEEEEE));
}

TEST_F(ZCTgcPaintTest, CheckBoxesSwatchesAndTheDropHighlightAreDrawn)
{
    // Set before the grab, since the image is a copy and later changes would not appear in it.
    grid->SetDropHilightItem(Row("Run"));
    const QImage image = Rows();

    const QRect checked = grid->GetCellRect(Row("Walk"), 5);
    const QRect unchecked = grid->GetCellRect(Row("Run"), 5);
    EXPECT_GT(DarkPixels(image, checked.adjusted(2, 2, -2, -2)), 60);
    // Compares the two boxes with each other, because an empty box also has dark pixels from its
    // frame.
    EXPECT_LT(DarkPixels(image, unchecked.adjusted(2, 2, -2, -2)),
              DarkPixels(image, checked.adjusted(2, 2, -2, -2)));

    // A solid fill shows its colour; 0x3C14DC is RGB(220, 20, 60).
    const QRect walkFill = grid->GetCellRect(Row("Walk"), 6);
    EXPECT_EQ(QColor(image.pixel(walkFill.center())), QColor(220, 20, 60));

    const QRect run = grid->visualItemRect(Row("Run"));
    // The drop line lies on the bottom pixel row of the highlighted row. x = 300 falls in the
    // description column, which spans 190 to 339. Walk, directly above Run, must not show the
    // colour there.
    EXPECT_EQ(QColor(image.pixel(300, run.bottom())), grid->GetDropLineColor());
    const QRect walk = grid->visualItemRect(Row("Walk"));
    EXPECT_NE(QColor(image.pixel(300, walk.bottom())), grid->GetDropLineColor());
}

TEST_F(ZCTgcPaintTest, TheHeaderIsPaintedByTheHook)
{
    const QImage header = grid->header()->viewport()->grab().toImage();
    const int description = grid->header()->sectionViewportPosition(1);
    // Offset 100 in a section 150 wide is right of the short heading, and y = 3 is near the top,
    // so only background is read.
    EXPECT_EQ(QColor(header.pixel(description + 100, 3)), Ref(0xDDD4D0));
    // The section's last pixel is at offset 149 and holds the light line; the dark line is one
    // pixel before it.
    EXPECT_EQ(QColor(header.pixel(description + 149 - 1, header.height() / 2)), Ref(0x666666));
    // Past the last column the header still has the hook's look.
    EXPECT_EQ(QColor(header.pixel(header.width() - 2, 3)), Ref(0xDDD4D0));
}

// Not a check: renders the control as the panes show it, and with its own defaults, for a person to look at.
TEST_F(ZCTgcPaintTest, RendersScreenshots)
{
    // Adds to the selection, so the picture shows two selected rows.
    grid->SelectItem(Row("Song"));
    grid->SelectItem(Row("Run"));
    grid->activateWindow();
    // Lets the window's activation be handled before the focus is set, so that the grab can show
    // the focused look.
    QCoreApplication::processEvents();
    grid->setFocus();
    // The outcome of saving is the only thing asserted, so the test needs a writable /tmp.
    EXPECT_TRUE(grid->grab().save(QStringLiteral("/tmp/treegrid.png")));

    ZCTgcTreeGridView plain;
    // Takes the base class by reference, so the same rows can be drawn without the pane's hooks.
    FillBehaviors(plain);
    plain.SetImageList(ZCTgcTreeGridView::NormalImages, ZCTgcImageList::FromResource(11505));
    plain.SetImageList(ZCTgcTreeGridView::HeaderImages, ZCTgcImageList::FromResource(11504));
    plain.SetImageList(ZCTgcTreeGridView::CellImages, ZCTgcImageList::FromResource(11503));
    plain.SelectItem(plain.findItems(QStringLiteral("Run"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    plain.resize(900, 300);
    plain.show();
    EXPECT_TRUE(plain.grab().save(QStringLiteral("/tmp/treegrid-default.png")));
}
