// ZCTgcTreeGridView: look settings, cell geometry and hit testing, painting of rows, cells and header
// sections, and the bases of the painting hooks.
#include "ZCTgcHeaderView.h"
#include "ZCTgcTreeGridView.h"
#include "ZCTgcTreeGridViewMetrics.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

using namespace ZCTgcMetrics;

// ---- Look ------------------------------------------------------------------------------------------------

void ZCTgcTreeGridView::SetBkColor(const QColor& color)
{
    // Rows are filled from m_bkColor; the palette's Base is set with it so that the part of the
    // viewport that no row covers gets the same background.
    m_bkColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
    viewport()->update();
}

void ZCTgcTreeGridView::SetTextColor(const QColor& color)
{
    m_textColor = color;
    viewport()->update();
}

void ZCTgcTreeGridView::SetSelTextColor(const QColor& color)
{
    m_selTextColor = color;
    viewport()->update();
}

void ZCTgcTreeGridView::SetSelTextBkColor(const QColor& color)
{
    m_selBkColor = color;
    viewport()->update();
}

void ZCTgcTreeGridView::SetGridLineColor(const QColor& color)
{
    m_gridLineColor = color;
    viewport()->update();
}

void ZCTgcTreeGridView::SetFrameBrush(const QBrush& brush)
{
    m_frameBrush = brush;
    viewport()->update();
}

void ZCTgcTreeGridView::SetDropLineColor(const QColor& color)
{
    m_dropLineColor = color;
    viewport()->update();
}

void ZCTgcTreeGridView::SetHasLines(bool on)
{
    m_hasLines = on;
    viewport()->update();
}

void ZCTgcTreeGridView::SetHeaderFont(const QFont& font)
{
    m_headerFont = font;
    // PaintHeaderSection draws with m_headerFont; the header widget gets the same font for its own
    // measuring. The header's height may change with it, so updateGeometries() lays out header and
    // viewport again.
    m_header->setFont(font);
    m_header->updateGeometry();
    updateGeometries();
}

void ZCTgcTreeGridView::SetLabelFont(const QFont& font)
{
    m_labelFont = font;
    viewport()->update();
}

const ZCTgcImageList& ZCTgcTreeGridView::GetImageList(ImageListKind kind) const
{
    return m_imageLists.at(static_cast<std::size_t>(kind));
}

void ZCTgcTreeGridView::SetImageList(ImageListKind kind, const ZCTgcImageList& list)
{
    m_imageLists.at(static_cast<std::size_t>(kind)) = list;
    viewport()->update();
    // The header has a viewport of its own, which the update above does not repaint, and
    // DrawHeaderCell takes its pictures from these lists too.
    m_header->viewport()->update();
}

// Distance from the left edge of the tree column to the row's icon or text: one step per ancestor,
// plus one if the root is decorated. With a step of 20 and a decorated root, a top-level row gives
// 20 and its child 40.
int ZCTgcTreeGridView::ItemIndentation(const QTreeWidgetItem* row) const
{
    return (Depth(row) + (rootIsDecorated() ? 1 : 0)) * indentation();
}

// The expander takes the last indentation step before the content: with a step of 20 and a
// decorated root, a child's content starts at 40 and its expander spans 20 to 39. A top-level row
// under an undecorated root has no such step and gets a null rectangle.
QRect ZCTgcTreeGridView::ExpanderRect(const QTreeWidgetItem* row, const QRect& treeCell) const
{
    if (!rootIsDecorated() && !row->parent()) {
        return {};
    }
    // The same place where Qt looks for clicks on the expander.
    return {treeCell.x() + ItemIndentation(row) - indentation(), treeCell.y(), indentation(),
            treeCell.height()};
}

int ZCTgcTreeGridView::IconWidth() const
{
    const ZCTgcImageList& icons = GetImageList(NormalImages);
    return icons.IsEmpty() ? 0 : icons.GetImageSize().width();
}

bool ZCTgcTreeGridView::IsLastSibling(const QTreeWidgetItem* row) const
{
    // Top-level rows have no parent(); their siblings hang under the invisible root item.
    const QTreeWidgetItem* owner = row->parent() ? row->parent() : invisibleRootItem();
    return owner->child(owner->childCount() - 1) == row;
}

QTreeWidgetItem* ZCTgcTreeGridView::ItemOf(const QModelIndex& index) const
{
    return index.isValid() ? itemFromIndex(index) : nullptr;
}

// Gives the cell in viewport coordinates, or an empty rectangle for a null or foreign row, a
// column not shown, or a row without a visual rectangle, such as one under a collapsed parent.
// With content set, column 0 starts after indentation and icon: 40 + 16 + 4 = 60 pixels in for an
// indentation of 40 and 16-pixel icons.
QRect ZCTgcTreeGridView::GetCellRect(const QTreeWidgetItem* row, int column, bool content) const
{
    if (!row || row->treeWidget() != this || !IsColumnShown(column)) {
        return {};
    }
    const QRect rowRect = visualItemRect(row);
    if (!rowRect.isValid()) {
        return {};
    }
    QRect cell(m_header->sectionViewportPosition(column), rowRect.y(), m_header->sectionSize(column),
               rowRect.height());
    if (column == 0 && IsItemSpanned(row)) {
        // A spanned row's first cell reaches to the viewport's right edge but does not shrink
        // below its own section. QRect::right() is inclusive, hence the - 1.
        cell.setRight(qMax(cell.right(), viewport()->width() - 1));
    }
    if (content && column == 0) {
        const int icons = IconWidth();
        cell.setLeft(cell.x() + ItemIndentation(row) + (icons > 0 ? icons + kIconGap : 0));
    }
    return cell;
}

// Takes a point in the view's own coordinates, in which both geometry() rectangles are given. The
// header is tested first; a point on neither header nor viewport, such as one on a scroll bar,
// gives a default HitInfo.
ZCTgcTreeGridView::HitInfo ZCTgcTreeGridView::HitTest(const QPoint& pos) const
{
    if (m_header->isVisible() && m_header->geometry().contains(pos)) {
        HitInfo hit;
        hit.onHeader = true;
        hit.column = m_header->logicalIndexAt(pos.x() - m_header->x());
        return hit;
    }
    if (!viewport()->geometry().contains(pos)) {
        return {};
    }
    return HitTestViewport(pos - viewport()->geometry().topLeft());
}

ZCTgcTreeGridView::HitInfo ZCTgcTreeGridView::HitTestViewport(const QPoint& pos) const
{
    HitInfo hit;
    hit.row = itemAt(pos);
    hit.column = columnAt(pos.x());
    if (hit.row && hit.column == 0 && HasExpander(hit.row)) {
        // Built like the tree cell in PaintRow, so that the clickable area lies where the chevron
        // is drawn.
        const QRect rowRect = visualItemRect(hit.row);
        const QRect treeCell(m_header->sectionViewportPosition(0), rowRect.y(), m_header->sectionSize(0),
                             rowRect.height());
        hit.onExpander = ExpanderRect(hit.row, treeCell).contains(pos);
    }
    return hit;
}

// Width the content needs, without the row's indentation. Check boxes, pictures and swatches get
// widths that do not depend on the cell's value. A tree cell with 16-pixel icons and a text 50
// wide gives 16 + 4 + 50 + 5 + 4 = 79.
int ZCTgcTreeGridView::ContentWidthHint(const QModelIndex& index) const
{
    const QTreeWidgetItem* row = ItemOf(index);
    const int column = index.column();
    if (!row) {
        return 0;
    }
    switch (column == 0 ? CellKind::Text : GetColumnCellKind(column)) {
    case CellKind::CheckBox:
        return 28;
    case CellKind::Picture:
        return GetImageList(CellImages).GetImageSize().width() + 12;
    case CellKind::FillSwatch:
        return 44;
    case CellKind::ChoiceList:
        return QFontMetrics(m_labelFont).horizontalAdvance(row->text(column)) + kTextPaddingLeft +
               kTextPaddingRight;
    case CellKind::Text:
    case CellKind::LinkList:
        break;
    }
    const int icons = column == 0 && IconWidth() > 0 ? IconWidth() + kIconGap : 0;
    return icons + QFontMetrics(m_labelFont).horizontalAdvance(row->text(column)) + kTextPaddingLeft +
           kTextPaddingRight;
}

// ---- Painting --------------------------------------------------------------------------------------------

void ZCTgcTreeGridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    // The base drawRow() is not called, so PaintRow has to draw the branches and cells as well.
    // The strip it gets starts at x 0 and spans the viewport, whatever the horizontal scroll
    // position.
    QTreeWidgetItem* row = ItemOf(index);
    if (!row) {
        return;
    }
    // The hooks are the derived views' own painting and may use their non-const state.
    const_cast<ZCTgcTreeGridView*>(this)->PaintRow(
        painter, row, QRect(0, option.rect.y(), viewport()->width(), option.rect.height()));
}

// Paints from back to front: background, cells in visual order, then drop line and focus frame on
// top. One context serves the whole row. Its row fields are set once, while text colour, font and
// rectangles are set anew for each cell, so that a hook's choice for one cell does not carry over
// to the next.
void ZCTgcTreeGridView::PaintRow(QPainter* painter, QTreeWidgetItem* row, const QRect& rowRect)
{
    ZCTgcPaintContext pc;
    pc.painter = painter;
    pc.row = row;
    pc.rowRect = rowRect;
    pc.selected = m_selectedSet.count(row) > 0;
    const QWidget* focus = QApplication::focusWidget();
    // Focus in a child widget counts as well, so the frame stays while, for example, an editor
    // inside the view has the keyboard.
    pc.focused = focus && (focus == this || isAncestorOf(focus));
    pc.caret = row == currentItem();
    pc.spanned = IsItemSpanned(row);
    pc.itemBackground = m_bkColor;
    // The hook may replace the preset colour, so it has to run before the fill. The cells later
    // start from the same colour for their text and icon backgrounds.
    PickItemBkgnd(pc);
    painter->fillRect(rowRect, pc.itemBackground);

    const int viewportWidth = viewport()->width();
    const int icons = IconWidth();
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int column = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(column) || m_header->sectionSize(column) <= 0) {
            continue;
        }
        QRect cell(m_header->sectionViewportPosition(column), rowRect.y(), m_header->sectionSize(column),
                   rowRect.height());
        const QRect section = cell;
        if (column == 0 && pc.spanned) {
            cell.setRight(qMax(cell.right(), viewportWidth - 1));
        }
        // Tested after the widening above: the first cell of a spanned row may still reach into
        // the viewport when its own section is scrolled out.
        if (cell.right() < 0 || cell.left() >= viewportWidth) {
            continue;
        }
        pc.column = column;
        pc.cellRect = cell;
        pc.contentRect = cell;
        pc.iconRect = QRect();
        if (column == 0) {
            pc.contentRect.setLeft(section.x() + ItemIndentation(row));
            if (icons > 0) {
                pc.iconRect = QRect(pc.contentRect.x(), cell.y(), icons, cell.height());
                // right() is the last pixel inside the icon, so + 1 steps past it: an icon at 40
                // with width 16 ends at 55, and the text area starts at 60.
                pc.contentRect.setLeft(pc.iconRect.right() + 1 + kIconGap);
            }
        }
        pc.currentCell = pc.caret && column == m_currentColumn;
        // An invalid colour makes the text, check box and chevron painters fall back on
        // m_textColor, so an override of PickTextColors may leave it unset.
        pc.textColor = QColor();
        pc.textBackground = pc.itemBackground;
        pc.font = m_labelFont;
        PickTextColors(pc);
        PickTextFont(pc);

        painter->save();
        // Confines the cell's drawing, hooks included, to its own area; restore() ends the clip
        // and drops any pen, brush or font left set.
        painter->setClipRect(cell, Qt::IntersectClip);
        if (column == 0) {
            pc.iconBackground = pc.itemBackground;
            PickIconBkgnd(pc);
            // The decoration works on a copy, so its changes do not reach DrawSubItem. The copy is
            // taken after PickIconBkgnd, or it would miss the icon background chosen there.
            ZCTgcPaintContext tree = pc;
            tree.cellRect = section;
            PaintTreeDecoration(tree);
        }
        DrawSubItem(pc);
        painter->restore();

        // Drawn after restore(), on the last pixel column that belongs to the cell. An invalid
        // grid colour turns the lines off.
        if (m_gridLineColor.isValid() && !pc.spanned) {
            painter->setPen(m_gridLineColor);
            painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        }
    }

    if (m_dropHilight.isValid() && ItemOf(m_dropHilight) == row) {
        painter->fillRect(QRect(rowRect.left(), rowRect.bottom() - 1, rowRect.width(), 2), m_dropLineColor);
    }
    if (pc.caret && pc.focused) {
        QRect frame;
        // With cell selection the current cell is framed whether or not its row is selected;
        // otherwise the whole row is framed, and only while it is not selected. A current column
        // that is not shown gives an empty rectangle and so no frame.
        if (m_cellSelection) {
            frame = GetCellRect(row, m_currentColumn);
        } else if (!pc.selected) {
            frame = rowRect;
        }
        if (frame.isValid()) {
            painter->setPen(QPen(m_frameBrush, 1));
            painter->setBrush(Qt::NoBrush);
            // With a one-pixel pen drawRect() covers one pixel more than the rectangle in each
            // direction, so it is shrunk to keep the frame inside.
            painter->drawRect(frame.adjusted(0, 0, -1, -1));
        }
    }
}

// Draws what lies left of the text in column 0, in layers: hierarchy lines, chevron, icon.
// PickTextColors and PickIconBkgnd must have run on the context before, since the chevron takes
// the text colour and the icon its background.
void ZCTgcTreeGridView::PaintTreeDecoration(ZCTgcPaintContext& pc)
{
    QPainter* painter = pc.painter;
    const QRect expander = ExpanderRect(pc.row, pc.cellRect);
    if (m_hasLines) {
        PaintHierarchyLines(pc, expander);
    }
    if (expander.isValid() && HasExpander(pc.row)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(WithAlpha(pc.textColor.isValid() ? pc.textColor : m_textColor, 170), 1.5,
                             Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c(expander.x() + expander.width() / 2.0, expander.y() + expander.height() / 2.0);
        const qreal s = 3.5;
        QPainterPath chevron;
        // The chevron points down for an expanded row and right for a collapsed one, 7 pixels long
        // and 3.5 deep around c.
        if (pc.row->isExpanded()) {
            chevron.moveTo(c.x() - s, c.y() - s / 2);
            chevron.lineTo(c.x(), c.y() + s / 2);
            chevron.lineTo(c.x() + s, c.y() - s / 2);
        } else {
            chevron.moveTo(c.x() - s / 2, c.y() - s);
            chevron.lineTo(c.x() + s / 2, c.y());
            chevron.lineTo(c.x() - s / 2, c.y() + s);
        }
        painter->drawPath(chevron);
        painter->restore();
    }
    if (!pc.iconRect.isEmpty()) {
        // PaintRow has already filled the row, so the icon's area needs a fill only if a hook
        // picked another colour.
        if (pc.iconBackground.isValid() && pc.iconBackground != pc.itemBackground) {
            painter->fillRect(pc.iconRect, pc.iconBackground);
        }
        GetImageList(NormalImages)
            .Draw(painter, pc.iconRect, OnGetDispInfo(pc.row, pc.selected),
                  isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
}

// Each row draws just the pieces within its own height, which join up with those of its
// neighbours. With a step of 20, a decorated root and the tree cell at x 0, a row at depth 2 has
// its own line at x 49, its parent's at 29 and its grandparent's at 9.
void ZCTgcTreeGridView::PaintHierarchyLines(ZCTgcPaintContext& pc, const QRect& expander)
{
    if (!expander.isValid()) {
        return;
    }
    QPainter* painter = pc.painter;
    painter->save();
    painter->setPen(QPen(kHierarchyLine, 1, Qt::DotLine));
    const int top = pc.rowRect.top();
    const int bottom = pc.rowRect.bottom();
    const int cx = expander.center().x();
    const int cy = expander.center().y();
    // The first top-level row has nothing above to connect to, so it gets no upper piece.
    const bool firstOfAll = !pc.row->parent() && topLevelItem(0) == pc.row;
    const int gap = HasExpander(pc.row) ? 5 : 0;
    const int end = (pc.iconRect.isEmpty() ? pc.contentRect.left() : pc.iconRect.left()) - 2;
    if (!firstOfAll && cy - gap > top) {
        painter->drawLine(cx, top, cx, cy - gap);
    }
    if (!IsLastSibling(pc.row)) {
        painter->drawLine(cx, cy + gap, cx, bottom);
    }
    if (cx + gap < end) {
        painter->drawLine(cx + gap, cy, end, cy);
    }
    // An ancestor's line runs through this row as long as that ancestor has a later sibling to
    // lead to. A top-level ancestor under an undecorated root has no expander rectangle and so no
    // line.
    for (const QTreeWidgetItem* ancestor = pc.row->parent(); ancestor; ancestor = ancestor->parent()) {
        const QRect column = ExpanderRect(ancestor, pc.cellRect);
        if (column.isValid() && !IsLastSibling(ancestor)) {
            painter->drawLine(column.center().x(), top, column.center().x(), bottom);
        }
    }
    painter->restore();
}

// Paints the content by the column's kind, with column 0 treated as text whatever its kind. A
// disabled cell gets a plain fill in place of content; in column 0 the fill starts at contentRect,
// so the tree decoration stays visible.
void ZCTgcTreeGridView::DrawCell(ZCTgcPaintContext& pc)
{
    QPainter* painter = pc.painter;
    if (IsCellDisabled(pc.row, pc.column)) {
        DrawDisabledRect(painter, pc.column == 0 ? pc.contentRect : pc.cellRect);
        return;
    }
    if (pc.textBackground.isValid() && pc.textBackground != pc.itemBackground) {
        painter->fillRect(pc.contentRect, pc.textBackground);
    }
    const ZCGuiColHeaderInfo info = GetColumnInfo(pc.column);
    const int format = info ? info->GetFormat() : ZCTgcColHeaderInfo::FormatLeft;
    switch (pc.column == 0 ? CellKind::Text : GetColumnCellKind(pc.column)) {
    case CellKind::Text:
    case CellKind::LinkList:
        PaintText(pc, pc.row->text(pc.column), format);
        break;
    case CellKind::ChoiceList:
        // A choice cell shows its text only; the drop-down belongs to the editor that a click opens.
        PaintText(pc, pc.row->text(pc.column), format);
        break;
    case CellKind::CheckBox:
        // A cell without a check value stays blank, unlike one that is unchecked.
        if (const std::optional<bool> checked = GetItemCheck(pc.row, pc.column)) {
            PaintCheckBox(pc, *checked);
        }
        break;
    case CellKind::Picture:
        GetImageList(CellImages)
            .Draw(painter, pc.contentRect, GetItemPicture(pc.row, pc.column),
                  isEnabled() ? QIcon::Normal : QIcon::Disabled);
        break;
    case CellKind::FillSwatch:
        if (const std::optional<Fill> fill = GetItemFill(pc.row, pc.column)) {
            PaintSwatch(pc, *fill);
        }
        break;
    }
}

// rightReserve keeps further pixels free at the right end. In a 100-pixel cell outside column 0,
// without a reserve, the text gets 100 - 5 - 4 = 91 pixels and is elided beyond that. Font and pen
// are left set on the painter.
void ZCTgcTreeGridView::PaintText(ZCTgcPaintContext& pc, const QString& text, int format, int rightReserve)
{
    const QRect rect = pc.contentRect.adjusted(pc.column == 0 ? 2 : kTextPaddingLeft, 0,
                                               -kTextPaddingRight - rightReserve, 0);
    if (rect.width() <= 0 || text.isEmpty()) {
        return;
    }
    QPainter* painter = pc.painter;
    painter->setFont(pc.font);
    painter->setPen(pc.textColor.isValid() ? pc.textColor : m_textColor);
    const QString shown = QFontMetrics(pc.font).elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, static_cast<int>(AlignmentOf(format)) | Qt::TextSingleLine, shown);
}

void ZCTgcTreeGridView::PaintCheckBox(ZCTgcPaintContext& pc, bool checked)
{
    QPainter* painter = pc.painter;
    const QColor ink = pc.textColor.isValid() ? pc.textColor : m_textColor;
    QRectF box(0, 0, 13, 13);
    box.moveCenter(QRectF(pc.contentRect).center());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (checked) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawRoundedRect(box, 3, 3);
        painter->setPen(QPen(Qt::white, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(box.left() + 3.2, box.top() + 6.8);
        tick.lineTo(box.left() + 5.6, box.top() + 9.2);
        tick.lineTo(box.left() + 9.9, box.top() + 4.1);
        painter->drawPath(tick);
    } else {
        painter->setPen(QPen(WithAlpha(ink, 120), 1.2));
        painter->setBrush(m_bkColor);
        // An outline is centred on its path, so the path is pulled in by half a pixel to keep the
        // stroke roughly within the 13-pixel box.
        painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    painter->restore();
}

void ZCTgcTreeGridView::PaintSwatch(ZCTgcPaintContext& pc, const Fill& fill)
{
    QRect rect = pc.contentRect.adjusted(4, 0, -4, 0);
    // A content height of 20 gives a swatch 12 high, 4 below the top; a height of 16 gives 10, 3
    // below the top. At 8 the result is 2, and the check below skips the swatch.
    const int height = qMin(12, pc.contentRect.height() - 6);
    rect.setTop(pc.contentRect.top() + (pc.contentRect.height() - height) / 2);
    // setTop() keeps the bottom edge and so changes the height; the height therefore has to be set
    // after it.
    rect.setHeight(height);
    if (rect.width() <= 2 || rect.height() <= 2) {
        return;
    }
    QPainter* painter = pc.painter;
    painter->save();
    // Hatch patterns draw lines in the colour over white, as the fill does wherever it is used.
    painter->fillRect(rect, Qt::white);
    // Ties the hatch to the swatch's corner, so that the pattern moves with the swatch when the
    // view scrolls.
    painter->setBrushOrigin(rect.topLeft());
    painter->fillRect(rect, ZRCGuiColorRef::FillBrush(fill.color, fill.pattern));
    painter->setPen(QColor(0, 0, 0, 70));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

// Paints a single cell into the rectangle given. The pick hooks run in the same order as in
// PaintRow, but there is no tree decoration, icon, grid line or frame, and column 0 is not
// indented because contentRect is the full rectangle.
void ZCTgcTreeGridView::PaintCellFromDelegate(QPainter* painter, const QRect& rect, const QModelIndex& index)
{
    ZCTgcPaintContext pc;
    pc.painter = painter;
    pc.row = ItemOf(index);
    if (!pc.row) {
        return;
    }
    pc.column = index.column();
    pc.rowRect = pc.cellRect = pc.contentRect = rect;
    pc.selected = m_selectedSet.count(pc.row) > 0;
    pc.spanned = IsItemSpanned(pc.row);
    pc.itemBackground = m_bkColor;
    PickItemBkgnd(pc);
    pc.textBackground = pc.itemBackground;
    pc.font = m_labelFont;
    PickTextColors(pc);
    PickTextFont(pc);
    painter->fillRect(rect, pc.itemBackground);
    DrawSubItem(pc);
}

// Fills a context with the default look and passes it to the DrawHeader hook, which may change it
// before drawing. A negative column gets neither text nor image. A column without info takes its
// text from the header item and -1 as its image.
void ZCTgcTreeGridView::PaintHeaderSection(QPainter* painter, const QRect& rect, int column, bool pressed)
{
    ZCTgcHeaderPaintContext hc;
    hc.painter = painter;
    hc.column = column;
    hc.rect = rect;
    hc.headerRect = m_header->viewport()->rect();
    hc.pressed = pressed;
    if (column >= 0) {
        const ZCGuiColHeaderInfo info = GetColumnInfo(column);
        hc.text = info ? info->GetText() : headerItem()->text(column);
        hc.image = info ? info->GetImage() : -1;
    }
    hc.background = pressed ? kHeaderBackground.darker(106) : kHeaderBackground;
    hc.textColor = kHeaderText;
    hc.separatorColor = kHeaderSeparator;
    hc.bottomLineColor = kHeaderBottom;
    hc.font = m_headerFont;
    DrawHeader(hc);
}

void ZCTgcTreeGridView::DrawHeaderCell(ZCTgcHeaderPaintContext& hc)
{
    QPainter* painter = hc.painter;
    painter->fillRect(hc.rect, hc.background);
    if (hc.column >= 0) {
        // A section 60 wide leaves 60 - 6 - 5 = 49 pixels for the text; a 16-pixel image and its
        // gap of 4 reduce that to 29.
        QRect inner = hc.rect.adjusted(6, 0, -5, 0);
        const ZCTgcImageList& images = GetImageList(HeaderImages);
        if (images.HasImage(hc.image) && hc.rect.width() > 22) {
            const int width = images.GetImageSize().width();
            images.Draw(painter, QRect(inner.x(), hc.rect.y(), width, hc.rect.height()), hc.image);
            inner.setLeft(inner.x() + width + 4);
        }
        if (inner.width() > 0 && !hc.text.isEmpty()) {
            painter->setFont(hc.font);
            painter->setPen(hc.textColor);
            painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              QFontMetrics(hc.font).elidedText(hc.text, Qt::ElideRight, inner.width()));
        }
        painter->setPen(hc.separatorColor);
        painter->drawLine(hc.rect.right(), hc.rect.top() + 4, hc.rect.right(), hc.rect.bottom() - 4);
    }
    // Also drawn for a negative column, so the header's lower edge runs on past the last section.
    painter->setPen(hc.bottomLineColor);
    painter->drawLine(hc.rect.left(), hc.rect.bottom(), hc.rect.right(), hc.rect.bottom());
}

// PaintRow calls this once, before it has set a column, so an override must decide from the row
// alone.
void ZCTgcTreeGridView::PickItemBkgnd(ZCTgcPaintContext& pc)
{
    pc.itemBackground = pc.selected ? m_selBkColor : m_bkColor;
}

void ZCTgcTreeGridView::PickIconBkgnd(ZCTgcPaintContext& pc)
{
    pc.iconBackground = pc.itemBackground;
}

void ZCTgcTreeGridView::PickTextColors(ZCTgcPaintContext& pc)
{
    if (!isEnabled()) {
        pc.textColor = palette().color(QPalette::Disabled, QPalette::Text);
    } else {
        pc.textColor = pc.selected ? m_selTextColor : m_textColor;
    }
    // Equal colours mean no separate fill: DrawCell paints behind the text only where the two
    // differ.
    pc.textBackground = pc.itemBackground;
}

void ZCTgcTreeGridView::PickTextFont(ZCTgcPaintContext& pc)
{
    pc.font = m_labelFont;
}

void ZCTgcTreeGridView::DrawSubItem(ZCTgcPaintContext& pc)
{
    // The first cell of a spanned row covers the width of the others, whose content would
    // otherwise land on its text.
    if (pc.spanned && pc.column != 0) {
        return;
    }
    DrawCell(pc);
}

void ZCTgcTreeGridView::DrawHeader(ZCTgcHeaderPaintContext& hc)
{
    DrawHeaderCell(hc);
}

void ZCTgcTreeGridView::DrawDisabledRect(QPainter* painter, const QRect& rect)
{
    painter->fillRect(rect, kDefaultDisabled);
}
