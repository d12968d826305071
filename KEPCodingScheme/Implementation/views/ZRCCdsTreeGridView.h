#pragma once

#include "CssTypes.h"
#include "document/ZRICdsElementView.h"
#include "framework/ZCGuiView.h"
#include "gui/ZCTgcTreeGridView.h"
#include "services/ZCWPeBaseWndSettings.h"

#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class QMimeData;
class ZCGuiCmdUI;
class ZRCApStSettings;
class ZRCCdsDoc;
class ZRCCdsTreeGridCtrl;
class ZRCCssElement;
class ZRICdsFooterBar;
class ZRICssSReadInterface;

// The common base of the three element panes (subjects, behaviors, modifiers): a view of the coding-scheme
// document that shows the elements of one kind as rows of a tree-grid control, with the pane's extra columns
// beside the tree column.
//
// The view is a framework view (attached to its document, found by it, routed commands and update hints)
// that holds the tree-grid control as its one child; the control's hooks all come back to the virtual
// operations of this class, so the derived panes override them here, and reach the control's own rows,
// cells and columns through GetTreeGrid(). Rows carry the element id as item value (-1 for a row that shows
// no element of its own, such as the free-values row of a modifier group) and are built in the service's
// display order.
//
// The view never changes the coding scheme itself: every change is a ZRCCdsDoc operation. It then updates
// the rows it changed itself, or waits for the document's update hint (OnUpdate).
//
// What a derived pane supplies: the element kind (constructor), the clipboard format name, PopulateTree
// (columns, tree column, top-level rows), the cells of its own columns (UpdateItemColumn), their editing
// (InvokeItemEditing, UserSetItemString) and the hints of its own columns (OnUpdate after the base's).
class ZRCCdsTreeGridView : public ZCGuiView, public ZRICdsElementView
{
    Q_OBJECT

public:
    using CellKind = ZCTgcColHeaderInfo::CellKind;

    // Column ids the base fills and edits; the panes define their other columns.
    enum BaseColumn : int
    {
        ColumnName = 0, // the tree column
        ColumnDescription = 1,
        ColumnStartCode = 2,
        ColumnSound = 3,
    };

    // Context menus, by menu id.
    enum ContextMenu : int
    {
        MenuCellBehaviors = 11613,    // a cell of the behaviors and modifiers panes
        MenuNoSelectionPanes = 11614, // no row selected, behaviors and modifiers panes
        MenuCellKeyCode = 11615,      // a key-code cell
        MenuCellSound = 11616,        // a sound cell
        MenuHeaderColumn = 11620,     // the header of a column other than the tree column
        MenuCell = 11622,             // a cell of the subjects pane
        MenuNoSelection = 11623,      // no row selected, subjects pane
        MenuHeaderTree = 11632,       // the header of the tree column
        MenuCellStartCode = 11670,    // the start-code cell of the behaviors pane
        MenuCellStopCode = 11671,     // the stop-code cell of the behaviors pane
    };

    // The key of the window settings that keep the column layouts of the panes.
    static constexpr const char* kWindowSettingsName = "CodingSchemeFrame";
    static constexpr int kRowHeight = 20;
    static constexpr int kMovedRowHeight = 18;
    static constexpr int kMinTreeColumnWidth = 120;
    static constexpr int kDefaultTreeColumnWidth = 170;
    static constexpr int kMaxTreeColumnWidth = 640;

    // kind: 1 subjects, 2 behaviors, 3 modifiers. document may be null (a view without document shows
    // nothing and answers no command).
    ZRCCdsTreeGridView(ZCGuiDocument* document, Css::ZRCssElemType kind, QWidget* parent = nullptr);
    ~ZRCCdsTreeGridView() override;

    Css::ZRCssElemType GetElementKind() const override { return m_kind; }
    // The tree-grid control of the view; it lives as long as the view.
    ZCTgcTreeGridView& GetTreeGrid() const;
    // Null once the view has been detached from its document.
    ZRCCdsDoc* GetCdsDocument() const;

    // ---- Framework view ---------------------------------------------------------------------------------
    // Looks of the control, then PopulateTree.
    void OnInitialUpdate() override;
    // Reacts to the hints of the base: 200 and 204 refresh the start-code column, 201 the names and the
    // start codes, 206 the descriptions, 207 the sound column, 240 the names and repaints. A hint that
    // names its elements (ZRCCdsHintElements) refreshes their rows only. Derived panes call it first and
    // then react to their own hints.
    void OnUpdate(ZCGuiView* sender, long hint, QObject* object) override;
    // Forgets the pending new element. Activated: makes the document the active component and shows the
    // selected element in the properties view. Deactivated: stores the column layout.
    void OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView) override;
    // Runs a pane command when its enabling (OnUpdateCommandUI) allows it; true when the command is the
    // pane's (also when it was disabled and did nothing).
    bool OnCommand(unsigned id) override;
    bool OnCommandUI(ZCGuiCmdUI& cmdUI) override;

    // ---- Called by the document and the frame -----------------------------------------------------------
    // Selects the element's row as the only selected row and the caret; false when no row shows it.
    bool SelectElement(long id) override;
    // Adds a new element next to the single selected row (into it when it is a group) and starts editing
    // its name; cancelling that edit deletes the element again.
    void InsertElementAtSelection() override;
    // Makes the document's element view of kind the frame's active view and gives it the focus; false when
    // there is no such view, or it is not shown.
    bool ActivateElementView(Css::ZRCssElemType kind) override;
    // The pane's footer bar, a widget that implements ZRICdsFooterBar; null for none. Not owned.
    void SetFooterBar(QWidget* footer);
    ZRICdsFooterBar* GetFooterBar() const;
    // The element just added by InsertElementAtSelection whose name is being typed, or -1.
    long GetPendingNewElement() const { return m_pendingNewElement; }
    // Whether at least one row is selected.
    bool HasSelectedItem() const;
    // Pops up the pane's menu menuId at globalPos, as the view's own context menus are: entries enabled as
    // their commands are, carried out by this view. False (nothing shown) for a menu the pane does not have.
    bool ShowContextMenuAt(const QPoint& globalPos, int menuId);

    // Test hook: while on, the rows that hints and column refreshes write are recorded; TakeRefreshedRowIds
    // answers their ids (sorted, -1 for rows without element) and starts the record again.
    void CountRefreshedRows(bool on);
    std::vector<long> TakeRefreshedRowIds();

    // ---- Commands -----------------------------------------------------------------------------------------
    // Enabling of the pane commands; false for a command that is not the pane's.
    virtual bool OnUpdateCommandUI(ZCGuiCmdUI& cmdUI);
    // The tab-separated text of the selected rows and their clipboard records.
    virtual void OnCopy();
    // Copy, then delete (with the delete warning).
    virtual void OnCut();
    // Into an open editor: the clipboard text within the column's limit. Otherwise the clipboard's elements
    // next to (or into) the selected row.
    virtual void OnPaste();
    // Where a paste without a selected row goes: the top level (-1), or the group that stands for it.
    virtual long GetTopLevelPasteTarget() const;
    // Warning 100, then DeleteSelection.
    virtual void OnDelete();
    virtual void OnSelectAll();
    virtual void OnEditCell();
    // Puts the focus on the properties' control of the current column.
    void OnEditProperty();
    // The selected elements take the opposite of the first one's active state.
    virtual void OnToggleActive();
    virtual void OnHideColumn();
    virtual void OnShowAllColumns();
    // The column chooser; the columns of GetFixedColumns cannot be switched.
    void OnChooseColumns() override;
    virtual void GenerateSelectedKeys();
    virtual void OnGenerateMissingStartCodes();
    virtual void OnGenerateAllStartCodes();
    // Generates the pane's start or stop codes (all of them after the warning, or only the missing ones);
    // the base knows start codes only.
    virtual void GenerateCodes(bool stopCodes, bool missingOnly);
    // Whether the pane shows stop codes.
    virtual bool HasStopCodes() const { return false; }
    // Runs generate, a key-code generation of this pane's command: the quiet start-code hint (205) that the
    // document sends for it refreshes the start codes of the rows it names, and no others (no other view
    // reacts to that hint). With batch, generate's single-element operations go out as one hint for the
    // batch (ZRCCdsHintBatch); without, generate is one batch operation of the document already.
    void GenerateOwnCodes(bool batch, const std::function<void()>& generate);
    virtual void OnPlaySound();
    virtual void OnClearSound();

    // ---- Tooltips (the control's hooks) -----------------------------------------------------------------
    virtual QString GetToolTipText(QTreeWidgetItem* row, int column);
    virtual QString GetHeaderToolTipText(int column);

    // The text of a cell written with ZCTgcTreeGridView::SetItemTextDeferred, made when it is first shown.
    virtual QString MakeDeferredText(QTreeWidgetItem* row, int column);

protected:
    friend class ZRCCdsTreeGridCtrl;

    // ---- What a derived pane supplies -------------------------------------------------------------------
    // The name of the pane's registered clipboard format; it is used for copy, paste and drag and drop.
    virtual QString GetClipboardFormatName() const = 0;
    // Defines the columns (AddColumn, ApplyColumnLayout, SetUpTreeColumn) and inserts the rows
    // (InsertTopLevelRows); runs once, at the end of OnInitialUpdate.
    virtual void PopulateTree() = 0;

    // ---- Rows ---------------------------------------------------------------------------------------------
    // In the row operations, after is the row a new row follows: the parent itself to come first, null to
    // come last. parent null (or the control's root) is the top level.
    //
    // A row for the element (its name, height 20, item value id, the other cells by UpdateItemColumns) with
    // rows for its children in display order, or the free-values row of a free modifier group without
    // children; expanded when the element says so. Null when the element does not exist.
    virtual QTreeWidgetItem* InsertElementItem(long id, QTreeWidgetItem* parent, QTreeWidgetItem* after);
    // InsertElementItem for each id of the map in order, each after the one before; the last row.
    virtual QTreeWidgetItem* InsertChildItems(const Css::OrderedIdMap& ids, QTreeWidgetItem* parent,
                                              QTreeWidgetItem* after);
    // Rows for moved elements (height 18), each after the one before, starting after after (under after's
    // parent), or last at the top level when after is null; the last row.
    virtual QTreeWidgetItem* ReinsertElementsAfter(const std::vector<long>& ids, QTreeWidgetItem* after);
    // The rows of the top-level elements of the kind in display order; the last row (null for none). The
    // subjects pane filters them.
    virtual QTreeWidgetItem* InsertTopLevelRows();
    // One cell from the element. The base fills column 0 (name; a group row spans), 1 (description),
    // 2 (start code) and 3 (sound picture) of rows with an element, and nothing else.
    virtual void UpdateItemColumn(QTreeWidgetItem* row, int column);
    // UpdateItemColumn for every column after the first.
    virtual void UpdateItemColumns(QTreeWidgetItem* row);
    // UpdateItemColumn for row (unless it is the root) and every row below it, then a redraw.
    virtual void RefreshColumn(QTreeWidgetItem* row, int column);
    // RefreshColumn from the root: the column of every row.
    void RefreshWholeColumn(int column);
    // The column of the rows of the elements the hint's object names (and of their free-values rows, or
    // with withDescendants of every row below them); of every row when it names none. One repaint.
    void RefreshNamedRows(const QObject* hintObject, int column, bool withDescendants = false);
    // Deletes every row and inserts the top-level rows again.
    QTreeWidgetItem* RebuildRows();
    // RebuildRows, then the last top-level row becomes the caret.
    void RebuildAndSelectLast();
    // The first top-level row becomes the caret; nothing in an empty tree.
    void SetCaretToFirstRow();
    // After a row of the user was expanded or collapsed: stores the state in the element.
    virtual void OnItemExpanded(QTreeWidgetItem* row, bool expanded);

    // ---- Columns
    // -------------------------------------------------------------------------------------------- Stores the
    // header record of column id in the column list: the persisted layout of the column (key kind × 100 + id)
    // or, when none is stored, the defaults given.
    void AddColumn(int id, int defaultWidth, int defaultPosition, bool defaultVisible,
                   const QString& headerText, int format, int headerImage, CellKind kind);
    // The width of a key-code column: three of the widest characters and the cell's padding.
    int KeyCodeColumnWidth() const;
    // Creates columns 1..count from their records and puts them in the order of the records' positions.
    void ApplyColumnLayout(const ZCGuiColHeaderList& list, int count);
    // The tree column: the persisted width (at most 640) or 170, and the header "<pane title> name".
    void SetUpTreeColumn(unsigned paneTitleTextId);
    // Stores every column's layout (key kind × 100 + column id). A column that a rule hides keeps the
    // visibility the user gave it, so that it comes back once the rule no longer applies.
    void SaveColumnLayout() const;
    // Whether the rights or the settings keep column hidden whatever its record says; the base: never.
    virtual bool IsColumnHiddenByRule(int column) const;
    // Fits the tree column to the client width, then the control's own recalculation.
    virtual void RecalcColumns(bool redraw);
    // After the user resized column by delta: the last shown column after it takes the difference.
    virtual void TrackColumnResize(int column, int delta);
    // On every resize of the view: fits the tree column.
    virtual void OnSize();
    // Columns the column chooser does not let the user switch; the base: the tree column.
    virtual std::vector<int> GetFixedColumns() const;
    // Shows and hides the columns by the visible flags of the chosen records (the column chooser's OK).
    virtual void ShowChosenColumns(const ZCGuiColHeaderList& chosen);

    // ---- Look ---------------------------------------------------------------------------------------------
    virtual void PickItemBkgnd(ZCTgcPaintContext& pc);
    virtual void PickIconBkgnd(ZCTgcPaintContext& pc);
    // Selected rows, group rows and inactive elements (the rules the three panes share).
    virtual void PickTextColors(ZCTgcPaintContext& pc);
    // A row of an active element that is neither selected nor a group gets the plain row background behind
    // its text; true when pc is such a row. The panes call it from PickTextColors, then add their colours.
    bool PickActiveRowTextBackground(ZCTgcPaintContext& pc);
    virtual void PickTextFont(ZCTgcPaintContext& pc);
    // A group row paints its name with the group annotation across the row; other rows every cell.
    virtual void DrawSubItem(ZCTgcPaintContext& pc);
    virtual void DrawHeader(ZCTgcHeaderPaintContext& hc);
    virtual void DrawDisabledRect(QPainter* painter, const QRect& rect);
    // The row icon: 18 for an element with errors, else 4.
    virtual int OnGetDispInfo(QTreeWidgetItem* row, bool selectedImage);

    // ---- Selection and properties ---------------------------------------------------------------------
    virtual void OnSelChanged(QTreeWidgetItem* caret);
    // Shows the element in the properties view (-1: an empty form) and gives the focus back to the view.
    // Derived panes first set their footer buttons.
    virtual void ShowElementProperties(long id);
    // ShowElementProperties for the first selected row, when it has an element.
    void UpdateFromSelection();
    // Editing is allowed: the configuration is not locked.
    virtual bool CanEdit(long id) const;
    // A new element may be added next to the single selected row: its group (or the element itself at the
    // top level) is active.
    virtual bool IsSelectionInActiveGroup() const;

    // ---- Editing
    // -------------------------------------------------------------------------------------------- Name and
    // description editors within the rights' limits, the key-code editor, the sound-file chooser. Nothing
    // while locked, for a row without element or for an inactive element.
    virtual void InvokeItemEditing(QTreeWidgetItem* row, int column);
    // Commits name (0), description (1) and start code (2) through the document; false for a row without
    // element. Other columns: the control's own.
    virtual bool UserSetItemString(QTreeWidgetItem* row, int column, const QString& text);
    // Shows the edited (or the new) element; a cancelled name edit of a new element deletes it.
    virtual void OnEndInPlaceEdit(QTreeWidgetItem* row, int column, bool cancelled);
    virtual void OnSubItmClicked(QTreeWidgetItem* row, int column);
    // Edits the cell unless locked or the row has no element.
    virtual void OnSubItmDblClicked(QTreeWidgetItem* row, int column);
    // Enter, F2 and the standard command keys; everything else is the control's.
    virtual void OnKeyDown(QKeyEvent* event);
    virtual bool MoveSelectionHorizontal(bool forward);
    // The longest text an editor of the column takes from the clipboard: the name and description limits,
    // the key-code length; 0 (nothing pasted) for other columns.
    virtual int GetMaxTextLength(const ZCGuiColHeaderInfo& column) const;

    // ---- Commands on rows -------------------------------------------------------------------------------
    // Deletes the rows of the cleaned selection; scored elements the service may not delete are kept and
    // offered for inactivation.
    virtual void DeleteSelection();
    // The clipboard's records (the pane's format) or text under or next to targetId; false when nothing
    // was pasted.
    virtual bool PasteElements(long targetId);
    // Shows the context menu: at globalPos for the mouse, at the current cell for the keyboard.
    virtual void OnContextMenu(const QPoint& globalPos, bool fromKeyboard);
    // The menu for no selection, and the menu for a cell of column columnId.
    virtual int GetNoSelectionMenu() const;
    virtual int LoadContextMenu(int columnId, bool fromKeyboard);
    // The activate / inactivate entry follows the first selected row.
    virtual void AdjustItemMenu(QMenu& menu);
    // The context menu shown last, while it is open.
    QMenu* GetContextMenu() const { return m_contextMenu; }
    // A menu of the pane's menu table with its entries enabled as their commands are; null for an unknown
    // menu id. Its entries run their commands through OnCommand.
    QMenu* CreateContextMenu(int menuId);

    // ---- Drag and drop ---------------------------------------------------------------------------------
    // Drags the cleaned selection without rows of no element and inactive elements; nothing while locked.
    virtual void OnBeginDrag();
    // Where the dragged rows may go: the drop-highlight row is the row after which they would go.
    virtual Qt::DropAction OnDragOver(const QMimeData* mime, Qt::KeyboardModifiers keys, const QPoint& pos);
    // The common drop: into a group, or after the highlighted row. True when the drop was taken.
    virtual bool OnDrop(const QMimeData* mime, Qt::DropAction action, const QPoint& pos);
    virtual void OnDragLeave();
    // Moves the dragged rows after target, in their order, each through MoveElementBetween.
    // Selects the rows of the elements again after a drop moved them.
    void ReselectMoved(const std::vector<long>& ids);
    virtual void MoveItemsAfter(const std::vector<QTreeWidgetItem*>& rows, QTreeWidgetItem* target);
    // Whether the dragged rows may go into the group row target (pointOnTarget: the drop point lies on it).
    // The modifiers pane refuses, and reports why; the base accepts.
    virtual bool AcceptDropUnderGroup(QTreeWidgetItem* target, const std::vector<QTreeWidgetItem*>& rows,
                                      bool pointOnTarget);
    // After the document moved movedId after anchorId, or under groupId; the subjects pane follows with the
    // sampling group. The base does nothing.
    virtual void OnMovedBetween(long anchorId, long movedId);
    virtual void OnMovedUnder(long groupId, long movedId);
    // The data a drag of the pane carries: a marker under the pane's format.
    QMimeData* CreateDragData() const;

    // ---- Helpers for the panes -------------------------------------------------------------------------
    // "application/x-qt-windows-mime;value=\"<format name>\"".
    QString GetClipboardMimeType() const;
    // The document's read interface, or null once detached.
    const ZRICssSReadInterface* GetReadInterface() const;
    const ZRCCssElement* GetElement(long id) const;
    static long GetItemId(const QTreeWidgetItem* row);
    bool IsLocked() const;
    bool IsAutomaticCheckOn() const;
    // The length of the scheme's key codes, the limit of start and stop codes; 0 once detached.
    int GetKeyCodeLength() const;
    // The application settings that keep the answers of switchable warnings; null without them.
    ZRCApStSettings* GetAppSettings() const;
    // A switchable warning; true when the operation may go on.
    bool AskWarning(int warning, unsigned textId);
    // Reports errorId at a code location (ZRC_FWEMS_HERE) and shows it when the error service says so.
    static void ReportError(unsigned errorId, const QStringList& arguments, const char* function,
                            const char* file);
    static QString ToQString(const std::wstring& text);
    static std::wstring ToWString(const QString& text);
    // The selected rows' element ids, in selection order, without -1.
    std::vector<long> GetSelectedIds(bool cleaned);
    // Repaints the rows at once.
    void RepaintRows();

    QColor GetLightLineColor() const { return m_lightLine; }
    QColor GetDarkLineColor() const { return m_darkLine; }
    QColor GetHeaderBottomColor() const { return m_headerBottom; }

private:
    // The element's row with the rows below it, not yet in the control; null when there is no element.
    QTreeWidgetItem* MakeElementRow(long id, int height, bool freeRowHeight);
    // Puts a row made by MakeElementRow into the control as the row operations above place theirs.
    void PlaceRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, QTreeWidgetItem* after);
    void RefreshCell(QTreeWidgetItem* row, int column);
    void RefreshSubtree(QTreeWidgetItem* row, int column);
    void AddFreeValuesRow(long groupId, QTreeWidgetItem* groupRow, bool setHeight);
    // Expands the rows of row's subtree whose elements are stored as expanded.
    void RestoreExpanded(QTreeWidgetItem* row);
    void FitTreeColumn();
    void ResetColumnOrder();
    void ShowContextMenu(int menuId, const QPoint& globalPos);
    void ShowElementPropertiesOfFirstSelected();
    // Makes the new element's row the caret, scrolled into view, with the element pending its name; false
    // without a row.
    bool ShowNewRow(QTreeWidgetItem* row, long newId);
    QString CopyText(const std::vector<QTreeWidgetItem*>& rows);
    bool ScoredElementMayGo(long draggedId, long targetId) const;
    void DropUnderGroup(QTreeWidgetItem* target, const std::vector<QTreeWidgetItem*>& rows,
                        bool pointOnTarget);
    void PasteIntoEditor();
    void ChooseSoundFile(QTreeWidgetItem* row);

    Css::ZRCssElemType m_kind;
    ZRCCdsTreeGridCtrl* m_grid = nullptr;
    ZCWPeBaseWndSettings m_windowSettings;
    bool m_populating = false;
    // The element ShowElementProperties is showing, while it runs (kNotShowing otherwise).
    static constexpr long kNotShowing = -2;
    long m_propertiesShowing = kNotShowing;
    // The rows refreshed since the last TakeRefreshedRowIds, while counting.
    std::unique_ptr<std::unordered_set<const QTreeWidgetItem*>> m_refreshedRows;
    bool m_populated = false;
    long m_pendingNewElement = -1;
    // While GenerateOwnCodes runs.
    bool m_generatingCodes = false;
    QPointer<QWidget> m_footer;
    QPointer<QMenu> m_contextMenu;

    QColor m_lightLine;
    QColor m_darkLine;
    QColor m_headerBottom;
};
