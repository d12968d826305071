#pragma once

#include "ZRCCdsTreeGridView.h"

// The behaviors pane: behavior groups as spanning top-level rows with their behaviors below, ungrouped
// behaviors at the top level. Besides the base columns it shows and edits the fill, the event type (point,
// state, default state), the stop code, the always-add-comment flag and the linked modifier groups. A
// group row is edited in the behavior group dialog instead of in its cells.
class ZRCCdsBehaviorsView : public ZRCCdsTreeGridView
{
    Q_OBJECT

public:
    enum Column : int
    {
        ColumnFill = 4,
        ColumnEventType = 5,
        ColumnStopCode = 6,
        ColumnAddComment = 7,
        ColumnModifiers = 8,
        ColumnCount = 9,
    };

    static constexpr const char* kClipboardFormatName =
        "Zantor Coding scheme clipboard format 1.0: Behaviors";

    ZRCCdsBehaviorsView(ZCGuiDocument* document, QWidget* parent = nullptr);

    QString GetClipboardFormatName() const override;
    void OnUpdate(ZCGuiView* sender, long hint, QObject* object) override;

    void OnToggleActive() override;
    void OnShowAllColumns() override;
    void GenerateSelectedKeys() override;
    void OnGenerateMissingStartCodes() override;
    void OnGenerateAllStartCodes() override;
    void GenerateCodes(bool stopCodes, bool missingOnly) override;
    bool HasStopCodes() const override;

    QString GetToolTipText(QTreeWidgetItem* row, int column) override;
    QString GetHeaderToolTipText(int column) override;

    // The three event type texts in the order the choice list offers them: point, state, default state.
    static QStringList EventTypeChoices();

    void InvokeItemEditing(QTreeWidgetItem* row, int column) override;
    bool UserSetItemString(QTreeWidgetItem* row, int column, const QString& text) override;
    void OnSubItmClicked(QTreeWidgetItem* row, int column) override;
    void OnSubItmDblClicked(QTreeWidgetItem* row, int column) override;
    bool MoveSelectionHorizontal(bool forward) override;
    int GetMaxTextLength(const ZCGuiColHeaderInfo& column) const override;
    std::vector<int> GetFixedColumns() const override;

protected:
    void PopulateTree() override;
    void UpdateItemColumn(QTreeWidgetItem* row, int column) override;
    void PickTextColors(ZCTgcPaintContext& pc) override;
    void DrawSubItem(ZCTgcPaintContext& pc) override;
    void ShowElementProperties(long id) override;
    int GetNoSelectionMenu() const override;
    int LoadContextMenu(int columnId, bool fromKeyboard) override;
    bool IsColumnHiddenByRule(int column) const override;

private:
    // After a generation whose hints refreshed the rows it changed: updates from the selection and reports,
    // when one was asked for, that an active behavior found no free code.
    void FinishKeyCodes(bool stopCodes, bool leftOut);
    // The key-code generation of a column: stop codes in the stop-code column, start codes in any other.
    void GenerateCodesOfColumn(int column, bool missingOnly);
    // The event-type column's width when none is stored.
    int EventTypeColumnWidth() const;
    // Hides the columns the rights and the sampling method do not offer, in the records of list.
    void ApplyVisibilityRules(ZCGuiColHeaderList& list) const;
    // Clears the default flag of the other behaviors of the group of id.
    void ClearOtherDefaults(long id);
    bool IsStopCodeDisabled(long id) const;
};
