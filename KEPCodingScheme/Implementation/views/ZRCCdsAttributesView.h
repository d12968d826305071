#pragma once

#include "ZRCCdsTreeGridView.h"

// The modifiers pane: modifier groups as top-level rows with their values below. A group whose values are
// typed freely and that has no value rows shows one free-values row (item value -1), which stands for its
// group: its edits, tooltips, properties and colours go to or come from the group. Besides the base columns
// the pane shows and edits the fill. A group row is edited in the nominal or numeric modifier group dialog.
class ZRCCdsAttributesView : public ZRCCdsTreeGridView
{
    Q_OBJECT

public:
    enum Column : int
    {
        ColumnFill = 4,
        ColumnCount = 5,
    };

    static constexpr const char* kClipboardFormatName = "Zantor Coding scheme clipboard format 1.0";

    ZRCCdsAttributesView(ZCGuiDocument* document, QWidget* parent = nullptr);

    QString GetClipboardFormatName() const override;
    void OnUpdate(ZCGuiView* sender, long hint, QObject* object) override;
    bool OnUpdateCommandUI(ZCGuiCmdUI& cmdUI) override;

    QString GetToolTipText(QTreeWidgetItem* row, int column) override;
    QString GetHeaderToolTipText(int column) override;

    void InvokeItemEditing(QTreeWidgetItem* row, int column) override;
    bool UserSetItemString(QTreeWidgetItem* row, int column, const QString& text) override;
    void OnSubItmClicked(QTreeWidgetItem* row, int column) override;
    void OnSubItmDblClicked(QTreeWidgetItem* row, int column) override;
    void OnKeyDown(QKeyEvent* event) override;
    bool MoveSelectionHorizontal(bool forward) override;
    bool OnDrop(const QMimeData* mime, Qt::DropAction action, const QPoint& pos) override;
    bool AcceptDropUnderGroup(QTreeWidgetItem* target, const std::vector<QTreeWidgetItem*>& rows,
                              bool pointOnTarget) override;
    bool IsSelectionInActiveGroup() const override;

protected:
    void PopulateTree() override;
    void UpdateItemColumn(QTreeWidgetItem* row, int column) override;
    void PickTextColors(ZCTgcPaintContext& pc) override;
    void DrawSubItem(ZCTgcPaintContext& pc) override;
    int OnGetDispInfo(QTreeWidgetItem* row, bool selectedImage) override;
    void ShowElementProperties(long id) override;
    int GetNoSelectionMenu() const override;
    int LoadContextMenu(int columnId, bool fromKeyboard) override;

private:
    // The element a row stands for: its own, or for a free-values row its group's (-1 for none).
    static long RowElementId(const QTreeWidgetItem* row);
    static bool IsFreeValuesRow(const QTreeWidgetItem* row);
    // The modifiers the colour dialog offers: numeric groups, and nominal modifiers that are not groups.
    bool HasFillOfItsOwn(long id) const;
    void ChooseFill(long id);
    void EditGroup(long groupId);
};
