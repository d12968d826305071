#pragma once

#include <QStyledItemDelegate>

class ZCTgcCheckedTreeGridCtrl;

// Paints and edits the cells of a ZCTgcCheckedTreeGridCtrl by their column type: check marks in check
// columns (plain or child style), owner-drawn cells through the control, text elsewhere. Mouse clicks on
// check cells become the control's toggle; in-place editors get the control's text limit and its say
// before opening and at the end.
class ZCTgcCheckedTreeGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The delegate belongs to control (its parent).
    explicit ZCTgcCheckedTreeGridDelegate(ZCTgcCheckedTreeGridCtrl* control);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    static constexpr int kMinimumRowHeight = 20;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    // The item view background (selection, hover) of a cell without its text.
    void PaintBackground(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const;

    ZCTgcCheckedTreeGridCtrl* m_control;
};
