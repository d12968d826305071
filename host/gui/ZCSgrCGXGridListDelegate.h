#pragma once

#include <QColor>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class ZCSgrCGXGridListCtrl;

// Paints and edits the cells of a ZCSgrCGXGridListCtrl by their kind: text, editable text, check boxes,
// radio marks and push buttons, with the grid's own lines (so that merged cells get one frame). Clicks on
// check, radio and push cells become the grid's cell activation; editors take the grid's text limit and
// numeric mode. One delegate serves the grid and its frozen rows.
class ZCSgrCGXGridListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ZCSgrCGXGridListDelegate(ZCSgrCGXGridListCtrl* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The push cell under the pressed mouse button, painted pressed; invalid when none.
    QModelIndex PressedCell() const { return m_pressed; }
    // The mouse button went up somewhere: no push cell stays pressed.
    void ReleasePress() { m_pressed = QPersistentModelIndex(); }

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    void PaintPush(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   bool enabled) const;
    void PaintText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   bool enabled) const;

    ZCSgrCGXGridListCtrl* m_grid;
    QPersistentModelIndex m_pressed;
};
