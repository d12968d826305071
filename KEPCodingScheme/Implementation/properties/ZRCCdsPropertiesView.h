#pragma once

#include "CssTypes.h"
#include "ZRCCdsCombinedCheckedTreeCtrlView.h"
#include "document/ZRICdsPropertiesPanel.h"
#include "framework/ZCGuiView.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QTreeWidgetItem;
class ZCGuiCtrlGraphicXPBtn;
class ZCGuiDlgColorHatch;
class ZRCCdsDoc;
class ZRCCssElement;
class ZRCGuiControlColorHatch;
class ZRICdsPropertiesHeader;
class ZRICssSReadInterface;

// The properties form of the coding-scheme frame: shows and edits the element that the document names
// (ShowElement), with a set of controls per element kind and, in its lower half, the tree of the element's
// links. Every change is written through the document at once. The form does not follow the document's
// update hints; it shows what it was last told to show.
class ZRCCdsPropertiesView : public ZCGuiView,
                             public ZRICdsPropertiesPanel,
                             public ZRCCdsCombinedCheckedTreeCtrlView
{
    Q_OBJECT

public:
    // Command that activates the element pane of the shown element's kind.
    static constexpr unsigned kCommandActivatePane = 40768;
    // Aspect sent after a subject's sampling group was chosen.
    static constexpr long kAspectSubjectsChanged = 303;

    explicit ZRCCdsPropertiesView(ZCGuiDocument* document, QWidget* parent = nullptr);
    ~ZRCCdsPropertiesView() override;

    void ShowElement(long id) override;
    void RefreshElement(long id) override;
    void EnableControls(bool enable) override;
    void FocusProperty(Css::ZRCssElemType kind, int column) override;
    bool CanChangeCheck(long elementId) override;

    long GetCurrentElement() const override { return m_current; }
    bool IsControlsEnabled() const { return m_enabled; }
    // Not owned; set by the window that places the header above the form (null: no header).
    void SetHeader(ZRICdsPropertiesHeader* header);
    ZRICdsPropertiesHeader* GetHeader() const { return m_header; }
    // Gives the header the active or the inactive background.
    void UpdateHeaderLook(bool active);
    // The colour-and-pattern dialog while it is open, else null.
    ZCGuiDlgColorHatch* GetOpenColorDialog() const { return m_colorDlg; }

    void OnInitialUpdate() override;
    void OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView) override;
    bool OnCommand(unsigned id) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZRCCdsDoc* Doc() const;
    const ZRICssSReadInterface* Service() const;

    void BuildForm();
    void ApplyTextLimits();
    // Sets the field's text whole, even when it is longer than the field's limit.
    static void ShowText(QLineEdit* field, const QString& text);
    // Shows or hides a control together with its labels.
    void ShowControl(QWidget* control, bool show);

    // Enables or disables every control alike; the per-kind rules of ShowElementNow come after it.
    void SetControlsEnabled(bool enable);
    void ShowElementNow(long id);
    void CommitTypedFields();
    void ShowSubjectPanel(long id);
    void ShowBehaviorPanel(long id);
    void ShowModifierPanel(long id);
    void ShowFill(long id);
    // The control of a column that every pane has (name, description, start code, sound); null for others.
    QWidget* BaseColumnControl(int column) const;
    void SetHeaderTitle(const QString& title);

    // Text fields: commit on focus loss or Enter (then show what the element kept), restore on Escape.
    void CommitField(QLineEdit* field);
    void RestoreField(QLineEdit* field);

    void OnClickedState();
    void OnClickedPoint();
    void OnClickedDefaultState();
    // Reports that a scored behavior keeps its event type and puts the radios back.
    void RefuseEventTypeChange(const char* function, const char* file);
    void CheckStoredEventType(long id);

    void OnClickedMutExclusive();
    void OnClickedExhaustive();
    void OnClickedRequired();
    void OnClickedNumeric();
    void OnClickedPredefined();
    void OnClickedFree();
    void OnClickedAddComment();
    void OnClickedSamplingGroup(Css::ECssSubjectGroup group);
    void OnBrowseSound();
    void OnPlaySound();
    void OnClickedColor();
    // Writes the fill of the dialog's row to the element the row stands for.
    void WriteDialogFill(int index, std::uint32_t color, int pattern);

    // The link tree.
    void FillLinkTree(long id, Css::ZRCssElemType shownKind);
    // The row of elementId under parent and, when whole, every row below it; otherwise the rows below are
    // made when the row first opens (AddDeferredLinkRows).
    void AddLinkRows(long shownId, Css::ZRCssElemType shownKind, long elementId, QTreeWidgetItem* parent,
                     bool whole);
    void AddDeferredLinkRows(QTreeWidgetItem* item);
    ZCTgcCheckedTreeGridCtrl::ECheck LinkCheck(long shownId, Css::ZRCssElemType shownKind,
                                               const ZRCCssElement& row) const;
    void OnCheckChanged(QTreeWidgetItem* item, int column);
    void ApplyLinkChange(long shownId, Css::ZRCssElemType shownKind, QTreeWidgetItem* item, bool descend);
    // Puts the stored link state back into item and its descendants.
    void ResyncLinkRows(long shownId, Css::ZRCssElemType shownKind, QTreeWidgetItem* item);

    long m_current = -1;
    bool m_enabled = true;
    bool m_showing = false;            // ShowElement is running
    std::optional<long> m_pendingShow; // asked for while it was
    ZRICdsPropertiesHeader* m_header = nullptr;
    ZCGuiDlgColorHatch* m_colorDlg = nullptr;

    QScrollArea* m_scrollArea = nullptr; // holds the form; scrolls when the area is lower than the form
    QLineEdit* m_name = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_startCode = nullptr;
    QLineEdit* m_stopCode = nullptr;
    QCheckBox* m_addComment = nullptr;
    QLineEdit* m_soundFile = nullptr;
    QAbstractButton* m_browseSound = nullptr;
    ZCGuiCtrlGraphicXPBtn* m_playSound = nullptr;
    QCheckBox* m_inactive = nullptr;
    QCheckBox* m_mutExclusive = nullptr;
    QCheckBox* m_exhaustive = nullptr;
    QRadioButton* m_state = nullptr;
    QRadioButton* m_point = nullptr;
    QRadioButton* m_defaultState = nullptr;
    QCheckBox* m_numeric = nullptr;
    QRadioButton* m_predefined = nullptr;
    QRadioButton* m_free = nullptr;
    QCheckBox* m_required = nullptr;
    QRadioButton* m_continuous = nullptr;
    QRadioButton* m_instantaneous = nullptr;
    QLabel* m_colorLabel = nullptr;
    ZRCGuiControlColorHatch* m_colorField = nullptr;
    QLabel* m_sectionTitle = nullptr; // above the radios of the event type or the sampling group
    QLabel* m_treeTitle = nullptr;    // above the link tree
    QWidget* m_flagsFrame = nullptr;  // holds the radios and flags
    QButtonGroup* m_eventTypeGroup = nullptr;
    QButtonGroup* m_samplingGroup = nullptr;
    QButtonGroup* m_valueKindGroup = nullptr;
    // The labels that are shown and hidden with a control.
    QHash<QWidget*, QList<QWidget*>> m_labels;
};
