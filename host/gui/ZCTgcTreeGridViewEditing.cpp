// ZCTgcTreeGridView: in-place editing.
#include "ZCTgcChoiceEdit.h"
#include "ZCTgcKeyCodeEdit.h"
#include "ZCTgcTreeGridView.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int kMinEditorWidth = 40;

// An editor that is neither a line edit nor a combo box yields an empty string.
QString EditorText(const QWidget* editor)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(editor)) {
        return line->text();
    }
    if (const auto* choice = qobject_cast<const QComboBox*>(editor)) {
        return choice->currentText();
    }
    return {};
}

} // namespace

// Column 0 is always edited as text, whatever kind its column reports. A check box is toggled at
// once without an editor, and picture, swatch and link cells do nothing here.
void ZCTgcTreeGridView::InvokeItemEditing(QTreeWidgetItem* row, int column)
{
    if (!row || !IsColumnShown(column)) {
        return;
    }
    switch (column == 0 ? CellKind::Text : GetColumnCellKind(column)) {
    case CellKind::Text:
        InvokeEdit(row, column, row->text(column), 0, false);
        break;
    case CellKind::ChoiceList:
        if (const ZCGuiColHeaderInfo info = GetColumnInfo(column); info && !info->GetChoiceList().isEmpty()) {
            InvokeChoiceEdit(row, column, info->GetChoiceList(), row->text(column));
        }
        break;
    case CellKind::CheckBox:
        if (const std::optional<bool> checked = GetItemCheck(row, column)) {
            SetItemCheck(row, column, !*checked);
        }
        break;
    case CellKind::Picture:
    case CellKind::FillSwatch:
    case CellKind::LinkList:
        break;
    }
}

bool ZCTgcTreeGridView::InvokeEdit(QTreeWidgetItem* row, int column, const QString& text, int maxLength,
                                   bool keyCode)
{
    return OpenEditor(row, column, {keyCode ? EditKind::KeyCode : EditKind::Text, text, maxLength, {}});
}

bool ZCTgcTreeGridView::InvokeChoiceEdit(QTreeWidgetItem* row, int column, const QStringList& choices,
                                         const QString& current, bool dropDown)
{
    if (choices.isEmpty() || !OpenEditor(row, column, {EditKind::Choice, current, 0, choices})) {
        return false;
    }
    if (dropDown) {
        // The cast relies on an EditKind::Choice request having produced a ZCTgcChoiceEdit.
        static_cast<ZCTgcChoiceEdit*>(m_editor.data())->showPopup();
    }
    return true;
}

// Ends a running edit with a commit, then opens an editor on the target cell. Returns true only if
// Qt started the edit and m_editor is set afterwards.
bool ZCTgcTreeGridView::OpenEditor(QTreeWidgetItem* row, int column, EditRequest request)
{
    if (!row || row->treeWidget() != this || !IsColumnShown(column)) {
        return false;
    }
    // Kept as a persistent index because the commit below can move or delete the row, after which
    // the row pointer must not be used.
    const QPersistentModelIndex target(indexFromItem(row, column));
    if (IsEditing()) {
        // Committing may change the rows; the target is looked up again afterwards.
        EndInPlaceEdit(true);
    }
    if (IsEditing() || !target.isValid()) {
        return false;
    }
    QTreeWidgetItem* targetRow = ItemOf(target);
    // Qt refuses to edit an item without this flag. It stays set after the edit.
    targetRow->setFlags(targetRow->flags() | Qt::ItemIsEditable);
    EnsureVisible(targetRow, column);
    // The request is available only during the edit() call and is cleared right after it, so an
    // editor opened in another way cannot pick it up.
    m_pendingEdit = std::move(request);
    // AllEditTriggers makes Qt start the edit regardless of the view's configured triggers.
    const bool started = edit(target, QAbstractItemView::AllEditTriggers, nullptr);
    m_pendingEdit.reset();
    if (started && m_editor) {
        // Installed after the delegate's filter, so that it sees the keys first.
        m_editor->installEventFilter(this);
    }
    return started && m_editor;
}

bool ZCTgcTreeGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad modifier is masked out so that Enter on the number pad counts too. Enter with
        // Shift, Ctrl or Alt goes on to the base class.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            EndInPlaceEdit(true);
            return true;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}

QTreeWidgetItem* ZCTgcTreeGridView::GetEditItem() const
{
    return m_editIndex.isValid() ? ItemOf(m_editIndex) : nullptr;
}

bool ZCTgcTreeGridView::SetInPlaceEditText(const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(m_editor.data())) {
        line->setText(text);
        return true;
    }
    if (auto* choice = qobject_cast<QComboBox*>(m_editor.data())) {
        const int index = choice->findText(text);
        if (index >= 0) {
            // A text missing from the list leaves the current choice as it is, yet the call still
            // returns true.
            choice->setCurrentIndex(index);
        }
        return true;
    }
    return false;
}

void ZCTgcTreeGridView::EndInPlaceEdit(bool commit)
{
    // Committing can close or destroy the editor. The guarded pointer, compared with m_editor
    // again below, prevents a second close or the closing of a newer editor.
    const QPointer<QWidget> editor = m_editor;
    if (!editor) {
        return;
    }
    if (commit) {
        commitData(editor);
    }
    if (editor && editor == m_editor) {
        closeEditor(editor, commit ? QAbstractItemDelegate::SubmitModelCache
                                   : QAbstractItemDelegate::RevertModelCache);
    }
}

void ZCTgcTreeGridView::EditorCreated(QWidget* editor, const QModelIndex& index)
{
    m_editor = editor;
    m_editIndex = index;
    // The column is stored separately because m_editIndex turns invalid when the row is deleted,
    // and the end of the edit still has to be reported with its column.
    m_editColumn = index.column();
    m_editCommitted = false;
}

void ZCTgcTreeGridView::CommitInPlaceEdit(QWidget* editor, const QModelIndex& index)
{
    if (editor != m_editor || m_editCommitted) {
        return;
    }
    // Set before the text is written, so a nested commit for the same editor returns early and the
    // cell is written once per edit.
    m_editCommitted = true;
    if (QTreeWidgetItem* row = ItemOf(index)) {
        UserSetItemString(row, index.column(), EditorText(editor));
    }
}

// Closes the editor and reports the end of the edit. Whether it was cancelled depends on whether a
// commit took place, not on the hint.
void ZCTgcTreeGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == m_lostEditor) {
        return; // already closed when its row went away
    }
    if (!editor || editor != m_editor) {
        QTreeWidget::closeEditor(editor, hint);
        return;
    }
    // The state is copied and cleared before the base call and the callback, so a nested close no
    // longer matches m_editor and cannot report the same edit twice.
    const QPersistentModelIndex index = m_editIndex;
    const int column = m_editColumn;
    const bool cancelled = !m_editCommitted;
    m_editor = nullptr;
    m_editIndex = QPersistentModelIndex();
    m_editCommitted = false;
    // Tab ends the edit like Enter; it does not open the editor of the next cell.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        hint = QAbstractItemDelegate::NoHint;
    }
    QTreeWidget::closeEditor(editor, hint);
    OnEndInPlaceEdit(index.isValid() ? ItemOf(index) : nullptr, column, cancelled);
}

// First half of ending an edit whose row is going away: it saves the column and commit state, then
// closes through the base class, so OnEndInPlaceEdit is not called yet. NotifyLostEdit reports it
// later.
void ZCTgcTreeGridView::LoseEdit()
{
    QWidget* editor = m_editor;
    // Remembered so that a later closeEditor call for this editor is ignored.
    m_lostEditor = editor;
    m_lostEditColumn = m_editColumn;
    m_lostEditCommitted = m_editCommitted;
    m_editor = nullptr;
    m_editIndex = QPersistentModelIndex();
    m_editCommitted = false;
    // Closed while its row still exists, so that Qt releases it cleanly.
    QTreeWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ZCTgcTreeGridView::NotifyLostEdit()
{
    if (m_lostEditColumn < 0) {
        return;
    }
    const int column = m_lostEditColumn;
    // A column of -1 means nothing is left to report. It is reset before the callback, so a nested
    // call does not report again.
    m_lostEditColumn = -1;
    OnEndInPlaceEdit(nullptr, column, !m_lostEditCommitted);
}

QRect ZCTgcTreeGridView::EditorRect(const QModelIndex& index, const QWidget* editor) const
{
    QRect rect = GetCellRect(ItemOf(index), index.column(), true);
    int minWidth = kMinEditorWidth;
    if (qobject_cast<const ZCTgcKeyCodeEdit*>(editor)) {
        minWidth = qMax(minWidth, QFontMetrics(m_labelFont).horizontalAdvance(QStringLiteral("MMMM")) + 12);
    }
    if (rect.width() < minWidth) {
        rect.setWidth(minWidth);
    }
    const int overflow = rect.right() - (viewport()->width() - 1);
    if (overflow > 0) {
        // Shifts a rectangle that passes the right edge back into view, but not beyond the left
        // edge. In a viewport 300 wide, a cell at 280 widened to 40 ends at 319, overflows by 20
        // and moves to 260. A cell starting at 10 moves by 10 at most.
        rect.translate(-qMin(overflow, rect.left()), 0);
    }
    return rect;
}
