/*
 * Builds, fills and paints a table of behaviors under four header rows. SetUpLayout has to run
 * first, because it creates the columns that the row methods write to. A row's state lives in its
 * cells: the kind as data of the hidden column, the element id as data of the name column, the
 * event type in the two radio cells. Statistics and example bars come from m_records, indexed by
 * row minus kFirstBehaviorRow, so records must stay in row order and outlive their use here. Where
 * HasExample is false, the columns from ColumnState on are left alone.
 */
#include "ZRCCdsNewBehaviorGroupGridListCtrl.h"

#include "ZRCCdsBehaviorPreview.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZRCGuiStyleManager.h"
#include "services/Txts.h"
#include "services/ZCGenStringDefinesTraits.h"
#include "services/ZRCApStTimeDisplaySettings.h"
#include "services/ZRCApStTimeSettings.h"
#include "services/ZRCGuiColorRef.h"

#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace {

constexpr std::uint32_t kHeaderInterior = 0xDDD4D0;
constexpr std::uint32_t kSubHeaderInterior = 0xEFE6DE;
constexpr std::uint32_t kExampleInterior = 0xF7EEE9;
constexpr std::uint32_t kGreyText = 0xB5A99C;
constexpr std::uint32_t kNameText = 0x39291C;
constexpr std::uint32_t kGridLines = 0xC9C1BA;
constexpr std::uint32_t kNoRecordBrush = 0xEFE6DE;
constexpr int kHeaderRows = ZRCCdsNewBehaviorGroupGridListCtrl::kFirstBehaviorRow;
constexpr int kColumns = 8;
// Initial widths of columns 1 to 7 in percent of the dialog's client width.
constexpr int kPercent[kColumns] = {0, 27, 4, 4, 39, 7, 7, 7};
constexpr int kRowKindRole = 0; // cell data of the hidden column: the row kind
constexpr long kMicrosecondsPerUnit = 1'000'000;

QColor Colour(std::uint32_t colorRef)
{
    return ZRCGuiColorRef::ToQColor(colorRef);
}

// Converts to whole microseconds, rounded to the nearest, before the application's settings format
// them: 1.5 units become 1500000.
QString Duration(double units)
{
    return ZRCApStTimeSettings::GetTimeSettings().FormatDuration(
        static_cast<std::int64_t>(std::llround(units * kMicrosecondsPerUnit)));
}

} // namespace

ZRCCdsNewBehaviorGroupGridListCtrl::ZRCCdsNewBehaviorGroupGridListCtrl(QWidget* parent)
    : ZCSgrCGXGridListCtrl(parent)
{
    setObjectName(QStringLiteral("behaviorsGrid"));
    SetListMode(false);
    horizontalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetGridLineColor(Colour(kGridLines));
    SetTabLeavesGrid(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
}

void ZRCCdsNewBehaviorGroupGridListCtrl::SetHeaderCell(int row, int column, const QString& text,
                                                       std::uint32_t interior, bool hint)
{
    QTableWidgetItem* cell =
        SetCell(row, column, ECellKind::Text, text.isEmpty() ? QStringLiteral(" ") : text);
    cell->setBackground(Colour(interior));
    // HeaderRowHeight measures this same font style; the two have to change together or header
    // texts may be cut.
    cell->setFont(ZRCGuiStyleManager::MakeFontStyle(3));
    if (hint) {
        cell->setForeground(Colour(kGreyText));
    }
    SetCellSelectable(row, column, false);
}

// Creates the header cells first, then merges them, and sets the widths last, because the
// statistics columns are measured by the text already in row 2. Setting the row count to the
// header rows drops existing behavior rows, so rows are filled after this call.
void ZRCCdsNewBehaviorGroupGridListCtrl::SetUpLayout(int clientWidth)
{
    setRowCount(kHeaderRows);
    setColumnCount(kColumns);
    const QString blank;
    SetHeaderCell(0, ColumnName, Txts::GetString(TextGroupMembers), kHeaderInterior);
    SetHeaderCell(1, ColumnName, blank, kHeaderInterior);
    SetHeaderCell(2, ColumnName, Txts::GetString(TextBehaviors), kSubHeaderInterior);
    SetHeaderCell(3, ColumnName, Txts::GetString(TextBehaviors), kSubHeaderInterior);
    // Both event-type columns get the same text in row 2, which is merged into one cell below; row
    // 3 tells them apart.
    for (int column = ColumnState; column <= ColumnPoint; ++column) {
        SetHeaderCell(0, column, blank, kHeaderInterior);
        SetHeaderCell(1, column, blank, kHeaderInterior);
        SetHeaderCell(2, column, Txts::GetString(TextStateEventHeader), kSubHeaderInterior);
    }
    SetHeaderCell(3, ColumnState, Txts::GetString(TextYes), kSubHeaderInterior);
    SetHeaderCell(3, ColumnPoint, Txts::GetString(TextNo), kSubHeaderInterior);
    SetHeaderCell(0, ColumnExample, Txts::GetString(TextExample), kHeaderInterior);
    SetHeaderCell(1, ColumnExample, Txts::GetString(TextExampleHint), kHeaderInterior, true);
    SetHeaderCell(2, ColumnExample, blank, kSubHeaderInterior);
    SetHeaderCell(3, ColumnExample, blank, kSubHeaderInterior);
    // Indexed by the distance from ColumnOccurrences, so the order has to match the column order.
    const unsigned statistics[] = {TextOccurrences, TextTotalDuration, TextMeanDuration};
    for (int column = ColumnOccurrences; column <= ColumnMean; ++column) {
        SetHeaderCell(0, column, Txts::GetString(TextStatistics), kHeaderInterior);
        SetHeaderCell(1, column, Txts::GetString(TextStatisticsHint), kHeaderInterior, true);
        const QString text = Txts::GetString(statistics[column - ColumnOccurrences]);
        SetHeaderCell(2, column, text, kSubHeaderInterior);
        SetHeaderCell(3, column, text, kSubHeaderInterior);
    }
    for (int row = 0; row < kHeaderRows; ++row) {
        SetHeaderCell(row, ColumnHeader, blank, kHeaderInterior);
    }
    // Equal neighbouring header texts are one cell.
    SetSpan(2, ColumnName, 2, 1);
    // The last two arguments are the rows and columns covered: here rows 0 and 1 of both
    // event-type columns.
    SetSpan(0, ColumnState, 2, 2);
    SetSpan(2, ColumnState, 1, 2);
    SetSpan(2, ColumnExample, 2, 1);
    SetSpan(0, ColumnOccurrences, 1, 3);
    SetSpan(1, ColumnOccurrences, 1, 3);
    for (int column = ColumnOccurrences; column <= ColumnMean; ++column) {
        SetSpan(2, column, 2, 1);
    }
    for (int row = 2; row < kHeaderRows; ++row) {
        for (int column = ColumnState; column <= ColumnMean; ++column) {
            if (QTableWidgetItem* cell = item(row, column)) {
                cell->setTextAlignment(Qt::AlignCenter);
            }
        }
    }

    setColumnHidden(ColumnHeader, true);
    setColumnWidth(ColumnHeader, 0);
    // The statistics show durations through the application's mask; their columns are never narrower than
    // their widest text, so that nothing is cut.
    const QFontMetrics metrics(font());
    // Measured on a sample of 100 units, so a display mask that gives longer texts widens the
    // columns.
    const int durationWidth = metrics.horizontalAdvance(Duration(100)) + 12;
    for (int column = ColumnName; column < kColumns; ++column) {
        // The percentages add up to 95. A client width of 900 gives 243 for the name, 36 for each
        // event-type column, 351 for the example and 63 for each statistic, before the minimum
        // widths below; FitExampleColumn then hands the rest to the example.
        int width = clientWidth * kPercent[column] / 100;
        if (column >= ColumnOccurrences) {
            width = std::max({width, durationWidth, metrics.horizontalAdvance(GetCellText(2, column)) + 12});
        }
        if (column == ColumnState || column == ColumnPoint) {
            // The header text spans both columns, so each has to hold half of it: a text of 120
            // pixels asks for at least 68 per column.
            width = std::max(width, metrics.horizontalAdvance(Txts::GetString(TextStateEventHeader)) / 2 + 8);
        }
        setColumnWidth(column, width);
    }
    for (int row = 0; row < kHeaderRows; ++row) {
        setRowHeight(row, HeaderRowHeight());
    }
    SetFrozenRows(kHeaderRows);
    FitExampleColumn();
    // Set last, so that resize events arriving during the set-up do not fit a half-built grid.
    m_laidOut = true;
}

// A font 19 pixels high gives 21, while one of 12 pixels stays at the minimum of 16.
int ZRCCdsNewBehaviorGroupGridListCtrl::HeaderRowHeight() const
{
    // A desktop font taller than the header rows would cut their texts.
    return std::max(kHeaderRowHeight, QFontMetrics(ZRCGuiStyleManager::MakeFontStyle(3)).height() + 2);
}

// Writes the cells and stores the element id, then makes the row Editable, which also creates its
// radio cells. A caller that wants another kind has to call SetRowKind afterwards, as
// AppendNewBehaviorRow does.
void ZRCCdsNewBehaviorGroupGridListCtrl::SetUpBehaviorRow(int row, const QString& name, long elementId)
{
    SetCell(row, ColumnHeader, ECellKind::Text);
    SetCell(row, ColumnName, ECellKind::Edit, name);
    SetRowElement(row, elementId);
    if (HasExample()) {
        for (int column = ColumnExample; column < kColumns; ++column) {
            QTableWidgetItem* cell = SetCell(row, column, ECellKind::Text);
            cell->setBackground(Colour(kExampleInterior));
            cell->setForeground(Colour(kNameText));
            if (column > ColumnExample) {
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            SetCellSelectable(row, column, false);
        }
    }
    if (rowHeight(row) != kBehaviorRowHeight) {
        setRowHeight(row, kBehaviorRowHeight);
    }
    SetRowKind(row, RowKind::Editable);
}

int ZRCCdsNewBehaviorGroupGridListCtrl::AppendBehaviorRow(const QString& name, long elementId)
{
    const int row = rowCount();
    insertRow(row);
    SetUpBehaviorRow(row, name, elementId);
    return row;
}

void ZRCCdsNewBehaviorGroupGridListCtrl::FillBehaviorRow(int row, const QString& name, long elementId)
{
    SetUpBehaviorRow(row, name, elementId);
}

void ZRCCdsNewBehaviorGroupGridListCtrl::InsertBehaviorRow(int row, const QString& name, long elementId)
{
    insertRow(row);
    SetUpBehaviorRow(row, name, elementId);
}

void ZRCCdsNewBehaviorGroupGridListCtrl::AppendNewBehaviorRow(bool enabled)
{
    const int row = AppendBehaviorRow(Txts::GetString(TextAddBehaviorPlaceholder), -1);
    SetRowKind(row, RowKind::NewBehavior);
    // Has to follow SetRowKind, which enables the name cell for this kind and would undo a
    // disabled state set earlier.
    SetCellEnabled(row, ColumnName, enabled);
}

// Stores the kind, then brings font, colour, editability and the event-type cells in line with it.
// It may be called again on the same row: the inactive suffix is not added twice, and the chosen
// event type is carried over except for Default.
void ZRCCdsNewBehaviorGroupGridListCtrl::SetRowKind(int row, RowKind kind)
{
    SetCellData(row, ColumnHeader, static_cast<int>(kind));
    QTableWidgetItem* name = item(row, ColumnName);
    if (!name) {
        return;
    }
    QFont font = this->font();
    font.setItalic(kind == RowKind::Inactive || kind == RowKind::Default || kind == RowKind::NewBehavior);
    name->setFont(font);
    name->setForeground(Colour(kind == RowKind::Editable ? kNameText : kGreyText));
    const bool nameEditable = kind != RowKind::Inactive;
    name->setFlags(nameEditable ? (name->flags() | Qt::ItemIsEditable | Qt::ItemIsEnabled)
                                : (name->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsEnabled)));
    if (kind == RowKind::Inactive && !name->text().endsWith(Txts::GetString(TextInactiveSuffix))) {
        name->setText(name->text() + Txts::GetString(TextInactiveSuffix));
    }
    if (!HasExample()) {
        return;
    }
    const bool choice = kind != RowKind::NewBehavior;
    // Read before the cells are rebuilt below, which would lose the choice. A row with neither
    // cell selected, such as a former new-behavior row, becomes a state event.
    const bool selected = IsRadioSelected(row, ColumnState) || !IsRadioSelected(row, ColumnPoint);
    for (int column = ColumnState; column <= ColumnPoint; ++column) {
        const bool wasRadio = GetCellKind(row, column) == ECellKind::Radio;
        // Cells are replaced only when they change between text and radio, as when the
        // new-behavior row becomes Editable.
        if (choice != wasRadio) {
            SetCell(row, column, choice ? ECellKind::Radio : ECellKind::Text);
        }
        // The other kinds that have radio cells show their event type but do not let the user
        // change it.
        SetCellEnabled(row, column, kind == RowKind::Editable);
    }
    if (choice) {
        // The default behavior is forced to state even if its point cell was selected.
        SetRowState(row, kind == RowKind::Default || selected);
    }
}

ZRCCdsNewBehaviorGroupGridListCtrl::RowKind ZRCCdsNewBehaviorGroupGridListCtrl::GetRowKind(int row) const
{
    const QVariant kind = GetCellData(row, ColumnHeader);
    // A row without a stored kind counts as NewBehavior.
    return kind.isValid() ? static_cast<RowKind>(kind.toInt()) : RowKind::NewBehavior;
}

void ZRCCdsNewBehaviorGroupGridListCtrl::SetRowState(int row, bool isState)
{
    if (HasExample()) {
        SelectRadio(row, isState ? ColumnState : ColumnPoint);
    }
}

long ZRCCdsNewBehaviorGroupGridListCtrl::GetRowElement(int row) const
{
    const QVariant element = GetCellData(row, ColumnName);
    return element.isValid() ? static_cast<long>(element.toLongLong()) : -1;
}

void ZRCCdsNewBehaviorGroupGridListCtrl::SetRowElement(int row, long elementId)
{
    // The id -1 is stored as an empty value, which GetRowElement turns back into -1.
    SetCellData(row, ColumnName, elementId == -1 ? QVariant() : QVariant(static_cast<qlonglong>(elementId)));
}

bool ZRCCdsNewBehaviorGroupGridListCtrl::HoldsPlaceholder(int row) const
{
    // Decided by the text alone, so a typed name equal to the placeholder counts as the
    // placeholder.
    return GetName(row) == Txts::GetString(TextAddBehaviorPlaceholder);
}

void ZRCCdsNewBehaviorGroupGridListCtrl::UpdateStatistics()
{
    if (!m_records || m_records->empty() || rowCount() <= kFirstBehaviorRow) {
        return;
    }
    static const BehaviorRowInfo kNoRecord;
    // Stops before the new-behavior row: with 7 rows, rows 4 and 5 show records 0 and 1.
    for (int row = kFirstBehaviorRow; row < LastRow(); ++row) {
        const std::size_t index = static_cast<std::size_t>(row - kFirstBehaviorRow);
        // A row beyond the records is measured as a default-constructed record instead of reading
        // past the end.
        const BehaviorRowInfo& record = index < m_records->size() ? (*m_records)[index] : kNoRecord;
        const ZRCCdsBehaviorPreview::Statistics statistics = ZRCCdsBehaviorPreview::Measure(record);
        SetCellText(row, ColumnOccurrences, QString::number(statistics.count));
        // A point event has no duration, so only its count is a number.
        if (!record.isState) {
            const QString hyphen = QString::fromUtf16(ZCGenStringDefinesTraits::ms_szHyphen);
            SetCellText(row, ColumnTotal, hyphen);
            SetCellText(row, ColumnMean, hyphen);
            continue;
        }
        SetCellText(row, ColumnTotal, Duration(static_cast<double>(statistics.total)));
        // Without occurrences the mean is a plain 0 and statistics.mean is not used.
        SetCellText(row, ColumnMean, statistics.count == 0 ? QStringLiteral("0") : Duration(statistics.mean));
    }
}

void ZRCCdsNewBehaviorGroupGridListCtrl::FitExampleColumn(int minimum)
{
    if (!HasExample()) {
        return;
    }
    const int free = FreeWidth(ColumnExample) - 1;
    // With a minimum of 283, a free width of 283 is taken, while 282 leaves the column as it was,
    // so the example is not squeezed further.
    if (free >= minimum) {
        setColumnWidth(ColumnExample, free);
    }
}

void ZRCCdsNewBehaviorGroupGridListCtrl::resizeEvent(QResizeEvent* event)
{
    ZCSgrCGXGridListCtrl::resizeEvent(event);
    if (m_laidOut) {
        FitExampleColumn(kMinExampleWidth);
    }
}

void ZRCCdsNewBehaviorGroupGridListCtrl::DrawCellOverlay(QPainter& painter, const QRect& rect, int row,
                                                         int column) const
{
    if (column != ColumnExample || row < kFirstBehaviorRow || !m_records || !HasExample()) {
        return;
    }
    // The last row gets its example once the user has given it a name of its own.
    if (row == LastRow() && (GetName(row).isEmpty() || HoldsPlaceholder(row))) {
        return;
    }
    const std::size_t index = static_cast<std::size_t>(row - kFirstBehaviorRow);
    if (index >= m_records->size()) {
        return;
    }
    const BehaviorRowInfo& record = (*m_records)[index];
    const QColor brush = Colour(index < m_records->size() ? record.fillColour : kNoRecordBrush);
    const int width = columnWidth(ColumnExample);
    for (const PreviewSegment& segment : record.segments) {
        // Start and end are hundredths of the column width. In a column 300 wide, a segment from
        // 10 to 25 begins 30 pixels in.
        const int left = rect.left() + segment.start * width / 100;
        QRect bar;
        if (segment.end != segment.start) {
            // QRect counts its right edge as inside, hence the minus 1: the segment from 10 to 25
            // covers pixels 30 to 74, and one starting at 25 follows at 75 without overlap.
            const int right = left + (segment.end - segment.start) * width / 100 - 1;
            bar = QRect(QPoint(left, rect.top()), QPoint(right, rect.bottom()));
        } else {
            // A segment without length is drawn 4 pixels wide whatever the column width, so that
            // it stays visible.
            bar = QRect(QPoint(left - 1, rect.top()), QPoint(left + 2, rect.bottom()));
        }
        painter.fillRect(bar, brush);
    }
}
