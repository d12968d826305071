#pragma once

#include "ZRCCdsBehaviorRowInfo.h"
#include "gui/ZCGuiDlgInformation.h"
#include "gui/ZCGuiDlgResizable.h"

#include <QPointer>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class ZRCCdsDoc;
class ZRCCdsNewBehaviorGroupGridListCtrl;
class ZRCGuiControlBar;
class ZRICssSReadInterface;

// The behavior group dialog: the user names a behavior group, chooses whether its behaviors exclude each
// other, and lists its behaviors in a grid, each as a state or a point event, with a random example of how
// they would occur beside each row. It serves a new group (the opener deletes the group when the dialog is
// cancelled) and an existing one (the opener calls RestoreOnCancel after Cancel).
//
// Everything is written at OK through the document, except the group's exhaustive flag and its default
// behavior's default flag, which the mutual-exclusivity switch changes at once while the group may be
// exhaustive (offer-exhaustive). Every check that keeps the dialog open runs before anything is written.
//
// The same code serves the instantaneous-sampling form (ZRCCdsAddNewBehaviorGroupISDlg): names only, no
// event type, example, exclusivity choice or help.
class ZRCCdsAddNewBehaviorGroupNewDlg : public ZCGuiDlgResizable
{
    Q_OBJECT

public:
    // document outlives the dialog. offerExhaustive: the group may be exhaustive, its first row is then the
    // default behavior. allowDuplicates: passed to AddNewElement and makes the error check non-blocking.
    // exhaustive: the initial exhaustive choice. editExisting: an existing group is edited.
    ZRCCdsAddNewBehaviorGroupNewDlg(ZRCCdsDoc& document, long groupId, bool offerExhaustive,
                                    bool allowDuplicates, bool exhaustive, bool editExisting,
                                    QWidget* parent = nullptr);
    ~ZRCCdsAddNewBehaviorGroupNewDlg() override;

    // Commits and closes with OK unless a check keeps the dialog open.
    void OnOK();
    // True when the dialog must stay open: the group has errors and duplicates are not allowed (reported
    // with their texts). Otherwise reports "not everything was added" when report is true.
    bool CheckForErrors(bool report);
    // After Cancel: takes back what the mutual-exclusivity switch changed at once.
    void RestoreOnCancel();

    // The example of every row, or the points of one row.
    void RegeneratePreview();
    void RegenerateRowPoints(int row);

    // The commands of the control bar.
    void OnAddRow();
    void OnDeleteRow();

    ZRCCdsNewBehaviorGroupGridListCtrl& GetGrid() const { return *m_grid; }
    const std::vector<BehaviorRowInfo>& GetRecords() const { return m_records; }
    // How many more behaviors may be started: the behavior limit minus the behaviors of the scheme and the
    // new rows of the grid.
    int GetRemainingBudget() const;
    bool IsExhaustive() const { return m_exhaustive; }
    bool HasDefaultRow() const { return m_defaultRowPresent; }
    // The help window while it is open.
    ZCGuiDlgInformation* GetHelpWindow() const;
    void ShowHelp();

public slots:
    void accept() override;

protected:
    enum class Form
    {
        Continuous,    // state and point events with their example
        Instantaneous, // samples: names only
    };
    ZRCCdsAddNewBehaviorGroupNewDlg(Form form, ZRCCdsDoc& document, long groupId, bool offerExhaustive,
                                    bool allowDuplicates, bool exhaustive, bool editExisting,
                                    QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One named row at OK.
    struct NameEntry
    {
        QString name;
        long element = -1;
        int row = 0;
    };

    void BuildControls();
    void StartUp();
    void FillGrid();
    void BuildDefaultRow();
    void ShowDefaultRow(const BehaviorRowInfo& record, long elementId);
    void SetUpRow(int row, long childId);
    BehaviorRowInfo NewRecord();
    // The unique behavior name made from base with text 11731.
    QString UniqueName(const QString& base) const;

    bool IsContinuous() const { return m_form == Form::Continuous; }
    bool IsExclusiveChecked() const;
    bool IsRowDeletable(int row) const;
    void UpdateOkButton();
    void UpdateButtons(int row, int column);
    void EnableCommand(unsigned command, bool enabled);
    void EnableNewRow();
    void OnCellClicked(int row, int column);
    void OnCellEdited(int row, int column);
    void OnRadioSelected(int row, int column);
    void OnExclusivityClicked();
    bool OnGridKey(QKeyEvent& event);
    void RemoveEmptyRows();
    void StartNewRow(bool edit);

    // Commit steps.
    bool BuildNameList(std::vector<NameEntry>& entries);
    void DeleteRemovedBehaviors(const std::vector<NameEntry>& entries);
    bool ApplyRows(const std::vector<NameEntry>& entries);

    const Form m_form;
    ZRCCdsDoc& m_document;
    const ZRICssSReadInterface* m_read;
    const long m_groupId;
    const bool m_offerExhaustive;
    const bool m_allowDuplicates;
    const bool m_editExisting;
    bool m_exhaustive;
    bool m_exclusive = true;
    bool m_defaultRowPresent = false;
    long m_limit = 0;
    long m_schemeBehaviors = 0;
    long m_defaultBehavior = -1;
    std::vector<BehaviorRowInfo> m_records;
    BehaviorRowInfo m_savedDefault;
    std::uint32_t m_keyCounter;
    bool m_initialised = false;

    QLineEdit* m_name = nullptr;
    QRadioButton* m_exclusiveRadio = nullptr;
    QRadioButton* m_independentRadio = nullptr;
    ZRCGuiControlBar* m_bar = nullptr;
    ZRCCdsNewBehaviorGroupGridListCtrl* m_grid = nullptr;
    QPushButton* m_ok = nullptr;
    QPointer<ZCGuiDlgInformation> m_help;
};
