#pragma once

#include "ZCTgcColHeaderInfo.h"
#include "ZCTgcImageList.h"
#include "ZCTgcPaintContext.h"
#include "services/ZRCGuiColorRef.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeWidget>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QMimeData;
class ZCTgcHeaderView;
class ZCTgcItemDelegate;

// The tree-grid control: a tree column (column id 0) followed by grid columns, each described by a header
// record in the column list. Rows carry a 32-bit item value and a height of their own; cells show text, a
// choice, a check box, a picture, a fill swatch or a link list by the cell kind of their column. Multi-row
// selection is kept in the order the rows were selected; the caret row is Qt's current item and the
// current column is the cell cursor. Editing happens in place, through the editors of ZCTgcItemDelegate.
//
// Views derive from it and change its behaviour through the virtual hooks below: clicks, keys, editing and
// its commit, tooltips, painting, row icons, selection, expansion and drag and drop. The control never sorts
// its rows and never changes a cell on its own except through the base versions of the hooks.
//
// Column ids are Qt's logical column numbers; display indexes are Qt's visual indexes. The tree column
// always stays at display index 0 and is always shown.
class ZCTgcTreeGridView : public QTreeWidget
{
    Q_OBJECT

public:
    using CellKind = ZCTgcColHeaderInfo::CellKind;

    enum class InsertPos
    {
        First,
        Last,
    };

    // The three image lists of the control.
    enum ImageListKind : int
    {
        NormalImages = 0, // row icons, drawn before the text of the tree column
        HeaderImages = 1, // header images of the columns
        CellImages = 2,   // pictures of picture cells
    };

    struct Fill
    {
        COLORREF color = 0;
        int pattern = -1; // hatch pattern 0..5, -1 solid
    };

    struct HitInfo
    {
        QTreeWidgetItem* row = nullptr;
        int column = -1; // column id, -1 outside the columns
        bool onHeader = false;
        bool onExpander = false;
    };

    static constexpr int kDefaultRowHeight = 20;

    explicit ZCTgcTreeGridView(QWidget* parent = nullptr);
    ~ZCTgcTreeGridView() override;

    // ---- Rows -------------------------------------------------------------------------------------------
    // Inserts a row under parent (null or GetRootItem() for the top level) right after the child row after;
    // after == nullptr inserts it first. An after that is not a child of parent puts the row last. The row
    // gets the default height and the item value. The control owns the row.
    QTreeWidgetItem* InsertItem(const QString& text, QTreeWidgetItem* parent, QTreeWidgetItem* after,
                                qint32 value = -1);
    QTreeWidgetItem* InsertItem(const QString& text, QTreeWidgetItem* parent, InsertPos pos,
                                qint32 value = -1);
    // A row that is not yet in the control, with the default height and the item value: its cells (and
    // rows added below it) are written without change notices. InsertRow then puts it, with its subtree,
    // where InsertItem would put a new row. Rows are best built this way and inserted per group.
    static QTreeWidgetItem* CreateItem(const QString& text, qint32 value = -1);
    void InsertRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, QTreeWidgetItem* after);
    void InsertRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, InsertPos pos);

    // While it lives, cell writes to rows of the control send no change notices (each would have the view
    // find and lay out the row); at its end the visible rows are repainted once. Only for writes that
    // change no row's height and add or remove no row.
    class QuietCellWrites
    {
    public:
        explicit QuietCellWrites(ZCTgcTreeGridView& control);
        ~QuietCellWrites();
        QuietCellWrites(const QuietCellWrites&) = delete;
        QuietCellWrites& operator=(const QuietCellWrites&) = delete;

    private:
        ZCTgcTreeGridView& m_control;
        bool m_wasBlocked;
    };

    // Deletes the row with its subtree; an edit open on it ends as cancelled.
    void DeleteItem(QTreeWidgetItem* row);
    // Deletes the rows (a row below another of them goes with that one) as DeleteItem does, neighbouring
    // rows under one parent in one step.
    void DeleteItems(const std::vector<QTreeWidgetItem*>& rows);
    void DeleteAllItems();
    QTreeWidgetItem* GetRootItem() const;

    static qint32 GetItemData(const QTreeWidgetItem* row); // -1 for null or a row without value
    static void SetItemData(QTreeWidgetItem* row, qint32 value);
    // The first row with the item value, searching depth first with each row's descendants before the row.
    // An index of the rows by value answers it at once.
    QTreeWidgetItem* FindItemByData(qint32 value) const;

    int GetItemHeight(const QTreeWidgetItem* row) const;
    void SetItemHeight(QTreeWidgetItem* row, int height);
    int GetDefaultItemHeight() const { return m_defaultRowHeight; }
    void SetDefaultItemHeight(int height);

    // A row's own icon (index into the normal image list), used by the base OnGetDispInfo.
    static int GetItemImage(const QTreeWidgetItem* row);
    static void SetItemImage(QTreeWidgetItem* row, int image);

    // A spanning row paints its tree-column cell across to the right edge of the view; the base
    // DrawSubItem leaves its other cells empty. Hit testing still reports the column under the point.
    static bool IsItemSpanned(const QTreeWidgetItem* row);
    void SetItemSpanned(QTreeWidgetItem* row, bool spanned);

    // Repaints the row.
    void RedrawItem(QTreeWidgetItem* row);

    // Writes the text, or the value of a role, only when it differs from what the cell holds: every write
    // to a row in the control is a change notice that the view handles. SetRole answers whether it wrote.
    static void SetItemText(QTreeWidgetItem* row, int column, const QString& text);
    // The cell's text is made by MakeDeferredText when the cell is next painted or read, not now: for text
    // that is costly to make for every row. Sends no change notice: the caller repaints.
    static void SetItemTextDeferred(QTreeWidgetItem* row, int column);
    static bool SetRole(QTreeWidgetItem* row, int column, int role, const QVariant& value);

    // ---- Cells ------------------------------------------------------------------------------------------
    // Check box cells: a cell without a check value shows no box.
    std::optional<bool> GetItemCheck(const QTreeWidgetItem* row, int column) const;
    void SetItemCheck(QTreeWidgetItem* row, int column, bool checked);
    // Picture cells: index into the cell image list; -1 none.
    int GetItemPicture(const QTreeWidgetItem* row, int column) const;
    void SetItemPicture(QTreeWidgetItem* row, int column, int image);
    // Fill swatch cells: a cell without a fill shows nothing.
    std::optional<Fill> GetItemFill(const QTreeWidgetItem* row, int column) const;
    void SetItemFill(QTreeWidgetItem* row, int column, COLORREF color, int pattern);
    // A disabled cell is painted by DrawDisabledRect, without content.
    bool IsCellDisabled(const QTreeWidgetItem* row, int column) const;
    void SetCellDisabled(QTreeWidgetItem* row, int column, bool disabled);
    // Removes text, check value, picture, fill and the disabled mark of the cell.
    void ClearItemCell(QTreeWidgetItem* row, int column);

    // ---- Columns ----------------------------------------------------------------------------------------
    ZCGuiColHeaderList& GetColumnList() { return m_columns; }
    const ZCGuiColHeaderList& GetColumnList() const { return m_columns; }
    // The record of the column; null when none is defined.
    ZCGuiColHeaderInfo GetColumnInfo(int column) const;
    // Creates the column described by info at column id info->GetId() (creating hidden empty columns for any
    // missing ids before it, or redefining the column when it exists) and stores the record in the column
    // list: header text, image and cell kind come from the record, the width is the record's, or 0 (hidden)
    // when the record is not visible.
    void InsertColumn(const ZCGuiColHeaderInfo& info);
    void InsertColumn(int column, const QString& text, int width, int image = -1,
                      CellKind kind = CellKind::Text);
    int GetColumnCount() const { return columnCount(); }

    void SetColumnHeading(int column, const QString& text);
    void SetColumnImage(int column, int image);
    CellKind GetColumnCellKind(int column) const;
    void SetColumnCellKind(int column, CellKind kind);

    // The shown width; 0 for a hidden column. Width 0 hides a column (never the tree column); a width above
    // 0 shows it. The record keeps the last width above 0.
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    bool IsColumnShown(int column) const;
    // Shows a column with the width of its record (or a default when it never had one), or hides it.
    void ShowColumn(int column, bool show);
    // Shows or hides every column of list (but the tree column) by the visible flags of its records.
    void ShowColumns(const ZCGuiColHeaderList& list);
    // Exchanges the columns at two display indexes. False, changing nothing, when an index is out of
    // range or 0 (the tree column stays first).
    bool RepositionColumn(int index1, int index2);
    int GetColumnIndex(int column) const; // display index of a column id; -1 when there is none
    int GetColumnAt(int index) const;     // column id at a display index; -1 when there is none

    // The width a column needs for its cells; the cells measure their text only here.
    int sizeHintForColumn(int column) const override;
    bool IsMeasuringWidths() const { return m_measuringWidths; }

    // Lays the columns out again and, with redraw, repaints at once. Views that fit columns to the view
    // override it and call the base last.
    virtual void RecalcColumns(bool redraw);
    // Brings the scroll ranges up to date after rows were inserted or removed.
    void RecalcScrollBars();

    // ---- Selection --------------------------------------------------------------------------------------
    // The selected rows in the order they were selected.
    std::vector<QTreeWidgetItem*> GetSelectedItems() const;
    QTreeWidgetItem* GetFirstSelectedItem() const;
    int GetSelectedCount() const;
    void SelectItem(QTreeWidgetItem* row, bool select = true);
    // The last row in display order (the next and previous ones are Qt's itemBelow and itemAbove).
    QTreeWidgetItem* GetLastVisibleItem() const;
    // Selects the visible rows from first to last (in display order), adding them to the selection.
    void SelectRange(QTreeWidgetItem* first, QTreeWidgetItem* last);
    // Makes row the caret row; with selectOnly it also becomes the only selected row.
    void SetCaretItem(QTreeWidgetItem* row, bool selectOnly = true);
    QTreeWidgetItem* GetCaretItem() const { return currentItem(); }
    // Deselects rows that an operation on the selection must not touch twice or unseen: rows below a
    // selected row and rows inside a collapsed row. Returns the remaining selection in selection order.
    std::vector<QTreeWidgetItem*> CleanupSelection();
    // Scrolls row (and the column, when given) into view, expanding its ancestors.
    void EnsureVisible(QTreeWidgetItem* row, int column = -1);

    // The current column: the cell cursor, moved by clicks and Tab.
    int GetCurrentColumn() const { return m_currentColumn; }
    void SetCurrentColumn(int column);
    // With cell selection the current cell of the caret row is framed.
    bool IsCellSelection() const { return m_cellSelection; }
    void SetCellSelection(bool on);
    // Moves the current column to the next (or previous) shown column in display order. False when there
    // is none in that direction; the base Tab handling then lets the focus leave the control.
    virtual bool MoveSelectionHorizontal(bool forward);

    // ---- Editing ----------------------------------------------------------------------------------------
    // Starts the edit of a cell by its column: the base opens the text editor for text cells, the choice
    // list for choice-list cells with the choices of the column record, and toggles check-box cells.
    // Picture, fill and link-list cells have no editor of the control's own.
    virtual void InvokeItemEditing(QTreeWidgetItem* row, int column);
    // Opens the text editor on a cell with text, limited to maxLength characters (0: no limit); keyCode
    // opens the key-code editor instead (ZCTgcKeyCodeEdit). An open edit is committed first. False when the
    // cell cannot be edited (no row, no such column, hidden column).
    bool InvokeEdit(QTreeWidgetItem* row, int column, const QString& text, int maxLength, bool keyCode);
    // Opens the choice list on a cell with current selected; dropDown opens its list at once.
    bool InvokeChoiceEdit(QTreeWidgetItem* row, int column, const QStringList& choices,
                          const QString& current, bool dropDown = true);
    bool IsEditing() const { return m_editor != nullptr; }
    // The open editor (a QLineEdit, ZCTgcKeyCodeEdit or ZCTgcChoiceEdit); null when none is open.
    QWidget* GetInPlaceEditor() const { return m_editor; }
    QTreeWidgetItem* GetEditItem() const;
    int GetEditColumn() const { return m_editor ? m_editColumn : -1; }
    // Replaces the whole text of the open editor, within the editor's limit. False without an editor.
    bool SetInPlaceEditText(const QString& text);
    // Ends the open edit, committing it (UserSetItemString) or cancelling it.
    void EndInPlaceEdit(bool commit);

    // ---- Look -------------------------------------------------------------------------------------------
    QColor GetBkColor() const { return m_bkColor; }
    void SetBkColor(const QColor& color);
    QColor GetTextColor() const { return m_textColor; }
    void SetTextColor(const QColor& color);
    QColor GetSelTextColor() const { return m_selTextColor; }
    void SetSelTextColor(const QColor& color);
    QColor GetSelTextBkColor() const { return m_selBkColor; }
    void SetSelTextBkColor(const QColor& color);
    // Vertical lines between the cells of rows that do not span; an invalid colour draws none.
    QColor GetGridLineColor() const { return m_gridLineColor; }
    void SetGridLineColor(const QColor& color);
    // The brush of the caret frame (the current cell with cell selection, else the caret row).
    QBrush GetFrameBrush() const { return m_frameBrush; }
    void SetFrameBrush(const QBrush& brush);
    QColor GetDropLineColor() const { return m_dropLineColor; }
    void SetDropLineColor(const QColor& color);
    // Dotted lines that connect the rows of the tree.
    bool HasLines() const { return m_hasLines; }
    void SetHasLines(bool on);

    QFont GetHeaderFont() const { return m_headerFont; }
    void SetHeaderFont(const QFont& font);
    // The font of the cells, unless PickTextFont chooses another.
    QFont GetLabelFont() const { return m_labelFont; }
    void SetLabelFont(const QFont& font);

    const ZCTgcImageList& GetImageList(ImageListKind kind) const;
    void SetImageList(ImageListKind kind, const ZCTgcImageList& list);

    // The rectangle of a cell in viewport coordinates; content excludes the indentation, expander and row
    // icon of the tree column. Empty for a hidden column or a row that is not shown.
    QRect GetCellRect(const QTreeWidgetItem* row, int column, bool content = false) const;
    // What lies at pos, given in the control's own coordinates (the header included).
    HitInfo HitTest(const QPoint& pos) const;

    // The plain painting of a cell by its cell kind, with the context's colours and font. Views that paint
    // some cells differently call it for the others.
    void DrawCell(ZCTgcPaintContext& pc);
    // The plain painting of a header section with the context's colours and font.
    void DrawHeaderCell(ZCTgcHeaderPaintContext& hc);

    // ---- Drag and drop ----------------------------------------------------------------------------------
    // The drop-highlight row gets a line along its bottom: the dragged rows would go after it.
    QTreeWidgetItem* GetDropHilightItem() const;
    void SetDropHilightItem(QTreeWidgetItem* row);
    // The rows a drag carries, kept by the view from OnBeginDrag to the drop.
    std::vector<QTreeWidgetItem*> GetDraggedItems() const;
    void SetDraggedItems(const std::vector<QTreeWidgetItem*>& rows);
    // Runs a drag of mime (the drag takes ownership). Returns when it ended, with the action the target
    // took. A drop on this control is done by its OnDrop; the result is then only informative.
    Qt::DropAction DoDragDrop(QMimeData* mime, Qt::DropActions actions, Qt::DropAction defaultAction);
    // Stops scrolling the view while dragging near its edges.
    void StopDragScroll();

    // ---- Hooks ------------------------------------------------------------------------------------------
    // Cell tooltip; the base shows the full text of a cell whose text does not fit. Empty: no tooltip.
    virtual QString GetToolTipText(QTreeWidgetItem* row, int column);
    // The text of a cell set with SetItemTextDeferred, asked for when it is first needed.
    virtual QString MakeDeferredText(QTreeWidgetItem* row, int column);
    // Header tooltip; the base shows the header text. Empty: no tooltip.
    virtual QString GetHeaderToolTipText(int column);

protected:
    // Commits an in-place edit; the base puts text into the cell and returns true. Views write through
    // their document instead, and return false to refuse (the cell keeps its text). The control does not
    // change the cell after this call.
    virtual bool UserSetItemString(QTreeWidgetItem* row, int column, const QString& text);
    // After an in-place edit has ended and its editor is closed. cancelled: ended without a commit
    // (Escape, or the row went away). row is null when the row no longer exists.
    virtual void OnEndInPlaceEdit(QTreeWidgetItem* row, int column, bool cancelled);
    // A click (left button, no Ctrl or Shift) released on the cell it was pressed on, not on the expander;
    // the base makes column the current column. A double click; the base calls InvokeItemEditing.
    virtual void OnSubItmClicked(QTreeWidgetItem* row, int column);
    virtual void OnSubItmDblClicked(QTreeWidgetItem* row, int column);
    // Every key press of the control. The base: Tab and Shift+Tab move the current column, F2 edits the
    // current cell of the caret row, everything else is QTreeWidget's.
    virtual void OnKeyDown(QKeyEvent* event);
    // A context menu asked for on the rows or the header, by the mouse at globalPos or by the keyboard.
    virtual void OnContextMenu(const QPoint& globalPos, bool fromKeyboard);
    // After the user has resized column by delta pixels (dragging or double-clicking its header edge).
    // Width changes made here are not reported again.
    virtual void TrackColumnResize(int column, int delta);
    // The icon of a row, asked for whenever it is painted (selectedImage when the row is selected): an index
    // into the normal image list, -1 for none. The base answers the row's own image (SetItemImage).
    virtual int OnGetDispInfo(QTreeWidgetItem* row, bool selectedImage);
    // After the selection changed, with the caret row (null when there is none).
    virtual void OnSelChanged(QTreeWidgetItem* caret);
    // After the user or the program expanded or collapsed a row.
    virtual void OnItemExpanded(QTreeWidgetItem* row, bool expanded);
    // The user starts dragging the selection; the base starts no drag. Views call DoDragDrop.
    virtual void OnBeginDrag();
    // A drag moves over the rows at pos (viewport coordinates): the action a drop would take there, or
    // Qt::IgnoreAction for no drop. The base accepts nothing.
    virtual Qt::DropAction OnDragOver(const QMimeData* mime, Qt::KeyboardModifiers keys, const QPoint& pos);
    // A drop at pos; true when it was taken. The base takes none.
    virtual bool OnDrop(const QMimeData* mime, Qt::DropAction action, const QPoint& pos);
    // The drag left the control; the base clears the drop highlight.
    virtual void OnDragLeave();

    // Painting, in this order for each row: PickItemBkgnd once, then for each shown cell PickTextColors,
    // PickTextFont, PickIconBkgnd (tree column only) and DrawSubItem. The bases use the control's colours
    // and fonts.
    virtual void PickItemBkgnd(ZCTgcPaintContext& pc);
    virtual void PickIconBkgnd(ZCTgcPaintContext& pc);
    virtual void PickTextColors(ZCTgcPaintContext& pc);
    virtual void PickTextFont(ZCTgcPaintContext& pc);
    // Paints one cell; the base paints DrawCell, except the cells after the first of a spanning row.
    virtual void DrawSubItem(ZCTgcPaintContext& pc);
    // Paints one header section, or the header area right of the last one (column -1); the base paints
    // DrawHeaderCell.
    virtual void DrawHeader(ZCTgcHeaderPaintContext& hc);
    // Fills a disabled cell.
    virtual void DrawDisabledRect(QPainter* painter, const QRect& rect);

    // Qt's side.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    bool viewportEvent(QEvent* event) override;
    // Enter in the in-place editor ends the edit here, at once and once: the delegate would commit it later
    // (after the key has also reached the rows) to an editor this view may have closed by then.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

public:
    // Qt's model reset (also after DeleteAllItems): an open edit ends as cancelled.
    void reset() override;

private:
    friend class ZCTgcItemDelegate;
    friend class ZCTgcHeaderView;
    friend class ZCTgcTreeGridItem;

    enum class EditKind
    {
        Text,
        KeyCode,
        Choice,
    };
    struct EditRequest
    {
        EditKind kind = EditKind::Text;
        QString text;
        int maxLength = 0;
        QStringList choices;
    };

    struct RowGeometry;

    // Used by the delegate.
    const std::optional<EditRequest>& PendingEdit() const { return m_pendingEdit; }
    void EditorCreated(QWidget* editor, const QModelIndex& index);
    void CommitInPlaceEdit(QWidget* editor, const QModelIndex& index);
    QRect EditorRect(const QModelIndex& index, const QWidget* editor) const;
    int ContentWidthHint(const QModelIndex& index) const;
    void PaintCellFromDelegate(QPainter* painter, const QRect& rect, const QModelIndex& index);

    // Used by the header.
    void PaintHeaderSection(QPainter* painter, const QRect& rect, int column, bool pressed);
    void OnHeaderContextMenu(const QPoint& globalPos, bool fromKeyboard)
    {
        OnContextMenu(globalPos, fromKeyboard);
    }
    QString HeaderToolTip(int column) { return GetHeaderToolTipText(column); }

    QTreeWidgetItem* InsertAt(const QString& text, QTreeWidgetItem* owner, int index, qint32 value);
    bool OpenEditor(QTreeWidgetItem* row, int column, EditRequest request);
    void LoseEdit();
    void NotifyLostEdit();
    QPixmap DragPixmap() const;
    void OnSectionResized(int column, int oldWidth, int newWidth);
    void OnSectionMoved();
    void OnRowsRemoved();
    void OnRowsInserted(const QModelIndex& parent, int first, int last);
    void Index(QTreeWidgetItem* row, bool subtree);
    void Unindex(QTreeWidgetItem* row, bool subtree);
    HitInfo HitTestViewport(const QPoint& pos) const;
    int ItemIndentation(const QTreeWidgetItem* row) const;
    QRect ExpanderRect(const QTreeWidgetItem* row, const QRect& treeCell) const;
    int IconWidth() const;
    void PaintRow(QPainter* painter, QTreeWidgetItem* row, const QRect& rowRect);
    void PaintTreeDecoration(ZCTgcPaintContext& pc);
    void PaintHierarchyLines(ZCTgcPaintContext& pc, const QRect& expander);
    void PaintText(ZCTgcPaintContext& pc, const QString& text, int format, int rightReserve = 0);
    void PaintCheckBox(ZCTgcPaintContext& pc, bool checked);
    void PaintSwatch(ZCTgcPaintContext& pc, const Fill& fill);
    QTreeWidgetItem* ItemOf(const QModelIndex& index) const;
    bool IsLastSibling(const QTreeWidgetItem* row) const;

    std::vector<QMetaObject::Connection> m_connections;

    ZCGuiColHeaderList m_columns;
    std::array<ZCTgcImageList, 3> m_imageLists;
    ZCTgcItemDelegate* m_delegate = nullptr;
    ZCTgcHeaderView* m_header = nullptr;

    int m_defaultRowHeight = kDefaultRowHeight;
    int m_currentColumn = 0;
    bool m_cellSelection = false;
    bool m_hasLines = true;
    bool m_inTrackResize = false;
    bool m_shuttingDown = false;

    QColor m_bkColor;
    QColor m_textColor;
    QColor m_selTextColor;
    QColor m_selBkColor;
    QColor m_gridLineColor;
    QColor m_dropLineColor;
    QBrush m_frameBrush;
    QFont m_headerFont;
    QFont m_labelFont;

    std::unordered_multimap<qint32, QTreeWidgetItem*> m_rowsByValue;
    mutable bool m_measuringWidths = false;

    std::vector<QTreeWidgetItem*> m_selectionOrder;
    std::unordered_set<const QTreeWidgetItem*> m_selectedSet;

    std::optional<EditRequest> m_pendingEdit;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_editIndex;
    int m_editColumn = -1;
    bool m_editCommitted = false;
    QPointer<QWidget> m_lostEditor; // released because its row went away; its late close is ignored
    int m_lostEditColumn = -1;
    bool m_lostEditCommitted = false;

    QPersistentModelIndex m_pressIndex;
    bool m_pressOnExpander = false;
    bool m_dragStarted = false;
    QPersistentModelIndex m_dropHilight;
    std::vector<QPersistentModelIndex> m_dragged;
};
