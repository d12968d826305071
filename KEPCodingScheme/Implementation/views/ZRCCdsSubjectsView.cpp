/*
 * Shows the subjects as a tree grid under their sampling groups and turns edits into document
 * calls. PopulateTree lays out the columns before it inserts rows; each row then carries an
 * element id, with -1 for the row that adds a new subject. A click or cell edit goes through
 * InvokeItemEditing or UserSetItemString to the document, and OnUpdate refreshes the cells
 * concerned when the document sends a hint. The document and its read interface are fetched anew
 * in each method that needs them and tested for null. Restriction texts are built late, by
 * MakeDeferredText.
 */
#include "ZRCCdsSubjectsView.h"

#include "ZRCCdsDialogLauncher.h"
#include "ZRCCssElement.h"
#include "ZRICdsFooterBar.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsHintElements.h"
#include "document/ZRCCdsTextIds.h"
#include "framework/ZCGuiCmdUI.h"
#include "services/Txts.h"
#include "services/ZRCGuiColorRef.h"

#include <QPointer>

namespace {

// The properties' field of a subject's restrictions.
constexpr int kPropertiesLinkTree = 6;

// Which sampling group rows the sampling method shows.
bool IsShown(int method, Css::ECssSubjectGroup membership)
{
    // Methods 1 and 2 show one sampling group each and 3 shows both. With any other value
    // InsertTopLevelRows inserts no group at all.
    switch (method) {
    case 1:
        return membership == Css::ContinuousSampling;
    case 2:
        return membership == Css::InstantaneousSampling;
    case 3:
        return true;
    default:
        return false;
    }
}

} // namespace

ZRCCdsSubjectsView::ZRCCdsSubjectsView(ZCGuiDocument* document, QWidget* parent)
    : ZRCCdsTreeGridView(document, Css::Subject, parent)
{
}

QString ZRCCdsSubjectsView::GetClipboardFormatName() const
{
    return QString::fromLatin1(kClipboardFormatName);
}

void ZRCCdsSubjectsView::PopulateTree()
{
    ZCGuiColHeaderList& list = GetTreeGrid().GetColumnList();
    // The records must exist before they are filled by index: the columns up to the sound column,
    // then indexes 4 and 5, make six.
    list.resize(ColumnCount);
    AddColumn(ColumnName, 150, 1, false, Txts::GetString(TextNameSuffix), 0, -1, CellKind::Text);
    AddColumn(ColumnDescription, 150, 1, false, Txts::GetString(TextDescriptionColumn), 0, -1,
              CellKind::Text);
    AddColumn(ColumnStartCode, KeyCodeColumnWidth(), 2, true, Txts::GetString(TextStartCodeColumn), 0, 0,
              CellKind::Text);
    AddColumn(ColumnSound, 30, 6, false, Txts::GetString(TextSoundColumn), 0, 7, CellKind::Picture);
    AddColumn(ColumnAddComment, 40, 5, false, Txts::GetString(TextCommentColumn), 0, 3, CellKind::CheckBox);
    AddColumn(ColumnRestrictions, 80, 4, false, Txts::GetString(TextBehaviorGroupsColumn), 0, -1,
              CellKind::LinkList);
    // The second argument is the index of the last column, here 5, not the number of columns.
    ApplyColumnLayout(list, ColumnCount - 1);
    SetUpTreeColumn(TextSubject);
    InsertTopLevelRows();
    GetTreeGrid().RecalcScrollBars();
}

QTreeWidgetItem* ZRCCdsSubjectsView::InsertTopLevelRows()
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read) {
        return nullptr;
    }
    const int method = read->GetSamplingMethod();
    Css::OrderedIdMap top;
    read->GetTopLevelElements(Css::Subject, top, true);
    // Holds the last row really inserted: a skipped group or a failed insertion leaves it as it
    // was, and it stays null when nothing is shown.
    QTreeWidgetItem* last = nullptr;
    for (const auto& [position, id] : top) {
        if (!IsShown(method, read->GetSubjectGroupMembership(id))) {
            continue;
        }
        if (QTreeWidgetItem* row = InsertElementItem(id, GetTreeGrid().GetRootItem(), nullptr)) {
            last = row;
        }
    }
    return last;
}

void ZRCCdsSubjectsView::OnUpdate(ZCGuiView* sender, long hint, QObject* object)
{
    // The base handles the hint first; the cases below add what this pane's own two columns need,
    // and the rebuild after a reload.
    ZRCCdsTreeGridView::OnUpdate(sender, hint, object);
    // Null when the hint carries no element list. The name, delete and move cases then refresh the
    // whole column, because they cannot tell whether a behavior group was concerned.
    const ZRCCdsHintElements* named = ZRCCdsHintElements::Of(object);
    switch (hint) {
    case ZRCCdsDoc::HintElementNameChanged:
    case ZRCCdsDoc::HintElementDeleted:
        // The restrictions column shows behavior group names (a deleted element's kind is all it left).
        if (!named || (named->HasKind(Css::Behavior) &&
                       (hint == ZRCCdsDoc::HintElementDeleted || NamesBehaviorGroup(*named)))) {
            // Renaming a plain behavior leaves the column alone, while deleting one refreshes it:
            // the group test needs an element that can still be looked up.
            RefreshWholeColumn(ColumnRestrictions);
        }
        break;
    case ZRCCdsDoc::HintRestrictionAdded:
    case ZRCCdsDoc::HintRestrictionRemoved:
        // A restriction names its subject (or subject group, whose members show it too).
        RefreshNamedRows(object, ColumnRestrictions, true);
        break;
    case ZRCCdsDoc::HintElementMoved:
        // The cell shows qualified names: a moved behavior group is named by its new place.
        if (!named || named->HasKind(Css::Behavior)) {
            RefreshWholeColumn(ColumnRestrictions);
        }
        break;
    case ZRCCdsDoc::HintAlwaysAddCommentChanged:
        RefreshNamedRows(object, ColumnAddComment);
        break;
    case ZRCCdsDoc::HintReloadAll:
    case ZRCCdsDoc::HintSubjectsReloaded:
        RebuildRows();
        break;
    default:
        break;
    }
}

bool ZRCCdsSubjectsView::NamesBehaviorGroup(const ZRCCdsHintElements& named) const
{
    const ZRICssSReadInterface* read = GetReadInterface();
    for (const long id : named.GetIds()) {
        // Subject groups answer to IsGroup as well, so the id must also be found as a behavior.
        // The first match decides.
        if (read && read->GetBehavior(id) && read->IsGroup(id)) {
            return true;
        }
    }
    return false;
}

void ZRCCdsSubjectsView::UpdateItemColumn(QTreeWidgetItem* row, int column)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    const ZRCCssElement* subject = read && id != -1 ? read->GetSubject(id) : nullptr;
    // The row for adding a subject has no element behind it, so its cells are left untouched.
    if (!subject) {
        return;
    }
    switch (column) {
    case ColumnAddComment:
        GetTreeGrid().SetItemCheck(row, column, subject->GetAddComment());
        break;
    case ColumnRestrictions:
        // A subject may be restricted to thousands of groups: the names are joined only for rows shown.
        ZCTgcTreeGridView::SetItemTextDeferred(row, column);
        break;
    default:
        ZRCCdsTreeGridView::UpdateItemColumn(row, column);
        break;
    }
}

void ZRCCdsSubjectsView::InvokeItemEditing(QTreeWidgetItem* row, int column)
{
    ZCTgcTreeGridView& grid = GetTreeGrid();
    if (!row || column < 0 || column >= grid.GetColumnCount()) {
        return;
    }
    // The cell becomes current before the checks below, so a click on a cell that may not be
    // edited still moves the current column there.
    grid.SetCurrentColumn(column);
    grid.RedrawItem(row);
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    // Editing stops here for a locked pane, the add row, a sampling group and an inactive subject;
    // this also holds for the columns passed on to the base.
    if (!document || !read || IsLocked() || id == -1 || read->IsGroup(id) || read->IsElementInactive(id)) {
        return;
    }
    switch (column) {
    case ColumnAddComment:
        // A cell without a check state counts as unchecked, so the first toggle turns the flag on.
        // The check mark itself is not set here but in UpdateItemColumn, from the subject's flag.
        document->SetAlwaysAddComment(id, !grid.GetItemCheck(row, column).value_or(false));
        break;
    case ColumnRestrictions:
        if (ZRCCdsDialogLauncher* launcher =
                ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::AssignRestrictions)) {
            // The modal dialog runs its own event loop, in which this view can be destroyed. The
            // pointer must be tested before the grid, which belongs to the view, is used again.
            const QPointer<ZRCCdsSubjectsView> alive(this);
            if (launcher->AssignRestrictions(*document, this) && alive) {
                // The row pointer from before the dialog may be stale if the rows were rebuilt
                // meanwhile, so the row is looked up again by id.
                if (QTreeWidgetItem* shown = grid.FindItemByData(static_cast<qint32>(id))) {
                    RefreshColumn(shown, ColumnRestrictions);
                }
            }
        } else {
            // Without the dialog the restrictions are edited in the link tree of the properties.
            ShowElementProperties(id);
            document->EditProperty(Css::Subject, kPropertiesLinkTree);
        }
        break;
    default:
        ZRCCdsTreeGridView::InvokeItemEditing(row, column);
        break;
    }
}

bool ZRCCdsSubjectsView::UserSetItemString(QTreeWidgetItem* row, int column, const QString& text)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    // An id that is not a subject, such as -1 on the add row, makes the edit fail before any
    // setter runs.
    if (!document || !read || !read->GetSubject(id)) {
        return false;
    }
    switch (column) {
    case ColumnName:
        // True means that the edit was handled here; it does not tell whether the document took
        // the text unchanged.
        document->SetElementName(id, text, true);
        return true;
    case ColumnDescription:
        document->SetElementDesription(id, text);
        return true;
    case ColumnStartCode:
        document->SetElementStartCode(id, text, true, true);
        return true;
    case ColumnSound:
        return true;
    default:
        return ZRCCdsTreeGridView::UserSetItemString(row, column, text);
    }
}

void ZRCCdsSubjectsView::OnSubItmClicked(QTreeWidgetItem* row, int column)
{
    // Clicks outside the columns or in a locked pane go to the base, so they neither add a subject
    // nor toggle a flag.
    if (column < 0 || column >= GetTreeGrid().GetColumnCount() || IsLocked()) {
        ZRCCdsTreeGridView::OnSubItmClicked(row, column);
        return;
    }
    // Any column of the add row adds a subject; on other rows a single click starts editing only
    // in this pane's own two columns.
    if (GetItemId(row) == -1) {
        InsertElementAtSelection();
    } else if (column == ColumnAddComment || column == ColumnRestrictions) {
        InvokeItemEditing(row, column);
    } else {
        ZRCCdsTreeGridView::OnSubItmClicked(row, column);
    }
}

bool ZRCCdsSubjectsView::MoveSelectionHorizontal(bool forward)
{
    if (ZRCCdsTreeGridView::MoveSelectionHorizontal(forward)) {
        return true;
    }
    // Reached only when the base could not move any further. Moving forward then passes on to the
    // behaviors pane if it has at least one element; moving backward ends here with false.
    const ZRICssSReadInterface* read = GetReadInterface();
    return forward && read && read->GetNrOfElements(Css::Behavior, false) >= 1 &&
           ActivateElementView(Css::Behavior);
}

void ZRCCdsSubjectsView::InsertElementAtSelection()
{
    ZRCCdsTreeGridView::InsertElementAtSelection();
    // Must be read after the base call, which is what creates the subject.
    const long added = GetPendingNewElement();
    // Nothing was added when the document refused the new subject.
    if (added != -1) {
        if (ZRCCdsDoc* document = GetCdsDocument()) {
            document->SetAllRestrictions(added);
        }
    }
}

void ZRCCdsSubjectsView::OnMovedBetween(long anchorId, long movedId)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    // The moved subject takes over the sampling group of its new neighbour: dropped next to a
    // subject of continuous sampling, it becomes continuous too. Without a neighbour (-1) its
    // membership stays as it is.
    if (document && read && anchorId != -1) {
        document->SetSubjectGroupMembership(movedId, read->GetSubjectGroupMembership(anchorId));
    }
}

void ZRCCdsSubjectsView::OnMovedUnder(long groupId, long movedId)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    // Here the group itself is the source, so this also works for a group that has no subjects
    // yet.
    if (document && read && groupId != -1) {
        document->SetSubjectGroupMembership(movedId, read->GetSubjectGroupMembership(groupId));
    }
}

long ZRCCdsSubjectsView::GetTopLevelPasteTarget() const
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read) {
        return -1;
    }
    const int method = read->GetSamplingMethod();
    // Methods 1 and 3 show the continuous group and paste there; method 2 pastes into the
    // instantaneous group.
    return read->GetSubjectGroupId(IsShown(method, Css::ContinuousSampling) ? Css::ContinuousSampling
                                                                            : Css::InstantaneousSampling);
}

bool ZRCCdsSubjectsView::OnUpdateCommandUI(ZCGuiCmdUI& cmdUI)
{
    const unsigned id = cmdUI.GetID();
    // Only these two commands are decided here; the rest keep the base's rules.
    if (id != CmdToggleActive && id != CmdEditCell) {
        return ZRCCdsTreeGridView::OnUpdateCommandUI(cmdUI);
    }
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!GetCdsDocument() || !read) {
        return false;
    }
    // The first selected row alone decides: if it is a sampling group, both commands are disabled
    // even when subjects are selected below it.
    const long first = GetItemId(GetTreeGrid().GetFirstSelectedItem());
    cmdUI.Enable(!IsLocked() && first != -1 && !read->IsGroup(first));
    return true;
}

QString ZRCCdsSubjectsView::MakeDeferredText(QTreeWidgetItem* row, int column)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    if (column != ColumnRestrictions || !read || id == -1 || !read->GetSubject(id)) {
        return ZRCCdsTreeGridView::MakeDeferredText(row, column);
    }
    std::vector<long> ids;
    read->GetRestrictions(ids, id);
    QStringList names;
    for (const long behavior : ids) {
        // Plain behaviors among the restrictions are left out: group Play, behavior Run and group
        // Rest give "Play, Rest".
        if (read->IsGroup(behavior)) {
            names << ToQString(read->GetElementDisplayName(behavior, true));
        }
    }
    return names.join(QStringLiteral(", "));
}

QString ZRCCdsSubjectsView::GetToolTipText(QTreeWidgetItem* row, int column)
{
    if (!row) {
        return {};
    }
    const long id = GetItemId(row);
    // Tested before the column, so the add row has the same tip everywhere.
    if (id == -1) {
        return Txts::GetString(TextAddHereTip);
    }
    const ZRCCssElement* subject = GetElement(id);
    if (subject && column == ColumnStartCode) {
        return Txts::Format(TextStartCodeTip, {ToQString(subject->GetStartCode())});
    }
    if (subject && column == ColumnAddComment) {
        return Txts::GetString(TextSubjectCommentTip);
    }
    return ZRCCdsTreeGridView::GetToolTipText(row, column);
}

QString ZRCCdsSubjectsView::GetHeaderToolTipText(int column)
{
    switch (column) {
    case ColumnName:
        return Txts::GetString(TextSubject);
    case ColumnAddComment:
        return Txts::GetString(TextSubjectCommentTip);
    case ColumnRestrictions:
        return Txts::GetString(TextBehaviorGroupsColumn);
    default:
        return ZRCCdsTreeGridView::GetHeaderToolTipText(column);
    }
}

void ZRCCdsSubjectsView::PickTextColors(ZCTgcPaintContext& pc)
{
    // The base picks its colors first; the background for the active row is then applied on top,
    // so the order matters.
    ZRCCdsTreeGridView::PickTextColors(pc);
    PickActiveRowTextBackground(pc);
}

void ZRCCdsSubjectsView::ShowElementProperties(long id)
{
    if (ZRICdsFooterBar* footer = GetFooterBar()) {
        // The buttons need both conditions: an editable element in an inactive group leaves them
        // disabled.
        footer->EnableButtons(CanEdit(id) && IsSelectionInActiveGroup(), false);
    }
    ZRCCdsTreeGridView::ShowElementProperties(id);
}
