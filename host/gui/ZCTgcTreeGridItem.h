#pragma once

#include <QString>
#include <QTreeWidgetItem>
#include <optional>
#include <vector>

// A row of the tree-grid control. Besides cells that hold their text, it can have cells whose text is
// made only when something asks for it (painting a visible row, a tool tip, a copy, fitting a column):
// the control's MakeDeferredText makes it and the row keeps it until the cell is marked again. For
// columns whose text is costly to make for every row, such as long lists of names.
class ZCTgcTreeGridItem final : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    explicit ZCTgcTreeGridItem(const QStringList& texts);

    // The row of the control, or null for a row made elsewhere.
    static ZCTgcTreeGridItem* Of(QTreeWidgetItem* row);

    // The cell's text is made again when next asked for. Sends no change notice: the caller repaints.
    void MarkDeferred(int column);
    bool IsDeferred(int column) const;

    QVariant data(int column, int role) const override;
    // Writing the text makes the cell an ordinary one again.
    void setData(int column, int role, const QVariant& value) override;

private:
    struct DeferredCell
    {
        int column;
        std::optional<QString> text; // made on the first request since the cell was marked
    };

    DeferredCell* Find(int column) const;

    // Few cells of a row are deferred; a list is the lightest store.
    mutable std::vector<DeferredCell> m_deferred;
};
