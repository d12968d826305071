/*
 * Lets a row hold cells whose text is made on request. MarkDeferred puts a column on a small list,
 * data has the owning control make the text on the first request and keeps it there, and a text
 * written through setData takes the column off the list.
 */
#include "ZCTgcTreeGridItem.h"

#include "ZCTgcTreeGridView.h"

#include <algorithm>

ZCTgcTreeGridItem::ZCTgcTreeGridItem(const QStringList& texts) : QTreeWidgetItem(texts, kType) {}

ZCTgcTreeGridItem* ZCTgcTreeGridItem::Of(QTreeWidgetItem* row)
{
    return row && row->type() == kType ? static_cast<ZCTgcTreeGridItem*>(row) : nullptr;
}

ZCTgcTreeGridItem::DeferredCell* ZCTgcTreeGridItem::Find(int column) const
{
    const auto found = std::find_if(m_deferred.begin(), m_deferred.end(),
                                    [column](const DeferredCell& cell) { return cell.column == column; });
    return found == m_deferred.end() ? nullptr : &*found;
}

void ZCTgcTreeGridItem::MarkDeferred(int column)
{
    if (column < 0) {
        return;
    }
    if (DeferredCell* cell = Find(column)) {
        // Dropping the kept text is enough: the next request makes a new one.
        cell->text.reset();
        return;
    }
    // A text written before is dropped, so that the row holds no stale copy of it.
    if (!QTreeWidgetItem::data(column, Qt::DisplayRole).isNull()) {
        QTreeWidgetItem::setData(column, Qt::DisplayRole, QVariant());
    }
    m_deferred.push_back({column, std::nullopt});
}

bool ZCTgcTreeGridItem::IsDeferred(int column) const
{
    return Find(column) != nullptr;
}

QVariant ZCTgcTreeGridItem::data(int column, int role) const
{
    // QTreeWidgetItem keeps one value for both roles, so both have to answer with the deferred
    // text.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (DeferredCell* cell = Find(column)) {
            if (!cell->text) {
                auto* control = qobject_cast<ZCTgcTreeGridView*>(treeWidget());
                if (!control) {
                    return QString(); // not in a control yet: nobody to make it
                }
                // cell points into m_deferred, so MakeDeferredText must leave this row's deferred
                // cells as they are while it runs.
                cell->text = control->MakeDeferredText(const_cast<ZCTgcTreeGridItem*>(this), column);
            }
            return *cell->text;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void ZCTgcTreeGridItem::setData(int column, int role, const QVariant& value)
{
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // Done before the base call, so that whoever reacts to its change notice already reads the
        // new text.
        std::erase_if(m_deferred, [column](const DeferredCell& cell) { return cell.column == column; });
    }
    QTreeWidgetItem::setData(column, role, value);
}
