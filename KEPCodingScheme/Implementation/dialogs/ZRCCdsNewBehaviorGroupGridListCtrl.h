#pragma once

#include "ZRCCdsBehaviorRowInfo.h"
#include "gui/ZCSgrCGXGridListCtrl.h"

#include <vector>

// The behaviors grid of the behavior group dialog: four header rows (rows 1 to 3 frozen), then one row per
// behavior, and last the new-behavior row that shows a placeholder until the user starts a behavior in
// it. Column 0 is a hidden row header; 1 the name, 2 and 3 the state / point choice, 4 the example, 5 to 7
// its statistics. The grid draws the example of each row from the dialog's row records (record i belongs
// to row i + 4) and fills the statistics from them; the dialog owns the records and decides what happens.
class ZRCCdsNewBehaviorGroupGridListCtrl : public ZCSgrCGXGridListCtrl
{
    Q_OBJECT

public:
    enum Column : int
    {
        ColumnHeader = 0,
        ColumnName = 1,
        ColumnState = 2,
        ColumnPoint = 3,
        ColumnExample = 4,
        ColumnOccurrences = 5,
        ColumnTotal = 6,
        ColumnMean = 7,
    };
    enum class RowKind
    {
        Editable,    // a new behavior, or one neither scored nor inactive
        Scored,      // used in observations: grey, the event type fixed
        Inactive,    // shown with the inactive marker, nothing editable
        Default,     // the exhaustive group's default behavior: always a state event
        NewBehavior, // the last row, with the placeholder
    };

    static constexpr int kFirstBehaviorRow = 4;
    // Header rows are at least this high, and as high as their font needs.
    static constexpr int kHeaderRowHeight = 16;
    static constexpr int kBehaviorRowHeight = 21;
    // Column 4 is re-fitted to the free width only when that leaves it at least this wide.
    static constexpr int kMinExampleWidth = 283;

    explicit ZRCCdsNewBehaviorGroupGridListCtrl(QWidget* parent = nullptr);

    // Header rows, spans, colours and the initial column widths as parts of clientWidth (the dialog's).
    virtual void SetUpLayout(int clientWidth);
    // Whether the grid has the event-type and example columns.
    virtual bool HasExample() const { return true; }

    // The records the grid draws and measures (not owned; the dialog's).
    void SetRecords(const std::vector<BehaviorRowInfo>* records) { m_records = records; }

    // Appends a behavior row with name and the element it shows (-1 for a new behavior) before nothing:
    // the caller keeps the new-behavior row last.
    int AppendBehaviorRow(const QString& name, long elementId);
    // Inserts a behavior row at row.
    void InsertBehaviorRow(int row, const QString& name, long elementId);
    // Makes the existing row a behavior row (for filling a grid whose rows were added at once).
    void FillBehaviorRow(int row, const QString& name, long elementId);
    // Appends the new-behavior row with the placeholder; its name cell is enabled only when enabled.
    void AppendNewBehaviorRow(bool enabled);
    void SetRowKind(int row, RowKind kind);
    RowKind GetRowKind(int row) const;
    // Selects the state or the point cell.
    void SetRowState(int row, bool isState);

    // The element a behavior row shows, or -1.
    long GetRowElement(int row) const;
    void SetRowElement(int row, long elementId);
    QString GetName(int row) const { return GetCellText(row, ColumnName); }
    int LastRow() const { return rowCount() - 1; }
    // The new-behavior row still shows the placeholder.
    bool HoldsPlaceholder(int row) const;

    // Columns 5 to 7 of every behavior row from the records.
    virtual void UpdateStatistics();
    // Gives column 4 the free width, when that is at least minimum (kMinExampleWidth on set-up).
    void FitExampleColumn(int minimum = kMinExampleWidth);

    void DrawCellOverlay(QPainter& painter, const QRect& rect, int row, int column) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The header cell (row, column) with text, interior colour and grey text when hint is true.
    void SetHeaderCell(int row, int column, const QString& text, std::uint32_t interior, bool hint = false);
    void SetUpBehaviorRow(int row, const QString& name, long elementId);
    int HeaderRowHeight() const;

    const std::vector<BehaviorRowInfo>* m_records = nullptr;
    bool m_laidOut = false;
};
