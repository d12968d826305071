/*
 * Shows one modifier group for editing: its name, nominal or numeric kind, value list or number
 * range, and the behaviors linked to it. The constructor only builds the controls; StartUp then
 * loads the group, calling the same handlers that serve the user's clicks. While the dialog is
 * open, changes stay in the controls and in m_from, m_to and m_precision. OnOK reads the fields,
 * asks about deleted values before the first write, writes the group, its values and its links
 * through the document, and ends in FinishOk, which may keep the dialog open when the group has
 * errors.
 */
#include "ZRCCdsAttribValuesDlg.h"

#include "ZRCCdsModGroupDlgTexts.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssElement.h"
#include "ZRCCssError.h"
#include "ZRCCssErrorManager.h"
#include "ZRIApStNonConstInterface.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRCCdsWarningIds.h"
#include "gui/ZCGuiCtrlHyperlink.h"
#include "gui/ZCGuiNumberEdit.h"
#include "gui/ZCSgrCGXGridListCtrl.h"
#include "gui/ZRCGuiControlBar.h"
#include "gui/ZRCGuiDlgWarning.h"
#include "gui/ZRCGuiInteraction.h"
#include "gui/ZRCGuiStyleManager.h"
#include "properties/ZRCCdsCheckedTreeCtrl.h"
#include "services/ErrorManagerService.h"
#include "services/Keprms.h"
#include "services/Txts.h"
#include "services/ZRCFWEmsUtils.h"
#include "services/ZRCGuiColorRef.h"
#include "services/ZRCRmSService.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <set>

using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;

namespace {

constexpr unsigned kErrorNotAdded = 0xA02B2E1Bu;
constexpr unsigned kErrorGroupErrors = 0xE02B3253u;
constexpr int kMaxPrecision = 6;
// The limits for from and to are staggered by one so that correcting the other bound stays in
// range: from at its maximum 99998 can push to up to 99999, and to at its minimum -99998 can push
// from down to -99999.
constexpr float kFromMin = -99999.0f;
constexpr float kFromMax = 99998.0f;
constexpr float kToMin = -99998.0f;
constexpr float kToMax = 99999.0f;
constexpr std::uint32_t kHeadingColour = 0xC89600;
constexpr std::uint32_t kExplanationColour = 0x666666;

void Report(unsigned errorId, const QStringList& arguments, const char* function, const char* file)
{
    if (ZRCFWEmsUtils::Report(errorId, arguments, function, file)) {
        ErrorManagerService::Display(0, 1);
    }
}

QString ToQ(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

QString Format(double value, int precision)
{
    // The clamp bounds the decimals: 2.5 with precision 2 gives "2.50", and a precision of 9 is
    // treated as 6. QString::number writes a period whatever the locale, which ParseNumber reads
    // back.
    return QString::number(value, 'f', std::clamp(precision, 0, kMaxPrecision));
}

// A number typed with a period or a comma before the decimals.
std::optional<double> ParseNumber(const QString& text)
{
    QString normal = text.trimmed();
    // After this "3,5" reads as 3.5 and "1,234" as 1.234, since a comma is not taken as a
    // thousands separator. "1.234,5" ends up with two periods and gives nullopt, as does empty
    // text.
    normal.replace(u',', u'.');
    bool ok = false;
    const double value = normal.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void SetTextColour(QLabel& label, std::uint32_t colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, ZRCGuiColorRef::ToQColor(colour));
    label.setPalette(palette);
}

QString Caption(const QString& label)
{
    QString text = label;
    if (text.endsWith(u':')) {
        text.chop(1);
    }
    return text;
}

} // namespace

// Only the controls are made here; the group is read in StartUp. document must deliver a read
// interface, because m_read is kept and used directly from then on.
ZRCCdsAttribValuesDlg::ZRCCdsAttribValuesDlg(ZRCCdsDoc& document, long groupId, bool numeric,
                                             bool blockOnErrors, long templateId, int dialogType,
                                             long behaviorId, QWidget* parent)
    : ZCGuiDialog(templateId, parent), m_document(document), m_read(document.GetCSInterface()),
      m_groupId(groupId), m_numeric(numeric), m_blockOnErrors(blockOnErrors), m_dialogType(dialogType),
      m_behaviorId(behaviorId)
{
    BuildControls();
}

ZRCCdsAttribValuesDlg::~ZRCCdsAttribValuesDlg()
{
    // The controls go after this part of the dialog; what they send while they go (the focus leaving a
    // range field) must not reach it.
    for (QObject* control : findChildren<QObject*>()) {
        // findChildren searches all levels, so controls inside the nested boxes are covered too.
        // Lambdas connected with this as context are cut as well, because this is their receiver.
        QObject::disconnect(control, nullptr, this, nullptr);
    }
}

void ZRCCdsAttribValuesDlg::BuildControls()
{
    SetBackground(*this, Qt::white);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(14, 12, 14, 10);
    body->setSpacing(16);
    root->addLayout(body, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(7);
    body->addLayout(left, 3);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setFont(ZRCGuiStyleManager::MakeFontStyle(8, true));
    SetTextColour(*m_heading, kHeadingColour);
    m_explanation = new QLabel(this);
    m_explanation->setObjectName(QStringLiteral("explanation"));
    m_explanation->setFont(ZRCGuiStyleManager::MakeFontStyle(3));
    m_explanation->setWordWrap(true);
    SetTextColour(*m_explanation, kExplanationColour);
    left->addWidget(m_heading);
    left->addWidget(m_explanation);

    // Gets no layout in this method. m_extra is an empty place between the explanation and the
    // kind buttons.
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("groupName"));
    m_extra = new QVBoxLayout;
    m_extra->setSpacing(6);
    left->addLayout(m_extra);

    auto* kinds = new QHBoxLayout;
    m_nominalRadio = new QRadioButton(Txts::GetString(TextNominalValues), this);
    m_nominalRadio->setObjectName(QStringLiteral("nominalValues"));
    m_numericRadio = new QRadioButton(Txts::GetString(TextNumericValues), this);
    m_numericRadio->setObjectName(QStringLiteral("numericValues"));
    // All four radio buttons share the dialog as parent, and Qt makes such buttons exclusive among
    // themselves. Two groups keep the choice of kind and the choice of entry independent.
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(m_nominalRadio);
    kindGroup->addButton(m_numericRadio);
    kinds->addWidget(m_nominalRadio);
    kinds->addWidget(m_numericRadio);
    kinds->addStretch(1);
    left->addLayout(kinds);
    // clicked is not sent by setChecked, so code that checks a button also has to call the handler
    // when it wants its effect.
    connect(m_nominalRadio, &QRadioButton::clicked, this, &ZRCCdsAttribValuesDlg::OnNominalClicked);
    connect(m_numericRadio, &QRadioButton::clicked, this, &ZRCCdsAttribValuesDlg::OnNumericClicked);

    auto* entry = new QHBoxLayout;
    m_freeRadio = new QRadioButton(Txts::GetString(TextFreeEntryRange), this);
    m_freeRadio->setObjectName(QStringLiteral("freeEntry"));
    m_predefinedRadio = new QRadioButton(Txts::GetString(TextPredefinedValues), this);
    m_predefinedRadio->setObjectName(QStringLiteral("predefinedValues"));
    auto* entryGroup = new QButtonGroup(this);
    entryGroup->addButton(m_freeRadio);
    entryGroup->addButton(m_predefinedRadio);
    entry->addWidget(m_freeRadio);
    entry->addWidget(m_predefinedRadio);
    entry->addStretch(1);
    left->addLayout(entry);
    connect(m_freeRadio, &QRadioButton::clicked, this, [this] { SetFreeEntry(true); });
    connect(m_predefinedRadio, &QRadioButton::clicked, this, &ZRCCdsAttribValuesDlg::PredefinedSwitch);

    m_precisionBox = new QWidget(this);
    auto* precision = new QHBoxLayout(m_precisionBox);
    precision->setContentsMargins(0, 0, 0, 0);
    m_precisionList = new QComboBox(m_precisionBox);
    m_precisionList->setObjectName(QStringLiteral("precision"));
    // Item index and number of decimals are the same, which lets the index be used as m_precision.
    // The handler is connected after the loop because the first item already moves the index from
    // -1 to 0, and OnPrecisionChanged uses fields and a list that do not exist yet.
    for (int decimals = 0; decimals <= kMaxPrecision; ++decimals) {
        m_precisionList->addItem(QString::number(decimals));
    }
    auto* precisionLabel = new QLabel(Txts::GetString(TextDecimals), m_precisionBox);
    precisionLabel->setBuddy(m_precisionList);
    precision->addWidget(precisionLabel);
    precision->addWidget(m_precisionList);
    precision->addStretch(1);
    left->addWidget(m_precisionBox);
    connect(m_precisionList, &QComboBox::currentIndexChanged, this,
            &ZRCCdsAttribValuesDlg::OnPrecisionChanged);

    m_rangeBox = new QWidget(this);
    auto* range = new QHBoxLayout(m_rangeBox);
    range->setContentsMargins(0, 0, 0, 0);
    m_fromField = new ZCGuiNumberEdit(QStringLiteral("rangeFrom"), m_rangeBox);
    m_toField = new ZCGuiNumberEdit(QStringLiteral("rangeTo"), m_rangeBox);
    auto* fromLabel = new QLabel(Txts::GetString(TextFrom), m_rangeBox);
    fromLabel->setObjectName(QStringLiteral("fromLabel"));
    auto* toLabel = new QLabel(Txts::GetString(TextTo), m_rangeBox);
    toLabel->setObjectName(QStringLiteral("toLabel"));
    fromLabel->setBuddy(&m_fromField->GetField());
    toLabel->setBuddy(&m_toField->GetField());
    range->addWidget(fromLabel);
    range->addWidget(m_fromField, 1);
    range->addSpacing(10);
    range->addWidget(toLabel);
    range->addWidget(m_toField, 1);
    left->addWidget(m_rangeBox);
    connect(m_fromField, &ZCGuiNumberEdit::EditingFinished, this, &ZRCCdsAttribValuesDlg::OnFromFinished);
    connect(m_toField, &ZCGuiNumberEdit::EditingFinished, this, &ZRCCdsAttribValuesDlg::OnToFinished);
    // Steps from the typed text and not from m_from, so a number not yet taken over counts; with
    // text that is no number the step is ignored.
    connect(m_fromField, &ZCGuiNumberEdit::Stepped, this, [this](int delta) {
        if (const std::optional<double> value = ParseNumber(m_fromField->GetText())) {
            m_from = static_cast<float>(*value + delta);
            ClampFrom();
            OnPrecisionChanged();
        }
    });
    connect(m_toField, &ZCGuiNumberEdit::Stepped, this, [this](int delta) {
        if (const std::optional<double> value = ParseNumber(m_toField->GetText())) {
            m_to = static_cast<float>(*value + delta);
            ClampTo();
            OnPrecisionChanged();
        }
    });

    m_valuesBox = new QWidget(this);
    auto* values = new QVBoxLayout(m_valuesBox);
    values->setContentsMargins(0, 0, 0, 0);
    values->setSpacing(2);
    m_bar = new ZRCGuiControlBar(11796, QString(), m_valuesBox);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_bar->AddCommand(CmdDeleteRow, Txts::GetString(TextDelete));
    m_bar->AddCommand(CmdAddRow, Txts::GetString(TextAdd));
    connect(m_bar, &ZRCGuiControlBar::CommandTriggered, this, [this](unsigned id) {
        if (id == CmdDeleteRow) {
            OnDeleteValues();
        } else if (id == CmdAddRow) {
            OnAddValue();
        }
    });
    m_values = new ZCSgrCGXGridListCtrl(m_valuesBox);
    m_values->setObjectName(QStringLiteral("valuesList"));
    m_values->setColumnCount(kValueColumn + 1);
    m_values->setColumnHidden(0, true);
    m_values->horizontalHeader()->hide();
    m_values->horizontalHeader()->setStretchLastSection(true);
    m_values->SetTabLeavesGrid(true);
    connect(m_values, &ZCSgrCGXGridListCtrl::CellEdited, this, &ZRCCdsAttribValuesDlg::OnValueEdited);
    values->addWidget(m_bar);
    values->addWidget(m_values, 1);
    // The values take the spare height; in range mode (values hidden) it goes below the controls.
    left->addWidget(m_valuesBox, 100);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    m_treeLabel = new QLabel(Txts::Format(TextLinkedToGroup, {Txts::GetString(TextBehaviors)}), this);
    m_treeLabel->setObjectName(QStringLiteral("treeLabel"));
    m_tree = new ZRCCdsCheckedTreeCtrl(this);
    m_tree->setObjectName(QStringLiteral("behaviorsTree"));
    right->addWidget(m_treeLabel);
    right->addWidget(m_tree, 1);
    body->addLayout(right, 2);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("buttonPanel"));
    SetBackground(*panel, QApplication::palette().color(QPalette::Button));
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(14, 8, 14, 8);
    m_backLink = new ZCGuiCtrlHyperlink(Txts::GetString(TextOtherModifierGroupKind), panel);
    m_backLink->setObjectName(QStringLiteral("backLink"));
    connect(m_backLink, &QAbstractButton::clicked, this, [this] {
        // Set before reject, so that after closing the link can be told from a plain Cancel.
        m_backLinkUsed = true;
        reject();
    });
    buttons->addWidget(m_backLink);
    buttons->addStretch(1);
    m_ok = AddOkCancel(*buttons, *panel);
    root->addWidget(panel);
    connect(m_name, &QLineEdit::textChanged, this, &ZRCCdsAttribValuesDlg::UpdateOkButton);
    resize(760, 500);
}

// Needs the controls, and returns whether the dialog type is an edit type, the same answer that
// picks the heading. The window title set here and the one set in StartUp replace each other, so
// the later call wins.
bool ZRCCdsAttribValuesDlg::ShowTexts(unsigned headingNew, unsigned headingEdit, unsigned explanation)
{
    const bool edit = ZRCCdsModGroupDlgTexts::IsEditType(m_dialogType);
    m_heading->setText(Txts::GetString(edit ? headingEdit : headingNew));
    m_explanation->setText(Txts::GetString(explanation));
    m_ok->setText(ZRCCdsModGroupDlgTexts::OkCaption(m_dialogType));
    setWindowTitle(ZRCCdsModGroupDlgTexts::Title(m_dialogType, *m_read, m_behaviorId));
    return edit;
}

// Loads the scheme's state into the controls in an order that matters: range and precision first,
// then the values, then the kind, whose handler sets the numeric mode of the list. A missing group
// takes the branch for predefined values.
void ZRCCdsAttribValuesDlg::StartUp()
{
    m_values->setRowCount(0);
    // 2. The group as it is.
    if (const ZRCCssAttribute* group = m_read->GetAttribute(m_groupId)) {
        m_precision = std::clamp(static_cast<int>(group->GetPrecision()), 0, kMaxPrecision);
        m_groupName = ToQ(group->GetName());
        m_from = group->GetRangeFrom();
        m_to = group->GetRangeTo();
    }
    // Moving the index runs OnPrecisionChanged, but a group with precision 0 leaves the first
    // index as it is and sends nothing; ShowRange is therefore called on its own.
    m_precisionList->setCurrentIndex(m_precision);
    ShowRange();
    // 3. The list's limits.
    m_values->SetMaxTextLength(
        static_cast<int>(ZRCRmSService::Instance().GetRestrictionValue(Keprms::MaxNameLength)));
    m_values->SetNumericMode(false, m_precision);
    // 4. and 5. Free entry, or the values.
    const ZRCCssAttribute* group = m_read->GetAttribute(m_groupId);
    if (group && !group->IsPredefined()) {
        m_freeRadio->setChecked(true);
        SetFreeEntry(false);
    } else {
        m_predefinedRadio->setChecked(true);
        for (const long child : m_read->GetChildIds(m_groupId)) {
            const ZRCCssAttribute* value = m_read->GetAttribute(child);
            // Inactive values are not listed. PrepareValues skips them as well, so their absence
            // from the list is not taken for a deletion.
            if (!value || value->IsInactive()) {
                continue;
            }
            QString name = ToQ(value->GetName());
            if (value->IsNumeric()) {
                name.replace(u',', u'.');
            }
            // The id travels with the name, so that OK can tell a renamed value from a new one.
            AppendValue(name, child);
        }
        PredefinedSwitch();
    }
    AppendEmptyRow();
    // 6. Nominal or numeric.
    if (m_numeric) {
        m_numericRadio->setChecked(true);
        OnNumericClicked();
    } else {
        m_nominalRadio->setChecked(true);
        OnNominalClicked();
    }
    // 7.
    setWindowTitle(Txts::Format(TextModifierGroupTitle, {Txts::GetString(TextModifier), m_groupName}));
    m_name->setText(m_groupName);
    FillBehaviorsTree();
    // Needed although setText sends textChanged: an empty name changes nothing in an empty field,
    // and OK has to be disabled then too.
    UpdateOkButton();
    // From here on OnNumericClicked asks before it switches a list that holds names.
    m_initialising = false;
}

void ZRCCdsAttribValuesDlg::FillBehaviorsTree()
{
    m_tree->PrepareLinkTree(Txts::GetString(TextBehaviors), 200, 60, 8);
    m_tree->SetColumnTitle(1, Txts::GetString(TextSelect));
    Css::OrderedIdMap top;
    m_read->GetTopLevelElements(Css::Behavior, top, true);
    for (const auto& [position, id] : top) {
        const ZRCCssElement* element = m_read->GetElement(id);
        if (!element) {
            continue;
        }
        Css::OrderedIdMap children;
        m_read->GetOrderedChildren(id, children, true);
        const bool linked = m_read->HasConnection(id, m_groupId);
        // A child counts as checked when it is linked itself, when its top-level element is
        // linked, or when it is the behavior the dialog was given. On OK, ApplyConnections adds a
        // link for a checked row without one, so the given behavior becomes linked unless the user
        // unchecks it.
        const auto check = [&](long behavior, bool groupLinked) {
            return groupLinked || m_read->HasConnection(behavior, m_groupId) || behavior == m_behaviorId
                       ? ECheck::Checked
                       : ECheck::Unchecked;
        };
        // A behavior group gets no check of its own, and ApplyConnectionsFrom passes over such
        // rows; a top-level element that is no group can be checked directly.
        QTreeWidgetItem* row = m_tree->AddElementRow(ToQ(element->GetName()), !children.empty(), id, nullptr,
                                                     element->IsGroup() ? ECheck::None : check(id, false));
        for (const auto& [childPosition, child] : children) {
            if (const ZRCCssElement* behavior = m_read->GetElement(child)) {
                m_tree->AddElementRow(ToQ(behavior->GetName()), false, child, row, check(child, linked));
            }
        }
        row->setExpanded(true);
    }
}

// ---- Values list ------------------------------------------------------------------------------------------

void ZRCCdsAttribValuesDlg::AppendValue(const QString& name, long elementId)
{
    // Keeps the empty entry row last. With rows A, B and an empty one, row starts at 3, drops to
    // 2, and the new name lands between B and the empty row. A cell with empty text but an id is
    // an existing value whose name was cleared, so it does not count as the entry row.
    int row = m_values->rowCount();
    // Before the empty last row, when there is one.
    if (row > 0 && m_values->GetCellText(row - 1, kValueColumn).isEmpty() &&
        !m_values->GetCellData(row - 1, kValueColumn).isValid()) {
        --row;
    }
    m_values->insertRow(row);
    m_values->SetCell(row, 0, ZCSgrCGXGridListCtrl::ECellKind::Text);
    m_values->SetCell(row, kValueColumn, ZCSgrCGXGridListCtrl::ECellKind::Edit, name);
    if (elementId != -1) {
        m_values->SetCellData(row, kValueColumn, static_cast<qlonglong>(elementId));
    }
}

void ZRCCdsAttribValuesDlg::AppendEmptyRow()
{
    const int row = m_values->rowCount();
    // Here the text alone decides, so repeated calls do not stack up empty rows.
    if (row > 0 && m_values->GetCellText(row - 1, kValueColumn).isEmpty()) {
        return;
    }
    m_values->insertRow(row);
    m_values->SetCell(row, 0, ZCSgrCGXGridListCtrl::ECellKind::Text);
    m_values->SetCell(row, kValueColumn, ZCSgrCGXGridListCtrl::ECellKind::Edit);
}

QStringList ZRCCdsAttribValuesDlg::GetValueNames() const
{
    QStringList names;
    for (int row = 0; row < m_values->rowCount(); ++row) {
        const QString name = m_values->GetCellText(row, kValueColumn).trimmed();
        if (!name.isEmpty()) {
            names << name;
        }
    }
    return names;
}

void ZRCCdsAttribValuesDlg::OnValueEdited(int row, int column)
{
    const QString text = m_values->GetCellText(row, column);
    if (text.trimmed() != text) {
        m_values->SetCellText(row, column, text.trimmed());
    }
    if (row == m_values->rowCount() - 1 && !text.trimmed().isEmpty()) {
        AppendEmptyRow();
    }
}

void ZRCCdsAttribValuesDlg::OnAddValue()
{
    AppendEmptyRow();
    const int last = m_values->rowCount() - 1;
    m_values->setFocus();
    m_values->setCurrentCell(last, kValueColumn);
    m_values->editItem(m_values->item(last, kValueColumn));
}

void ZRCCdsAttribValuesDlg::OnDeleteValues()
{
    if (m_values->rowCount() <= 1) {
        return;
    }
    // A set, because several selected cells may lie in one row; without a selection the current
    // row is used.
    std::set<int> rows;
    for (const QTableWidgetItem* cell : m_values->selectedItems()) {
        rows.insert(cell->row());
    }
    if (rows.empty() && m_values->currentRow() >= 0) {
        rows.insert(m_values->currentRow());
    }
    // Goes from the highest row down, as each removal shifts the rows below it. Removing row 1
    // before row 3 would turn row 3 into row 2, and the wrong one would go.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        m_values->RemoveRow(*it);
    }
    m_values->clearSelection();
    AppendEmptyRow();
    if (QTableWidgetItem* current = m_values->currentItem()) {
        m_values->editItem(current);
    }
}

// ---- Switches -------------------------------------------------------------------------------------------

bool ZRCCdsAttribValuesDlg::IsPredefinedChecked() const
{
    return m_predefinedRadio->isChecked();
}

void ZRCCdsAttribValuesDlg::EnableRangeControls(bool enabled)
{
    m_fromField->setEnabled(enabled);
    m_toField->setEnabled(enabled);
}

void ZRCCdsAttribValuesDlg::SetFreeEntry(bool freeEntry)
{
    if (freeEntry) {
        return;
    }
    m_values->setRowCount(0);
    AppendEmptyRow();
    m_values->viewport()->update();
    EnableRangeControls(true);
}

void ZRCCdsAttribValuesDlg::PredefinedSwitch()
{
    if (m_numericRadio->isChecked() && !IsPredefinedChecked()) {
        return;
    }
    m_values->setEnabled(true);
    m_values->setStyleSheet(QString());
    // Disabled range fields also stop ReadFields from insisting on a number in them.
    EnableRangeControls(false);
}

// Free entry and decimals apply to numeric values only, so both are disabled and the entry choice
// is moved to predefined values.
void ZRCCdsAttribValuesDlg::OnNominalClicked()
{
    m_freeRadio->setEnabled(false);
    m_predefinedRadio->setChecked(true);
    m_values->SetNumericMode(false, m_precision);
    m_precisionList->setEnabled(false);
    PredefinedSwitch();
}

void ZRCCdsAttribValuesDlg::OnNumericClicked()
{
    if (!m_numeric) {
        // Only a numeric group has numeric values.
        m_nominalRadio->setChecked(true);
        return;
    }
    if (!m_initialising && !GetValueNames().isEmpty()) {
        ZRIApStNonConstInterface* storage = m_document.GetAppStWriteIF();
        if (!ZRCGuiDlgWarning::WarningMessage(storage ? storage->GetSettings() : nullptr,
                                              kWarningSwitchToNumeric, TextSwitchToNumericQuestion, false,
                                              this)) {
            // setChecked sends no clicked, so this only puts the button back; this call has not
            // touched the mode of the list yet.
            m_nominalRadio->setChecked(true);
            return;
        }
    }
    m_precisionList->setEnabled(true);
    m_freeRadio->setEnabled(true);
    m_values->SetNumericMode(true, m_precision);
}

// ---- Range ----------------------------------------------------------------------------------------------

void ZRCCdsAttribValuesDlg::ShowRange()
{
    m_fromField->SetText(Format(m_from, m_precision));
    m_toField->SetText(Format(m_to, m_precision));
}

void ZRCCdsAttribValuesDlg::ClampFrom()
{
    // With from at 10 and to at 5, to becomes 11; equal bounds are left alone.
    m_from = std::clamp(m_from, kFromMin, kFromMax);
    if (m_from > m_to) {
        m_to = m_from + 1;
    }
    ShowRange();
}

void ZRCCdsAttribValuesDlg::ClampTo()
{
    // Mirror image of ClampFrom, with the bound just edited winning: to at 5 and from at 10 makes
    // from 4.
    m_to = std::clamp(m_to, kToMin, kToMax);
    if (m_from > m_to) {
        m_from = m_to - 1;
    }
    ShowRange();
}

void ZRCCdsAttribValuesDlg::OnFromFinished()
{
    // Text that is no number changes nothing here; it stays in the field, and ReadFields deals
    // with it at OK.
    if (const std::optional<double> value = ParseNumber(m_fromField->GetText())) {
        m_from = static_cast<float>(*value);
        ClampFrom();
    }
}

void ZRCCdsAttribValuesDlg::OnToFinished()
{
    if (const std::optional<double> value = ParseNumber(m_toField->GetText())) {
        m_to = static_cast<float>(*value);
        ClampTo();
    }
}

void ZRCCdsAttribValuesDlg::OnPrecisionChanged()
{
    m_precision = std::max(0, m_precisionList->currentIndex());
    m_values->SetNumericMode(m_values->IsNumericMode(), m_precision);
    ShowRange();
    if (!m_values->IsNumericMode()) {
        return;
    }
    for (int row = 0; row < m_values->rowCount(); ++row) {
        if (const std::optional<double> value = ParseNumber(m_values->GetCellText(row, kValueColumn))) {
            // The rounded text replaces the old one in the cell, so lost decimals do not return:
            // 2.718 becomes 2.7 at one decimal and 2.700 when three are chosen again. The range
            // differs, as ShowRange formats the stored m_from and m_to.
            m_values->SetCellText(row, kValueColumn, Format(*value, m_precision));
        }
    }
}

// ---- OK ---------------------------------------------------------------------------------------------------

void ZRCCdsAttribValuesDlg::UpdateOkButton()
{
    m_ok->setEnabled(!m_name->text().trimmed().isEmpty());
}

// Sends every call of accept through OnOK, so that the dialog is not accepted without the checks;
// FinishOk closes it through the base class.
void ZRCCdsAttribValuesDlg::accept()
{
    OnOK();
}

bool ZRCCdsAttribValuesDlg::ReadFields()
{
    // Brings a name still being typed into its cell, where PrepareValues will look for it.
    m_values->CommitOpenEdit();
    m_groupName = m_name->text().trimmed();
    m_precision = std::max(0, m_precisionList->currentIndex());
    for (ZCGuiNumberEdit* field : {m_fromField, m_toField}) {
        const std::optional<double> value = ParseNumber(field->GetText());
        if (!value) {
            // A range that is hidden or disabled is not in use, so unreadable text there is passed
            // over and the old bound kept.
            if (!field->isVisible() || !field->isEnabled()) {
                continue;
            }
            const QWidget* label = field == m_fromField
                                       ? m_rangeBox->findChild<QLabel*>(QStringLiteral("fromLabel"))
                                       : m_rangeBox->findChild<QLabel*>(QStringLiteral("toLabel"));
            const QString caption = Caption(static_cast<const QLabel*>(label)->text());
            ZRCGuiInteraction::Instance().Inform(Txts::Format(TextNotANumber, {caption}), windowTitle(),
                                                 ZRCGuiInteraction::Icon::Warning);
            field->GetField().setFocus();
            field->GetField().selectAll();
            return false;
        }
        (field == m_fromField ? m_from : m_to) = static_cast<float>(*value);
    }
    return true;
}

bool ZRCCdsAttribValuesDlg::ConfirmDeletingValues()
{
    ZRIApStNonConstInterface* storage = m_document.GetAppStWriteIF();
    return ZRCGuiDlgWarning::WarningMessage(storage ? storage->GetSettings() : nullptr, kWarningDeleteValues,
                                            TextDeleteRemovedValuesQuestion, false, this);
}

// Sorts the list into m_entries and m_removed without writing; SetPredefined later carries both
// out. False means the user refused the deletion.
bool ZRCCdsAttribValuesDlg::PrepareValues()
{
    m_entries.clear();
    m_removed.clear();
    m_repeatedLeftOut = false;
    std::set<QString> names;
    std::set<long> kept;
    for (int row = 0; row < m_values->rowCount(); ++row) {
        const QString name = m_values->GetCellText(row, kValueColumn).trimmed();
        if (name.isEmpty()) {
            continue;
        }
        // The first row with a name wins, and the comparison heeds case. If the rows for ids 5 and
        // 6 both say "Low", 6 is not kept and so lands in m_removed.
        if (!names.insert(name).second) {
            m_repeatedLeftOut = true;
            continue;
        }
        const QVariant cellData = m_values->GetCellData(row, kValueColumn);
        const long element = cellData.isValid() ? static_cast<long>(cellData.toLongLong()) : -1;
        m_entries.push_back({name, element});
        kept.insert(element);
    }
    for (const long child : m_read->GetChildIds(m_groupId)) {
        if (!kept.contains(child) && !m_read->IsElementInactive(child)) {
            m_removed.push_back(child);
        }
    }
    // Asked before anything is written: No leaves the scheme and the list as they are.
    return m_removed.empty() || ConfirmDeletingValues();
}

void ZRCCdsAttribValuesDlg::SetPredefined()
{
    m_document.SetAttribPredefined(m_groupId, true);
    if (m_repeatedLeftOut) {
        Report(kErrorNotAdded, {}, ZRC_FWEMS_HERE);
    }
    // Deletions come before additions: if "Low" was deleted and typed again in a new row, the old
    // value is dealt with before the new one reaches the group.
    for (const long child : m_removed) {
        m_document.DeleteElement(child, false);
    }
    bool failed = false;
    for (const ValueEntry& entry : m_entries) {
        if (entry.element != -1) {
            m_document.SetAttribNumeric(entry.element, m_numeric);
            const ZRCCssElement* value = m_read->GetElement(entry.element);
            // Renaming a numeric value gives it a new key code: only a changed name is written.
            if (value && ToQ(value->GetName()) != entry.name) {
                m_document.SetAttributeName(entry.element, entry.name);
            }
            continue;
        }
        // The group's values are their own scope: a name used in another group is no obstacle.
        if (m_document.AddNewElement(Css::Modifier, m_groupId, entry.name, true) == -1) {
            failed = true;
        }
    }
    if (failed) {
        Report(kErrorNotAdded, {}, ZRC_FWEMS_HERE);
    }
}

void ZRCCdsAttribValuesDlg::ApplyConnections(QTreeWidgetItem* item)
{
    // Each behavior is checked once, after all links are written.
    m_document.BeginCheckBatch();
    ApplyConnectionsFrom(item);
    m_document.EndCheckBatch();
}

// item may be null, which ends the recursion at rows without children and also covers an empty
// tree. The loop walks the siblings, so starting at the first top-level row reaches the whole
// tree.
void ZRCCdsAttribValuesDlg::ApplyConnectionsFrom(QTreeWidgetItem* item)
{
    for (; item; item = ZCTgcCheckedTreeGridCtrl::GetNextSibling(item)) {
        const long behavior = m_tree->GetRowElementId(item);
        const ECheck check = m_tree->GetCheck(item, 1);
        if (behavior != -1 && check != ECheck::None) {
            const bool linked = m_read->HasConnection(behavior, m_groupId);
            if (ZCTgcCheckedTreeGridCtrl::IsCheckedValue(check)) {
                if (!linked) {
                    m_document.AddNewConnection(behavior, m_groupId);
                }
            } else if (linked) {
                m_document.RemoveConnection(behavior, m_groupId);
            }
        }
        ApplyConnectionsFrom(m_tree->GetFirstChild(item));
    }
}

// Everything is already written when this runs, so a false result leaves the dialog open over the
// changed scheme; nothing is undone.
bool ZRCCdsAttribValuesDlg::FinishOk()
{
    const ZRCCssErrorManager* errors = m_document.GetErrorManager();
    const std::vector<ZRCCssError> found =
        errors ? errors->GetErrorsForElement(m_groupId) : std::vector<ZRCCssError>();
    // Without m_blockOnErrors the dialog closes even when the group has errors, and a missing
    // error manager counts as no errors.
    if (!m_blockOnErrors || found.empty()) {
        m_document.UpdateAllViews(nullptr, ZRCCdsDoc::HintAttributeGroupsEdited, nullptr);
        // Calls the base class directly, since the accept of this class would run OnOK again.
        ZCGuiDialog::accept();
        return true;
    }
    QString text;
    for (const ZRCCssError& error : found) {
        text += u'\n' + ToQ(error.GetErrorStr());
    }
    Report(kErrorGroupErrors, {text}, ZRC_FWEMS_HERE);
    return false;
}

void ZRCCdsAttribValuesDlg::OnOK()
{
    if (!ReadFields()) {
        return;
    }
    // A nominal group always has predefined values; a numeric one follows the entry choice.
    const bool predefined = !m_numeric || IsPredefinedChecked();
    // Both questions come before the first write, so No leaves the scheme as it was. For a range,
    // the question is asked only when the group already has a value list.
    if (predefined ? !PrepareValues() : (m_read->HasAttribValueList(m_groupId) && !ConfirmDeletingValues())) {
        return;
    }
    if (m_numeric) {
        m_document.SetAttribNumeric(m_groupId, true);
        m_document.SetGroup(m_groupId, true);
        m_document.SetAttribPrecision(m_groupId, m_precision);
    } else {
        m_document.SetAttribNumeric(m_groupId, false);
    }
    if (predefined) {
        SetPredefined();
    } else {
        m_document.SetAttribPredefined(m_groupId, false);
        // ReadFields takes the bounds as typed, so 8 to 5 can still arrive here; to is kept and
        // from becomes 4.
        if (m_from > m_to) {
            m_from = m_to - 1;
        }
        m_document.SetAttribRangeFrom(m_groupId, m_from);
        m_document.SetAttribRangeTo(m_groupId, m_to);
    }
    m_document.SetElementName(m_groupId, m_groupName, true);
    ApplyConnections(m_tree->topLevelItem(0));
    // Comes last, because the errors it looks up have to reflect the finished group and its links.
    FinishOk();
}
