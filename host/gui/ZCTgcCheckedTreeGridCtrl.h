#pragma once

#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <QVariant>
#include <functional>
#include <vector>

class QMimeData;
class QStyleOptionViewItem;

// A tree with columns in which check columns hold one check value per row: the link trees of the
// properties panel and the dialogs, and the wizard's trees. Column 0 is the tree column (text and image);
// further columns are text, check or owner-drawn columns.
//
// A click on a check cell (or Space on the current row) is the user's toggle: a checked or checked-child
// value becomes unchecked, an unchecked or unchecked-child value becomes checked, a cell without check box
// (None) does not change. Before the toggle OnCheckClicking is asked, which by default sends CheckClicking:
// derived trees and owners may refuse it there, or adjust other rows. After the toggle CheckChanged goes
// out. Values set by the program (SetCheck) send nothing.
//
// Rows carry an item value (a signed 32-bit number, -1 when not set: element and record ids) and item
// data (any QVariant).
class ZCTgcCheckedTreeGridCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    // The check values, with their stored numeric codes.
    enum class ECheck : int
    {
        Checked = 0,
        Unchecked = 1,
        Mixed = 2,          // some rows below checked, some not (three-state trees)
        CheckedChild = 3,   // checked, shown in the child style
        UncheckedChild = 4, // unchecked, shown in the child style
        MixedChild = 5,     // mixed, shown in the child style
        None = 6,           // no check box
    };
    enum class EColumnType
    {
        Text,
        Check,
        Custom, // painted by DrawCustomCell
    };

    explicit ZCTgcCheckedTreeGridCtrl(QWidget* parent = nullptr);
    ~ZCTgcCheckedTreeGridCtrl() override;

    // Appends a column and returns its index. Check and custom columns are never edited in place.
    int AddColumn(const QString& title, Qt::Alignment alignment, int width, EColumnType type);
    void SetColumnTitle(int column, const QString& title);
    EColumnType GetColumnType(int column) const;
    // The column that Space toggles and that SetCheck and GetCheck use by default; -1 for none. The
    // column must be a check column.
    void SetCheckColumn(int column);
    int GetCheckColumn() const { return m_checkColumn; }

    // The images that rows refer to by index.
    void SetImageList(const QList<QIcon>& images);

    // Inserts a row with text in column 0 and image (an index into the image list, -1 none) under parent
    // (null: at the top level), at index among its siblings (-1: after the last). The row's checks are None.
    QTreeWidgetItem* InsertItem(const QString& text, int image, QTreeWidgetItem* parent = nullptr,
                                int index = -1);
    void SetItemImage(QTreeWidgetItem* item, int image);
    int GetItemImage(const QTreeWidgetItem* item) const;
    void SetItemValue(QTreeWidgetItem* item, qint32 value);
    qint32 GetItemValue(const QTreeWidgetItem* item) const;
    void SetItemData(QTreeWidgetItem* item, const QVariant& itemData);
    QVariant GetItemData(const QTreeWidgetItem* item) const;
    // The first row with value, depth first, among the rows made so far; null when there is none.
    QTreeWidgetItem* FindItemByValue(qint32 value) const;

    // Rows made when their parent first opens. A row whose children are deferred shows the expand mark
    // while it has none; the first time it opens (by the mouse, the keyboard, setExpanded, expandAll, or
    // MakeDeferredChildren), it stops being deferred and ChildrenWanted asks for its children, which the
    // slot adds under it. A large tree whose rows start collapsed thus costs only its top level.
    void SetChildrenDeferred(QTreeWidgetItem* item, bool deferred);
    bool HasDeferredChildren(const QTreeWidgetItem* item) const;
    // Makes the deferred children of item and, when deep, of every row below it, without opening them.
    void MakeDeferredChildren(QTreeWidgetItem* item, bool deep);
    // Opens every row, the deferred ones made first (hides the view's own, which would open them empty).
    void expandAll();

    // Walking the tree; null when there is no such row. GetFirstChild(nullptr) is the first top-level row.
    QTreeWidgetItem* GetFirstChild(const QTreeWidgetItem* item) const;
    static QTreeWidgetItem* GetNextSibling(const QTreeWidgetItem* item);
    static QTreeWidgetItem* GetParentItem(const QTreeWidgetItem* item);

    // column -1 means the check column. Setting a cell of a column that is not a check column is ignored;
    // reading one gives None.
    void SetCheck(QTreeWidgetItem* item, ECheck value, int column = -1);
    ECheck GetCheck(const QTreeWidgetItem* item, int column = -1) const;
    // Checked or checked-child.
    bool IsChecked(const QTreeWidgetItem* item, int column = -1) const;
    static bool IsCheckedValue(ECheck value);
    // Checked-child, unchecked-child or mixed-child.
    static bool IsChildValue(ECheck value);
    // What the user's toggle makes of value (a mixed value becomes checked).
    static ECheck ToggledValue(ECheck value);

    // The user's toggle of the check cell (item, column), as a click does it: asks OnCheckClicking, toggles
    // and sends CheckChanged. False when nothing toggled (not a check cell, None, disabled, refused, or the
    // row vanished while the owner was asked).
    bool ClickCheck(QTreeWidgetItem* item, int column);

    // Edits the text of (item, column) in place with a text limit of maxLength characters (0: none), as
    // the control's normal editing does. False when the cell cannot be edited.
    bool EditLabel(QTreeWidgetItem* item, int column, int maxLength);
    // The text limit of in-place editors (0: none).
    void SetEditTextLimit(int maxLength) { m_editTextLimit = maxLength; }
    int GetEditTextLimit() const { return m_editTextLimit; }
    // Ends an open in-place edit as the user's commit does; false when none was open.
    bool CommitOpenEdit();

    // ---- Drag and drop ----------------------------------------------------------------------------------
    // A tree whose drags are enabled calls OnBeginDrag when the user starts dragging a row; drag events over
    // the tree go to OnDragEnter, OnDragOver, OnDragLeave and OnDrop.
    void SetDragEnabled(bool enabled);
    // The row drawn as the drop target; null for none.
    QTreeWidgetItem* GetDropHilightItem() const;
    void SetDropHilightItem(QTreeWidgetItem* row);
    // Scrolls one line up or down when pos (viewport coordinates) lies within margin pixels of the top or
    // bottom edge, one column left or right near the left or right edge.
    void ScrollForDrag(const QPoint& pos, int margin);
    // Runs a drag of mime (taken over) from this tree and returns the action the drop took
    // (Qt::IgnoreAction when there was none), through the installed drag runner.
    Qt::DropAction DoDragDrop(QMimeData* mime, Qt::DropActions actions, Qt::DropAction defaultAction);
    // What runs a drag: by default QDrag's own loop; tests install one that plays the drop events and
    // answers at once (mime stays the tree's and goes when the runner returns). Returns what was installed
    // before; an empty runner restores the default.
    using DragRunner = std::function<Qt::DropAction(ZCTgcCheckedTreeGridCtrl& source, QMimeData* mime,
                                                    Qt::DropActions actions, Qt::DropAction defaultAction)>;
    static DragRunner InstallDragRunner(DragRunner runner);

signals:
    // The user is about to toggle (item, column). A slot may change other rows, or refuse the toggle by
    // setting *allow to false; connect directly (the default within one thread).
    void CheckClicking(QTreeWidgetItem* item, int column, bool* allow);
    // The user toggled (item, column); GetCheck gives the new value.
    void CheckChanged(QTreeWidgetItem* item, int column);
    // The user changed the text of (item, column) in place.
    void LabelEdited(QTreeWidgetItem* item, int column);
    // item's deferred children are wanted now: the slot adds them (connect directly).
    void ChildrenWanted(QTreeWidgetItem* item);

protected:
    // Asked before the user's toggle of (item, column); false refuses it. The base sends CheckClicking and
    // returns its answer; derived trees ask their owners first and call the base when they allow.
    virtual bool OnCheckClicking(QTreeWidgetItem* item, int column);
    // Asked before an in-place editor opens on (item, column); false keeps it closed. The base allows.
    virtual bool OnBeginLabelEdit(QTreeWidgetItem* item, int column);
    // Asked when the user ends an in-place edit with text (which may be changed); false throws the edit
    // away. The base accepts.
    virtual bool OnEndLabelEdit(QTreeWidgetItem* item, int column, QString& text);
    // The user's toggle of (item, column), after OnCheckClicking allowed it; true when something changed.
    // The base sets the toggled value.
    virtual bool ApplyUserToggle(QTreeWidgetItem* item, int column);
    // Told after the value of a check cell changed, by the program or the user. The base does nothing.
    virtual void OnCheckValueChanged(QTreeWidgetItem* item, int column, ECheck previous);
    // Paints the cell (item, column) of a custom column over its background. The base paints nothing.
    virtual void DrawCustomCell(QPainter& painter, const QStyleOptionViewItem& option, QTreeWidgetItem* item,
                                int column) const;

    // The user starts dragging the selection; the base starts no drag.
    virtual void OnBeginDrag() {}
    // A drag enters or moves over the tree at pos (viewport coordinates): the action a drop would take,
    // or Qt::IgnoreAction. The base takes none.
    virtual Qt::DropAction OnDragEnter(const QMimeData* mime, const QPoint& pos);
    virtual Qt::DropAction OnDragOver(const QMimeData* mime, const QPoint& pos);
    // The drag left the tree; the base clears the drop highlight.
    virtual void OnDragLeave();
    // A drop at pos; true when it was taken. The base takes none.
    virtual bool OnDrop(const QMimeData* mime, Qt::DropAction action, const QPoint& pos);

    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    friend class ZCTgcCheckedTreeGridDelegate;

    struct Column
    {
        EColumnType type = EColumnType::Text;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    const Column* ColumnAt(int column) const;
    int ResolveColumn(int column) const { return column < 0 ? m_checkColumn : column; }
    // The delegate's entry when the user commits an in-place edit.
    void CommitLabelEdit(QTreeWidgetItem* item, int column, QString text);

    std::vector<Column> m_columns;
    QList<QIcon> m_images;
    int m_checkColumn = -1;
    int m_editTextLimit = 0;
    QPersistentModelIndex m_dropHilight;
};
