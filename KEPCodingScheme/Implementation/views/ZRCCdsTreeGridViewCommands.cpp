// ZRCCdsTreeGridView: the pane commands, their enabling and the context menus.
#include "ZRCCdsTreeGridCtrl.h"
#include "ZRCCdsTreeGridView.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsHintBatch.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRCCdsUndoStep.h"
#include "document/ZRCCdsWarningIds.h"
#include "framework/ZCGuiCmdUI.h"
#include "gui/ZRCGuiInteraction.h"
#include "services/Txts.h"
#include "services/ZRCFWEmsUtils.h"

#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <map>

namespace {

// GenerateSelectedKeys stops at its first failure and reports this one.
constexpr unsigned kErrorNoFreeCode = 0x000002A0u;
// OnGenerateMissingStartCodes goes on past a failure and reports this one once, at its end.
constexpr unsigned kErrorStartCodesLeftOut = 0xA02B2E20u;
constexpr unsigned kErrorCannotOpenSound = 0xA02B2E3Bu;

// Marks a dividing line in the command lists, so no command in them may have the id 0.
constexpr unsigned kSeparator = 0;

// The pane's context menus: the commands of each, in order; the text of an entry is the text of its command
// id.
const std::map<int, std::vector<unsigned>>& MenuTable()
{
    using V = ZRCCdsTreeGridView;
    static const std::vector<unsigned> kCellCommands = {CmdEditCell, kSeparator,  CmdCut,     CmdCopy,
                                                        CmdPaste,    CmdDelete,   kSeparator, CmdToggleActive,
                                                        kSeparator,  CmdSelectAll};
    static const std::vector<unsigned> kKeyCodeCommands = {CmdEditCell,
                                                           kSeparator,
                                                           CmdGenerateSelectedKeys,
                                                           CmdGenerateMissingStartCodes,
                                                           CmdGenerateAllStartCodes,
                                                           kSeparator,
                                                           CmdCut,
                                                           CmdCopy,
                                                           CmdPaste,
                                                           CmdDelete};
    static const std::vector<unsigned> kNoSelection = {CmdSelectAll,
                                                       kSeparator,
                                                       CmdGenerateMissingStartCodes,
                                                       CmdGenerateAllStartCodes,
                                                       kSeparator,
                                                       CmdShowAllColumns,
                                                       CmdChooseColumns};
    // Built at the first call and unchanged afterwards, so the references and iterators handed out
    // stay valid. Several menu ids share one list; a change to kKeyCodeCommands, for instance,
    // shows in three menus.
    static const std::map<int, std::vector<unsigned>> kMenus = {
        {V::MenuCell, kCellCommands},
        {V::MenuCellBehaviors, kCellCommands},
        {V::MenuCellKeyCode, kKeyCodeCommands},
        {V::MenuCellStartCode, kKeyCodeCommands},
        {V::MenuCellStopCode, kKeyCodeCommands},
        {V::MenuCellSound,
         {CmdEditCell, CmdPlaySound, CmdClearSound, kSeparator, CmdCut, CmdCopy, CmdPaste, CmdDelete}},
        {V::MenuNoSelection, kNoSelection},
        {V::MenuNoSelectionPanes, kNoSelection},
        {V::MenuHeaderTree, {CmdShowAllColumns, CmdChooseColumns}},
        {V::MenuHeaderColumn, {CmdHideColumn, kSeparator, CmdShowAllColumns, CmdChooseColumns}},
    };
    return kMenus;
}

} // namespace

// ---- Routing and enabling ----------------------------------------------------------------------------

bool ZRCCdsTreeGridView::OnCommand(unsigned id)
{
    // Enabling is asked first, so a command from the keyboard obeys the same rules as one from a
    // menu. The result tells whether the command was dealt with here: false leaves it to the
    // caller.
    ZCGuiCmdUI state(id);
    if (!OnUpdateCommandUI(state)) {
        return false;
    }
    if (!state.IsEnabled()) {
        // The pane's command, not allowed now (for instance while the configuration is locked).
        return true;
    }
    switch (id) {
    case CmdCopy:
        OnCopy();
        return true;
    case CmdCut:
        OnCut();
        return true;
    case CmdPaste:
        OnPaste();
        return true;
    case CmdSelectAll:
        OnSelectAll();
        return true;
    case CmdDelete:
        OnDelete();
        return true;
    case CmdEditCell:
        OnEditCell();
        return true;
    case CmdEditProperty:
        OnEditProperty();
        return true;
    case CmdToggleActive:
        OnToggleActive();
        return true;
    case CmdHideColumn:
        OnHideColumn();
        return true;
    case CmdShowAllColumns:
        OnShowAllColumns();
        return true;
    case CmdChooseColumns:
        OnChooseColumns();
        return true;
    case CmdGenerateMissingStartCodes:
        OnGenerateMissingStartCodes();
        return true;
    case CmdGenerateAllStartCodes:
        OnGenerateAllStartCodes();
        return true;
    case CmdGenerateSelectedKeys:
        GenerateSelectedKeys();
        return true;
    // Four commands come down to two flags: the first argument asks for stop codes, the second
    // limits the work to elements without a code.
    case CmdGeneratePaneStartCodes:
    case CmdGeneratePaneMissingStartCodes:
        GenerateCodes(false, id == CmdGeneratePaneMissingStartCodes);
        return true;
    case CmdGeneratePaneStopCodes:
    case CmdGeneratePaneMissingStopCodes:
        GenerateCodes(true, id == CmdGeneratePaneMissingStopCodes);
        return true;
    case CmdPlaySound:
        OnPlaySound();
        return true;
    case CmdClearSound:
        OnClearSound();
        return true;
    default:
        // Answered for their enabling only; carried out elsewhere.
        return false;
    }
}

bool ZRCCdsTreeGridView::OnCommandUI(ZCGuiCmdUI& cmdUI)
{
    return OnUpdateCommandUI(cmdUI);
}

// The return value says whether the command belongs to this pane; whether it is allowed now is set
// in cmdUI. The tests run from the general to the particular: commands that are allowed at any
// time, the lock, commands that need no selection, and last those that depend on the selected
// rows.
bool ZRCCdsTreeGridView::OnUpdateCommandUI(ZCGuiCmdUI& cmdUI)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!document || !read) {
        return false;
    }
    const unsigned id = cmdUI.GetID();
    switch (id) {
    // These return before the lock is tested and so stay available in a locked configuration.
    case CmdCopy:
    case CmdSelectAll:
    case CmdEditProperty:
    case CmdHideColumn:
    case CmdShowAllColumns:
    case CmdChooseColumns:
        cmdUI.Enable(true);
        return true;
    case CmdDelete:
    case CmdCut:
    case CmdEditCell:
    case CmdToggleActive:
    case CmdPaste:
    case CmdPlaySound:
    case CmdClearSound:
    case CmdGenerateMissingStartCodes:
    case CmdGenerateAllStartCodes:
    case CmdGenerateSelectedKeys:
    case CmdGeneratePaneStartCodes:
    case CmdGeneratePaneMissingStartCodes:
    case CmdGeneratePaneStopCodes:
    case CmdGeneratePaneMissingStopCodes:
    case CmdElementCommandA:
    case CmdElementCommandB:
        break;
    default:
        return false;
    }
    // Still answered with true, so that OnCommand swallows the command rather than passing it on.
    if (IsLocked()) {
        cmdUI.Enable(false);
        return true;
    }
    // Decided before the rows are read: the selection has no say in these.
    if (id == CmdToggleActive || id == CmdGeneratePaneStartCodes || id == CmdGeneratePaneMissingStartCodes) {
        cmdUI.Enable(true);
        return true;
    }
    if (id == CmdGeneratePaneStopCodes || id == CmdGeneratePaneMissingStopCodes) {
        cmdUI.Enable(HasStopCodes());
        return true;
    }
    const std::vector<QTreeWidgetItem*> rows = m_grid->GetSelectedItems();
    if (id == CmdPaste) {
        // One row is the target; with none the pane's top level is.
        cmdUI.Enable(rows.size() <= 1);
        return true;
    }
    // Returns true so that one return statement both disables the command and claims it for the
    // pane.
    const auto disable = [&cmdUI]() {
        cmdUI.Enable(false);
        return true;
    };
    // One unsuitable row blocks the whole selection: a row without element, or a group that is
    // fixed. Nothing is deleted in part because of such a row.
    if (id == CmdDelete || id == CmdCut) {
        if (!document->CanDeleteElement()) {
            return disable();
        }
        for (const QTreeWidgetItem* row : rows) {
            const long rowId = GetItemId(row);
            if (rowId == -1 || (read->IsGroup(rowId) && read->IsFixedGroup(rowId))) {
                return disable();
            }
        }
    }
    // An inactive element blocks the remaining commands except Delete, so it can be deleted but
    // not cut. With nothing selected the loop refuses nothing, which is how the code commands in
    // the menu for an empty selection come to be enabled.
    for (const QTreeWidgetItem* row : rows) {
        const long rowId = GetItemId(row);
        if (rowId == -1 || (id != CmdDelete && read->IsElementInactive(rowId))) {
            return disable();
        }
    }
    if (id == CmdClearSound || id == CmdPlaySound) {
        int withSound = 0;
        // In another column the count stays 0, and both sound commands are disabled.
        if (m_grid->GetCurrentColumn() == ColumnSound) {
            for (const QTreeWidgetItem* row : rows) {
                const ZRCCssElement* element = GetElement(GetItemId(row));
                if (element && !element->GetSoundFileName().empty()) {
                    ++withSound;
                }
            }
        }
        // Two rows with a sound allow clearing but not playing; three rows of which one has a
        // sound allow both.
        cmdUI.Enable(id == CmdClearSound ? withSound >= 1 : withSound == 1);
        return true;
    }
    cmdUI.Enable(true);
    return true;
}

// ---- Rows ---------------------------------------------------------------------------------------------

void ZRCCdsTreeGridView::OnDelete()
{
    // An open edit is ended before the question, since the row it belongs to may be about to go.
    m_grid->EndInPlaceEdit(true);
    if (AskWarning(kWarningDelete, TextDeleteQuestion)) {
        DeleteSelection();
    }
}

// Splits the selection into elements that may be deleted and scored ones that may not. The first
// are deleted in one call; for the second the user is asked whether to make them inactive instead.
void ZRCCdsTreeGridView::DeleteSelection()
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!document || !read) {
        return;
    }
    // The document's hints and the question below may bring this view to an end. After each of
    // them the pointer is tested before a member is used.
    const QPointer<ZRCCdsTreeGridView> alive(this);
    std::vector<long> kept;
    const std::vector<long> selected = GetSelectedIds(true);
    // Lives to the end of the method, so deleting and inactivating fall within the same undo step.
    // The names are read here, while the elements still exist.
    const ZRCCdsUndoStep step(*document, QStringLiteral("Delete ") + document->NamesOf(selected));
    std::vector<long> deleted;
    for (const long id : selected) {
        // With 7, 8 and 9 selected, 8 scored and the right missing, 7 and 9 go to the deleted list
        // and 8 to the kept one.
        if (read->IsElementScored(id) && !read->CanDeleteScoredElements()) {
            kept.push_back(id);
        } else {
            deleted.push_back(id);
        }
    }
    // One batch: one check and one hint for the whole selection.
    if (!deleted.empty() && document->DeleteElements(deleted)) {
        // m_grid belongs to the view and must not be touched once the view is gone.
        if (!alive) {
            return;
        }
        // The row goes only when the element did: a refused deletion keeps both.
        std::vector<QTreeWidgetItem*> rows;
        // Looked up by id only now, because the hints may have removed or rebuilt rows during the
        // deletion. An id without a row is simply passed over.
        for (const long id : deleted) {
            if (QTreeWidgetItem* row =
                    read->GetElement(id) ? nullptr : m_grid->FindItemByData(static_cast<qint32>(id))) {
                rows.push_back(row);
            }
        }
        m_grid->DeleteItems(rows);
    }
    if (!alive) {
        return;
    }
    if (!kept.empty() &&
        ZRCGuiInteraction::Instance().AskYesNo(Txts::GetString(TextInactivateScoredQuestion))) {
        document->InactivateElement(kept, true);
    }
    if (alive) {
        ShowElementPropertiesOfFirstSelected();
    }
}

void ZRCCdsTreeGridView::OnSelectAll()
{
    // An empty pane has no first row to start the range from; the update below runs in either
    // case.
    if (m_grid->topLevelItemCount() > 0) {
        m_grid->SelectRange(m_grid->topLevelItem(0), m_grid->GetLastVisibleItem());
    }
    UpdateFromSelection();
}

void ZRCCdsTreeGridView::OnEditCell()
{
    // Of several selected rows the first is edited, in the current column. An edit already open is
    // left alone.
    if (QTreeWidgetItem* first = m_grid->GetFirstSelectedItem(); first && !m_grid->IsEditing()) {
        InvokeItemEditing(first, m_grid->GetCurrentColumn());
    }
}

void ZRCCdsTreeGridView::OnEditProperty()
{
    if (ZRCCdsDoc* document = GetCdsDocument()) {
        document->EditProperty(m_kind, m_grid->GetCurrentColumn());
    }
}

void ZRCCdsTreeGridView::OnToggleActive()
{
    // Ending the edit first lets its text reach the document before the state of the element
    // changes.
    m_grid->EndInPlaceEdit(true);
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    QTreeWidgetItem* first = m_grid->GetFirstSelectedItem();
    if (document && read && first) {
        // The first selected row decides for all: if it is active and the second is not, both end
        // up inactive. The rows are thus brought to one state, not each reversed.
        const bool inactive = read->IsElementInactive(GetItemId(first));
        const std::vector<long> ids = GetSelectedIds(true);
        if (!ids.empty()) {
            document->InactivateElement(ids, !inactive);
        }
    }
    UpdateFromSelection();
}

// ---- Key codes -----------------------------------------------------------------------------------------

void ZRCCdsTreeGridView::GenerateOwnCodes(bool batch, const std::function<void()>& generate)
{
    ZRCCdsDoc* document = GetCdsDocument();
    if (!document) {
        return;
    }
    // Tells the rest of the view that the code changes come from itself. The former value returns
    // on each way out, an exception included, so nested calls do not clear the flag too early.
    const QScopedValueRollback<bool> own(m_generatingCodes, true);
    // Without a batch the callback's own document call takes care of the hints.
    if (!batch) {
        generate();
        return;
    }
    // Declared after the flag's guard and so destroyed before it: the batch ends while
    // m_generatingCodes is still true.
    const ZRCCdsHintBatch hints(*document);
    generate();
}

void ZRCCdsTreeGridView::GenerateSelectedKeys()
{
    ZRCCdsDoc* document = GetCdsDocument();
    // Existing codes are about to be replaced, so the user is asked before an undo step is opened
    // or anything changes.
    if (!document || !AskWarning(kWarningSelectedKeys, TextReplaceSelectedStartCodesQuestion)) {
        return;
    }
    const ZRICssSReadInterface* read = GetReadInterface();
    // The ids are copied before the first change, so hints that touch the rows do not disturb the
    // loop.
    const std::vector<long> selected = GetSelectedIds(false);
    const ZRCCdsUndoStep step(*document,
                              QStringLiteral("Generate start codes of ") + document->NamesOf(selected));
    bool failed = false;
    // The rows done before a failure keep their new codes, and show them.
    GenerateOwnCodes(true, [&] {
        for (const long id : selected) {
            // A selected group has no code to get; it neither stops the others nor is reported.
            const ZRCCssElement* element = read ? read->GetElement(id) : nullptr;
            if (!element || !element->TakesKeyCode()) {
                continue;
            }
            // The return leaves the callback, not the method: the remaining rows are skipped, but
            // the flag and the batch are wound up as usual.
            if (!document->GenerateStartCode(id, false, true)) {
                failed = true;
                return;
            }
        }
    });
    // Reported after GenerateOwnCodes has returned, so the message appears with the batch closed
    // and the flag reset.
    if (failed) {
        ReportError(kErrorNoFreeCode, {}, ZRC_FWEMS_HERE);
        return;
    }
    UpdateFromSelection();
}

// Asks no question, unlike the other two generating commands, because it fills empty codes and
// replaces none.
void ZRCCdsTreeGridView::OnGenerateMissingStartCodes()
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!document || !read) {
        return;
    }
    const ZRCCdsUndoStep step(*document, QStringLiteral("Generate missing start codes"));
    bool leftOut = false;
    GenerateOwnCodes(true, [&] {
        for (const long id : read->GetElementIds(m_kind)) {
            const ZRCCssElement* element = read->GetElement(id);
            // The code is generated inside the condition, so the order of the terms matters: an
            // element with a code is never passed on, and a failure counts only when the element
            // is active. If the second of three fails, the first and third still get their codes.
            if (element && element->GetStartCode().empty() && !document->GenerateStartCode(id, false, true) &&
                !element->IsInactive()) {
                leftOut = true;
            }
        }
    });
    UpdateFromSelection();
    // An active element that found no free code keeps none; the user learns why, as after the batches.
    if (leftOut) {
        ReportError(kErrorStartCodesLeftOut, {}, ZRC_FWEMS_HERE);
    }
}

// Serves the four pane commands. Here a request for stop codes changes nothing.
void ZRCCdsTreeGridView::GenerateCodes(bool stopCodes, bool missingOnly)
{
    if (stopCodes) {
        return;
    }
    if (missingOnly) {
        // The qualified name calls the version of this class, even where a derived class has its
        // own.
        ZRCCdsTreeGridView::OnGenerateMissingStartCodes();
    } else {
        ZRCCdsTreeGridView::OnGenerateAllStartCodes();
    }
}

void ZRCCdsTreeGridView::OnGenerateAllStartCodes()
{
    ZRCCdsDoc* document = GetCdsDocument();
    // The question comes before the batch; a refusal leaves the codes as they are.
    if (!document || !AskWarning(kWarningAllCodes, TextReplaceAllStartCodesQuestion)) {
        return;
    }
    // The document sends one hint for the batch itself.
    GenerateOwnCodes(false, [&] { document->GenerateAllStartCodes(m_kind); });
    UpdateFromSelection();
}

// ---- Sound ----------------------------------------------------------------------------------------------

void ZRCCdsTreeGridView::OnPlaySound()
{
    // Checked here as well as in the enabling, since the selected cells must be those of the sound
    // column.
    if (m_grid->GetCurrentColumn() != ColumnSound) {
        return;
    }
    for (const long id : GetSelectedIds(false)) {
        const ZRCCssElement* element = GetElement(id);
        if (!element || element->GetSoundFileName().empty()) {
            continue;
        }
        const QString fileName = ToQString(element->GetSoundFileName());
        QString why;
        // A file that cannot be opened is reported with its name and the reason, and the loop goes
        // on with the next row.
        if (!ZRCGuiInteraction::Instance().OpenWithDefaultProgram(fileName, &why)) {
            ReportError(kErrorCannotOpenSound, {fileName, why}, ZRC_FWEMS_HERE);
        }
    }
}

void ZRCCdsTreeGridView::OnClearSound()
{
    ZRCCdsDoc* document = GetCdsDocument();
    if (!document || m_grid->GetCurrentColumn() != ColumnSound) {
        return;
    }
    const std::vector<long> selected = GetSelectedIds(false);
    // One undo step covers the whole selection, so a single undo brings back all the file names.
    const ZRCCdsUndoStep step(*document, QStringLiteral("Clear sound of ") + document->NamesOf(selected));
    for (const long id : selected) {
        // An empty name stands for no sound. Selected rows that had none are given it too, because
        // the command is enabled as soon as one row has a sound.
        document->SetSoundFileName(id, QString());
    }
}

// ---- Context menus -------------------------------------------------------------------------------------

int ZRCCdsTreeGridView::GetNoSelectionMenu() const
{
    return MenuNoSelection;
}

// Picks only the id of a menu; CreateContextMenu builds it. Columns without a menu of their own
// get the general one.
int ZRCCdsTreeGridView::LoadContextMenu(int columnId, bool /*fromKeyboard*/)
{
    switch (columnId) {
    case ColumnStartCode:
        return MenuCellKeyCode;
    case ColumnSound:
        return MenuCellSound;
    default:
        return MenuCell;
    }
}

// Names the toggle entry after what it will do to the first selected row, the same row
// OnToggleActive goes by.
void ZRCCdsTreeGridView::AdjustItemMenu(QMenu& menu)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    QTreeWidgetItem* first = m_grid->GetFirstSelectedItem();
    long id = GetItemId(first);
    // A row without element speaks for the group above it. If no id is found there either, the
    // entry offers to inactivate.
    if (first && id == -1) {
        id = GetItemId(first->parent());
    }
    const bool inactive = read && id != -1 && read->IsElementInactive(id);
    for (QAction* action : menu.actions()) {
        // Entries are recognised by the command id kept as their data, so this must run after
        // CreateContextMenu has added them.
        if (action->data().toUInt() == CmdToggleActive) {
            action->setText(Txts::GetString(inactive ? TextActivate : TextInactivate));
        }
    }
}

// Builds the menu from the table and asks OnUpdateCommandUI about each entry, so the entries show
// the state at the moment of opening. An unknown id gives a null pointer, which the callers must
// expect.
QMenu* ZRCCdsTreeGridView::CreateContextMenu(int menuId)
{
    const auto found = MenuTable().find(menuId);
    if (found == MenuTable().end()) {
        return nullptr;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("contextMenu%1").arg(menuId));
    // The menu deletes itself when it closes; until then it belongs to the view as its parent.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<ZRCCdsTreeGridView> view(this);
    for (const unsigned command : found->second) {
        if (command == kSeparator) {
            menu->addSeparator();
            continue;
        }
        ZCGuiCmdUI state(command);
        const bool answered = OnUpdateCommandUI(state);
        // The enabling code may supply a text of its own; otherwise the command id doubles as the
        // text id.
        QAction* action = menu->addAction(state.HasText() ? state.GetText() : Txts::GetString(command));
        action->setData(command);
        // A command the pane does not answer for is shown, but disabled.
        action->setEnabled(answered && state.IsEnabled());
        // Runs through OnCommand, which tests the enabling again: the state may have changed while
        // the menu was open.
        connect(action, &QAction::triggered, this, [view, command]() {
            if (view) {
                view->OnCommand(command);
            }
        });
    }
    AdjustItemMenu(*menu);
    return menu;
}

void ZRCCdsTreeGridView::ShowContextMenu(int menuId, const QPoint& globalPos)
{
    // At most one menu is open for the view. Closing the old one also deletes it, through the
    // attribute set in CreateContextMenu.
    if (m_contextMenu) {
        m_contextMenu->close();
    }
    m_contextMenu = CreateContextMenu(menuId);
    if (m_contextMenu) {
        // popup returns at once, so the callers go on while the menu is still open.
        m_contextMenu->popup(globalPos);
    }
}

bool ZRCCdsTreeGridView::HasSelectedItem() const
{
    return m_grid->GetSelectedCount() > 0;
}

bool ZRCCdsTreeGridView::ShowContextMenuAt(const QPoint& globalPos, int menuId)
{
    ShowContextMenu(menuId, globalPos);
    // True means that a menu exists for the id, not that the user chose something from it.
    return m_contextMenu != nullptr;
}

void ZRCCdsTreeGridView::OnContextMenu(const QPoint& globalPos, bool fromKeyboard)
{
    // From the keyboard the mouse position means nothing: the menu belongs to the first selected
    // row and the current column.
    if (fromKeyboard) {
        QTreeWidgetItem* first = m_grid->GetFirstSelectedItem();
        const int column = m_grid->GetCurrentColumn();
        if (!first || column < 0 || column >= m_grid->GetColumnCount()) {
            return;
        }
        // The cell is scrolled into view before its rectangle is read, since the menu is placed at
        // its centre.
        m_grid->EnsureVisible(first, column);
        const QRect cell = m_grid->GetCellRect(first, column);
        // Without a usable rectangle the menu opens at the upper left corner of the viewport.
        const QPoint at = cell.isValid() ? cell.center() : QPoint(0, 0);
        ShowContextMenu(LoadContextMenu(column, true), m_grid->viewport()->mapToGlobal(at));
        return;
    }
    // Tested before the hit, so with nothing selected this menu appears wherever the click falls,
    // even on a header.
    if (m_grid->GetSelectedCount() == 0) {
        ShowContextMenu(GetNoSelectionMenu(), globalPos);
        return;
    }
    const ZCTgcTreeGridView::HitInfo hit = m_grid->HitTest(m_grid->mapFromGlobal(globalPos));
    if (hit.column < 0 || hit.column >= m_grid->GetColumnCount()) {
        return;
    }
    // Must be set before the menu is built: the sound commands are enabled by the current column,
    // and OnHideColumn hides that one.
    m_grid->SetCurrentColumn(hit.column);
    if (hit.onHeader) {
        // The tree column gets the menu without the hide command, as it has to stay visible.
        ShowContextMenu(hit.column == ColumnName ? MenuHeaderTree : MenuHeaderColumn, globalPos);
        return;
    }
    ShowContextMenu(LoadContextMenu(hit.column, false), globalPos);
}
