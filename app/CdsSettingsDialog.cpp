/*
 * Shows a Values snapshot in widgets and hands back an edited copy of it. The constructor keeps
 * the snapshot in m_initial and fills the widgets from it; GetValues starts from that snapshot and
 * overwrites what the widgets hold. Nothing here changes the scheme or the rights service, so the
 * caller has to apply the result once the dialog is accepted. The rights limits go through
 * m_limits, which ties a restriction id to its spin box.
 */
#include "CdsSettingsDialog.h"

#include "services/Keprms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The range is set before the value because a spin box cuts a value to its current range, which is
// 0 to 99 at first: 500 would become 99. Input outside the range is shown at the nearest end, so 0
// becomes 1 and 250000 becomes 100000, and GetValues returns that number even if the box was not
// touched.
QSpinBox* MaximumBox(int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(1, 100000);
    box->setValue(std::max(1, value));
    return box;
}

// An id added to LimitIds without a case here still gets a row, labelled with its bare number.
QString LimitLabel(long id)
{
    switch (id) {
    case Keprms::MaxSubjects:
        return QObject::tr("Subjects at most:");
    case Keprms::MaxBehaviors:
        return QObject::tr("Behaviors at most:");
    case Keprms::MaxModifiers:
        return QObject::tr("Modifiers at most:");
    case Keprms::MaxHierarchyDepth:
        return QObject::tr("Group levels at most:");
    case Keprms::MaxGroupsOfAKind:
        return QObject::tr("Groups of a kind at most:");
    case Keprms::MaxNameLength:
        return QObject::tr("Name length at most:");
    case Keprms::MaxDescriptionLength:
        return QObject::tr("Description length at most:");
    default:
        return QString::number(id);
    }
}

} // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The constructor makes a rights row for an id listed here; an id left out has no box.
const std::vector<long>& CdsSettingsDialog::LimitIds()
{
    static const std::vector<long> ids = {Keprms::MaxSubjects,       Keprms::MaxBehaviors,    Keprms::MaxModifiers,
                                          Keprms::MaxHierarchyDepth, Keprms::MaxGroupsOfAKind, Keprms::MaxNameLength,
                                          Keprms::MaxDescriptionLength};
    return ids;
}

CdsSettingsDialog::CdsSettingsDialog(const Values& values, QWidget* parent)
    : QDialog(parent), m_initial(values), m_sampling(new QComboBox(this)), m_automaticCheck(new QCheckBox(this)),
      m_keyCodeLength(new QSpinBox(this)), m_compatibility(new QCheckBox(this)),
      m_maxSubjects(MaximumBox(values.settings.GetRVMaxAllowedElements(Css::Subject), this)),
      m_maxBehaviors(MaximumBox(values.settings.GetRVMaxAllowedElements(Css::Behavior), this)),
      m_maxModifiers(MaximumBox(values.settings.GetRVMaxAllowedElements(Css::Modifier), this)),
      m_canDeleteScored(new QCheckBox(this)), m_locked(new QCheckBox(this)),
      m_modifiersHidden(new QCheckBox(this)), m_instantaneousHidden(new QCheckBox(this))
{
    setObjectName(QStringLiteral("CdsSettingsDialog"));
    setWindowTitle(tr("Coding Scheme Settings"));

    // The number stored with an entry is the sampling method itself, so GetValues depends neither
    // on the row nor on the translated text.
    m_sampling->addItem(tr("Continuous sampling"), 1);
    m_sampling->addItem(tr("Instantaneous sampling"), 2);
    m_sampling->addItem(tr("Continuous and instantaneous sampling"), 3);
    // findData gives -1 for a method that is not in the list, and the first entry is then chosen:
    // a samplingMethod of 7 shows as continuous and comes back as 1.
    m_sampling->setCurrentIndex(std::max(0, m_sampling->findData(values.samplingMethod)));

    m_automaticCheck->setText(tr("Check the coding scheme after every change"));
    m_automaticCheck->setChecked(values.settings.GetAutomaticCheck());
    m_keyCodeLength->setRange(1, ZRCCodingSchemeSettings::kMaxKeyCodeLength);
    m_keyCodeLength->setValue(values.settings.GetKeyCodeLength());
    m_canDeleteScored->setText(tr("Allow deleting elements that have been scored"));
    m_canDeleteScored->setChecked(values.settings.CanDeleteScoredElements());
    m_locked->setText(tr("Lock the configuration (read-only)"));
    m_locked->setChecked(values.locked);

    auto* general = new QFormLayout;
    general->addRow(tr("Sampling method:"), m_sampling);
    general->addRow(tr("Key code length:"), m_keyCodeLength);
    general->addRow(m_automaticCheck);
    general->addRow(m_canDeleteScored);
    general->addRow(m_locked);

    auto* compatibility = new QGroupBox(tr("Compatibility"), this);
    m_compatibility->setText(tr("Keep within these maxima"));
    m_compatibility->setChecked(values.settings.GetCheckRVCompatibility());
    auto* limits = new QFormLayout(compatibility);
    limits->addRow(m_compatibility);
    limits->addRow(tr("Subjects:"), m_maxSubjects);
    limits->addRow(tr("Behaviors:"), m_maxBehaviors);
    limits->addRow(tr("Modifiers:"), m_maxModifiers);
    for (QSpinBox* box : {m_maxSubjects, m_maxBehaviors, m_maxModifiers}) {
        // The toggled signal is sent on a change, and the check box was set before this
        // connection, so the starting state is applied by hand. A disabled box keeps its number,
        // and GetValues still reads it.
        box->setEnabled(m_compatibility->isChecked());
        connect(m_compatibility, &QCheckBox::toggled, box, &QWidget::setEnabled);
    }

    auto* rights = new QGroupBox(tr("Rights"), this);
    auto* rightsLayout = new QFormLayout(rights);
    for (const long id : LimitIds()) {
        auto* box = new QSpinBox(rights);
        box->setObjectName(QStringLiteral("limit%1").arg(id));
        // Depth counts the group levels: the fixed subject groups and their subjects need two.
        box->setRange(id == Keprms::MaxHierarchyDepth ? 2 : 1, 1000000);
        const auto known = values.limits.find(id);
        // A limit missing from the values starts at the lowest number allowed, 2 for the depth and
        // 1 for the others, and GetValues then returns it as an entry like the rest.
        box->setValue(known != values.limits.end() ? static_cast<int>(known->second) : box->minimum());
        rightsLayout->addRow(LimitLabel(id), box);
        m_limits[id] = box;
    }
    m_modifiersHidden->setText(tr("Hide the modifiers"));
    m_modifiersHidden->setChecked(values.modifiersHidden);
    m_instantaneousHidden->setText(tr("Hide the instantaneous-sampling choice of subjects"));
    m_instantaneousHidden->setChecked(values.instantaneousChoiceHidden);
    rightsLayout->addRow(m_modifiersHidden);
    rightsLayout->addRow(m_instantaneousHidden);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Both buttons just close the dialog with a result. Cancel does not put the widgets back, so
    // GetValues would still return the edits.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(general);
    layout->addWidget(compatibility);
    layout->addWidget(rights);
    layout->addWidget(buttons);
}

CdsSettingsDialog::Values CdsSettingsDialog::GetValues() const
{
    // Starting from the snapshot keeps what has no widget here, such as a limit whose id is not in
    // LimitIds.
    Values values = m_initial;
    values.samplingMethod = m_sampling->currentData().toInt();
    values.settings.SetAutomaticCheck(m_automaticCheck->isChecked());
    values.settings.SetKeyCodeLength(m_keyCodeLength->value());
    values.settings.SetCheckRVCompatibility(m_compatibility->isChecked());
    values.settings.SetRVMaxAllowedElements(Css::Subject, m_maxSubjects->value());
    values.settings.SetRVMaxAllowedElements(Css::Behavior, m_maxBehaviors->value());
    values.settings.SetRVMaxAllowedElements(Css::Modifier, m_maxModifiers->value());
    values.settings.SetCanDeleteScoredElements(m_canDeleteScored->isChecked());
    values.locked = m_locked->isChecked();
    for (const auto& [id, box] : m_limits) {
        values.limits[id] = box->value();
    }
    values.modifiersHidden = m_modifiersHidden->isChecked();
    values.instantaneousChoiceHidden = m_instantaneousHidden->isChecked();
    return values;
}
