// ZRCCdsTreeGridView: the look of rows, cells and headers, row icons and tooltips.
#include "ZRCCdsTreeGridCtrl.h"
#include "ZRCCdsTreeGridView.h"
#include "ZRCCssElement.h"
#include "ZRCCssError.h"
#include "ZRCCssErrorManager.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "services/Txts.h"
#include "services/ZRCGuiColorRef.h"

#include <QPainter>
#include <set>

namespace {

// These are COLORREF values, which hold blue, green and red from the high byte down to the low
// one. So kGroupRow, 0xF7EEE9, is red 0xE9, green 0xEE and blue 0xF7, a pale blue; reading it as
// RGB would swap red and blue.
constexpr COLORREF kSelectedRow = 0xEEEEEE;
constexpr COLORREF kGroupRow = 0xF7EEE9;
constexpr COLORREF kPlainRow = 0xFCFCFC;
constexpr COLORREF kSelectedText = 0x39291C;
constexpr COLORREF kInactiveText = 0xB5A99C;
constexpr COLORREF kHeaderText = 0x39291C;
constexpr COLORREF kHeaderBackground = 0xDDD4D0;
constexpr COLORREF kDisabledCell = 0xEEEEEE;

constexpr int kIconElement = 4;
constexpr int kIconElementWithErrors = 18;

// Header images take this much room before the header text is shown beside them.
constexpr int kMinHeaderImageWidth = 22;
// Once an image is drawn, DrawHeader drops the text when less than this is left beside it.
constexpr int kMinHeaderTextWidth = 24;

} // namespace

// ---- Rows and cells -----------------------------------------------------------------------------------

void ZRCCdsTreeGridView::PickItemBkgnd(ZCTgcPaintContext& pc)
{
    // The read interface can be null and an id of -1 belongs to a row without an element, so both
    // are checked before IsGroup is asked. Selection is tested first, so a selected group row
    // loses its group tint.
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(pc.row);
    if (pc.selected) {
        pc.itemBackground = ZRCGuiColorRef::ToQColor(kSelectedRow);
    } else if (read && id != -1 && read->IsGroup(id)) {
        pc.itemBackground = ZRCGuiColorRef::ToQColor(kGroupRow);
    } else {
        pc.itemBackground = ZRCGuiColorRef::ToQColor(kPlainRow);
    }
}

// Copies the row colour, so PickItemBkgnd must have set pc.itemBackground before this runs.
void ZRCCdsTreeGridView::PickIconBkgnd(ZCTgcPaintContext& pc)
{
    pc.iconBackground = pc.itemBackground;
}

void ZRCCdsTreeGridView::PickTextColors(ZCTgcPaintContext& pc)
{
    // The base colours come first and the rules below overwrite them. A disabled grid returns
    // early and keeps the base colours untouched.
    m_grid->BasePickTextColors(pc);
    if (!m_grid->isEnabled()) {
        return;
    }
    if (pc.selected) {
        pc.textColor = ZRCGuiColorRef::ToQColor(kSelectedText);
    }
    // Group rows keep their tint behind the text.
    pc.textBackground = pc.itemBackground;
    // This test follows the selection test so that it wins: a row that is both selected and
    // inactive gets kInactiveText on the selected background.
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(pc.row);
    if (read && id != -1 && read->IsElementInactive(id)) {
        pc.textColor = ZRCGuiColorRef::ToQColor(kInactiveText);
    }
}

// Sets the plain text background and returns true only for a row that has an element and is not
// selected, inactive or a group. When it returns false, pc is unchanged.
bool ZRCCdsTreeGridView::PickActiveRowTextBackground(ZCTgcPaintContext& pc)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(pc.row);
    if (!read || id == -1 || pc.selected || read->IsElementInactive(id) || read->IsGroup(id)) {
        return false;
    }
    pc.textBackground = ZRCGuiColorRef::ToQColor(kPlainRow);
    return true;
}

void ZRCCdsTreeGridView::PickTextFont(ZCTgcPaintContext& pc)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(pc.row);
    // Only the name cell of a group uses the header font; the group's other cells use the label
    // font.
    const bool groupName = pc.column == ColumnName && read && id != -1 && read->IsGroup(id);
    pc.font = groupName ? m_grid->GetHeaderFont() : m_grid->GetLabelFont();
}

void ZRCCdsTreeGridView::DrawSubItem(ZCTgcPaintContext& pc)
{
    if (!pc.spanned) {
        m_grid->BaseDrawSubItem(pc);
        return;
    }
    // The name cell of a spanned row paints for the whole row, so the other columns draw nothing.
    if (pc.column != ColumnName) {
        return;
    }
    // A group's name with its annotation, across the whole row.
    QString text = pc.row->text(ColumnName);
    if (const ZRCCssElement* element = GetElement(GetItemId(pc.row))) {
        text += ToQString(element->GetGroupAnnotation());
    }
    QPainter* painter = pc.painter;
    // PickTextColors makes both backgrounds equal, in which case no fill is needed; only a
    // differing text background is painted.
    if (pc.textBackground.isValid() && pc.textBackground != pc.itemBackground) {
        painter->fillRect(pc.contentRect, pc.textBackground);
    }
    // The insets take 6 pixels off the width, so a content rectangle of 6 pixels or less leaves no
    // room and the text is skipped.
    const QRect rect = pc.contentRect.adjusted(2, 0, -4, 0);
    if (rect.width() <= 0 || text.isEmpty()) {
        return;
    }
    painter->setFont(pc.font);
    painter->setPen(pc.textColor.isValid() ? pc.textColor : m_grid->GetTextColor());
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(pc.font).elidedText(text, Qt::ElideRight, rect.width()));
}

void ZRCCdsTreeGridView::DrawHeader(ZCTgcHeaderPaintContext& hc)
{
    QPainter* painter = hc.painter;
    painter->fillRect(hc.rect, ZRCGuiColorRef::ToQColor(kHeaderBackground));
    // A negative column is header space without a column: it gets only the background and the
    // bottom line.
    if (hc.column >= 0) {
        QRect inner = hc.rect.adjusted(6, 0, -5, 0);
        const ZCTgcImageList& images = m_grid->GetImageList(ZCTgcTreeGridView::HeaderImages);
        // With a 16 pixel image, a 40 pixel column starts with 29 inside the margins; image and
        // gap take 20, and the 9 left are under 24, so only the image shows. A 60 pixel column
        // keeps 29 and shows the text as well.
        if (images.HasImage(hc.image) && hc.rect.width() > kMinHeaderImageWidth) {
            const int width = images.GetImageSize().width();
            images.Draw(painter, QRect(inner.x(), hc.rect.y(), width, hc.rect.height()), hc.image);
            inner.setLeft(inner.x() + width + 4);
            if (inner.width() < kMinHeaderTextWidth) {
                // The image stands for the text; the tooltip names the column.
                inner = QRect();
            }
        }
        if (inner.width() > 0 && !hc.text.isEmpty()) {
            painter->setFont(hc.font);
            painter->setPen(ZRCGuiColorRef::ToQColor(kHeaderText));
            painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              QFontMetrics(hc.font).elidedText(hc.text, Qt::ElideRight, inner.width()));
        }
        // The separator is a dark and a light line side by side. QRect::right() is the last pixel
        // inside the rectangle, so a column 80 wide starting at 0 has them at 78 and 79.
        const int top = hc.rect.top() + 2;
        const int bottom = hc.rect.bottom() - 2;
        painter->setPen(m_darkLine);
        painter->drawLine(hc.rect.right() - 1, top, hc.rect.right() - 1, bottom);
        painter->setPen(m_lightLine);
        painter->drawLine(hc.rect.right(), top, hc.rect.right(), bottom);
    }
    // Drawn last, over the full width, so that the background fill cannot cover it.
    painter->setPen(m_headerBottom);
    painter->drawLine(hc.rect.left(), hc.rect.bottom(), hc.rect.right(), hc.rect.bottom());
}

void ZRCCdsTreeGridView::DrawDisabledRect(QPainter* painter, const QRect& rect)
{
    painter->fillRect(rect, ZRCGuiColorRef::ToQColor(kDisabledCell));
}

// The icon depends only on whether the element has errors, so selected and unselected rows look
// alike. A row without an element gets the plain icon.
int ZRCCdsTreeGridView::OnGetDispInfo(QTreeWidgetItem* row, bool /*selectedImage*/)
{
    const ZRCCssElement* element = GetElement(GetItemId(row));
    return element && element->HasError() ? kIconElementWithErrors : kIconElement;
}

// ---- Tooltips -------------------------------------------------------------------------------------------

QString ZRCCdsTreeGridView::MakeDeferredText(QTreeWidgetItem*, int)
{
    return {};
}

// The cases run from general to specific: no row, the add-here row (id -1), an id without an
// element, a group without errors, then the column. What none of them handles goes to the grid's
// base tooltip.
QString ZRCCdsTreeGridView::GetToolTipText(QTreeWidgetItem* row, int column)
{
    if (!row) {
        return {};
    }
    const long id = GetItemId(row);
    if (id == -1) {
        return Txts::GetString(TextAddHereTip);
    }
    const ZRCCssElement* element = GetElement(id);
    if (!element) {
        return m_grid->BaseGetToolTipText(row, column);
    }
    const QString name = ToQString(element->GetName(true));
    // A group without errors shows the same tip in every column. One with errors falls through, so
    // that its name cell can list the problems.
    if (element->IsGroup() && !element->HasError()) {
        return Txts::Format(TextGroupTip, {name});
    }
    if (column == ColumnName) {
        if (!element->HasError()) {
            return name;
        }
        QString text = name + Txts::GetString(TextHasProblems);
        const ZRCCdsDoc* document = GetCdsDocument();
        if (const ZRCCssErrorManager* errors = document ? document->GetErrorManager() : nullptr) {
            // The set keeps each error id to one line: errors with ids 5, 5 and 7 add two lines,
            // with the text of the first 5. Without a document or error manager, the tooltip ends
            // after the general problem text.
            std::set<int> shown;
            for (const ZRCCssError& error : errors->GetErrorsForElement(id)) {
                if (shown.insert(error.GetErrorID()).second) {
                    text += QLatin1Char('\n') + ToQString(error.GetErrorStr());
                }
            }
        }
        return text;
    }
    if (column == ColumnSound) {
        return ToQString(element->GetSoundFileName());
    }
    return m_grid->BaseGetToolTipText(row, column);
}

QString ZRCCdsTreeGridView::GetHeaderToolTipText(int column)
{
    switch (column) {
    case ColumnDescription:
        return Txts::GetString(TextDescription);
    case ColumnStartCode:
        return Txts::GetString(TextStartKeyCode);
    case ColumnSound:
        return Txts::GetString(TextSoundFile);
    default:
        return m_grid->BaseGetHeaderToolTipText(column);
    }
}
