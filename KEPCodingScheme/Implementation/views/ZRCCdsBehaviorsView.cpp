#include "ZRCCdsBehaviorsView.h"

#include "ZRCCdsDialogLauncher.h"
#include "ZRCCdsFillChooser.h"
#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRICdsFooterBar.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsHintElements.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRCCdsUndoStep.h"
#include "document/ZRCCdsWarningIds.h"
#include "services/Txts.h"
#include "services/ZRCFWEmsUtils.h"
#include "services/ZRCGuiColorRef.h"
#include "services/ZRCRmSService.h"

#include <QFontMetrics>
#include <QPointer>

namespace {

constexpr unsigned kErrorStartCodesLeftOut = 0xA02B2E20u;
constexpr unsigned kErrorStopCodesLeftOut = 0xA02B2E21u;

constexpr unsigned kErrorScoredEventType = 0xE02B2E2Cu;

// The rights functionality of the modifiers pane.
constexpr int kModifiersFunctionality = 6;
constexpr int kKeyCodeEditorLength = 3;
constexpr int kEventTypeWidth = 110;
// The properties' field of a behavior's modifier links.
constexpr int kPropertiesLinkTree = 9;
// The space a cell keeps around its text, both sides together.
constexpr int kCellPadding = 12;

constexpr COLORREF kRowText = 0x39291C;
constexpr COLORREF kNoLinksText = 0xB5A99C;

// The scheme's sampling method is instantaneous only.
bool IsInstantaneousSampling(const ZRICssSReadInterface* read)
{
    return read && read->GetSamplingMethod() == Css::SamplingInstantaneous;
}

bool IsModifiersPaneHidden()
{
    return ZRCRmSService::Instance().GetIsHidden(kModifiersFunctionality);
}

} // namespace

ZRCCdsBehaviorsView::ZRCCdsBehaviorsView(ZCGuiDocument* document, QWidget* parent)
    : ZRCCdsTreeGridView(document, Css::Behavior, parent)
{
}

QString ZRCCdsBehaviorsView::GetClipboardFormatName() const
{
    return QString::fromLatin1(kClipboardFormatName);
}

QStringList ZRCCdsBehaviorsView::EventTypeChoices()
{
    return {Txts::GetString(TextPointEvent), Txts::GetString(TextStateEvent),
            Txts::GetString(TextDefaultStateEvent)};
}

// ---- Columns and rows -----------------------------------------------------------------------------------

int ZRCCdsBehaviorsView::EventTypeColumnWidth() const
{
    // The table's width, or more where the font needs it for the longest event type.
    const QFontMetrics metrics(GetTreeGrid().font());
    int widest = 0;
    for (const QString& choice : EventTypeChoices()) {
        widest = std::max(widest, metrics.horizontalAdvance(choice));
    }
    return std::max(kEventTypeWidth, widest + kCellPadding);
}

bool ZRCCdsBehaviorsView::IsColumnHiddenByRule(int column) const
{
    switch (column) {
    case ColumnModifiers:
        return IsModifiersPaneHidden();
    case ColumnEventType:
    case ColumnStopCode:
        return IsInstantaneousSampling(GetReadInterface());
    default:
        return false;
    }
}

void ZRCCdsBehaviorsView::ApplyVisibilityRules(ZCGuiColHeaderList& list) const
{
    for (std::size_t column = 0; column < list.size(); ++column) {
        if (list[column] && IsColumnHiddenByRule(static_cast<int>(column))) {
            list[column]->SetVisible(false);
        }
    }
}

void ZRCCdsBehaviorsView::PopulateTree()
{
    ZCGuiColHeaderList& list = GetTreeGrid().GetColumnList();
    list.resize(ColumnCount);
    AddColumn(ColumnName, 150, 0, true, Txts::GetString(TextNameSuffix), 0, -1, CellKind::Text);
    AddColumn(ColumnDescription, 150, 1, false, Txts::GetString(TextDescriptionColumn), 0, -1,
              CellKind::Text);
    AddColumn(ColumnStartCode, KeyCodeColumnWidth(), 2, true, Txts::GetString(TextStartCodeColumn), 0, 0,
              CellKind::Text);
    AddColumn(ColumnSound, 30, 8, false, Txts::GetString(TextSoundColumn), 0, 7, CellKind::Picture);
    AddColumn(ColumnFill, 45, 9, false, Txts::GetString(TextFillColumn), 0, -1, CellKind::FillSwatch);
    AddColumn(ColumnEventType, EventTypeColumnWidth(), 4, true, Txts::GetString(TextEventTypeColumn), 0, -1,
              CellKind::ChoiceList);
    AddColumn(ColumnStopCode, KeyCodeColumnWidth(), 3, true, Txts::GetString(TextStopCodeColumn), 0, 1,
              CellKind::Text);
    AddColumn(ColumnAddComment, 40, 7, false, Txts::GetString(TextCommentColumn), 0, 3, CellKind::CheckBox);
    AddColumn(ColumnModifiers, 120, 5, false, Txts::GetString(TextModifiers), 0, -1, CellKind::LinkList);
    ApplyVisibilityRules(list);
    ApplyColumnLayout(list, ColumnCount - 1);
    SetUpTreeColumn(TextBehavior);
    InsertTopLevelRows();
    GetTreeGrid().RecalcScrollBars();
    SetCaretToFirstRow();
}

void ZRCCdsBehaviorsView::OnUpdate(ZCGuiView* sender, long hint, QObject* object)
{
    ZRCCdsTreeGridView::OnUpdate(sender, hint, object);
    const ZRCCdsHintElements* named = ZRCCdsHintElements::Of(object);
    // The modifiers column shows modifier names: a change to a modifier's name, or its deletion, reaches
    // every behavior linked with it.
    const bool aboutModifiers = !named || named->HasKind(Css::Modifier);
    switch (hint) {
    case ZRCCdsDoc::HintSettingsChanged:
        RefreshWholeColumn(ColumnStopCode);
        break;
    case ZRCCdsDoc::HintStartCodeChanged:
    case ZRCCdsDoc::HintStopCodeChanged:
        RefreshNamedRows(object, ColumnStopCode);
        break;
    case ZRCCdsDoc::HintElementNameChanged:
        if (aboutModifiers) {
            RefreshWholeColumn(ColumnModifiers);
        }
        RefreshNamedRows(object, ColumnStopCode);
        break;
    case ZRCCdsDoc::HintAlwaysAddCommentChanged:
        RefreshNamedRows(object, ColumnAddComment);
        break;
    case ZRCCdsDoc::HintFillChanged:
        RefreshNamedRows(object, ColumnFill);
        break;
    case ZRCCdsDoc::HintReloadAll:
    case ZRCCdsDoc::HintBehaviorGroupsEdited:
        RebuildAndSelectLast();
        break;
    case ZRCCdsDoc::HintElementDeleted:
        if (aboutModifiers) {
            RefreshWholeColumn(ColumnModifiers);
        }
        break;
    case ZRCCdsDoc::HintConnectionAdded:
    case ZRCCdsDoc::HintConnectionRemoved:
        // A group's links show in its elements' rows as well.
        RefreshNamedRows(object, ColumnModifiers, true);
        break;
    case ZRCCdsDoc::HintActiveStateChanged: // an inactive behavior offers no link
        RefreshWholeColumn(ColumnModifiers);
        break;
    case ZRCCdsDoc::HintBehaviorStateChanged:
    case ZRCCdsDoc::HintBehaviorDefaultChanged:
        RefreshNamedRows(object, ColumnEventType);
        // A point event has no stop code: the cell follows the event type.
        RefreshNamedRows(object, ColumnStopCode);
        break;
    case ZRCCdsDoc::HintMutExclusiveBehTreeChanged:
    case ZRCCdsDoc::HintExhaustiveChanged:
        // Behaviors of an exhaustive group have no stop code of their own.
        RefreshWholeColumn(ColumnStopCode);
        RepaintRows();
        break;
    default:
        break;
    }
}

bool ZRCCdsBehaviorsView::IsStopCodeDisabled(long id) const
{
    // The cell is open where the stop code counts: the rule of the scheme.
    const ZRICssSReadInterface* read = GetReadInterface();
    return !read || !read->NeedsStopCode(id);
}

void ZRCCdsBehaviorsView::UpdateItemColumn(QTreeWidgetItem* row, int column)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    const ZRCCssBehavior* behavior = read && id != -1 ? read->GetBehavior(id) : nullptr;
    if (!behavior) {
        return;
    }
    ZCTgcTreeGridView& grid = GetTreeGrid();
    switch (column) {
    case ColumnFill:
        grid.SetItemFill(row, column, behavior->GetFillColor(), static_cast<int>(behavior->GetFillPattern()));
        break;
    case ColumnEventType:
        if (!behavior->GetIsState()) {
            ZCTgcTreeGridView::SetItemText(row, column, Txts::GetString(TextPointEvent));
        } else {
            ZCTgcTreeGridView::SetItemText(
                row, column,
                Txts::GetString(behavior->GetIsDefault() ? TextDefaultStateEvent : TextStateEvent));
        }
        break;
    case ColumnStopCode:
        if (IsStopCodeDisabled(id)) {
            grid.ClearItemCell(row, column);
            grid.SetCellDisabled(row, column, true);
        } else {
            grid.SetCellDisabled(row, column, false);
            ZCTgcTreeGridView::SetItemText(row, column, ToQString(behavior->GetStopCode()));
        }
        break;
    case ColumnAddComment:
        grid.SetItemCheck(row, column, behavior->GetAddComment());
        break;
    case ColumnModifiers: {
        std::vector<long> ids;
        read->GetConnectedAttributes(ids, id, true, true);
        QStringList names;
        for (const long modifier : ids) {
            if (const ZRCCssAttribute* attribute = read->GetAttribute(modifier)) {
                names << ToQString(attribute->GetName(true));
            }
        }
        QString text = names.join(QStringLiteral(", "));
        if (text.isEmpty() && !IsLocked() && !behavior->IsInactive()) {
            text = Txts::GetString(TextLinkModifiers);
        }
        ZCTgcTreeGridView::SetItemText(row, column, text);
        break;
    }
    default:
        ZRCCdsTreeGridView::UpdateItemColumn(row, column);
        break;
    }
}

// ---- Editing --------------------------------------------------------------------------------------------

void ZRCCdsBehaviorsView::InvokeItemEditing(QTreeWidgetItem* row, int column)
{
    ZCTgcTreeGridView& grid = GetTreeGrid();
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    if (!row || !document || !read || column < 0 || column >= grid.GetColumnCount() || IsLocked()) {
        return;
    }
    const ZRCCssBehavior* behavior = read->GetBehavior(id);
    if (!behavior || read->IsElementInactive(id)) {
        return;
    }
    if (read->IsGroup(id)) {
        if (ZRCCdsDialogLauncher* launcher =
                ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::BehaviorGroup)) {
            const bool offerExhaustive = read->IsMutExclusiveGroup(id) && read->IsExhaustiveGroup(id);
            launcher->EditBehaviorGroup(*document, id, offerExhaustive, IsInstantaneousSampling(read), this);
        } else {
            // Without the group dialog the group's own texts are edited in place.
            ZRCCdsTreeGridView::InvokeItemEditing(row, column);
        }
        return;
    }
    switch (column) {
    case ColumnFill: {
        std::vector<long> ids;
        for (const auto& [elementId, element] : read->GetElementMap()) {
            if (element && element->GetElemType() == Css::Behavior && !element->IsGroup()) {
                ids.push_back(elementId);
            }
        }
        const QPointer<ZRCCdsBehaviorsView> alive(this);
        const bool accepted = ZRCCdsFillChooser::Run(*document, ids, id, this);
        if (alive && accepted) {
            UpdateFromSelection();
        }
        break;
    }
    case ColumnEventType:
        grid.InvokeChoiceEdit(row, column, EventTypeChoices(), row->text(column));
        break;
    case ColumnStopCode:
        if (!IsStopCodeDisabled(id)) {
            grid.InvokeEdit(row, column, row->text(column), kKeyCodeEditorLength, true);
        }
        break;
    case ColumnAddComment: {
        const std::optional<bool> checked = grid.GetItemCheck(row, column);
        document->SetAlwaysAddComment(id, !checked.value_or(false));
        break;
    }
    case ColumnModifiers:
        if (ZRCCdsDialogLauncher* launcher =
                ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::AssignModifiers)) {
            const QPointer<ZRCCdsBehaviorsView> alive(this);
            if (launcher->AssignModifiers(*document, id, this) && alive) {
                if (QTreeWidgetItem* shown = grid.FindItemByData(static_cast<qint32>(id))) {
                    RefreshColumn(shown, ColumnModifiers);
                }
            }
        } else {
            // Without the dialog the links are edited in the link tree of the properties.
            ShowElementProperties(id);
            document->EditProperty(Css::Behavior, kPropertiesLinkTree);
        }
        break;
    default:
        ZRCCdsTreeGridView::InvokeItemEditing(row, column);
        break;
    }
}

void ZRCCdsBehaviorsView::ClearOtherDefaults(long id)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    const long group = read->GetParentId(id);
    if (group == -1) {
        return;
    }
    for (const long child : read->GetChildIds(group)) {
        if (child != id && read->IsBehaviorDefault(child)) {
            document->SetBehaviorDefault(child, false);
        }
    }
}

bool ZRCCdsBehaviorsView::UserSetItemString(QTreeWidgetItem* row, int column, const QString& text)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    if (!document || !read || !read->GetBehavior(id)) {
        return false;
    }
    switch (column) {
    case ColumnName:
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
    case ColumnStopCode:
        document->SetBehaviorStopCode(id, text, true);
        return true;
    case ColumnEventType: {
        const bool scored = read->IsElementScored(id);
        const bool state = read->IsStateBehavior(id);
        const bool toPoint = text == Txts::GetString(TextPointEvent);
        const bool toState = text == Txts::GetString(TextStateEvent);
        const bool toDefault = text == Txts::GetString(TextDefaultStateEvent);
        if (!toPoint && !toState && !toDefault) {
            return false;
        }
        // A scored behavior never changes between state and point event.
        if (scored && state == toPoint) {
            ReportError(kErrorScoredEventType, {}, ZRC_FWEMS_HERE);
            return false;
        }
        const ZRCCdsUndoStep step(*document,
                                  QStringLiteral("Change event type of ") + document->QuotedName(id));
        if (toPoint) {
            document->SetBehaviorDefault(id, false);
            document->SetBehaviorState(id, false);
        } else if (toState) {
            document->SetBehaviorDefault(id, false);
            document->SetBehaviorState(id, true);
        } else {
            // A group has one default state event at most.
            ClearOtherDefaults(id);
            document->SetBehaviorDefault(id, true);
            document->SetBehaviorState(id, true);
        }
        return true;
    }
    default:
        return ZRCCdsTreeGridView::UserSetItemString(row, column, text);
    }
}

void ZRCCdsBehaviorsView::OnSubItmClicked(QTreeWidgetItem* row, int column)
{
    ZRCCdsTreeGridView::OnSubItmClicked(row, column);
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    if (!read || IsLocked() || id == -1 || read->IsGroup(id)) {
        return;
    }
    switch (column) {
    case ColumnFill:
    case ColumnEventType:
    case ColumnAddComment:
    case ColumnModifiers:
        InvokeItemEditing(row, column);
        break;
    default:
        break;
    }
}

void ZRCCdsBehaviorsView::OnSubItmDblClicked(QTreeWidgetItem* row, int column)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    const bool behaviorRow = read && id != -1 && !read->IsGroup(id);
    switch (column) {
    case ColumnStopCode:
        if (behaviorRow && !IsLocked()) {
            InvokeItemEditing(row, column);
        }
        break;
    case ColumnFill:
    case ColumnEventType:
    case ColumnAddComment:
    case ColumnModifiers:
        // A single click has opened their editors already.
        break;
    default:
        ZRCCdsTreeGridView::OnSubItmDblClicked(row, column);
        break;
    }
}

bool ZRCCdsBehaviorsView::MoveSelectionHorizontal(bool forward)
{
    if (ZRCCdsTreeGridView::MoveSelectionHorizontal(forward)) {
        return true;
    }
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read) {
        return false;
    }
    if (forward) {
        return read->GetNrOfElements(Css::Modifier, false) >= 1 && ActivateElementView(Css::Modifier);
    }
    return read->GetNrOfElements(Css::Subject, false) >= 1 && ActivateElementView(Css::Subject);
}

int ZRCCdsBehaviorsView::GetMaxTextLength(const ZCGuiColHeaderInfo& column) const
{
    // The stop code is a key code, as the start code is.
    if (column && column->GetId() == ColumnStopCode) {
        return GetKeyCodeLength();
    }
    return ZRCCdsTreeGridView::GetMaxTextLength(column);
}

// ---- Columns --------------------------------------------------------------------------------------------

std::vector<int> ZRCCdsBehaviorsView::GetFixedColumns() const
{
    std::vector<int> fixed{ColumnName};
    if (IsModifiersPaneHidden()) {
        fixed.push_back(ColumnModifiers);
    }
    if (IsInstantaneousSampling(GetReadInterface())) {
        fixed.push_back(ColumnEventType);
        fixed.push_back(ColumnStopCode);
    }
    return fixed;
}

void ZRCCdsBehaviorsView::OnShowAllColumns()
{
    ZCTgcTreeGridView& grid = GetTreeGrid();
    ZCGuiColHeaderList& list = grid.GetColumnList();
    for (const ZCGuiColHeaderInfo& info : list) {
        if (info) {
            info->SetVisible(true);
        }
    }
    ApplyVisibilityRules(list);
    grid.ShowColumns(list);
    RecalcColumns(true);
}

// ---- Commands -------------------------------------------------------------------------------------------

void ZRCCdsBehaviorsView::OnToggleActive()
{
    ZRCCdsTreeGridView::OnToggleActive();
    RefreshWholeColumn(ColumnModifiers);
    UpdateFromSelection();
}

void ZRCCdsBehaviorsView::GenerateSelectedKeys()
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!document || !read) {
        return;
    }
    // The stop-code column generates stop codes; every other column (the empty-area menu leaves the
    // current column anywhere) the start codes.
    const bool stopCodes = GetTreeGrid().GetCurrentColumn() == ColumnStopCode;
    if (!AskWarning(kWarningSelectedKeys, stopCodes ? TextReplaceSelectedStopCodesQuestion
                                                    : TextReplaceSelectedBehaviorStartCodesQuestion)) {
        return;
    }
    const std::vector<long> selected = GetSelectedIds(false);
    const ZRCCdsUndoStep step(*document, (stopCodes ? QStringLiteral("Generate stop codes of ")
                                                    : QStringLiteral("Generate start codes of ")) +
                                             document->NamesOf(selected));
    bool leftOut = false;
    GenerateOwnCodes(true, [&] {
        for (const long id : selected) {
            const bool generated = stopCodes ? document->GenerateStopCode(id, false)
                                             : document->GenerateStartCode(id, false, true);
            leftOut = leftOut || (!generated && !read->IsElementInactive(id));
        }
    });
    FinishKeyCodes(stopCodes, leftOut);
}

void ZRCCdsBehaviorsView::OnGenerateAllStartCodes()
{
    GenerateCodesOfColumn(GetTreeGrid().GetCurrentColumn(), false);
}

void ZRCCdsBehaviorsView::OnGenerateMissingStartCodes()
{
    GenerateCodesOfColumn(GetTreeGrid().GetCurrentColumn(), true);
}

void ZRCCdsBehaviorsView::GenerateCodes(bool stopCodes, bool missingOnly)
{
    GenerateCodesOfColumn(stopCodes ? static_cast<int>(ColumnStopCode) : static_cast<int>(ColumnStartCode),
                          missingOnly);
}

bool ZRCCdsBehaviorsView::HasStopCodes() const
{
    return !IsInstantaneousSampling(GetReadInterface());
}

void ZRCCdsBehaviorsView::GenerateCodesOfColumn(int column, bool missingOnly)
{
    ZRCCdsDoc* document = GetCdsDocument();
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!document || !read) {
        return;
    }
    // The stop-code column generates stop codes; every other column (the empty-area menu leaves the
    // current column anywhere) the start codes. The hints of each batch name the rows to refresh.
    if (column != ColumnStopCode) {
        if (missingOnly) {
            ZRCCdsTreeGridView::OnGenerateMissingStartCodes();
            return;
        }
        if (AskWarning(kWarningAllCodes, TextReplaceAllBehaviorStartCodesQuestion)) {
            GenerateOwnCodes(false, [&] { document->GenerateAllStartCodes(Css::Behavior); });
        }
        UpdateFromSelection();
        return;
    }
    if (!HasStopCodes()) {
        return;
    }
    if (!missingOnly) {
        if (AskWarning(kWarningAllCodes, TextReplaceAllStopCodesQuestion)) {
            GenerateOwnCodes(false, [&] { document->GenerateAllStopCodes(Css::Behavior); });
        }
        UpdateFromSelection();
        return;
    }
    const ZRCCdsUndoStep step(*document, QStringLiteral("Generate missing stop codes"));
    bool leftOut = false;
    GenerateOwnCodes(true, [&] {
        for (const long id : read->GetElementIds(Css::Behavior)) {
            const ZRCCssBehavior* behavior = read->GetBehavior(id);
            if (behavior && behavior->GetStopCode().empty() && !document->GenerateStopCode(id, false) &&
                !behavior->IsInactive()) {
                leftOut = true;
            }
        }
    });
    FinishKeyCodes(true, leftOut);
}

void ZRCCdsBehaviorsView::FinishKeyCodes(bool stopCodes, bool leftOut)
{
    UpdateFromSelection();
    if (leftOut) {
        ReportError(stopCodes ? kErrorStopCodesLeftOut : kErrorStartCodesLeftOut, {}, ZRC_FWEMS_HERE);
    }
}

int ZRCCdsBehaviorsView::GetNoSelectionMenu() const
{
    return MenuNoSelectionPanes;
}

int ZRCCdsBehaviorsView::LoadContextMenu(int columnId, bool fromKeyboard)
{
    switch (columnId) {
    case ColumnStartCode:
        return fromKeyboard ? MenuCellKeyCode : MenuCellStartCode;
    case ColumnStopCode:
        return fromKeyboard ? MenuCellKeyCode : MenuCellStopCode;
    case ColumnSound:
        return MenuCellSound;
    default:
        return MenuCellBehaviors;
    }
}

// ---- Tooltips -------------------------------------------------------------------------------------------

QString ZRCCdsBehaviorsView::GetToolTipText(QTreeWidgetItem* row, int column)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    const long id = GetItemId(row);
    const ZRCCssBehavior* behavior = read && id != -1 ? read->GetBehavior(id) : nullptr;
    // A group without errors has the base's group tooltip in every column.
    if (!behavior || (behavior->IsGroup() && !behavior->HasError())) {
        return ZRCCdsTreeGridView::GetToolTipText(row, column);
    }
    switch (column) {
    case ColumnStartCode:
        return Txts::Format(TextStartCodeTip, {ToQString(behavior->GetStartCode())});
    case ColumnFill:
        return Txts::GetString(TextFillCellTip);
    case ColumnStopCode:
        return Txts::Format(TextStopCodeTip, {ToQString(read->GetBehaviorStopCode(id))});
    case ColumnAddComment:
        return Txts::GetString(TextBehaviorCommentTip);
    case ColumnModifiers:
        return Txts::GetString(TextModifiersCellTip);
    default:
        return ZRCCdsTreeGridView::GetToolTipText(row, column);
    }
}

QString ZRCCdsBehaviorsView::GetHeaderToolTipText(int column)
{
    switch (column) {
    case ColumnName:
        return Txts::GetString(TextBehavior);
    case ColumnStartCode:
        return Txts::GetString(TextStartKeyCode);
    case ColumnFill:
        return Txts::GetString(TextFillTip);
    case ColumnEventType:
        return Txts::GetString(TextEventTypeTip);
    case ColumnStopCode:
        return Txts::GetString(TextStopKeyCode);
    case ColumnAddComment:
        return Txts::GetString(TextBehaviorCommentTip);
    case ColumnModifiers:
        return Txts::GetString(TextModifiers);
    default:
        return ZRCCdsTreeGridView::GetHeaderToolTipText(column);
    }
}

// ---- Look and properties --------------------------------------------------------------------------------

void ZRCCdsBehaviorsView::PickTextColors(ZCTgcPaintContext& pc)
{
    ZRCCdsTreeGridView::PickTextColors(pc);
    if (!PickActiveRowTextBackground(pc)) {
        return;
    }
    const bool noLinks =
        pc.column == ColumnModifiers && !GetReadInterface()->HasConnections(GetItemId(pc.row));
    pc.textColor = ZRCGuiColorRef::ToQColor(noLinks ? kNoLinksText : kRowText);
}

void ZRCCdsBehaviorsView::DrawSubItem(ZCTgcPaintContext& pc)
{
    // A row without element has no stop code to show, not even a disabled one.
    if (pc.column == ColumnStopCode && GetItemId(pc.row) == -1) {
        return;
    }
    ZRCCdsTreeGridView::DrawSubItem(pc);
}

void ZRCCdsBehaviorsView::ShowElementProperties(long id)
{
    if (ZRICdsFooterBar* footer = GetFooterBar()) {
        const bool canEdit = CanEdit(id);
        footer->EnableButtons(canEdit, canEdit && IsSelectionInActiveGroup());
    }
    ZRCCdsTreeGridView::ShowElementProperties(id);
}
