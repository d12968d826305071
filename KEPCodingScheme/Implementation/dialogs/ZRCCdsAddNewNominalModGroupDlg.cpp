/*
 * Adapts the shared dialog ZRCCdsAttribValuesDlg to groups whose values are names. The constructor
 * adds a name row and two check boxes to the inherited layouts, hides the controls for kind, entry
 * and range, and loads the flags after StartUp. OnOK runs the inherited steps itself rather than
 * through a base OnOK, because the two flags have to be written between the connections and
 * FinishOk. Current state is read through m_read, and changes are written through m_document.
 */
#include "ZRCCdsAddNewNominalModGroupDlg.h"

#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZCGuiCtrlHyperlink.h"
#include "properties/ZRCCdsCheckedTreeCtrl.h"
#include "services/Txts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr long kTemplate = 11659;
constexpr int kNameLength = 64;

} // namespace

ZRCCdsAddNewNominalModGroupDlg::ZRCCdsAddNewNominalModGroupDlg(ZRCCdsDoc& document, long groupId,
                                                               bool showBackLink, bool blockOnErrors,
                                                               int dialogType, long behaviorId,
                                                               QWidget* parent)
    : ZRCCdsAttribValuesDlg(document, groupId, false, blockOnErrors, kTemplate, dialogType, behaviorId,
                            parent)
{
    setObjectName(QStringLiteral("ZRCCdsAddNewNominalModGroupDlg"));
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel =
        new QLabel(Txts::GetString(TextModifier) + Txts::GetString(TextGroupNameSuffix) + u':', this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setBuddy(m_name);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_name, 1);
    m_extra->addLayout(nameRow);
    auto* checks = new QHBoxLayout;
    m_exclusive = new QCheckBox(Txts::GetString(TextModifiersExclusive), this);
    m_exclusive->setObjectName(QStringLiteral("mutuallyExclusive"));
    m_required = new QCheckBox(Txts::GetString(TextModifiersRequired), this);
    m_required->setObjectName(QStringLiteral("required"));
    checks->addWidget(m_exclusive);
    checks->addWidget(m_required);
    checks->addStretch(1);
    m_extra->addLayout(checks);
    auto* valuesLabel = new QLabel(Txts::GetString(TextModifiers) + u':', this);
    valuesLabel->setObjectName(QStringLiteral("valuesLabel"));
    // The cast is unchecked, so the layout of m_valuesBox has to stay a QVBoxLayout. Index 0 puts
    // the label above what the box already holds.
    static_cast<QVBoxLayout*>(m_valuesBox->layout())->insertWidget(0, valuesLabel);

    // A nominal group has named values only: the kind, entry and range controls are not shown.
    for (QWidget* widget : {static_cast<QWidget*>(m_nominalRadio), static_cast<QWidget*>(m_numericRadio),
                            static_cast<QWidget*>(m_freeRadio), static_cast<QWidget*>(m_predefinedRadio),
                            m_rangeBox, m_precisionBox}) {
        widget->hide();
    }

    StartUp();
    m_name->setMaxLength(kNameLength);
    m_backLink->setVisible(showBackLink);
    const bool edit =
        ShowTexts(TextNewNominalGroupHeading, TextEditNominalGroupHeading, TextNominalExplanation);
    // A new group starts with both boxes checked, since !edit is then true and the group is not
    // queried. An edited group shows its stored flags.
    m_exclusive->setChecked(!edit || m_read->IsAttribMutExclusive(groupId));
    m_required->setChecked(!edit || m_read->IsAttribRequired(groupId));
}

void ZRCCdsAddNewNominalModGroupDlg::OnOK()
{
    // The two flags follow the common OK once it has written (also when errors keep the dialog open), not
    // when it stopped before writing anything.
    if (!ReadFields() || !PrepareValues()) {
        return;
    }
    m_document.SetAttribNumeric(m_groupId, false);
    SetPredefined();
    m_document.SetElementName(m_groupId, m_groupName, true);
    ApplyConnections(m_tree->topLevelItem(0));
    // The flags are written before FinishOk, so they are stored whether or not that call closes
    // the dialog.
    m_document.SetAttribMutExclusive(m_groupId, m_exclusive->isChecked());
    m_document.SetAttribRequired(m_groupId, m_required->isChecked());
    FinishOk();
}
