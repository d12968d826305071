#pragma once

#include "ZRCCdsTreeGridView.h"

// The subjects pane: the fixed subject groups of the sampling groups the scheme's sampling method uses (one
// of them, or both) with their subjects below. Besides the base columns it shows and edits the
// always-add-comment flag and the subject's restrictions to behavior groups. Subject groups are never
// edited in place; a subject moved to another group takes that group's sampling group.
class ZRCCdsHintElements;

class ZRCCdsSubjectsView : public ZRCCdsTreeGridView
{
    Q_OBJECT

public:
    enum Column : int
    {
        ColumnAddComment = 4,
        ColumnRestrictions = 5,
        ColumnCount = 6,
    };

    // The format name of this pane's clipboard records.
    static constexpr const char* kClipboardFormatName =
        "Zantor Coding scheme clipboard format 1.0: Attributes";

    ZRCCdsSubjectsView(ZCGuiDocument* document, QWidget* parent = nullptr);

    QString GetClipboardFormatName() const override;
    void OnUpdate(ZCGuiView* sender, long hint, QObject* object) override;
    bool OnUpdateCommandUI(ZCGuiCmdUI& cmdUI) override;
    // The base's, then the new subject starts with every restriction.
    void InsertElementAtSelection() override;
    // The sampling group of the method in use (continuous for both methods).
    long GetTopLevelPasteTarget() const override;

    QString GetToolTipText(QTreeWidgetItem* row, int column) override;
    QString GetHeaderToolTipText(int column) override;
    // The restrictions column: the names of the behavior groups the subject is restricted to.
    QString MakeDeferredText(QTreeWidgetItem* row, int column) override;

    void InvokeItemEditing(QTreeWidgetItem* row, int column) override;
    bool UserSetItemString(QTreeWidgetItem* row, int column, const QString& text) override;
    void OnSubItmClicked(QTreeWidgetItem* row, int column) override;
    bool MoveSelectionHorizontal(bool forward) override;
    void OnMovedBetween(long anchorId, long movedId) override;
    void OnMovedUnder(long groupId, long movedId) override;

protected:
    void PopulateTree() override;
    // Only the subject groups of the sampling method.
    QTreeWidgetItem* InsertTopLevelRows() override;
    void UpdateItemColumn(QTreeWidgetItem* row, int column) override;
    void PickTextColors(ZCTgcPaintContext& pc) override;
    void ShowElementProperties(long id) override;

private:
    // Whether a hint names a behavior group, whose name the restrictions column shows.
    bool NamesBehaviorGroup(const ZRCCdsHintElements& named) const;
};
