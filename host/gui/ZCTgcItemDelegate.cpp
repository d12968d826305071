/*
 * Connects Qt's painting and editing of cells to the view and keeps no edit state of its own. An
 * edit begins as a request that the view holds pending; createEditor builds and fills the matching
 * widget and reports it through EditorCreated. Qt later asks for the editor's place and for its
 * commit, and both calls go back to the view.
 */
#include "ZCTgcItemDelegate.h"

#include "ZCTgcChoiceEdit.h"
#include "ZCTgcKeyCodeEdit.h"
#include "ZCTgcTreeGridView.h"

#include <QLineEdit>

ZCTgcItemDelegate::ZCTgcItemDelegate(ZCTgcTreeGridView* view) : QStyledItemDelegate(view), m_view(view) {}

void ZCTgcItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    m_view->PaintCellFromDelegate(painter, option.rect, index);
}

QSize ZCTgcItemDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const
{
    // The width is real only during the view's sizeHintForColumn, which switches measuring on for
    // that call; otherwise it is 0.
    const QTreeWidgetItem* row = m_view->ItemOf(index);
    // The row layout needs only the height; the text is measured where a column is fitted.
    return {m_view->IsMeasuringWidths() ? m_view->ContentWidthHint(index) : 0, m_view->GetItemHeight(row)};
}

QWidget* ZCTgcItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                         const QModelIndex& index) const
{
    const auto& request = m_view->PendingEdit();
    // Without a pending request no editor is made, so an edit that the view did not ask for comes
    // to nothing.
    if (!request) {
        return nullptr;
    }
    QWidget* editor = nullptr;
    switch (request->kind) {
    case ZCTgcTreeGridView::EditKind::Text: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("tgcTextEdit"));
        // A limit of 0 or less leaves the line edit's own default limit in place.
        if (request->maxLength > 0) {
            edit->setMaxLength(request->maxLength);
        }
        edit->setText(request->text);
        editor = edit;
        break;
    }
    case ZCTgcTreeGridView::EditKind::KeyCode: {
        auto* edit = new ZCTgcKeyCodeEdit(parent, request->maxLength);
        edit->setText(request->text);
        editor = edit;
        break;
    }
    case ZCTgcTreeGridView::EditKind::Choice: {
        auto* choice = new ZCTgcChoiceEdit(parent);
        choice->addItems(request->choices);
        const int current = static_cast<int>(request->choices.indexOf(request->text));
        // A text that is not among the choices gives -1 here and starts the editor at the first
        // choice.
        choice->setCurrentIndex(current >= 0 ? current : 0);
        // A pick in the drop-down ends the edit at once, as Enter would.
        auto* self = const_cast<ZCTgcItemDelegate*>(this);
        // The commit reads the editor, so it must come before the close, which gives the editor
        // up.
        connect(choice, &ZCTgcChoiceEdit::ChoiceMade, self, [self, choice] {
            emit self->commitData(choice);
            emit self->closeEditor(choice, QAbstractItemDelegate::SubmitModelCache);
        });
        editor = choice;
        break;
    }
    }
    editor->setFont(m_view->GetLabelFont());
    m_view->EditorCreated(editor, index);
    return editor;
}

void ZCTgcItemDelegate::setEditorData(QWidget* /*editor*/, const QModelIndex& /*index*/) const {}

void ZCTgcItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                                     const QModelIndex& index) const
{
    m_view->CommitInPlaceEdit(editor, index);
}

void ZCTgcItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& /*option*/,
                                             const QModelIndex& index) const
{
    editor->setGeometry(m_view->EditorRect(index, editor));
}
