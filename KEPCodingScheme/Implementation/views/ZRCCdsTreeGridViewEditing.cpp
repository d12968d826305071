// ZRCCdsTreeGridView: in-place editing, keys and adding an element at the selection.
#include "ZRCCdsTreeGridCtrl.h"
#include "ZRCCdsTreeGridView.h"
#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsLimits.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRCCdsUndoStep.h"
#include "gui/ZRCGuiInteraction.h"
#include "services/Keprms.h"
#include "services/Txts.h"
#include "services/ZRCRmSService.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

// The limit given to the in-place editor for a start code; text longer than three characters is
// not meant to be entered.
constexpr int kKeyCodeEditorLength = 3;

} // namespace

// Opens the input that suits the column: an in-place editor for the texts and the start code, a
// file dialog for the sound. Other columns are left alone.
void ZRCCdsTreeGridView::InvokeItemEditing(QTreeWidgetItem* row, int column)
{
    if (!row || column < 0 || column >= m_grid->GetColumnCount() || IsLocked()) {
        return;
    }
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    // A row without element has nothing to edit, and an inactive element keeps its values until it
    // is active again.
    if (!read || !GetElement(id) || read->IsElementInactive(id)) {
        return;
    }
    switch (column) {
    case ColumnName:
        // The edit starts from the text shown in the row; the result comes back through
        // UserSetItemString.
        m_grid->InvokeEdit(row, column, row->text(column),
                           static_cast<int>(ZRCCdsLimits::Rights(Keprms::MaxNameLength)), false);
        break;
    case ColumnDescription:
        m_grid->InvokeEdit(row, column, row->text(column),
                           static_cast<int>(ZRCCdsLimits::Rights(Keprms::MaxDescriptionLength)), false);
        break;
    case ColumnStartCode:
        m_grid->InvokeEdit(row, column, row->text(column), kKeyCodeEditorLength, true);
        break;
    case ColumnSound:
        ChooseSoundFile(row);
        break;
    default:
        break;
    }
}

void ZRCCdsTreeGridView::ChooseSoundFile(QTreeWidgetItem* row)
{
    // The id, not the row pointer, is carried across the dialog, because the row may be replaced
    // while it is open.
    const long id = GetItemId(row);
    const ZRCCssElement* element = GetElement(id);
    if (!element) {
        return;
    }
    ZRCGuiInteraction::FileOpenRequest request;
    request.title = Txts::GetString(TextSoundFile);
    request.defaultExtension = Txts::GetString(TextSoundExtension);
    request.filter = Txts::GetString(TextSoundFilter);
    request.initialName = ToQString(element->GetSoundFileName());
    // The dialog accepts only a file that exists, so a mistyped path does not become the element's
    // sound.
    request.options =
        ZRCGuiInteraction::HideReadOnly | ZRCGuiInteraction::PathMustExist | ZRCGuiInteraction::FileMustExist;
    request.parent = this;
    // The dialog processes events while it is open, and the view may be closed during that time.
    const QPointer<ZRCCdsTreeGridView> alive(this);
    const std::optional<QString> chosen = ZRCGuiInteraction::Instance().GetOpenFileName(request);
    if (!alive) {
        return;
    }
    // No value means the user cancelled, and the sound stays as it was. An empty string would be a
    // value and would be passed on.
    if (chosen) {
        // Fetched after the dialog, as the view may have lost its document meanwhile.
        if (ZRCCdsDoc* document = GetCdsDocument()) {
            document->SetSoundFileName(id, *chosen);
        }
    }
    // The row may have been rebuilt meanwhile.
    m_grid->RedrawItem(m_grid->FindItemByData(static_cast<qint32>(id)));
}

// Carries a finished edit into the document. The document decides on the text, and its answer goes
// back to the grid as the result.
bool ZRCCdsTreeGridView::UserSetItemString(QTreeWidgetItem* row, int column, const QString& text)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const long id = GetItemId(row);
    if (!document || !GetElement(id)) {
        return false;
    }
    switch (column) {
    case ColumnName:
        return document->SetElementName(id, text, true);
    case ColumnDescription:
        return document->SetElementDesription(id, text);
    case ColumnStartCode:
        return document->SetElementStartCode(id, text, true, true);
    // ChooseSoundFile has already stored the file name, so there is nothing left to do.
    case ColumnSound:
        return true;
    default:
        return m_grid->BaseUserSetItemString(row, column, text);
    }
}

// Settles the fate of a new element once its first edit ends: a cancelled name takes the element
// away again, an accepted one keeps it. The properties shown are then brought in line.
void ZRCCdsTreeGridView::OnEndInPlaceEdit(QTreeWidgetItem* row, int /*column*/, bool cancelled)
{
    const long pending = m_pendingNewElement;
    // Cleared before anything else is called, so that a call which leads back here finds -1 and
    // does not discard the element twice.
    m_pendingNewElement = -1;
    if (cancelled && pending != -1) {
        // The name of the new element was never given: the element goes again. Its row goes only with it
        // (the document refuses while the configuration is locked, for instance).
        if (ZRCCdsDoc* document = GetCdsDocument()) {
            document->DiscardNewElement(pending);
        }
        // Searched by id after the document call, which may itself have removed the row. The row
        // then yields null and is not deleted a second time.
        QTreeWidgetItem* pendingRow = m_grid->FindItemByData(static_cast<qint32>(pending));
        if (pendingRow && !GetElement(pending)) {
            m_grid->DeleteItem(pendingRow);
        }
        // The element is still there when the document refused, and then its properties are shown
        // instead of those of the selection.
        if (GetElement(pending)) {
            ShowElementProperties(pending);
        } else {
            ShowElementPropertiesOfFirstSelected();
        }
        return;
    }
    if (pending != -1) {
        ShowElementProperties(pending);
    } else if (const long id = GetItemId(row); row && id != -1) {
        ShowElementProperties(id);
    }
}

void ZRCCdsTreeGridView::OnSubItmClicked(QTreeWidgetItem* row, int column)
{
    m_grid->BaseOnSubItmClicked(row, column);
}

void ZRCCdsTreeGridView::OnSubItmDblClicked(QTreeWidgetItem* row, int column)
{
    // Double clicks on a row without element, outside the columns or in a locked configuration
    // have no effect.
    if (column >= 0 && column < m_grid->GetColumnCount() && !IsLocked() && GetItemId(row) != -1) {
        m_grid->BaseOnSubItmDblClicked(row, column);
    }
}

void ZRCCdsTreeGridView::OnKeyDown(QKeyEvent* event)
{
    // The standard keys of the pane commands, so that the keyboard does what the menu does.
    static const std::pair<QKeySequence::StandardKey, ZRCCdsCommandId> kCommandKeys[] = {
        {QKeySequence::Copy, CmdCopy},     {QKeySequence::Cut, CmdCut},
        {QKeySequence::Paste, CmdPaste},   {QKeySequence::SelectAll, CmdSelectAll},
        {QKeySequence::Delete, CmdDelete},
    };
    // These come first and are accepted whatever OnCommand answers. A key whose command is
    // disabled therefore does not go on to the grid or the focus window's parents.
    for (const auto& [key, command] : kCommandKeys) {
        if (event->matches(key)) {
            OnCommand(command);
            event->accept();
            return;
        }
    }

    // Without the keypad flag the Enter key of the keypad counts as unmodified, just like Return.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    QTreeWidgetItem* first = m_grid->GetFirstSelectedItem();
    switch (event->key()) {
    // Shift with Tab arrives as Key_Backtab or as Tab with the Shift modifier; both move
    // backwards. With Ctrl or Alt the key goes to the grid.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if ((modifiers & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
            // The cell cursor moves, or the neighbouring pane is activated where the pane allows it; the
            // key never moves the focus on by itself (to a pane without elements, or out of the panes).
            MoveSelectionHorizontal(event->key() == Qt::Key_Tab && (modifiers & Qt::ShiftModifier) == 0);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier && first) {
            // On a row without element Enter adds an element. On an element it moves down one row
            // in the name column, and on the last row it stays there.
            if (GetItemId(first) == -1) {
                if (!IsLocked()) {
                    InsertElementAtSelection();
                }
            } else {
                m_grid->SetCurrentColumn(ColumnName);
                if (QTreeWidgetItem* next = m_grid->itemBelow(first)) {
                    m_grid->SetCaretItem(next, true);
                    m_grid->EnsureVisible(next);
                }
            }
            // Accepted even when the lock prevented the insertion, so the key has no other effect.
            event->accept();
            return;
        }
        break;
    case Qt::Key_F2:
        if (modifiers == Qt::NoModifier) {
            const int current = m_grid->GetCurrentColumn();
            if (!IsLocked() && first && current >= 0 && current < m_grid->GetColumnCount()) {
                // F2 has nothing to rename on a row without element and adds one instead; on an
                // element the grid handles the key.
                if (GetItemId(first) == -1) {
                    InsertElementAtSelection();
                } else {
                    m_grid->BaseOnKeyDown(event);
                }
            }
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    m_grid->BaseOnKeyDown(event);
}

bool ZRCCdsTreeGridView::MoveSelectionHorizontal(bool forward)
{
    return m_grid->BaseMoveSelectionHorizontal(forward);
}

// Gives the same limits as InvokeItemEditing for the name and the description. A missing record or
// another column gives 0.
int ZRCCdsTreeGridView::GetMaxTextLength(const ZCGuiColHeaderInfo& column) const
{
    if (!column) {
        return 0;
    }
    switch (column->GetId()) {
    case ColumnName:
        return static_cast<int>(ZRCCdsLimits::Rights(Keprms::MaxNameLength));
    case ColumnDescription:
        return static_cast<int>(ZRCCdsLimits::Rights(Keprms::MaxDescriptionLength));
    case ColumnStartCode:
        return GetKeyCodeLength();
    default:
        return 0;
    }
}

// Adds an element at the selected row and opens the edit of its name. A group or its free-values
// row takes the new element as its first; beside any other element it goes directly after the
// selected one.
void ZRCCdsTreeGridView::InsertElementAtSelection()
{
    // The focus is moved before the element is created, since activating the view later could
    // reset m_pendingNewElement.
    m_grid->setFocus(Qt::OtherFocusReason);
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    // The place is taken from the selected row, so exactly one must be selected.
    if (!document || !read || m_grid->GetSelectedCount() != 1) {
        return;
    }
    QTreeWidgetItem* selected = m_grid->GetFirstSelectedItem();
    const long selectedId = GetItemId(selected);
    QTreeWidgetItem* parentRow = selected;
    long parentId = selectedId;
    bool replacesFreeValuesRow = false;
    if (selectedId == -1) {
        // A row without element (the free-values row) stands for the group it belongs to.
        parentRow = selected->parent();
        parentId = GetItemId(parentRow);
        replacesFreeValuesRow = parentRow != nullptr;
    } else if (!read->IsGroup(selectedId)) {
        parentRow = selected->parent();
        // A top-level element has no group: the new element goes to the top level beside it.
        parentId = parentRow ? GetItemId(parentRow) : -1;
    }
    // For a selected group both pointers are the same row. Beside an element the flag is false,
    // and parentRow is the group around it or null.
    const bool intoGroup = parentRow == selected || replacesFreeValuesRow;

    // Adding and placing the new row is one step; naming it is the next.
    ZRCCdsUndoStep step(*document,
                        QStringLiteral("Add ") + ToQString(ZRCCssElement::GetKindWord(m_kind)).toLower());
    // The element is created without a name; the user gives it in the edit opened at the end.
    const long newId = document->AddNewElement(m_kind, parentId, QString(), false);
    // Remembered so that OnEndInPlaceEdit can discard the element if that edit is cancelled.
    m_pendingNewElement = newId;
    if (newId == -1) {
        return;
    }
    // The document's hints may have rebuilt the rows: find them again by id.
    selected = selectedId == -1 ? nullptr : m_grid->FindItemByData(static_cast<qint32>(selectedId));
    // The id -1 means the top level, which has no row; the grid's root item takes its place below.
    parentRow = parentId == -1 ? nullptr : m_grid->FindItemByData(static_cast<qint32>(parentId));
    if (intoGroup && parentRow) {
        // The group now has an element of its own, and no longer shows a free-values row.
        for (int i = parentRow->childCount() - 1; i >= 0; --i) {
            // Counting down keeps the indexes of the children still to be visited valid when one
            // is deleted.
            if (GetItemId(parentRow->child(i)) == -1) {
                m_grid->DeleteItem(parentRow->child(i));
            }
        }
    }
    m_grid->clearSelection();

    // A rebuild meanwhile shows the new element already.
    QTreeWidgetItem* row = m_grid->FindItemByData(static_cast<qint32>(newId));
    // The row is there already, so only the order in the document remains to be set.
    if (row) {
        if (intoGroup) {
            document->MoveToFirstPosInGroup(newId);
        }
    } else if (intoGroup) {
        // The group row is passed as the reference row as well, there being no sibling to insert
        // after.
        row = InsertElementItem(newId, parentRow ? parentRow : m_grid->GetRootItem(),
                                parentRow ? parentRow : m_grid->GetRootItem());
        document->MoveToFirstPosInGroup(newId);
    } else {
        row = InsertElementItem(newId, parentRow ? parentRow : m_grid->GetRootItem(), selected);
        // A top-level row has no parent in Qt's tree, so the root item is used to find its
        // neighbours.
        QTreeWidgetItem* owner = row ? (row->parent() ? row->parent() : m_grid->GetRootItem()) : nullptr;
        const int index = owner ? owner->indexOfChild(row) : -1;
        // Repeats the pane's order in the document: with A selected and B below it, the pane shows
        // A, new, B, and the new element is moved between A and B. After the last row there is no
        // next one and no move.
        if (QTreeWidgetItem* next = index >= 0 ? owner->child(index + 1) : nullptr) {
            document->MoveElementBetween(selectedId, GetItemId(next), newId);
        }
    }
    // The edit opens once the row is selected and visible.
    if (ShowNewRow(row, newId)) {
        InvokeItemEditing(row, ColumnName);
    }
}

// Selects the new row and scrolls to it. False means there is no row, and the caller then opens no
// edit.
bool ZRCCdsTreeGridView::ShowNewRow(QTreeWidgetItem* row, long newId)
{
    if (!row) {
        return false;
    }
    // Done before scrolling, so that a row just added at the end lies within the scroll range.
    m_grid->RecalcScrollBars();
    m_grid->SetCaretItem(row, true);
    m_grid->EnsureVisible(row, ColumnName);
    // Selecting the row moves the focus, which may activate this view and so forget the pending element.
    m_pendingNewElement = newId;
    return true;
}
