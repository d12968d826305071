#pragma once

#include <QColor>
#include <QTableWidget>
#include <QVariant>
#include <functional>

class QKeyEvent;
class QPainter;
class QTableView;
class ZCSgrCGXGridListDelegate;

// A grid of cells, by default in list mode (whole rows selected, one at a time): the errors list and the
// lists of the group and modifier dialogs. Cells are read-only text, editable text, check boxes, radio
// marks (the radio cells of a row with the same group are one choice) or push buttons. Cells merge through
// SetSpan. The top rows can be frozen: they stay in place while the rest scrolls (header rows made of
// cells).
//
// Rows and columns count from 0 as everywhere in Qt; there is no row-header column, and the horizontal
// header is the column-title row (hide it when title rows are made of cells).
//
// The user's activation of a cell (a click, or Space on the current cell) toggles a check cell
// (CheckCellChanged), selects a radio cell (RadioCellSelected, only when the choice changes) or presses a
// push cell (PushCellClicked). Disabled cells and a disabled grid do nothing. Changes made by the program
// send nothing.
class ZCSgrCGXGridListCtrl : public QTableWidget
{
    Q_OBJECT

public:
    enum class ECellKind
    {
        Text, // read-only text
        Edit, // text edited in place
        Check,
        Radio,
        Push,
    };

    explicit ZCSgrCGXGridListCtrl(QWidget* parent = nullptr);
    ~ZCSgrCGXGridListCtrl() override;

    // List mode (the default): whole rows, one at a time. Otherwise single cells, one at a time.
    void SetListMode(bool listMode);
    bool IsListMode() const { return m_listMode; }

    // Makes (row, column) a cell of kind with text (the caption of a push cell, the label beside a check or
    // radio mark, which may be empty); the grid grows to hold it. Returns the cell's item, whose font,
    // colours and alignment may be set through Qt.
    QTableWidgetItem* SetCell(int row, int column, ECellKind kind, const QString& text = {});
    // Text for a cell that was never set.
    ECellKind GetCellKind(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    QString GetCellText(int row, int column) const;
    void SetCellEnabled(int row, int column, bool enabled);
    bool IsCellEnabled(int row, int column) const;
    // Whether the user may select (row, column); header rows made of cells are not selectable.
    void SetCellSelectable(int row, int column, bool selectable);
    // The owner's data of a cell (an error record, an element id).
    void SetCellData(int row, int column, const QVariant& cellData);
    QVariant GetCellData(int row, int column) const;

    void SetChecked(int row, int column, bool checked);
    bool IsChecked(int row, int column) const;
    // The radio cells of a row with equal group form one choice (group 0 unless set).
    void SetRadioGroup(int row, int column, int group);
    // Selects the radio cell and clears the others of its choice.
    void SelectRadio(int row, int column);
    bool IsRadioSelected(int row, int column) const;

    // The user's activation of (row, column) as a click does it; false when nothing happened.
    bool ActivateCell(int row, int column);

    // Editing of edit cells: the longest text (0: no limit), and numeric mode, in which only numbers with
    // up to precision decimals (a '.' as separator) are typed.
    void SetMaxTextLength(int maxLength) { m_maxTextLength = std::max(0, maxLength); }
    int GetMaxTextLength() const { return m_maxTextLength; }
    void SetNumericMode(bool numeric, int precision);
    bool IsNumericMode() const { return m_numeric; }
    int GetPrecision() const { return m_precision; }

    // Merges the cells from (row, column) over rowSpan x columnSpan; the frozen rows follow.
    void SetSpan(int row, int column, int rowSpan, int columnSpan);

    // The top count rows stay in place while the rest scrolls; 0 for none.
    void SetFrozenRows(int count);
    int GetFrozenRows() const { return m_frozenRows; }

    // The width of the visible area minus the widths of all other visible columns.
    int FreeWidth(int column) const;
    // Gives column the free width minus reserve pixels, but at least minimumWidth.
    void FitColumnToClient(int column, int minimumWidth, int reserve = 1);

    void SetGridLineColor(const QColor& color);
    QColor GetGridLineColor() const { return m_gridColor; }

    // Ends an open in-place edit, keeping what was typed (CellEdited follows when it changed the text).
    void CommitOpenEdit();
    // The in-place editor while one is open, else null.
    QWidget* GetOpenEditor() const;
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    // Removes the row; the current cell stays on the row that takes its place (or the one above).
    void RemoveRow(int row);

    // A key pressed in the grid (not in an in-place editor) goes to the hook first; a hook that answers
    // true has handled it, and the grid does nothing more with it.
    using KeyHook = std::function<bool(QKeyEvent& event)>;
    void SetKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }
    // Tab and Shift+Tab move the focus to the next or previous control instead of the next cell, also when
    // they end an in-place edit.
    void SetTabLeavesGrid(bool leaves);

    // Paints over a cell after its own content and before its grid lines (the owner's drawing); the
    // grid's own does nothing. rect is the cell's rectangle in the painting view.
    virtual void DrawCellOverlay(QPainter& painter, const QRect& rect, int row, int column) const;

signals:
    void PushCellClicked(int row, int column);
    void CheckCellChanged(int row, int column, bool checked);
    void RadioCellSelected(int row, int column);
    // The user ended an in-place edit of (row, column) with a changed text.
    void CellEdited(int row, int column);
    // The current cell moved to (row, column), by the user or the program.
    void CurrentCellMoved(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class ZCSgrCGXGridListDelegate;

    QTableWidgetItem* Cell(int row, int column) const { return item(row, column); }
    // The delegate's entry when the user commits an edit.
    void CommitEdit(int row, int column, const QString& text);
    void ApplySelectionMode(QAbstractItemView* view) const;
    void CreateFrozenView();
    void UpdateFrozenRows();
    void CopySpansToFrozenRows();
    void UpdateFrozenGeometry();
    int FrozenHeight() const;

    ZCSgrCGXGridListDelegate* m_delegate = nullptr;
    QTableView* m_frozen = nullptr;
    int m_frozenRows = 0;
    bool m_listMode = true;
    int m_maxTextLength = 0;
    bool m_numeric = false;
    int m_precision = 2;
    QColor m_gridColor = QColor(0xDA, 0xDA, 0xDA);
    KeyHook m_keyHook;
    bool m_tabLeaves = false;
};
