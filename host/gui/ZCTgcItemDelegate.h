#pragma once

#include <QStyledItemDelegate>

class ZCTgcTreeGridView;

// The item delegate of ZCTgcTreeGridView: it sizes the rows by their own heights, paints cells through the
// view's painting hooks and runs the in-place editors. Editors are opened only by the view (InvokeEdit,
// InvokeChoiceEdit), which tells the delegate which editor to create; committing goes to the view's
// UserSetItemString instead of writing the model.
class ZCTgcItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ZCTgcItemDelegate(ZCTgcTreeGridView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The editor gets its text once, when it is created: Qt would otherwise reset it whenever the cell
    // changes while the user types.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    ZCTgcTreeGridView* m_view;
};
