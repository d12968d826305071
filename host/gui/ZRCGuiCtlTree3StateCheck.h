#pragma once

#include "ZCTgcCheckedTreeGridCtrl.h"

#include <unordered_map>
#include <vector>

// A checked tree with any number of check columns in which a row that has rows below it shows, per column,
// what those rows hold: checked when all are checked, unchecked when none is, and the three-state mark
// (Mixed) when they differ. Rows without a check box (None) do not count; a row all of whose counted rows
// are shown in the child style is itself shown in the child style. The rule applies at every depth.
//
// Only rows without rows below them (leaves) hold values of their own; a parent's value always follows
// from its children. It is kept right as cells change by updating running tallies along the chain of
// parents, so filling a tree or setting every cell costs time in proportion to the cells set.
//
// The user's click (or Space on the current cell):
// - on a leaf in the plain style toggles it, as in any checked tree;
// - on a leaf in the child style changes nothing: child-style values are shown read-only;
// - on a parent sets every leaf below it in that column that is not in the child style: to checked, unless
//   all of them were checked already, then to unchecked.
// CheckChanged goes out once per click, for the clicked cell.
class ZRCGuiCtlTree3StateCheck : public ZCTgcCheckedTreeGridCtrl
{
    Q_OBJECT

public:
    explicit ZRCGuiCtlTree3StateCheck(QWidget* parent = nullptr);
    ~ZRCGuiCtlTree3StateCheck() override;

    // Appends a centred check column of width pixels and returns its index.
    int AddCheckColumn(const QString& title, int width);
    // The indexes of the check columns, in order.
    std::vector<int> GetCheckColumns() const;

    // Sets every leaf cell of every check column that is not in the child style to value (Checked or
    // Unchecked); the parents follow.
    void SetAllLeaves(ECheck value);

    // The combined value that the rows below item hold in column (None for a leaf).
    ECheck CombinedValue(const QTreeWidgetItem* item, int column) const;

protected:
    bool ApplyUserToggle(QTreeWidgetItem* item, int column) override;
    void OnCheckValueChanged(QTreeWidgetItem* item, int column, ECheck previous) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // How many of a parent's children hold which value, in one column.
    struct Tally
    {
        int checked = 0;
        int unchecked = 0;
        int mixed = 0;
        int childStyle = 0;

        void Add(ECheck value, int sign);
        ECheck Combined() const;
    };

    // The tallies kept for parent, one per column, or null when none are kept (or the columns changed).
    const std::vector<Tally>* CurrentTallies(const QTreeWidgetItem* parent) const;
    // The tally of parent in column, built from its children when none is kept.
    Tally& TallyOf(QTreeWidgetItem* parent, int column);
    void Build(QTreeWidgetItem* parent, int column, Tally& tally) const;
    // Gives parent the value its tally says, which carries on up the chain.
    void UpdateParent(QTreeWidgetItem* parent, int column);
    void SetLeavesBelow(QTreeWidgetItem* item, int column, ECheck value, bool* changed);
    bool AllLeavesChecked(const QTreeWidgetItem* item, int column) const;

    void OnRowsInserted(const QModelIndex& parent, int first, int last);
    void OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void OnRowsRemoved(const QModelIndex& parent, int first, int last);
    void Forget(QTreeWidgetItem* item);

    std::unordered_map<const QTreeWidgetItem*, std::vector<Tally>> m_tallies;
};
