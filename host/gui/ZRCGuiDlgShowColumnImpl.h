#pragma once

#include "ZCTgcColHeaderInfo.h"

#include <QDialog>
#include <functional>
#include <vector>

class QListWidget;

// The column chooser of a tree-grid pane: a list of the columns by their header text, each with a check
// box that shows or hides it, and OK and Cancel. Columns that the user may not switch are listed with their
// current state and cannot be changed. Nothing changes in the pane unless the dialog ends with OK; then the
// apply callback receives the chosen list and the recalc callback lays the columns out again.
//
// The pane's records are not touched by the dialog: it works on copies.
class ZRCGuiDlgShowColumnImpl : public QDialog
{
    Q_OBJECT

public:
    using ApplyCallback = std::function<void(const ZCGuiColHeaderList& chosen)>;
    using RecalcCallback = std::function<void()>;

    // columns: the pane's column list in the order to list them (null entries are left out).
    // fixedColumns: ids of the columns that cannot be switched.
    ZRCGuiDlgShowColumnImpl(const ZCGuiColHeaderList& columns, const std::vector<int>& fixedColumns,
                            ApplyCallback apply, RecalcCallback recalc, QWidget* parent = nullptr);
    ~ZRCGuiDlgShowColumnImpl() override;

    // Runs the dialog through the interaction seam; on OK applies the choice. Returns the dialog's result.
    int DoModal();

    // Copies of the listed records whose visible flags follow the check boxes.
    ZCGuiColHeaderList GetChosenColumns() const;
    // Checks or unchecks the column's entry; false for a column that is not listed or cannot be switched.
    bool SetColumnChecked(int columnId, bool checked);
    bool IsColumnChecked(int columnId) const;

private:
    int RowOf(int columnId) const;

    ZCGuiColHeaderList m_columns;
    std::vector<int> m_fixed;
    ApplyCallback m_apply;
    RecalcCallback m_recalc;
    QListWidget* m_list = nullptr;
};
