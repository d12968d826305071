// ZRCCdsTreeGridView: the column model, its persisted layout, fitting and the column commands.
#include "ZRCCdsTreeGridCtrl.h"
#include "ZRCCdsTreeGridView.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZRCGuiDlgShowColumn.h"
#include "services/Txts.h"
#include "services/WpeColumnInfo.h"

#include <QFontMetrics>
#include <algorithm>
#include <memory>

namespace {

// Widths that a stored record may give; anything else is not a width a person set.
constexpr int kMaxStoredWidth = 10000;
// The width TrackColumnResize leaves to the column that gives up room, however far the drag goes.
constexpr int kMinNeighbourWidth = 45;

} // namespace

// Measured in the grid's own font, so the result follows a font change. Which of the two letters
// is wider depends on the font, hence the larger: texts of 30 and 33 pixels give 33 + 12 = 45.
int ZRCCdsTreeGridView::KeyCodeColumnWidth() const
{
    // A code has at most three characters; W and M are the widest of the letters a code takes.
    constexpr int kPadding = 12;
    const QFontMetrics metrics(m_grid->font());
    return std::max(metrics.horizontalAdvance(QStringLiteral("WWW")),
                    metrics.horizontalAdvance(QStringLiteral("MMM"))) +
           kPadding;
}

// Builds the header record of one column and puts it in the grid's list at the index equal to its
// id. The stored layout, where there is one, replaces the defaults passed in.
void ZRCCdsTreeGridView::AddColumn(int id, int defaultWidth, int defaultPosition, bool defaultVisible,
                                   const QString& headerText, int format, int headerImage, CellKind kind)
{
    if (id < 0) {
        return;
    }
    int width = defaultWidth;
    int position = defaultPosition;
    bool visible = defaultVisible;
    Wpe::ColumnInfo record;
    // The key joins view kind and column: kind 3, column 2 gives 302. Ids must stay below 100, or
    // they would run into the keys of the next kind. SaveColumnLayout writes under the same key.
    if (m_windowSettings.GetColumnInfo(static_cast<long>(m_kind) * 100 + id, record)) {
        // A width outside 1 to 10000 is dropped by itself; the position and visibility of the same
        // record still count.
        if (record.m_width > 0 && record.m_width <= kMaxStoredWidth) {
            width = record.m_width;
        }
        position = record.m_position;
        visible = record.m_visible;
    }
    // The name column carries the tree, so a stored record cannot hide it.
    if (id == ColumnName) {
        visible = true;
    }
    ZCGuiColHeaderList& list = m_grid->GetColumnList();
    // The list grows to reach the id, so columns may be added in any order. An id that is skipped
    // leaves an empty entry, which is why the other methods test a record before using it.
    if (list.size() <= static_cast<std::size_t>(id)) {
        list.resize(static_cast<std::size_t>(id) + 1);
    }
    list[static_cast<std::size_t>(id)] = std::make_shared<ZCTgcColHeaderInfo>(
        id, headerText, format, width, position, headerImage, kind, visible);
}

// Brings each column back to the place equal to its id, from left to right. Places before index
// are already right, so the column looked for can stand only at index or further right.
void ZRCCdsTreeGridView::ResetColumnOrder()
{
    for (int index = 1; index < m_grid->GetColumnCount(); ++index) {
        const int current = m_grid->GetColumnIndex(index);
        if (current != index) {
            m_grid->RepositionColumn(index, current);
        }
    }
}

void ZRCCdsTreeGridView::ApplyColumnLayout(const ZCGuiColHeaderList& list, int count)
{
    // A second layout starts from the columns' own order, as the first one did.
    ResetColumnOrder();
    // Limits the work to ids the list really has: count 5 with a list of 4 entries gives 3. An
    // empty list gives -1, and the loops below do not run.
    const int last = std::min(count, static_cast<int>(list.size()) - 1);
    // The recorded positions, read before any move: moving columns rewrites the records' positions.
    std::vector<int> positions(static_cast<std::size_t>(std::max(last, 0)) + 1, -1);
    positions[0] = 0;
    for (int column = 1; column <= last; ++column) {
        const ZCGuiColHeaderInfo& info = list[static_cast<std::size_t>(column)];
        // A gap in the ids keeps position -1, which matches no target below.
        if (!info) {
            continue;
        }
        positions[static_cast<std::size_t>(column)] = info->GetPosition();
        m_grid->InsertColumn(info);
        // Headers drawn as pictures (the key codes) say what they are to a screen reader, as in their tip.
        const QString tip = GetHeaderToolTipText(column);
        m_grid->headerItem()->setData(column, Qt::AccessibleTextRole, tip);
        m_grid->headerItem()->setData(column, Qt::ToolTipRole, tip);
    }
    // Fills the places from left to right. Positions {0, 3, 1, 2}: place 1 is wanted by entry 2,
    // and the exchange gives {0, 1, 3, 2}; place 2 is wanted by entry 3, which gives {0, 1, 2, 3}.
    // If two records claim one place, the first one found gets it.
    for (int target = 1; target < last; ++target) {
        for (int later = target + 1; later <= last; ++later) {
            if (positions[static_cast<std::size_t>(later)] == target) {
                m_grid->RepositionColumn(target, later);
                // Keeps the table in step with the grid: from here on its index means a place, no
                // longer a column id.
                std::swap(positions[static_cast<std::size_t>(target)],
                          positions[static_cast<std::size_t>(later)]);
                break;
            }
        }
    }
}

void ZRCCdsTreeGridView::SetUpTreeColumn(unsigned paneTitleTextId)
{
    int width = kDefaultTreeColumnWidth;
    Wpe::ColumnInfo record;
    if (m_windowSettings.GetColumnInfo(static_cast<long>(m_kind) * 100 + ColumnName, record) &&
        record.m_width > 0) {
        // A stored width that is too large is cut to the maximum here, whereas AddColumn drops it
        // for the default.
        width = std::min(record.m_width, kMaxTreeColumnWidth);
    }
    m_grid->SetColumnWidth(ColumnName, width);
    m_grid->SetColumnHeading(ColumnName, Txts::GetString(paneTitleTextId) + QLatin1Char(' ') +
                                             Txts::GetString(TextNameSuffix));
}

// Writes one record for each existing column, in the form AddColumn reads back at the next set-up.
void ZRCCdsTreeGridView::SaveColumnLayout() const
{
    // Until the view is marked as populated its widths say nothing about the user's layout, and
    // saving them would overwrite the stored one.
    if (!m_populated || !m_grid) {
        return;
    }
    for (int column = 0; column < m_grid->GetColumnCount(); ++column) {
        const ZCGuiColHeaderInfo info = m_grid->GetColumnInfo(column);
        if (!info) {
            continue;
        }
        const long key = static_cast<long>(m_kind) * 100 + column;
        Wpe::ColumnInfo record;
        record.m_position = m_grid->GetColumnIndex(column);
        const int width = m_grid->GetColumnWidth(column);
        // A width of 0 means the column is not shown. The branches below then decide whether that
        // was the user's choice or a rule's.
        if (width >= 1) {
            record.m_width = width;
            record.m_visible = true;
        } else if (IsColumnHiddenByRule(column)) {
            // Without a stored choice the column's defaults stay in force.
            Wpe::ColumnInfo stored;
            if (!m_windowSettings.GetColumnInfo(key, stored)) {
                continue;
            }
            // The grid's width is 0 here, so the header record's width is saved instead. The
            // visibility is carried over from the stored record, so that hiding by rule does not
            // pass for the user's choice.
            record.m_width = info->GetWidth();
            record.m_visible = stored.m_visible;
        } else {
            record.m_width = info->GetWidth();
            record.m_visible = false;
        }
        m_windowSettings.SaveColumnInfo(key, record);
    }
}

// With this answer SaveColumnLayout takes each column of width 0 as hidden by the user.
bool ZRCCdsTreeGridView::IsColumnHiddenByRule(int) const
{
    return false;
}

// Gives the tree column what the other columns leave of the viewport: 800 wide with 500 taken
// leaves 300. It does not go below kMinTreeColumnWidth, even when the others alone overfill the
// viewport.
void ZRCCdsTreeGridView::FitTreeColumn()
{
    if (!m_grid || m_grid->GetColumnCount() == 0) {
        return;
    }
    int others = 0;
    for (int column = 1; column < m_grid->GetColumnCount(); ++column) {
        others += m_grid->GetColumnWidth(column);
    }
    const int width = std::max(kMinTreeColumnWidth, m_grid->viewport()->width() - others);
    if (width != m_grid->GetColumnWidth(ColumnName)) {
        m_grid->SetColumnWidth(ColumnName, width);
    }
}

void ZRCCdsTreeGridView::RecalcColumns(bool redraw)
{
    // The tree column is fitted first, so that the grid's own calculation works with its final
    // width.
    FitTreeColumn();
    m_grid->BaseRecalcColumns(redraw);
}

void ZRCCdsTreeGridView::OnSize()
{
    FitTreeColumn();
}

// Takes the change of a dragged column from the last shown column to its right, so the total stays
// the same unless the minimum steps in. The rightmost column has nobody to take from.
void ZRCCdsTreeGridView::TrackColumnResize(int column, int delta)
{
    const int count = m_grid->GetColumnCount();
    const int index = m_grid->GetColumnIndex(column);
    if (index < 0 || index >= count - 1 || delta == 0) {
        return;
    }
    for (int other = count - 1; other > index; --other) {
        const int id = m_grid->GetColumnAt(other);
        const ZCGuiColHeaderInfo info = m_grid->GetColumnInfo(id);
        if (!info || !info->IsVisible() || !m_grid->IsColumnShown(id)) {
            continue;
        }
        int width = m_grid->GetColumnWidth(id) - delta;
        // With delta 20 a width of 100 becomes 80; with delta 60 it would be 40 and is held at 45.
        if (width < kMinNeighbourWidth + 1) {
            width = kMinNeighbourWidth;
        }
        m_grid->SetColumnWidth(id, width);
        // One column bears the whole change; the rest is not spread over further columns.
        return;
    }
}

// Handed to the column dialog by OnChooseColumns; it agrees with AddColumn, which forces the name
// column visible.
std::vector<int> ZRCCdsTreeGridView::GetFixedColumns() const
{
    return {ColumnName};
}

void ZRCCdsTreeGridView::OnHideColumn()
{
    m_grid->ShowColumn(m_grid->GetCurrentColumn(), false);
    // The tree column takes over the width that the hidden column gave up.
    RecalcColumns(true);
}

void ZRCCdsTreeGridView::OnShowAllColumns()
{
    for (int column = 1; column < m_grid->GetColumnCount(); ++column) {
        if (m_grid->GetColumnInfo(column)) {
            m_grid->ShowColumn(column, true);
        }
    }
    RecalcColumns(true);
}

void ZRCCdsTreeGridView::OnChooseColumns()
{
    // Listed in the order the pane shows them.
    ZCGuiColHeaderList columns;
    // Goes by place and translates each place into a column id, since the user may have moved the
    // columns.
    for (int index = 0; index < m_grid->GetColumnCount(); ++index) {
        if (ZCGuiColHeaderInfo info = m_grid->GetColumnInfo(m_grid->GetColumnAt(index))) {
            columns.push_back(info);
        }
    }
    // The dialog acts on this view through the two member functions: one shows the chosen columns,
    // the other fits the widths afterwards.
    ZRCGuiDlgShowColumn<ZRCCdsTreeGridView> dialog(*this, columns, GetFixedColumns(),
                                                   &ZRCCdsTreeGridView::ShowChosenColumns,
                                                   &ZRCCdsTreeGridView::RecalcColumns, this);
    dialog.DoModal();
}

void ZRCCdsTreeGridView::ShowChosenColumns(const ZCGuiColHeaderList& chosen)
{
    m_grid->ShowColumns(chosen);
}
