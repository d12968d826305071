/*
 * Adapts the shared dialog ZRCCdsAttribValuesDlg to numeric groups, which hold either a list of
 * values or a range. The combo box m_valuesOrRange is the visible switch; OnValuesOrRangeChanged
 * passes its choice on to the inherited radio buttons, which stay hidden, and shows the matching
 * box. OnOK first runs the checks that can stop it, then writes the common properties, then either
 * the range or the values, and ends with the connections and FinishOk.
 */
#include "ZRCCdsAddNewNumericModGroupDlg.h"

#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZCGuiCtrlHyperlink.h"
#include "gui/ZCSgrCGXGridListCtrl.h"
#include "gui/ZRCGuiControlBar.h"
#include "properties/ZRCCdsCheckedTreeCtrl.h"
#include "services/Txts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr long kTemplate = 11658;
constexpr int kNameLength = 64;
constexpr int kKeyCodeLength = 3;
// Has to match the order in which the constructor adds the two items: predefined values at 0,
// range at 1.
constexpr int kRangeIndex = 1;

} // namespace

ZRCCdsAddNewNumericModGroupDlg::ZRCCdsAddNewNumericModGroupDlg(ZRCCdsDoc& document, long groupId,
                                                               bool showBackLink, bool blockOnErrors,
                                                               int dialogType, long behaviorId,
                                                               QWidget* parent)
    : ZRCCdsAttribValuesDlg(document, groupId, true, blockOnErrors, kTemplate, dialogType, behaviorId, parent)
{
    setObjectName(QStringLiteral("ZRCCdsAddNewNumericModGroupDlg"));
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel =
        new QLabel(Txts::GetString(TextModifier) + Txts::GetString(TextGroupNameSuffix) + u':', this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setBuddy(m_name);
    m_keyCode = new QLineEdit(this);
    m_keyCode->setObjectName(QStringLiteral("keyCode"));
    m_keyCode->setMaxLength(kKeyCodeLength);
    m_keyCode->setMaximumWidth(60);
    auto* keyLabel = new QLabel(Txts::GetString(TextKeyCodeLabel), this);
    keyLabel->setBuddy(m_keyCode);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_name, 1);
    nameRow->addSpacing(10);
    nameRow->addWidget(keyLabel);
    nameRow->addWidget(m_keyCode);
    m_extra->addLayout(nameRow);
    m_valuesOrRange = new QComboBox(this);
    m_valuesOrRange->setObjectName(QStringLiteral("valuesOrRange"));
    m_valuesOrRange->addItem(Txts::GetString(TextPredefinedValues));
    m_valuesOrRange->addItem(Txts::GetString(TextRange));
    m_extra->addWidget(m_valuesOrRange, 0, Qt::AlignLeft);
    auto* valuesLabel = new QLabel(Txts::GetString(TextValuesLabel), this);
    valuesLabel->setObjectName(QStringLiteral("valuesLabel"));
    static_cast<QVBoxLayout*>(m_valuesBox->layout())->insertWidget(0, valuesLabel);
    // The list takes the place of the entry radios.
    m_freeRadio->hide();
    m_predefinedRadio->hide();

    StartUp();
    m_name->setMaxLength(kNameLength);
    m_backLink->setVisible(showBackLink);
    const bool edit =
        ShowTexts(TextNewNumericGroupHeading, TextEditNumericGroupHeading, TextNumericExplanation);

    m_valuesOrRange->setCurrentIndex(m_read->CanHoldAttribValues(groupId) ? 0 : kRangeIndex);
    // Called by hand because the signal is connected only afterwards, and because setCurrentIndex
    // emits nothing when the index does not change. Without this call the boxes and radios could
    // disagree with the list when the dialog opens.
    OnValuesOrRangeChanged(m_valuesOrRange->currentIndex());
    connect(m_valuesOrRange, &QComboBox::currentIndexChanged, this,
            &ZRCCdsAddNewNumericModGroupDlg::OnValuesOrRangeChanged);
    if (edit) {
        // For a new group, or when the element is not found, the field stays empty and OnOK fills
        // in a proposed code.
        if (const ZRCCssElement* group = m_read->GetElement(groupId)) {
            m_keyCode->setText(QString::fromStdWString(group->GetStartCode()));
        }
        // Once the group or one of its values is scored, values stay values and a range a range.
        m_valuesOrRange->setEnabled(!m_read->IsAttribValueKindFixed(groupId));
    }
}

bool ZRCCdsAddNewNumericModGroupDlg::IsRangeMode() const
{
    return m_valuesOrRange->currentIndex() == kRangeIndex;
}

void ZRCCdsAddNewNumericModGroupDlg::OnValuesOrRangeChanged(int index)
{
    const bool range = index == kRangeIndex;
    m_rangeBox->setVisible(range);
    m_valuesBox->setVisible(!range);
    // Keeps the hidden radios in step with the list before the inherited controls are updated
    // below.
    m_predefinedRadio->setChecked(!range);
    m_freeRadio->setChecked(range);
    if (range) {
        EnableRangeControls(true);
    } else {
        PredefinedSwitch();
    }
}

void ZRCCdsAddNewNumericModGroupDlg::OnOK()
{
    // 1. The fields, and the deletion of values asked before anything is written.
    if (!ReadFields()) {
        return;
    }
    const bool range = IsRangeMode();
    // Each mode has its own check. A range asks for confirmation only if the group still has a
    // value list, and a refusal leaves the document untouched; the values mode depends on
    // PrepareValues instead.
    if (range ? (m_read->HasAttribValueList(m_groupId) && !ConfirmDeletingValues()) : !PrepareValues()) {
        return;
    }
    // 2. to 4.
    m_document.SetAttribNumeric(m_groupId, true);
    m_document.SetGroup(m_groupId, true);
    m_document.SetAttribPrecision(m_groupId, m_precision);
    m_document.SetElementName(m_groupId, m_groupName, true);
    m_document.SetAttribRequired(m_groupId, true);
    // A code of blanks only counts as empty after trimming. The proposal is also put into the
    // field, so the user sees it if the dialog stays open.
    QString code = m_keyCode->text().trimmed();
    if (code.isEmpty()) {
        code = QString::fromStdWString(m_read->GetNewStartCode(m_groupId));
        m_keyCode->setText(code);
    }
    m_document.SetElementStartCode(m_groupId, code, true, true);
    // 5. Range or values.
    if (range) {
        m_document.SetAttribPredefined(m_groupId, false);
        // Reversed bounds are corrected without asking: from 10 and to 5 gives from 4, so 4 to 5
        // is stored. Equal bounds are left as they are.
        if (m_from > m_to) {
            m_from = m_to - 1;
        }
        m_document.SetAttribRangeFrom(m_groupId, m_from);
        m_document.SetAttribRangeTo(m_groupId, m_to);
    } else {
        SetPredefined();
    }
    // 6. and 7.
    ApplyConnections(m_tree->topLevelItem(0));
    FinishOk();
}
