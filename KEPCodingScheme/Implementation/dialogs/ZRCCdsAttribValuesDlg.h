#pragma once

#include "gui/ZCGuiDialog.h"

#include <QString>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;
class QVBoxLayout;
class ZCGuiCtrlHyperlink;
class ZCGuiNumberEdit;
class ZCSgrCGXGridListCtrl;
class ZRCCdsCheckedTreeCtrl;
class ZRCCdsDoc;
class ZRCGuiControlBar;
class ZRICssSReadInterface;

// The common part of the two modifier group dialogs (ZRCCdsAddNewNominalModGroupDlg and
// ZRCCdsAddNewNumericModGroupDlg); never shown by itself. It edits one modifier group: nominal or numeric
// values, a list of predefined values or free entry within a range, the number of decimals, the values,
// and the behaviors the group is linked to. Nothing is written before OK; every question OK may ask (the
// deletion of values, a range bound that is not a number) comes before anything is written, and No or a
// refusal leaves the dialog open with what the user had entered.
class ZRCCdsAttribValuesDlg : public ZCGuiDialog
{
    Q_OBJECT

public:
    // The values list: one value per row in column 1 (column 0 is a hidden row header); the last row is
    // always empty, for a new value.
    static constexpr int kValueColumn = 1;

    ~ZRCCdsAttribValuesDlg() override;

    // Commits and closes with OK unless a check keeps the dialog open.
    virtual void OnOK();
    // With false: clears the values and enables the range controls; with true nothing happens.
    virtual void SetFreeEntry(bool freeEntry);

    ZCSgrCGXGridListCtrl& GetValuesList() const { return *m_values; }
    ZRCCdsCheckedTreeCtrl& GetBehaviorsTree() const { return *m_tree; }
    // The values as the list holds them, in order (empty rows left out).
    QStringList GetValueNames() const;
    // Appends a value row (and keeps the empty last row).
    void AppendValue(const QString& name, long elementId);
    // Whether the user left through the back link.
    bool IsBackLinkUsed() const { return m_backLinkUsed; }

    void OnAddValue();
    void OnDeleteValues();

public slots:
    void accept() override;

protected:
    // document outlives the dialog; templateId names the dialog and keeps its place; dialogType is the
    // opener's ZRCCdsDoc::EDialogType; behaviorId the behavior the dialog was opened for, or -1.
    ZRCCdsAttribValuesDlg(ZRCCdsDoc& document, long groupId, bool numeric, bool blockOnErrors,
                          long templateId, int dialogType, long behaviorId, QWidget* parent);

    // Start-up of the common part; the subclasses call it from their constructors, then add their own.
    void StartUp();
    // The texts a subclass names: the heading for a new group or an edited one (by the dialog type), the
    // explanation; then OK's caption and the title of the dialog type. True when the dialog edits a group.
    bool ShowTexts(unsigned headingNew, unsigned headingEdit, unsigned explanation);
    // Reads the range fields into m_from and m_to; a text that is not a number is refused with a message
    // naming the field, which gets the focus. False then.
    bool ReadFields();
    // The values of the list: asks before values are deleted; false when the user declines.
    bool PrepareValues();
    // Writes the values of the list as PrepareValues found them.
    void SetPredefined();
    // Adds and removes the links of the behaviors tree, depth first.
    void ApplyConnections(QTreeWidgetItem* item);
    void ApplyConnectionsFrom(QTreeWidgetItem* item);
    // The error check that ends OK: true when the dialog closes.
    bool FinishOk();
    // Asks warning 102 (the values removed will be deleted); true to go on.
    bool ConfirmDeletingValues();

    void OnNominalClicked();
    void OnNumericClicked();
    // Makes the values list usable and disables the range controls (numeric: only with predefined values).
    void PredefinedSwitch();
    void EnableRangeControls(bool enabled);
    void ShowRange();
    void OnPrecisionChanged();
    void OnFromFinished();
    void OnToFinished();
    void ClampFrom();
    void ClampTo();
    void FillBehaviorsTree();
    void UpdateOkButton();
    bool IsPredefinedChecked() const;

    ZRCCdsDoc& m_document;
    const ZRICssSReadInterface* m_read;
    const long m_groupId;
    const bool m_numeric;
    const bool m_blockOnErrors;
    const int m_dialogType;
    const long m_behaviorId;
    QString m_groupName;
    float m_from = 0;
    float m_to = 0;
    int m_precision = 0;
    bool m_initialising = true;
    bool m_backLinkUsed = false;

    // What PrepareValues found.
    struct ValueEntry
    {
        QString name;
        long element = -1;
    };
    std::vector<ValueEntry> m_entries;
    std::vector<long> m_removed;
    bool m_repeatedLeftOut = false;

    // Controls; the subclasses place their own in m_extra and may hide these.
    QLineEdit* m_name = nullptr;
    QVBoxLayout* m_extra = nullptr;
    QLabel* m_heading = nullptr;     // 11703
    QLabel* m_explanation = nullptr; // 11763
    QRadioButton* m_nominalRadio = nullptr;
    QRadioButton* m_numericRadio = nullptr;
    QRadioButton* m_freeRadio = nullptr;
    QRadioButton* m_predefinedRadio = nullptr;
    QWidget* m_rangeBox = nullptr;
    ZCGuiNumberEdit* m_fromField = nullptr;
    ZCGuiNumberEdit* m_toField = nullptr;
    QComboBox* m_precisionList = nullptr;
    QWidget* m_precisionBox = nullptr;
    QWidget* m_valuesBox = nullptr;
    ZCSgrCGXGridListCtrl* m_values = nullptr;
    ZRCGuiControlBar* m_bar = nullptr;
    QLabel* m_treeLabel = nullptr;
    ZRCCdsCheckedTreeCtrl* m_tree = nullptr;
    ZCGuiCtrlHyperlink* m_backLink = nullptr;
    QPushButton* m_ok = nullptr;

private:
    void BuildControls();
    void OnValueEdited(int row, int column);
    void AppendEmptyRow();
};
