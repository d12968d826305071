// ZRCCdsTreeGridView: creation, rows, cells, update hints, activation, selection and the helpers.
#include "ZRCCdsTreeGridView.h"

#include "WideText.h"
#include "ZRCCdsTreeGridCtrl.h"
#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssElement.h"
#include "ZRIApStNonConstInterface.h"
#include "ZRICdsFooterBar.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsHintElements.h"
#include "document/ZRICdsPropertiesPanel.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZRCGuiDlgWarning.h"
#include "services/ErrorManagerService.h"
#include "services/Txts.h"
#include "services/ZRCFWEmsUtils.h"
#include "services/ZRCGuiColorRef.h"
#include "services/ZRCRmSService.h"

#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Colours of the panes (COLORREF 0x00BBGGRR).
constexpr COLORREF kLightLine = 0xDDD4D0;
// The greys from here on read the same in either byte order. kLightLine does not: 0xDDD4D0 is blue
// DD, green D4, red D0, which is why it has to pass through ZRCGuiColorRef.
constexpr COLORREF kDarkLine = 0x666666;
constexpr COLORREF kHeaderBottom = 0xEEEEEE;
constexpr COLORREF kFrameBrush = 0x808080;
constexpr COLORREF kBackground = 0xFCFCFC;
constexpr COLORREF kSelectedBackground = 0xEEEEEE;

constexpr int kTreeIndent = 16;

// The default branch answers for every kind not named, so the constructor has a resource id to
// load whatever kind it is given.
int RowIconsBitmap(Css::ZRCssElemType kind)
{
    switch (kind) {
    case Css::Subject:
        return 11502;
    case Css::Behavior:
        return 11505;
    case Css::Modifier:
        return 11506;
    default:
        return 7017;
    }
}

} // namespace

// Creates the control and its images but no columns or rows; those wait for OnInitialUpdate,
// because PopulateTree is pure virtual here and the derived pane is not constructed yet.
ZRCCdsTreeGridView::ZRCCdsTreeGridView(ZCGuiDocument* document, Css::ZRCssElemType kind, QWidget* parent)
    : ZCGuiView(document, parent), m_kind(kind), m_windowSettings(QString::fromLatin1(kWindowSettingsName)),
      m_lightLine(ZRCGuiColorRef::ToQColor(kLightLine)), m_darkLine(ZRCGuiColorRef::ToQColor(kDarkLine)),
      m_headerBottom(ZRCGuiColorRef::ToQColor(kHeaderBottom))
{
    m_grid = new ZRCCdsTreeGridCtrl(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    setFocusProxy(m_grid);

    // Row icons by kind, header images and cell pictures.
    m_grid->SetImageList(ZCTgcTreeGridView::NormalImages, ZCTgcImageList::FromResource(RowIconsBitmap(kind)));
    m_grid->SetImageList(ZCTgcTreeGridView::HeaderImages, ZCTgcImageList::FromResource(11504));
    m_grid->SetImageList(ZCTgcTreeGridView::CellImages, ZCTgcImageList::FromResource(11503));
    m_grid->SetCellSelection(true);
}

// The order matters: saving the layout still needs the control, and the control must be gone
// before this object's members are. Leaving the deletion to QWidget's child cleanup would run it
// after those members were destroyed.
ZRCCdsTreeGridView::~ZRCCdsTreeGridView()
{
    // A frame that closes while this pane is its active view deactivates nobody: keep the layout here.
    SaveColumnLayout();
    // Deleting the control can still fire hooks, and by now the derived pane's part of this object
    // no longer exists.
    m_grid->Detach();
    delete m_grid;
    m_grid = nullptr;
}

ZCTgcTreeGridView& ZRCCdsTreeGridView::GetTreeGrid() const
{
    return *m_grid;
}

// The cast gives null both for a missing document and for one of another type, so callers need a
// single null test.
ZRCCdsDoc* ZRCCdsTreeGridView::GetCdsDocument() const
{
    return dynamic_cast<ZRCCdsDoc*>(GetDocument());
}

// ---- Framework view ------------------------------------------------------------------------------------

void ZRCCdsTreeGridView::OnInitialUpdate()
{
    // The look is set before PopulateTree, so rows and columns are created with the fonts,
    // indentation and colours already in place.
    m_grid->setIndentation(kTreeIndent);
    const QFont font = QApplication::font(m_grid);
    m_grid->SetHeaderFont(font);
    m_grid->SetLabelFont(font);
    m_grid->SetFrameBrush(QBrush(ZRCGuiColorRef::ToQColor(kFrameBrush)));
    // The look the three panes share.
    m_grid->SetHasLines(false);
    m_grid->SetBkColor(ZRCGuiColorRef::ToQColor(kBackground));
    m_grid->SetSelTextBkColor(ZRCGuiColorRef::ToQColor(kSelectedBackground));
    m_grid->SetGridLineColor(m_lightLine);
    m_grid->SetDropLineColor(m_darkLine);

    m_populating = false;
    PopulateTree();
    // Set after PopulateTree returns, so the flag stays false while columns and rows are still
    // being made.
    m_populated = true;
}

void ZRCCdsTreeGridView::OnUpdate(ZCGuiView* /*sender*/, long hint, QObject* object)
{
    // A hint that names its elements refreshes only their rows; one that names none, every row.
    switch (hint) {
    case ZRCCdsDoc::HintSettingsChanged:
        // The settings concern all elements, so the hint's object is not consulted here.
        RefreshWholeColumn(ColumnStartCode);
        break;
    case ZRCCdsDoc::HintStartCodeChanged:
        RefreshNamedRows(object, ColumnStartCode);
        break;
    case ZRCCdsDoc::HintStartCodeChangedQuiet:
        // Sent inside a batch; only the pane whose command runs the batch shows its rows.
        if (m_generatingCodes) {
            RefreshNamedRows(object, ColumnStartCode);
        }
        break;
    case ZRCCdsDoc::HintElementNameChanged:
        RefreshNamedRows(object, ColumnName);
        RefreshNamedRows(object, ColumnStartCode);
        break;
    case ZRCCdsDoc::HintDescriptionChanged:
        RefreshNamedRows(object, ColumnDescription);
        break;
    case ZRCCdsDoc::HintSoundFileChanged:
        RefreshNamedRows(object, ColumnSound);
        break;
    case ZRCCdsDoc::HintActiveStateChanged:
        // The elements of an inactivated group look inactive too.
        RefreshNamedRows(object, ColumnName, true);
        // The name cells were rewritten above, but the colours of a row's other cells depend on
        // the active state too, and their text did not change; the repaint covers them.
        RepaintRows();
        break;
    default:
        break;
    }
}

void ZRCCdsTreeGridView::OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView)
{
    // Cleared on activation and deactivation alike, so an element waiting for its name does not
    // stay pending across a change of view.
    m_pendingNewElement = -1;
    if (activate) {
        if (ZRCCdsDoc* document = GetCdsDocument()) {
            document->ActivateComponent();
        }
        // Not again when the activation comes from showing that element (showing it takes the focus).
        const long first = GetItemId(m_grid->GetFirstSelectedItem());
        // Breaks a loop: while element 12 is being shown m_propertiesShowing is 12, the focus
        // change activates this view, first is 12 again, and nothing more happens. Outside such a
        // call the member is -2, which no row value of -1 can match by accident.
        if (first != -1 && first != m_propertiesShowing) {
            ShowElementProperties(first);
        }
    } else {
        SaveColumnLayout();
    }
    ZCGuiView::OnActivateView(activate, activateView, deactiveView);
}

// ---- Called by the document and the frame -------------------------------------------------------------

bool ZRCCdsTreeGridView::SelectElement(long id)
{
    // -1 has to be refused before the search: free-values rows carry -1 as their item value, so
    // the lookup could find one of them.
    QTreeWidgetItem* row = id == -1 ? nullptr : m_grid->FindItemByData(static_cast<qint32>(id));
    if (!row) {
        return false;
    }
    m_grid->SetCaretItem(row, true);
    m_grid->EnsureVisible(row);
    return true;
}

// The first view of the wanted kind decides. If it is hidden the answer is false, and no further
// view is tried; this view itself is among the candidates.
bool ZRCCdsTreeGridView::ActivateElementView(Css::ZRCssElemType kind)
{
    ZRCCdsDoc* document = GetCdsDocument();
    if (!document) {
        return false;
    }
    for (ZCGuiView* view : document->GetViews()) {
        auto* elementView = dynamic_cast<ZRCCdsTreeGridView*>(view);
        if (!elementView || elementView->GetElementKind() != kind) {
            continue;
        }
        if (!elementView->isVisible()) {
            return false;
        }
        // The frame learns of the new active view before the focus moves. Without a frame the
        // focus is still set and the answer is still true.
        if (ZRCGuiComponentFrameWnd* frame = elementView->GetParentFrame()) {
            frame->SetActiveView(elementView);
        }
        elementView->m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void ZRCCdsTreeGridView::SetFooterBar(QWidget* footer)
{
    // Kept in a QPointer, which turns null by itself when the footer widget is deleted.
    m_footer = footer;
}

ZRICdsFooterBar* ZRCCdsTreeGridView::GetFooterBar() const
{
    // Null when no footer was set, when it has been deleted, or when the widget does not implement
    // the interface.
    return dynamic_cast<ZRICdsFooterBar*>(m_footer.data());
}

// ---- Rows -----------------------------------------------------------------------------------------------

QTreeWidgetItem* ZRCCdsTreeGridView::MakeElementRow(long id, int height, bool freeRowHeight)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    const ZRCCssElement* element = GetElement(id);
    if (!read || !element) {
        return nullptr;
    }
    // Built apart from the control, so that no cell write is a change notice to the view.
    QTreeWidgetItem* row =
        ZCTgcTreeGridView::CreateItem(ToQString(element->GetName(true)), static_cast<qint32>(id));
    // The height given applies to this row alone. Its children below are made with kRowHeight, so
    // a moved group gets 18 while its children get 20.
    m_grid->SetItemHeight(row, height);
    m_grid->SetItemSpanned(row, element->IsGroup());
    // Starts at column 1, since CreateItem has already put the name into column 0.
    UpdateItemColumns(row);
    Css::OrderedIdMap children;
    read->GetOrderedChildren(id, children, true);
    if (!children.empty()) {
        // A child whose element cannot be read is skipped, and its siblings are still added. The
        // free-values row below is for a group without children, so a group never gets both from
        // here.
        for (const auto& [position, child] : children) {
            if (QTreeWidgetItem* childRow = MakeElementRow(child, kRowHeight, true)) {
                row->addChild(childRow);
            }
        }
    } else if (read->IsFreeAttribGroup(id)) {
        AddFreeValuesRow(id, row, freeRowHeight);
    }
    return row;
}

// Tells three cases apart. With parent G and after G the row comes first under G; with after null
// it comes last; with after a child of G it follows that child. The root is turned into null,
// which stands for the top level.
void ZRCCdsTreeGridView::PlaceRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, QTreeWidgetItem* after)
{
    QTreeWidgetItem* root = m_grid->GetRootItem();
    QTreeWidgetItem* owner = parent == root ? nullptr : parent;
    if (after && (after == parent || after == root)) {
        m_grid->InsertRow(row, owner, ZCTgcTreeGridView::InsertPos::First);
    } else if (!after) {
        m_grid->InsertRow(row, owner, ZCTgcTreeGridView::InsertPos::Last);
    } else {
        m_grid->InsertRow(row, owner, after);
    }
}

void ZRCCdsTreeGridView::AddFreeValuesRow(long groupId, QTreeWidgetItem* groupRow, bool setHeight)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    const ZRCCssAttribute* group = read ? read->GetAttribute(groupId) : nullptr;
    if (!group) {
        return;
    }
    // The value -1 marks a row without an element of its own. It makes GetElement answer null, so
    // selection, editing and expansion code can recognise the row.
    QTreeWidgetItem* row = m_grid->InsertItem(ToQString(group->GetFreeItemsText()), groupRow,
                                              ZCTgcTreeGridView::InsertPos::Last, -1);
    if (setHeight) {
        m_grid->SetItemHeight(row, kRowHeight);
    }
    // The base UpdateItemColumn leaves such a row untouched, as it finds no element; a pane's
    // override is what can fill these cells.
    UpdateItemColumns(row);
}

// The row must already be in the control, because QTreeWidgetItem::setExpanded has no effect on an
// item outside a tree. That is why callers place the row first.
void ZRCCdsTreeGridView::RestoreExpanded(QTreeWidgetItem* row)
{
    // Expanding what was just built is not the user's doing: the stored state stays as it is.
    m_populating = true;
    const std::function<void(QTreeWidgetItem*)> expand = [&](QTreeWidgetItem* node) {
        // Works from the bottom up: the rows below a node are expanded before the node itself.
        for (int i = 0; i < node->childCount(); ++i) {
            expand(node->child(i));
        }
        const ZRCCssElement* element = GetElement(GetItemId(node));
        if (element && element->GetExpanded() && node->childCount() > 0) {
            node->setExpanded(true);
        }
    };
    expand(row);
    // Must be cleared again, or OnItemExpanded would go on ignoring what the user expands and
    // collapses.
    m_populating = false;
}

QTreeWidgetItem* ZRCCdsTreeGridView::InsertElementItem(long id, QTreeWidgetItem* parent,
                                                       QTreeWidgetItem* after)
{
    QTreeWidgetItem* row = MakeElementRow(id, kRowHeight, true);
    if (row) {
        PlaceRow(row, parent, after);
        RestoreExpanded(row);
    }
    return row;
}

QTreeWidgetItem* ZRCCdsTreeGridView::InsertChildItems(const Css::OrderedIdMap& ids, QTreeWidgetItem* parent,
                                                      QTreeWidgetItem* after)
{
    QTreeWidgetItem* last = nullptr;
    // With ids 5 and 7 and after equal to the parent, 5 becomes the first child and 7 follows 5.
    // Without moving after along, 7 would also be put first and the order would be reversed.
    for (const auto& [position, id] : ids) {
        if (QTreeWidgetItem* row = InsertElementItem(id, parent, after)) {
            last = row;
            // The next one follows this one (also when this one came first under the parent).
            after = row;
        }
    }
    return last;
}

QTreeWidgetItem* ZRCCdsTreeGridView::ReinsertElementsAfter(const std::vector<long>& ids,
                                                           QTreeWidgetItem* after)
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read) {
        return nullptr;
    }
    QTreeWidgetItem* last = nullptr;
    for (const long id : ids) {
        // A moved free group keeps its free-values row, at the default height.
        QTreeWidgetItem* row = MakeElementRow(id, kMovedRowHeight, false);
        // A skipped element leaves after as it was, so the next row follows the last one really
        // placed.
        if (!row) {
            continue;
        }
        // parent() is null for a top-level row, and PlaceRow takes that as the top level. If after
        // starts out null, the first row goes to the end and the rest follow it.
        if (after) {
            PlaceRow(row, after->parent(), after);
        } else {
            PlaceRow(row, nullptr, nullptr);
        }
        RestoreExpanded(row);
        last = row;
        after = row;
    }
    return last;
}

QTreeWidgetItem* ZRCCdsTreeGridView::InsertTopLevelRows()
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read) {
        return nullptr;
    }
    Css::OrderedIdMap top;
    read->GetTopLevelElements(m_kind, top, true);
    QTreeWidgetItem* last = nullptr;
    for (const auto& [position, id] : top) {
        // Each row is appended at the end, so the order of the map becomes the order on screen.
        // Existing rows are not removed; RebuildRows does that first.
        if (QTreeWidgetItem* row = InsertElementItem(id, m_grid->GetRootItem(), nullptr)) {
            last = row;
        }
    }
    return last;
}

QTreeWidgetItem* ZRCCdsTreeGridView::RebuildRows()
{
    // Row pointers taken before this are invalid afterwards; keep element ids across a rebuild and
    // look the rows up again.
    m_grid->DeleteAllItems();
    QTreeWidgetItem* last = InsertTopLevelRows();
    m_grid->RecalcScrollBars();
    return last;
}

void ZRCCdsTreeGridView::RebuildAndSelectLast()
{
    // With no rows last is null and the caret is left alone.
    if (QTreeWidgetItem* last = RebuildRows()) {
        m_grid->SetCaretItem(last, true);
    }
}

void ZRCCdsTreeGridView::SetCaretToFirstRow()
{
    if (m_grid->topLevelItemCount() > 0) {
        m_grid->SetCaretItem(m_grid->topLevelItem(0), true);
    }
}

void ZRCCdsTreeGridView::OnItemExpanded(QTreeWidgetItem* row, bool expanded)
{
    if (m_populating) {
        return;
    }
    // The expanded state is written straight to the element, not through a document operation, so
    // no update hint is raised here. Rows with the value -1 have no element and are ignored.
    if (const ZRCCssElement* element = GetElement(GetItemId(row))) {
        element->SetExpanded(expanded);
    }
}

// ---- Cells ----------------------------------------------------------------------------------------------

void ZRCCdsTreeGridView::UpdateItemColumn(QTreeWidgetItem* row, int column)
{
    const ZRCCssElement* element = GetElement(GetItemId(row));
    if (!element) {
        return;
    }
    switch (column) {
    case ColumnName:
        ZCTgcTreeGridView::SetItemText(row, ColumnName, ToQString(element->GetName(true)));
        // Set again with each name refresh, so that the spanning agrees with whether the element
        // is a group.
        m_grid->SetItemSpanned(row, element->IsGroup());
        break;
    case ColumnDescription:
        ZCTgcTreeGridView::SetItemText(row, ColumnDescription, ToQString(element->GetDescription()));
        break;
    case ColumnStartCode:
        ZCTgcTreeGridView::SetItemText(row, ColumnStartCode, ToQString(element->GetStartCode()));
        break;
    case ColumnSound:
        // The picture depends just on whether a sound file name is stored; the file itself is not
        // looked up.
        m_grid->SetItemPicture(row, ColumnSound, element->GetSoundFileName().empty() ? 4 : 16);
        break;
    default:
        break;
    }
}

void ZRCCdsTreeGridView::UpdateItemColumns(QTreeWidgetItem* row)
{
    // Bounded by the columns that exist now, so a pane must create its columns before it inserts
    // rows; cells of columns added later are not filled by this call.
    for (int column = 1; column < m_grid->GetColumnCount(); ++column) {
        UpdateItemColumn(row, column);
    }
}

void ZRCCdsTreeGridView::RefreshCell(QTreeWidgetItem* row, int column)
{
    UpdateItemColumn(row, column);
    // Null unless counting is on. The set keeps a row once however many of its columns were
    // written: a name hint refreshes name and start code but records one row.
    if (m_refreshedRows) {
        m_refreshedRows->insert(row);
    }
}

void ZRCCdsTreeGridView::RefreshSubtree(QTreeWidgetItem* row, int column)
{
    // The control's root is no visible row, so it has no cell to write, but its children are still
    // visited.
    if (row != m_grid->GetRootItem()) {
        RefreshCell(row, column);
    }
    for (int i = 0; i < row->childCount(); ++i) {
        RefreshSubtree(row->child(i), column);
    }
}

void ZRCCdsTreeGridView::RefreshColumn(QTreeWidgetItem* row, int column)
{
    if (!row) {
        return;
    }
    // Lives until the function returns, so it covers the whole recursion and not just one cell.
    const ZCTgcTreeGridView::QuietCellWrites quiet(*m_grid);
    RefreshSubtree(row, column);
}

void ZRCCdsTreeGridView::RefreshWholeColumn(int column)
{
    // A column the pane does not have is ignored, since the base's hints reach panes with
    // different columns.
    if (column >= 0 && column < m_grid->GetColumnCount()) {
        RefreshColumn(m_grid->GetRootItem(), column);
    }
}

void ZRCCdsTreeGridView::RefreshNamedRows(const QObject* hintObject, int column, bool withDescendants)
{
    const ZRCCdsHintElements* named = ZRCCdsHintElements::Of(hintObject);
    if (!named) {
        RefreshWholeColumn(column);
        return;
    }
    if (column < 0 || column >= m_grid->GetColumnCount()) {
        return;
    }
    const ZCTgcTreeGridView::QuietCellWrites quiet(*m_grid);
    // Ids without a row are normal: the document's hint may name elements of another kind, which
    // this pane does not show.
    for (const long id : named->GetIds()) {
        QTreeWidgetItem* row = m_grid->FindItemByData(static_cast<qint32>(id));
        if (!row) {
            continue;
        }
        // The subtree already includes any free-values rows, so the loop further down is not
        // needed in this case.
        if (withDescendants) {
            RefreshSubtree(row, column);
            continue;
        }
        RefreshCell(row, column);
        // A free-values row shows what its group has.
        for (int i = 0; i < row->childCount(); ++i) {
            if (GetItemId(row->child(i)) == -1) {
                RefreshCell(row->child(i), column);
            }
        }
    }
}

// Turning it on again while it is on starts with an empty record; turning it off discards what was
// recorded.
void ZRCCdsTreeGridView::CountRefreshedRows(bool on)
{
    if (on) {
        m_refreshedRows = std::make_unique<std::unordered_set<const QTreeWidgetItem*>>();
    } else {
        m_refreshedRows.reset();
    }
}

// An unordered set has no defined order, so the ids are sorted to make results comparable. Ids can
// repeat: two free-values rows give -1 twice. Counting stays on afterwards, and while it is off
// the result is empty.
std::vector<long> ZRCCdsTreeGridView::TakeRefreshedRowIds()
{
    std::vector<long> ids;
    if (m_refreshedRows) {
        for (const QTreeWidgetItem* row : *m_refreshedRows) {
            ids.push_back(GetItemId(row));
        }
        m_refreshedRows->clear();
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// ---- Selection and properties ---------------------------------------------------------------------------

void ZRCCdsTreeGridView::OnSelChanged(QTreeWidgetItem* caret)
{
    ShowElementProperties(GetItemId(caret));
    // The commands on the selection follow it.
    if (ZCGuiDocument* document = GetDocument()) {
        document->NotifyStateChanged();
    }
}

// Calls can nest, because the panel and the focus change run other code. If showing 12 leads to
// showing 15, m_propertiesShowing goes -2, 12, 15, then back to 12 and to -2, each call restoring
// the value it found.
void ZRCCdsTreeGridView::ShowElementProperties(long id)
{
    // Showing an element can end in this view being destroyed. The pointer then turns null, and
    // m_grid and the members must not be touched any more.
    const QPointer<ZRCCdsTreeGridView> alive(this);
    const long outer = m_propertiesShowing;
    m_propertiesShowing = id;
    ZRCCdsDoc* document = GetCdsDocument();
    if (document) {
        if (auto* panel = ZRCGuiDocViewManager::Instance().GetView<ZRICdsPropertiesPanel>(document)) {
            panel->ShowElement(id);
        }
    }
    if (alive) {
        m_grid->setFocus(Qt::OtherFocusReason);
    }
    // Tested a second time because setting the focus also runs handlers that may close the view.
    if (alive) {
        m_propertiesShowing = outer;
    }
}

void ZRCCdsTreeGridView::UpdateFromSelection()
{
    const long id = GetItemId(m_grid->GetFirstSelectedItem());
    // Without a selected element the panel keeps what it shows;
    // ShowElementPropertiesOfFirstSelected passes -1 on instead and so empties it.
    if (id != -1) {
        ShowElementProperties(id);
    }
}

void ZRCCdsTreeGridView::ShowElementPropertiesOfFirstSelected()
{
    ShowElementProperties(GetItemId(m_grid->GetFirstSelectedItem()));
}

// The id is not used in the base; a derived pane can override this to decide by element.
bool ZRCCdsTreeGridView::CanEdit(long /*id*/) const
{
    return !IsLocked();
}

bool ZRCCdsTreeGridView::IsSelectionInActiveGroup() const
{
    const ZRICssSReadInterface* read = GetReadInterface();
    if (!read || m_grid->GetSelectedCount() != 1) {
        return false;
    }
    const long id = GetItemId(m_grid->GetFirstSelectedItem());
    if (id == -1) {
        return false;
    }
    const long group = read->GetParentId(id);
    // For element 12 in group 5 the state of 5 counts, so an inactive element in an active group
    // still allows a new neighbour. For a top-level element, whose parent is -1, its own state
    // counts.
    return !read->IsElementInactive(group == -1 ? id : group);
}

// ---- Helpers --------------------------------------------------------------------------------------------

QString ZRCCdsTreeGridView::GetClipboardMimeType() const
{
    // Qt on Windows maps a MIME name of this form to the registered native clipboard format of the
    // quoted name. The format name is virtual, so each pane supplies its own.
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(GetClipboardFormatName());
}

const ZRICssSReadInterface* ZRCCdsTreeGridView::GetReadInterface() const
{
    const ZRCCdsDoc* document = GetCdsDocument();
    return document ? document->GetCSInterface() : nullptr;
}

// Null for -1, for an unattached view and for whatever the interface does not find, so every
// caller tests the result.
const ZRCCssElement* ZRCCdsTreeGridView::GetElement(long id) const
{
    const ZRICssSReadInterface* read = GetReadInterface();
    return read && id != -1 ? read->GetElement(id) : nullptr;
}

long ZRCCdsTreeGridView::GetItemId(const QTreeWidgetItem* row)
{
    return ZCTgcTreeGridView::GetItemData(row);
}

bool ZRCCdsTreeGridView::IsLocked() const
{
    // Asked afresh at each call and not cached, so a lock that changes while the pane is open
    // takes effect at the next check.
    return ZRCRmSService::Instance().IsConfigLocked();
}

bool ZRCCdsTreeGridView::IsAutomaticCheckOn() const
{
    const ZRICssSReadInterface* read = GetReadInterface();
    return read && read->GetSettings().GetAutomaticCheck();
}

int ZRCCdsTreeGridView::GetKeyCodeLength() const
{
    const ZRICssSReadInterface* read = GetReadInterface();
    // With 0 as the limit, an editor limited by the key-code length accepts no pasted text.
    return read ? read->GetSettings().GetKeyCodeLength() : 0;
}

ZRCApStSettings* ZRCCdsTreeGridView::GetAppSettings() const
{
    const ZRCCdsDoc* document = GetCdsDocument();
    ZRIApStNonConstInterface* storage = document ? document->GetAppStWriteIF() : nullptr;
    // Each link of the chain from document to storage to settings may be missing; any gap gives
    // null.
    return storage ? storage->GetSettings() : nullptr;
}

bool ZRCCdsTreeGridView::AskWarning(int warning, unsigned textId)
{
    return ZRCGuiDlgWarning::WarningMessage(GetAppSettings(), warning, textId, false, this);
}

void ZRCCdsTreeGridView::ReportError(unsigned errorId, const QStringList& arguments, const char* function,
                                     const char* file)
{
    // Reporting comes first, and its result decides whether the error is also displayed.
    if (ZRCFWEmsUtils::Report(errorId, arguments, function, file)) {
        ErrorManagerService::Display(0, 1);
    }
}

// Goes through UTF-16 because wchar_t is 16 bits wide on Windows and usually 32 elsewhere;
// ToWString is the way back.
QString ZRCCdsTreeGridView::ToQString(const std::wstring& text)
{
    return QString::fromStdU16String(WideText::ToUtf16(text));
}

std::wstring ZRCCdsTreeGridView::ToWString(const QString& text)
{
    return WideText::FromUtf16(text.toStdU16String());
}

std::vector<long> ZRCCdsTreeGridView::GetSelectedIds(bool cleaned)
{
    std::vector<long> ids;
    for (const QTreeWidgetItem* row : cleaned ? m_grid->CleanupSelection() : m_grid->GetSelectedItems()) {
        // Free-values rows can be among the selected ones; dropping -1 keeps document operations
        // to real elements. The result can therefore be empty although rows are selected.
        if (const long id = GetItemId(row); id != -1) {
            ids.push_back(id);
        }
    }
    return ids;
}

void ZRCCdsTreeGridView::RepaintRows()
{
    // A scroll area paints its content on the viewport, so the update has to go there. update()
    // queues the paint, and Qt merges several requests made before it into one.
    m_grid->viewport()->update();
}
