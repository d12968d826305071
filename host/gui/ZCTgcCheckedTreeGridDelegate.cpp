/*
 * Draws, sizes and edits tree cells according to the type the control reports for their column,
 * keeping no state beyond a pointer to that control. Text cells go through Qt's standard painting,
 * while check and custom cells get a bare item background first and their own content on top.
 * Input takes the opposite path: a left release on a check cell becomes ClickCheck, and text from
 * an in-place editor goes to CommitLabelEdit, so the control decides what is stored. Editors open
 * only on text columns, after OnBeginLabelEdit agrees.
 */
#include "ZCTgcCheckedTreeGridDelegate.h"

#include "ZCGuiCheckPainter.h"
#include "ZCTgcCheckedTreeGridCtrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;
using EColumnType = ZCTgcCheckedTreeGridCtrl::EColumnType;

// The control must not be null: the methods use m_control without checking it. As Qt parent it
// also deletes the delegate, so the raw pointer needs no release here.
ZCTgcCheckedTreeGridDelegate::ZCTgcCheckedTreeGridDelegate(ZCTgcCheckedTreeGridCtrl* control)
    : QStyledItemDelegate(control), m_control(control)
{
}

void ZCTgcCheckedTreeGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                                   const QModelIndex& index) const
{
    // The base call must come first, because it fills displayAlignment from the model and would
    // overwrite the column's setting.
    QStyledItemDelegate::initStyleOption(option, index);
    if (const auto* column = m_control->ColumnAt(index.column())) {
        // Only the horizontal part of the column's alignment counts; text is centred vertically
        // whatever the column says.
        option->displayAlignment = (column->alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }
}

void ZCTgcCheckedTreeGridDelegate::PaintBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    // Works on a copy, since initStyleOption fills in the cell's text, icon and check state, which
    // are then stripped so that the style draws nothing but the item's background.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
}

void ZCTgcCheckedTreeGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const EColumnType type = m_control->GetColumnType(index.column());
    QTreeWidgetItem* item = m_control->itemFromIndex(index);
    // The base paint calls initStyleOption again through the virtual call, so text cells still get
    // their column's alignment.
    if (type == EColumnType::Text || !item) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    PaintBackground(painter, option, index);
    if (type == EColumnType::Custom) {
        // The painter is shared with the cells drawn afterwards, so pen, clip or transform changes
        // made by DrawCustomCell must not leak out.
        painter->save();
        m_control->DrawCustomCell(*painter, option, item, index.column());
        painter->restore();
        return;
    }
    const ECheck value = m_control->GetCheck(item, index.column());
    if (value == ECheck::None) {
        return;
    }
    const bool enabled = (option.state & QStyle::State_Enabled) != 0;
    const auto style = ZCTgcCheckedTreeGridCtrl::IsChildValue(value) ? ZCGuiCheckPainter::Style::Child
                                                                      : ZCGuiCheckPainter::Style::Plain;
    QRectF cell = option.rect;
    const Qt::Alignment alignment = m_control->ColumnAt(index.column())->alignment;
    // Left and right columns narrow the cell to a strip kBoxSize + 8 wide at that edge; other
    // alignments pass the full cell. QRectF::right() is left plus width, so a cell at x 50 of
    // width 100 gives 150, not QRect's 149, and the right strip has exactly that width.
    if (alignment & Qt::AlignLeft) {
        cell.setWidth(ZCGuiCheckPainter::kBoxSize + 8);
    } else if (alignment & Qt::AlignRight) {
        cell.setLeft(cell.right() - ZCGuiCheckPainter::kBoxSize - 8);
    }
    // Mixed values need their own branch because PaintCheck takes a plain checked or unchecked
    // flag.
    if (value == ECheck::Mixed || value == ECheck::MixedChild) {
        ZCGuiCheckPainter::PaintMixed(*painter, cell, style, enabled);
    } else {
        ZCGuiCheckPainter::PaintCheck(*painter, cell, ZCTgcCheckedTreeGridCtrl::IsCheckedValue(value), style,
                                      enabled);
    }
}

QSize ZCTgcCheckedTreeGridDelegate::sizeHint(const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Raises low rows only: a hint of 16 becomes 20, a hint of 27 stays 27.
    size.setHeight(std::max(size.height(), kMinimumRowHeight));
    if (m_control->GetColumnType(index.column()) == EColumnType::Check) {
        size.setWidth(std::max(size.width(), ZCGuiCheckPainter::kBoxSize + 8));
    }
    return size;
}

bool ZCTgcCheckedTreeGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                               const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (m_control->GetColumnType(index.column()) != EColumnType::Check) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        // The view sends the release only when the press was on the same cell: that is a click.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) {
            return false;
        }
        // The result is ignored: a refused toggle still counts as handled, so the view does
        // nothing more with the click.
        m_control->ClickCheck(m_control->itemFromIndex(index), index.column());
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // A double click is two clicks on the check, never an expansion or an editor.
        return true;
    // The base is not called for check columns, which keeps Qt's own toggling of
    // Qt::CheckStateRole from running beside ClickCheck.
    default:
        return false;
    }
}

QWidget* ZCTgcCheckedTreeGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                                    const QModelIndex& index) const
{
    QTreeWidgetItem* item = m_control->itemFromIndex(index);
    // The order matters: OnBeginLabelEdit is asked last, so derived trees hear only about existing
    // rows and text columns. Returning null keeps the editor closed.
    if (!item || m_control->GetColumnType(index.column()) != EColumnType::Text ||
        !m_control->OnBeginLabelEdit(item, index.column())) {
        return nullptr;
    }
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("labelEditor"));
    editor->setFrame(false);
    // Zero means no limit here, but setMaxLength(0) would block all typing, so it is passed on
    // only when positive.
    if (m_control->GetEditTextLimit() > 0) {
        editor->setMaxLength(m_control->GetEditTextLimit());
    }
    return editor;
}

void ZCTgcCheckedTreeGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    QTreeWidgetItem* item = m_control->itemFromIndex(index);
    // Without a line edit or a row the base writes straight to the model, bypassing the control's
    // say over the text.
    if (!line || !item) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    m_control->CommitLabelEdit(item, index.column(), line->text());
}
