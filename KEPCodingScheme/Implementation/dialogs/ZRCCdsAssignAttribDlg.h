#pragma once

#include "gui/ZCGuiDlgResizable.h"
#include "properties/ZRCCdsCombinedCheckedTreeCtrlView.h"

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidgetItem;
class ZRCCdsDoc;
class ZRCGuiControlBar;
class ZRICssSReadInterface;

// Chooses, for one behavior, the modifier groups (or single values of nominal groups) linked to it, in a
// tree of every modifier with a check per row; a row may also be renamed in place. Links and names are
// written at OK; Cancel writes nothing, except that groups created here through New group are deleted
// again. Edit group and New group hand over to the modifier group dialogs and end this dialog with theirs.
//
// A value is linked either on its own (a plain check) or through its group (the child style): checking a
// value unchecks its group, checking a group shows its values in the child style.
class ZRCCdsAssignAttribDlg : public ZCGuiDlgResizable, public ZRCCdsCombinedCheckedTreeCtrlView
{
    Q_OBJECT

public:
    // document outlives the dialog; behaviorId is the behavior whose links are chosen.
    ZRCCdsAssignAttribDlg(ZRCCdsDoc& document, long behaviorId, QWidget* parent = nullptr);
    ~ZRCCdsAssignAttribDlg() override;

    bool CanChangeCheck(long modifierId) override;

    void OnEditGroup();
    void OnNewGroup();
    // The modifier groups created through New group (deleted again on Cancel).
    const std::vector<long>& GetCreatedGroups() const { return m_created; }

public slots:
    void accept() override;
    void reject() override;

private:
    void Fill(bool includeInactive);
    void AddRows(long id, QTreeWidgetItem* parent, bool includeInactive);
    void OnCheckClicking(QTreeWidgetItem* item, int column, bool* allow);
    void OnSelectionChanged();
    void OnItemDoubleClicked(QTreeWidgetItem* item, int column);
    // Writes the names and links of the tree (OK without closing).
    void Apply();
    void Rename(QTreeWidgetItem* item);
    // The group of the selected row: its element, or its element's group.
    long SelectedGroup() const;

    ZRCCdsDoc& m_document;
    const ZRICssSReadInterface* m_read;
    const long m_behaviorId;
    std::vector<long> m_created;
    ZRCGuiControlBar* m_bar = nullptr;
};
