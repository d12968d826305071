/*
 * Shows the modifiers as a tree grid with name, description, start code, sound and fill, and adds
 * the rules for numeric groups to the shared tree grid view. A row without an element id below a
 * group is the free-values row, where new values are added; most methods test for it first and
 * fall back to its parent group. Edits go to the document, whose hints come back through OnUpdate
 * and refresh cells, repaint or rebuild the tree. Whatever is not special to modifiers is left to
 * the base class.
 */
#include "ZRCCdsAttributesView.h"

#include "ZRCCdsDialogLauncher.h"
#include "ZRCCdsFillChooser.h"
#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssAttribute.h"
#include "ZRICdsFooterBar.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRICdsPropertiesPanel.h"
#include "framework/ZCGuiCmdUI.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "services/Keprms.h"
#include "services/Txts.h"
#include "services/ZRCFWEmsUtils.h"
#include "services/ZRCGuiColorRef.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

constexpr unsigned kErrorNumericMismatch = 0xA02B2E19u;
constexpr unsigned kErrorFreeGroup = 0xA02B2E1Au;

// A COLORREF, so the low byte is red: red 0x9C, green 0xA9, blue 0xB5.
constexpr COLORREF kInactiveText = 0xB5A99C;
constexpr int kIconElement = 4;

} // namespace

ZRCCdsAttributesView::ZRCCdsAttributesView(ZCGuiDocument* document, QWidget* parent)
    : ZRCCdsTreeGridView(document, Css::Modifier, parent)
{
}

QString ZRCCdsAttributesView::GetClipboardFormatName() const
{
    return QString::fromLatin1(kClipboardFormatName);
}

bool ZRCCdsAttributesView::IsFreeValuesRow(const QTreeWidgetItem* row)
{
    // Both tests are needed: a missing id marks a row without an element, and the parent makes it
    // one that belongs to a group.
    return row && GetItemId(row) == -1 && row->parent();
}

long ZRCCdsAttributesView::RowElementId(const QTreeWidgetItem* row)
{
    if (!row) {
        return -1;
    }
    const long id = GetItemId(row);
    // The free-values row stands for its group, so below a group with id 12 it yields 12. Use
    // GetItemId where the two rows must be told apart.
    return id != -1 ? id : GetItemId(row->parent());
}

// ---- Columns and rows -----------------------------------------------------------------------------------

void ZRCCdsAttributesView::PopulateTree()
{
    ZCGuiColHeaderList& list = GetTreeGrid().GetColumnList();
    // The list gets its full length before the columns are filled in, because AddColumn addresses
    // them by index.
    list.resize(ColumnCount);
    AddColumn(ColumnName, 150, 1, false, Txts::GetString(TextNameSuffix), 0, -1, CellKind::Text);
    AddColumn(ColumnDescription, 150, 1, false, Txts::GetString(TextDescriptionColumn), 0, -1,
              CellKind::Text);
    AddColumn(ColumnStartCode, KeyCodeColumnWidth(), 2, true, Txts::GetString(TextStartCodeColumn), 0, 0,
              CellKind::Text);
    AddColumn(ColumnSound, 30, 4, false, Txts::GetString(TextSoundColumn), 0, 7, CellKind::Picture);
    AddColumn(ColumnFill, 45, 5, false, Txts::GetString(TextFillColumn), 0, -1, CellKind::FillSwatch);
    ApplyColumnLayout(list, ColumnCount - 1);
    SetUpTreeColumn(TextModifier);
    // Rows come after the columns are set up, and the scroll bars and the caret after the rows,
    // since both depend on what was inserted.
    InsertTopLevelRows();
    GetTreeGrid().RecalcScrollBars();
    SetCaretToFirstRow();
}

void ZRCCdsAttributesView::OnUpdate(ZCGuiView* sender, long hint, QObject* object)
{
    // The base class handles every hint first; the cases below add only what the modifier columns
    // need.
    ZRCCdsTreeGridView::OnUpdate(sender, hint, object);
    switch (hint) {
    case ZRCCdsDoc::HintElementNameChanged:
        RefreshNamedRows(object, ColumnName);
        // The fill cell is refreshed along with the name on a rename, while a fill change leaves
        // the name cell alone.
        RefreshNamedRows(object, ColumnFill);
        break;
    case ZRCCdsDoc::HintFillChanged:
        RefreshNamedRows(object, ColumnFill);
        break;
    case ZRCCdsDoc::HintReloadAll:
    case ZRCCdsDoc::HintAttribPredefinedChanged:
    case ZRCCdsDoc::HintAttributeGroupsCreated:
    case ZRCCdsDoc::HintAttributeGroupsEdited:
        // These hints can change which rows exist or where they belong, so refreshing single cells
        // would not be enough.
        RebuildAndSelectLast();
        break;
    case ZRCCdsDoc::HintAttribRequiredChanged:
    case ZRCCdsDoc::HintAttribNumericChanged:
    case ZRCCdsDoc::HintAttribMutExclusiveChanged:
        // The rows themselves stay as they are; only their drawing depends on these flags, so a
        // repaint will do.
        RepaintRows();
        break;
    default:
        break;
    }
}

void ZRCCdsAttributesView::UpdateItemColumn(QTreeWidgetItem* row, int column)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read || !row) {
        return;
    }
    const long id = GetItemId(row);
    if (id == -1) {
        // The free-values row shows its group's start code, and nothing else of its own.
        const ZRCCssAttribute* group = read->GetAttribute(GetItemId(row->parent()));
        if (group && column == ColumnStartCode) {
            // Calls the grid class's own SetItemText, as the name column does below, so the text
            // is only displayed and does not go through UserSetItemString into the document.
            ZCTgcTreeGridView::SetItemText(row, column, ToQString(group->GetStartCode()));
        }
        return;
    }
    const ZRCCssAttribute* modifier = read->GetAttribute(id);
    if (!modifier) {
        return;
    }
    switch (column) {
    case ColumnName:
        ZCTgcTreeGridView::SetItemText(row, column, ToQString(modifier->GetName(true)));
        // Set on every name update, so a row that is not a group loses the spanning again.
        GetTreeGrid().SetItemSpanned(row, modifier->IsGroup());
        break;
    case ColumnFill:
        // A value of a numeric group has no fill of its own; clearing the cell also removes a
        // swatch left from before.
        if (read->IsNumericAttribValue(id)) {
            GetTreeGrid().ClearItemCell(row, column);
        } else {
            GetTreeGrid().SetItemFill(row, column, modifier->GetFillColor(),
                                      static_cast<int>(modifier->GetFillPattern()));
        }
        break;
    default:
        ZRCCdsTreeGridView::UpdateItemColumn(row, column);
        break;
    }
}

// ---- Editing --------------------------------------------------------------------------------------------

bool ZRCCdsAttributesView::HasFillOfItsOwn(long id) const
{
    // For numeric modifiers the group carries the fill, otherwise each value does. So a numeric
    // group and a non-numeric value pass, while a numeric value and a non-numeric group do not.
    const ZRICssSReadInterface* read = GetReadInterface();
    return read && read->GetAttribute(id) &&
           (read->IsNumericAttribGroup(id) || (!read->IsAttribNumeric(id) && !read->IsGroup(id)));
}

void ZRCCdsAttributesView::ChooseFill(long id)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!document || !read || !HasFillOfItsOwn(id) || read->IsNumericAttribValue(id)) {
        return;
    }
    // The chooser gets every modifier that has its own fill, not just the clicked one; id tells it
    // which one was asked for.
    std::vector<long> ids;
    for (const long modifier : read->GetElementIds(Css::Modifier)) {
        if (HasFillOfItsOwn(modifier)) {
            ids.push_back(modifier);
        }
    }
    // The view may be destroyed while the chooser runs, so the guarded pointer is tested before
    // any member is used again.
    const QPointer<ZRCCdsAttributesView> alive(this);
    if (ZRCCdsFillChooser::Run(*document, ids, id, this) && alive) {
        UpdateFromSelection();
    }
}

void ZRCCdsAttributesView::EditGroup(long groupId)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    // Inactive groups are not edited. The lock is not tested here, so callers have to do that
    // first, as InvokeItemEditing does.
    if (!document || !read || read->IsElementInactive(groupId)) {
        return;
    }
    if (ZRCCdsDialogLauncher* launcher =
            ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::ModifierGroup)) {
        // The numeric flag is read from the group at this moment, so the dialog opens for the kind
        // the group has now.
        launcher->EditModifierGroup(*document, groupId, read->IsAttribNumeric(groupId), this);
    }
}

void ZRCCdsAttributesView::InvokeItemEditing(QTreeWidgetItem* row, int column)
{
    ZCTgcTreeGridView& grid = GetTreeGrid();
    const ZRICssSReadInterface* read = GetReadInterface();
    // This is the common gate for editing: it rejects missing rows, columns out of range and a
    // locked configuration before any cell rule applies.
    if (!row || !read || column < 0 || column >= grid.GetColumnCount() || IsLocked()) {
        return;
    }
    QTreeWidgetItem* edited = row;
    // Editing on the free-values row is redirected to its group. Only the name and start code
    // columns allow it, and an inactive group refuses it.
    if (GetItemId(row) == -1) {
        QTreeWidgetItem* groupRow = row->parent();
        const long group = GetItemId(groupRow);
        if (!groupRow || group == -1 || read->IsElementInactive(group)) {
            return;
        }
        if (column == ColumnName) {
            // A numeric group that cannot hold single values has nothing to add below it, so its
            // name cell opens the group dialog at once.
            if (read->IsAttribNumeric(group) && !read->CanHoldAttribValues(group)) {
                EditGroup(group);
                return;
            }
        } else if (column != ColumnStartCode) {
            return;
        }
        edited = groupRow;
    }
    const long id = GetItemId(edited);
    const ZRCCssAttribute* modifier = read->GetAttribute(id);
    // Tests the element that will really be edited, which for a free-values row is the group.
    if (!modifier || modifier->IsInactive()) {
        return;
    }
    // The start code is tested before the group case, so a group's code is edited in its cell and
    // does not open the group dialog.
    if (column == ColumnStartCode) {
        ZRCCdsTreeGridView::InvokeItemEditing(edited, column);
    } else if (column == ColumnFill) {
        // A non-numeric group has no fill, since its values carry their own.
        if (modifier->IsGroup() && !read->IsNumericAttribGroup(id)) {
            return;
        }
        ChooseFill(id);
    } else if (modifier->IsGroup() &&
               ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::ModifierGroup)) {
        EditGroup(id);
    } else {
        // Values, and groups while there is no group dialog, are edited in place.
        ZRCCdsTreeGridView::InvokeItemEditing(edited, column);
    }
}

bool ZRCCdsAttributesView::UserSetItemString(QTreeWidgetItem* row, int column, const QString& text)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    // Text entered on a free-values row is stored for its group, because RowElementId resolves the
    // row to the parent.
    const long id = RowElementId(row);
    if (!document || !read || !read->GetAttribute(id)) {
        return false;
    }
    switch (column) {
    case ColumnName:
        // Renaming a modifier keeps its group's value names consistent.
        document->SetAttributeName(id, text);
        return true;
    case ColumnDescription:
        document->SetElementDesription(id, text);
        return true;
    case ColumnStartCode:
        document->SetElementStartCode(id, text, true, true);
        return true;
    case ColumnSound:
        // The sound column reports success without storing the text.
        return true;
    default:
        return ZRCCdsTreeGridView::UserSetItemString(row, column, text);
    }
}

void ZRCCdsAttributesView::OnSubItmClicked(QTreeWidgetItem* row, int column)
{
    ZCTgcTreeGridView& grid = GetTreeGrid();
    // The current column moves and the row is redrawn before any check, so a click that starts
    // nothing still shows where the focus is.
    grid.SetCurrentColumn(column);
    grid.RedrawItem(row);
    // On the free-values row only the name column reacts to a single click.
    if (column < 0 || column >= grid.GetColumnCount() || IsLocked() ||
        (GetItemId(row) == -1 && column != ColumnName)) {
        return;
    }
    if (column == ColumnFill) {
        const ZRICssSReadInterface* read = GetReadInterface();
        const long id = GetItemId(row);
        // The same fill rule as in ChooseFill, with the inactive test added. The click ends here
        // either way and does not reach the base class.
        if (read && id != -1 && !read->IsElementInactive(id) && HasFillOfItsOwn(id)) {
            ChooseFill(id);
        }
        return;
    }
    ZRCCdsTreeGridView::OnSubItmClicked(row, column);
}

void ZRCCdsAttributesView::OnSubItmDblClicked(QTreeWidgetItem* row, int column)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!row || !read || column < 0 || column >= GetTreeGrid().GetColumnCount() || IsLocked()) {
        return;
    }
    const long id = GetItemId(row);
    // Together with the test further down, a start code can be opened by double-click on a
    // non-numeric value inside a group or on a numeric top-level group, but not on a free-values
    // row, a numeric value or a non-numeric top-level row.
    if (column == ColumnStartCode) {
        if (id == -1 || (row->parent() && read->IsNumericAttribValue(id))) {
            return;
        }
    }
    if (id != -1) {
        if (column == ColumnStartCode && !row->parent() && !read->IsAttribNumeric(id)) {
            return;
        }
        ZRCCdsTreeGridView::OnSubItmDblClicked(row, column);
        return;
    }
    // Only the free-values row gets here; InvokeItemEditing redirects it to its group.
    InvokeItemEditing(row, column);
}

void ZRCCdsAttributesView::OnKeyDown(QKeyEvent* event)
{
    // The keypad flag is masked out, so it does not count as a modifier key in the comparison with
    // NoModifier.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    ZCTgcTreeGridView& grid = GetTreeGrid();
    QTreeWidgetItem* first = grid.GetFirstSelectedItem();
    const int current = grid.GetCurrentColumn();
    if (event->key() == Qt::Key_F2 && modifiers == Qt::NoModifier && first && current >= 0 &&
        current < grid.GetColumnCount()) {
        // A numeric group in range mode takes no values: F2 below it edits the group instead of adding one.
        const ZRICssSReadInterface* read = GetReadInterface();
        QTreeWidgetItem* parent = first->parent();
        const long group = GetItemId(parent);
        if (read && group != -1 && read->IsAttribNumeric(group) && !read->CanHoldAttribValues(group)) {
            // While locked, the key is still accepted without any edit, so the base class does not
            // get to treat it as a request for a new value.
            if (!IsLocked()) {
                InvokeItemEditing(parent, ColumnName);
            }
            event->accept();
            return;
        }
    }
    ZRCCdsTreeGridView::OnKeyDown(event);
}

bool ZRCCdsAttributesView::MoveSelectionHorizontal(bool forward)
{
    // The base class moves within the grid first. Only when it cannot, and the direction is
    // backward, does the focus go to the behaviors view, provided at least one behavior is
    // counted.
    if (ZRCCdsTreeGridView::MoveSelectionHorizontal(forward)) {
        return true;
    }
    const ZRICssSReadInterface* read = GetReadInterface();
    return !forward && read && read->GetNrOfElements(Css::Behavior, false) >= 1 &&
           ActivateElementView(Css::Behavior);
}

// ---- Drag and drop -------------------------------------------------------------------------------------

bool ZRCCdsAttributesView::OnDrop(const QMimeData* mime, Qt::DropAction action, const QPoint& pos)
{
    // An open cell edit is ended before the drop, because the drop can move or rebuild the row it
    // belongs to.
    GetTreeGrid().EndInPlaceEdit(true);
    return ZRCCdsTreeGridView::OnDrop(mime, action, pos);
}

bool ZRCCdsAttributesView::AcceptDropUnderGroup(QTreeWidgetItem* target,
                                                const std::vector<QTreeWidgetItem*>& rows, bool pointOnTarget)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    const ZRCCssAttribute* group = read ? read->GetAttribute(GetItemId(target)) : nullptr;
    if (!group) {
        return false;
    }
    // Checks all dragged rows against the target group and stops at the first refusal, so one
    // unsuitable row rejects the whole drop.
    for (const QTreeWidgetItem* row : rows) {
        // The target may itself be among the dragged rows; it is skipped unless the pointer is on
        // it.
        if (row == target && !pointOnTarget) {
            continue;
        }
        const ZRCCssAttribute* dragged = read->GetAttribute(GetItemId(row));
        if (!dragged) {
            continue;
        }
        unsigned error = 0;
        // The numeric mismatch takes precedence. A numeric value dragged to a non-numeric group
        // reports the mismatch even if that group is also not predefined; a value of the matching
        // kind then gets the free-group error.
        if (dragged->IsNumeric() != group->IsNumeric()) {
            error = kErrorNumericMismatch;
        } else if (!group->IsPredefined()) {
            error = kErrorFreeGroup;
        }
        if (error != 0) {
            ReportError(error, {}, ZRC_FWEMS_HERE);
            return false;
        }
    }
    return true;
}

// ---- Selection, properties and commands ----------------------------------------------------------------

bool ZRCCdsAttributesView::IsSelectionInActiveGroup() const
{
    // Narrows the base class's answer: a numeric group must also be able to hold single values.
    // ShowElementProperties uses the result for the second footer button.
    if (!ZRCCdsTreeGridView::IsSelectionInActiveGroup()) {
        return false;
    }
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = RowElementId(GetTreeGrid().GetFirstSelectedItem());
    if (!read || id == -1) {
        return false;
    }
    return read->IsAttribNumeric(id) ? read->CanHoldAttribValues(id) : true;
}

void ZRCCdsAttributesView::ShowElementProperties(long id)
{
    // A free-values row arrives as -1 and is replaced by its group, so the properties show the
    // group while the caret stands on that row.
    const long shown = id != -1 ? id
                                : GetItemId(GetTreeGrid().GetFirstSelectedItem()
                                                ? GetTreeGrid().GetFirstSelectedItem()->parent()
                                                : nullptr);
    if (ZRICdsFooterBar* footer = GetFooterBar()) {
        const bool canEdit = CanEdit(shown);
        // The first button needs only an editable element; the second also needs a selection in an
        // active group that can take values.
        footer->EnableButtons(canEdit, canEdit && IsSelectionInActiveGroup());
    }
    ZRCCdsTreeGridView::ShowElementProperties(shown);
}

bool ZRCCdsAttributesView::OnUpdateCommandUI(ZCGuiCmdUI& cmdUI)
{
    const unsigned id = cmdUI.GetID();
    // Only these three commands have rules of their own here; the base class decides on all
    // others.
    if (id != CmdToggleActive && id != CmdEditCell && id != CmdElementCommandA) {
        return ZRCCdsTreeGridView::OnUpdateCommandUI(cmdUI);
    }
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!GetCdsDocument() || !read) {
        return false;
    }
    const ZCTgcTreeGridView& grid = GetTreeGrid();
    const long first = GetItemId(grid.GetFirstSelectedItem());
    // An unlocked configuration is the condition all three share, and for CmdEditCell it is the
    // only one.
    bool enabled = !IsLocked();
    if (id == CmdToggleActive) {
        // Switching needs exactly one selected row with an element, which leaves out the
        // free-values row.
        enabled = enabled && grid.GetSelectedCount() == 1 && first != -1;
    } else if (id == CmdElementCommandA) {
        // Follows the first selected row only, even if more are selected. A numeric group in range
        // mode therefore disables the command.
        enabled = enabled && grid.GetSelectedCount() > 0 && read->CanHoldAttribValues(first);
    }
    cmdUI.Enable(enabled);
    return true;
}

int ZRCCdsAttributesView::GetNoSelectionMenu() const
{
    return MenuNoSelectionPanes;
}

int ZRCCdsAttributesView::LoadContextMenu(int columnId, bool fromKeyboard)
{
    switch (columnId) {
    case ColumnStartCode:
        return MenuCellKeyCode;
    case ColumnSound:
        // Opened from the keyboard, the sound cell gets the general cell menu instead of the sound
        // menu.
        return fromKeyboard ? MenuCellBehaviors : MenuCellSound;
    default:
        return MenuCellBehaviors;
    }
}

// ---- Tooltips -------------------------------------------------------------------------------------------

QString ZRCCdsAttributesView::GetToolTipText(QTreeWidgetItem* row, int column)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!row || !read) {
        return {};
    }
    const long id = GetItemId(row);
    if (id == -1) {
        QTreeWidgetItem* groupRow = row->parent();
        const long group = GetItemId(groupRow);
        // A range-mode group takes no values, so the hint to add one would mislead and the group's
        // own tooltip is shown. The call goes one level up, to a row that has an id, and so cannot
        // repeat.
        if (group != -1 && read->IsAttribNumeric(group) && !read->CanHoldAttribValues(group)) {
            return GetToolTipText(groupRow, column);
        }
        return Txts::GetString(TextAddHereTip);
    }
    const ZRCCssAttribute* modifier = read->GetAttribute(id);
    // A group without errors has the base's group tooltip in every column.
    if (!modifier || (modifier->IsGroup() && !modifier->HasError())) {
        return ZRCCdsTreeGridView::GetToolTipText(row, column);
    }
    switch (column) {
    case ColumnStartCode:
        // The element's own start code goes into the text, whose wording depends on whether it is
        // numeric.
        return Txts::Format(modifier->IsNumeric() ? TextNumericCodeTip : TextStartCodeTip,
                            {ToQString(modifier->GetStartCode())});
    case ColumnFill:
        return Txts::GetString(TextFillCellTip);
    default:
        return ZRCCdsTreeGridView::GetToolTipText(row, column);
    }
}

QString ZRCCdsAttributesView::GetHeaderToolTipText(int column)
{
    switch (column) {
    case ColumnName:
        return Txts::GetString(TextModifier);
    case ColumnFill:
        return Txts::GetString(TextFillTip);
    default:
        return ZRCCdsTreeGridView::GetHeaderToolTipText(column);
    }
}

// ---- Look -----------------------------------------------------------------------------------------------

void ZRCCdsAttributesView::PickTextColors(ZCTgcPaintContext& pc)
{
    // The base class picks its colours first, so that the grey set below is not overwritten.
    ZRCCdsTreeGridView::PickTextColors(pc);
    // A true result means the colours for the active row are settled, and the grey must not
    // replace them.
    if (PickActiveRowTextBackground(pc)) {
        return;
    }
    // The free-values row is greyed with its inactive group.
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read || pc.selected || GetItemId(pc.row) != -1) {
        return;
    }
    const long group = GetItemId(pc.row ? pc.row->parent() : nullptr);
    if (group != -1 && read->IsElementInactive(group)) {
        pc.textColor = ZRCGuiColorRef::ToQColor(kInactiveText);
    }
}

void ZRCCdsAttributesView::DrawSubItem(ZCTgcPaintContext& pc)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    // Only the start code and fill columns have drawing rules of their own here. Where a branch
    // below returns without drawing, the cell's content stays blank.
    if (!read || (pc.column != ColumnStartCode && pc.column != ColumnFill)) {
        ZRCCdsTreeGridView::DrawSubItem(pc);
        return;
    }
    const long id = GetItemId(pc.row);
    const bool freeValues = id == -1;
    // Both ids are needed: id tells whether this is the free-values row, while modifier names the
    // element whose numeric state counts, which for that row is the group.
    const long modifier = RowElementId(pc.row);
    const bool numeric = modifier != -1 && read->IsAttribNumeric(modifier);
    if (pc.column == ColumnStartCode) {
        if (numeric) {
            // Also on a numeric group's row: its values are typed after its start code.
            GetTreeGrid().DrawCell(pc);
        } else if (!freeValues && pc.row->parent()) {
            ZRCCdsTreeGridView::DrawSubItem(pc);
        }
        return;
    }
    // Neither of these has a fill of its own, which matches HasFillOfItsOwn and the cleared cell
    // in UpdateItemColumn.
    if (freeValues || read->IsNumericAttribValue(id)) {
        return;
    }
    // A numeric group does have a fill, so its cell is drawn directly by the grid and not by the
    // base class's drawing.
    if (read->IsNumericAttribGroup(id)) {
        GetTreeGrid().DrawCell(pc);
    } else {
        ZRCCdsTreeGridView::DrawSubItem(pc);
    }
}

int ZRCCdsAttributesView::OnGetDispInfo(QTreeWidgetItem* row, bool selectedImage)
{
    // A row without an element has no id to look an icon up by, so it gets a fixed one, whether
    // selected or not.
    if (GetItemId(row) == -1) {
        return kIconElement;
    }
    return ZRCCdsTreeGridView::OnGetDispInfo(row, selectedImage);
}
