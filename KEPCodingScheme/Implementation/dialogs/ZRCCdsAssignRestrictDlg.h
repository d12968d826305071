#pragma once

#include "gui/ZCGuiDlgResizable.h"

#include <vector>

class QPushButton;
class QTreeWidgetItem;
class ZRCCdsDoc;
class ZRCGuiCtlTree3StateCheck;

// Edits every subject restriction of the scheme at once: one row per subject and subject group (the
// subject tree), one check column per top-level behavior element. A check at (subject, behavior group)
// means a restriction links the two. Nothing is written until OK; Cancel writes nothing.
//
// A subject group row with subjects below shows what they hold (three-state); a row without rows below
// holds its own restriction, read from the scheme. While the configuration is locked every cell is shown
// read-only and OK and the check-all buttons are disabled. Size and place are kept under key 11654.
class ZRCCdsAssignRestrictDlg : public ZCGuiDlgResizable
{
    Q_OBJECT

public:
    // document must outlive the dialog.
    explicit ZRCCdsAssignRestrictDlg(ZRCCdsDoc* document, QWidget* parent = nullptr);
    ~ZRCCdsAssignRestrictDlg() override;

    // Runs the dialog modally through the interaction seam; true when it ended with OK.
    static bool Run(ZRCCdsDoc& document, QWidget* parent);

    ZRCGuiCtlTree3StateCheck& GetGrid() const { return *m_grid; }
    // The element of column (1 ...), -1 for another column.
    long GetColumnElement(int column) const;
    // The row of the subject or subject group id, or null.
    QTreeWidgetItem* FindRow(long id) const;

    void OnCheckAll();
    void OnUncheckAll();
    // Checks the instantaneous-sampling subjects and writes the restrictions; the dialog stays open when
    // the check fails.
    void OnOK();

    void accept() override { OnOK(); }

private:
    void Fill();
    void AddRows(long id, QTreeWidgetItem* parent, bool locked);
    // The first instantaneous-sampling subject row without any checked cell, or null.
    QTreeWidgetItem* FirstUnrestrictedInstantaneousSubject() const;
    void Apply();

    ZRCCdsDoc* m_document;
    ZRCGuiCtlTree3StateCheck* m_grid = nullptr;
    QPushButton* m_checkAll = nullptr;
    QPushButton* m_uncheckAll = nullptr;
    QPushButton* m_ok = nullptr;
    // The element of column i + 1.
    std::vector<long> m_columnElements;
};
