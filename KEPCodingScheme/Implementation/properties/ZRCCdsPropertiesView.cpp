/*
 * Shows one element of the coding scheme in a form and writes what the user types back to the
 * document. ShowElement commits typed text, then ShowElementNow looks the element up, sets the
 * general enabled state and calls the panel method for its kind, which decides what is visible and
 * what may change. m_current names the element that the fields belong to; CommitField and
 * RestoreField work through it, so it must change together with the fields. Unlocking and
 * refreshing both go through ShowElement again, so that the rules of each kind are applied in one
 * place.
 */
#include "ZRCCdsPropertiesView.h"

#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"
#include "ZRICdsPropertiesHeader.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRCCdsWaitCursor.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "gui/ZCGuiCtrlGraphicXPBtn.h"
#include "gui/ZRCGuiControlColorHatch.h"
#include "services/Keprms.h"
#include "services/Txts.h"
#include "services/ZRCRmSService.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Text colour of the section titles.
const QColor kSectionTitleColor(53, 110, 170);
// Header background while another view is active.
const QColor kInactiveHeaderColor(208, 212, 221);

// The number of characters that can be typed as a start or stop key code.
constexpr int kKeyCodeLimit = 3;
// The least height of the link tree: its header and about four rows.
constexpr int kLinkTreeMinimumHeight = 96;

QString QStr(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

QLabel* SectionTitle(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kSectionTitleColor);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Names a widget and returns it with its own type, so that it can be created, named and assigned
// in one expression.
template <class T> T* Named(T* widget, const char* objectName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

} // namespace

// BuildForm creates the fields that ApplyTextLimits changes, so it has to run first. It ends by
// showing the empty form, which leaves the fields disabled until an element is shown.
ZRCCdsPropertiesView::ZRCCdsPropertiesView(ZCGuiDocument* document, QWidget* parent)
    : ZCGuiView(document, parent)
{
    BuildForm();
    ApplyTextLimits();
}

ZRCCdsPropertiesView::~ZRCCdsPropertiesView()
{
    // The fields outlive this part of the view by a moment; no focus change may reach the handlers then.
    for (QLineEdit* field : {m_name, m_description, m_startCode, m_stopCode}) {
        field->removeEventFilter(this);
    }
    // The link tree is a member of the owner interface; take it out of the form before the form's widgets
    // go, so that it is destroyed once, as a member.
    GetLinkTree().setParent(nullptr);
}

ZRCCdsDoc* ZRCCdsPropertiesView::Doc() const
{
    return dynamic_cast<ZRCCdsDoc*>(GetDocument());
}

// Null when the view has no document of the expected type, so callers that can run without one
// test the result.
const ZRICssSReadInterface* ZRCCdsPropertiesView::Service() const
{
    ZRCCdsDoc* doc = Doc();
    return doc ? doc->GetCSInterface() : nullptr;
}

// ---- Form -------------------------------------------------------------------------------------------------

void ZRCCdsPropertiesView::BuildForm()
{
    // The area below the properties header is low (263 px with the header): the form keeps the natural
    // height of its fields and scrolls inside it, and the link tree takes the height that is left.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = Named(new QScrollArea(this), "propertiesScrollArea");
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // The form follows the width of the scroll area and can grow into spare height, which is what
    // lets the link tree stretch. The vertical bar appears when the area is lower than the form's
    // minimum height.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scrollArea);
    auto* form = Named(new QWidget(m_scrollArea), "propertiesForm");
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(4);
    int row = 0;
    // Adds one labelled row. The entry in m_labels lets ShowControl hide the label with its field,
    // and the event filter brings focus loss, Enter and Escape to eventFilter. The field spans
    // columns 1 to 3, which the sound row below divides among path, browse button and play button;
    // row is captured by reference, so that row continues the count.
    auto addField = [&](QLineEdit* edit, const char* labelName, const QString& text) {
        auto* label = Named(new QLabel(text, this), labelName);
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1, 1, 3);
        m_labels[edit] << label;
        edit->installEventFilter(this);
        ++row;
    };
    m_name = Named(new QLineEdit(this), "nameEdit");
    addField(m_name, "nameLabel", Txts::GetString(TextName));
    m_description = Named(new QLineEdit(this), "descriptionEdit");
    addField(m_description, "descriptionLabel", Txts::GetString(TextDescription));
    m_startCode = Named(new QLineEdit(this), "startCodeEdit");
    addField(m_startCode, "startCodeLabel", Txts::GetString(TextStartKeyCode));
    m_stopCode = Named(new QLineEdit(this), "stopCodeEdit");
    addField(m_stopCode, "stopCodeLabel", Txts::GetString(TextStopKeyCode));

    // The path is read-only and gets no event filter: nothing can be typed into it, so there is
    // nothing to commit. Its row is built by hand because two buttons share it.
    m_soundFile = Named(new QLineEdit(this), "soundFileEdit");
    m_soundFile->setReadOnly(true);
    auto* soundLabel = Named(new QLabel(Txts::GetString(TextSoundFile), this), "soundFileLabel");
    fields->addWidget(soundLabel, row, 0);
    fields->addWidget(m_soundFile, row, 1);
    m_labels[m_soundFile] << soundLabel;
    m_browseSound = Named(new QPushButton(Txts::GetString(TextEllipsis), this), "browseSoundButton");
    m_browseSound->setToolTip(Txts::GetString(TextChooseSoundFile));
    fields->addWidget(m_browseSound, row, 2);
    m_playSound = Named(new ZCGuiCtrlGraphicXPBtn(this), "playSoundButton");
    m_playSound->SetImage(QIcon(QStringLiteral(":/gui/icons/tgc-sound.svg")), QSize(16, 16));
    m_playSound->setToolTip(Txts::GetString(TextPlaySound));
    // Lets Tab reach the button; FocusProperty also sends the sound column here.
    m_playSound->setFocusPolicy(Qt::StrongFocus);
    fields->addWidget(m_playSound, row, 3);
    ++row;
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    m_addComment = Named(new QCheckBox(Txts::GetString(TextAlwaysAddComment), this), "addCommentCheck");
    layout->addWidget(m_addComment);

    m_sectionTitle = SectionTitle(QStringLiteral("sectionTitle"), this);
    layout->addWidget(m_sectionTitle);

    m_flagsFrame = Named(new QWidget(this), "flagsFrame");
    auto* flags = new QVBoxLayout(m_flagsFrame);
    flags->setContentsMargins(12, 0, 0, 0);
    flags->setSpacing(2);
    m_state = Named(new QRadioButton(Txts::GetString(TextStateEvent), m_flagsFrame), "stateRadio");
    m_point = Named(new QRadioButton(Txts::GetString(TextPointEvent), m_flagsFrame), "pointRadio");
    m_defaultState =
        Named(new QRadioButton(Txts::GetString(TextDefaultStateEvent), m_flagsFrame), "defaultStateRadio");
    m_continuous =
        Named(new QRadioButton(Txts::GetString(TextContinuousSampling), m_flagsFrame), "continuousRadio");
    m_instantaneous = Named(new QRadioButton(Txts::GetString(TextInstantaneousSampling), m_flagsFrame),
                            "instantaneousRadio");
    m_mutExclusive =
        Named(new QCheckBox(Txts::GetString(TextMutuallyExclusive), m_flagsFrame), "mutExclusiveCheck");
    m_exhaustive = Named(new QCheckBox(Txts::GetString(TextExhaustive), m_flagsFrame), "exhaustiveCheck");
    m_numeric = Named(new QCheckBox(Txts::GetString(TextNumeric), m_flagsFrame), "numericCheck");
    m_predefined =
        Named(new QRadioButton(Txts::GetString(TextPredefinedValues), m_flagsFrame), "predefinedRadio");
    m_free = Named(new QRadioButton(Txts::GetString(TextFreeValues), m_flagsFrame), "freeRadio");
    m_required = Named(new QCheckBox(Txts::GetString(TextRequired), m_flagsFrame), "requiredCheck");
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_state, m_point, m_defaultState, m_continuous, m_instantaneous,
                                         m_mutExclusive, m_exhaustive, m_numeric}) {
        flags->addWidget(widget);
    }
    auto* valueKind = new QHBoxLayout;
    valueKind->setContentsMargins(16, 0, 0, 0);
    valueKind->addWidget(m_predefined);
    valueKind->addWidget(m_free);
    valueKind->addStretch(1);
    flags->addLayout(valueKind);
    flags->addWidget(m_required);
    layout->addWidget(m_flagsFrame);

    // Radio buttons with the same parent exclude one another unless they are grouped. Without
    // these three groups, choosing a sampling method would clear the event type, since they all
    // sit in m_flagsFrame.
    m_eventTypeGroup = new QButtonGroup(this);
    m_eventTypeGroup->addButton(m_state);
    m_eventTypeGroup->addButton(m_point);
    m_eventTypeGroup->addButton(m_defaultState);
    m_samplingGroup = new QButtonGroup(this);
    m_samplingGroup->addButton(m_continuous);
    m_samplingGroup->addButton(m_instantaneous);
    m_valueKindGroup = new QButtonGroup(this);
    m_valueKindGroup->addButton(m_predefined);
    m_valueKindGroup->addButton(m_free);

    auto* colorRow = new QHBoxLayout;
    m_colorLabel = Named(new QLabel(Txts::GetString(TextColourAndPattern), this), "colorLabel");
    m_colorField = Named(new ZRCGuiControlColorHatch(this), "colorField");
    colorRow->addWidget(m_colorLabel);
    colorRow->addWidget(m_colorField);
    colorRow->addStretch(1);
    layout->addLayout(colorRow);

    m_inactive = Named(new QCheckBox(Txts::GetString(TextInactive), this), "inactiveCheck");
    // Shows the element's state only; it is changed from the element panes.
    m_inactive->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ignoring the mouse is not enough: with a focus policy the box could still be reached by Tab
    // and toggled with the space bar.
    m_inactive->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_inactive);

    m_treeTitle = SectionTitle(QStringLiteral("linkTreeTitle"), this);
    layout->addWidget(m_treeTitle);
    ZRCCdsCombinesCheckedTreeCtrl& tree = GetLinkTree();
    tree.setObjectName(QStringLiteral("linkTree"));
    // Unlike the other controls the tree is not allocated on the heap. The parent gives it its
    // place in the form, but must not delete it, which is why the destructor sets the parent back
    // to null.
    tree.setParent(this);
    tree.PrepareLinkTree(QString(), 90, 50, 8);
    // At least a few rows of links; more when the area has the height.
    tree.setMinimumHeight(kLinkTreeMinimumHeight);
    // The stretch factor 1 wins over the plain stretch added below, so the tree takes the spare
    // height while it is visible.
    layout->addWidget(&tree, 1);
    // Without the link tree (a behavior group, say) the spare height goes below the fields, not between them.
    layout->addStretch();
    m_scrollArea->setWidget(form);

    // The buttons are connected to clicked and not to toggled: setChecked does not emit clicked,
    // so filling the form for an element does not write its own values back to the document.
    connect(m_state, &QAbstractButton::clicked, this, [this] { OnClickedState(); });
    connect(m_point, &QAbstractButton::clicked, this, [this] { OnClickedPoint(); });
    connect(m_defaultState, &QAbstractButton::clicked, this, [this] { OnClickedDefaultState(); });
    connect(m_mutExclusive, &QAbstractButton::clicked, this, [this] { OnClickedMutExclusive(); });
    connect(m_exhaustive, &QAbstractButton::clicked, this, [this] { OnClickedExhaustive(); });
    connect(m_required, &QAbstractButton::clicked, this, [this] { OnClickedRequired(); });
    connect(m_numeric, &QAbstractButton::clicked, this, [this] { OnClickedNumeric(); });
    connect(m_predefined, &QAbstractButton::clicked, this, [this] { OnClickedPredefined(); });
    connect(m_free, &QAbstractButton::clicked, this, [this] { OnClickedFree(); });
    connect(m_addComment, &QAbstractButton::clicked, this, [this] { OnClickedAddComment(); });
    connect(m_continuous, &QAbstractButton::clicked, this,
            [this] { OnClickedSamplingGroup(Css::ContinuousSampling); });
    connect(m_instantaneous, &QAbstractButton::clicked, this,
            [this] { OnClickedSamplingGroup(Css::InstantaneousSampling); });
    connect(m_browseSound, &QAbstractButton::clicked, this, [this] { OnBrowseSound(); });
    connect(m_playSound, &QAbstractButton::clicked, this, [this] { OnPlaySound(); });
    connect(m_colorField, &QAbstractButton::clicked, this, [this] { OnClickedColor(); });
    connect(&tree, &ZCTgcCheckedTreeGridCtrl::CheckChanged, this,
            [this](QTreeWidgetItem* item, int column) { OnCheckChanged(item, column); });
    connect(&tree, &ZCTgcCheckedTreeGridCtrl::ChildrenWanted, this,
            [this](QTreeWidgetItem* item) { AddDeferredLinkRows(item); });

    m_numeric->setEnabled(false);
    // The empty form: nothing shown, nothing editable.
    ShowElement(-1);
}

// Sets the limits for typing from the rights service. It is called again for each element shown,
// because ShowText may have raised a field's limit for one long value.
void ZRCCdsPropertiesView::ApplyTextLimits()
{
    const ZRCRmSService& rights = ZRCRmSService::Instance();
    const long nameLimit = rights.GetRestrictionValue(Keprms::MaxNameLength);
    const long descriptionLimit = rights.GetRestrictionValue(Keprms::MaxDescriptionLength);
    // A service without a limit leaves the field's own.
    if (nameLimit > 0) {
        m_name->setMaxLength(static_cast<int>(nameLimit));
    }
    if (descriptionLimit > 0) {
        m_description->setMaxLength(static_cast<int>(descriptionLimit));
    }
    m_startCode->setMaxLength(kKeyCodeLimit);
    m_stopCode->setMaxLength(kKeyCodeLimit);
}

// With a limit of 10 and a stored name of 14 characters the limit becomes 14; setText would
// otherwise cut the name to 10, and the next edit would store the cut name. setText also clears
// the modified flag, so a value that is merely shown does not count as typed.
void ZRCCdsPropertiesView::ShowText(QLineEdit* field, const QString& text)
{
    // A field's limit binds what is typed; a value stored before the limit was lowered shows whole.
    if (text.size() > field->maxLength()) {
        field->setMaxLength(static_cast<int>(text.size()));
    }
    field->setText(text);
}

void ZRCCdsPropertiesView::OnInitialUpdate()
{
    ApplyTextLimits();
}

// Shows or hides a control together with the labels registered for it in m_labels. A control
// without an entry there changes alone, so the colour field's label has to be passed in a call of
// its own.
void ZRCCdsPropertiesView::ShowControl(QWidget* control, bool show)
{
    control->setVisible(show);
    const auto labels = m_labels.constFind(control);
    if (labels != m_labels.cend()) {
        for (QWidget* label : *labels) {
            label->setVisible(show);
        }
    }
}

// header may be null: SetHeaderTitle, UpdateHeaderLook and OnActivateView test it before they use
// it.
void ZRCCdsPropertiesView::SetHeader(ZRICdsPropertiesHeader* header)
{
    m_header = header;
}

void ZRCCdsPropertiesView::SetHeaderTitle(const QString& title)
{
    if (m_header) {
        m_header->SetTitle(title);
    }
}

void ZRCCdsPropertiesView::UpdateHeaderLook(bool active)
{
    if (m_header) {
        m_header->SetBackground(active ? QApplication::palette().color(QPalette::Active, QPalette::Highlight)
                                       : kInactiveHeaderColor);
    }
}

void ZRCCdsPropertiesView::OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView)
{
    ZCGuiView::OnActivateView(activate, activateView, deactiveView);
    // The header counts as part of this view, so the active colour stays when the header itself
    // becomes the active view. The cast is needed because the header is known here by its
    // interface and not as a ZCGuiView. The colour follows activateView and not the activate flag.
    const bool headerActive =
        m_header && activateView && dynamic_cast<ZRICdsPropertiesHeader*>(activateView) == m_header;
    UpdateHeaderLook(activateView == this || headerActive);
}

// ---- Enabling ---------------------------------------------------------------------------------------------

void ZRCCdsPropertiesView::EnableControls(bool enable)
{
    // m_enabled is the state that SetControlsEnabled set last, and it is false for an inactive
    // element too. Enabling the form while such an element is shown therefore runs ShowElement
    // again, which ends disabled once more. With no element shown, a request to enable leaves the
    // form disabled.
    if (enable == m_enabled) {
        return;
    }
    if (!enable || m_current == -1) {
        SetControlsEnabled(false);
        return;
    }
    // Enabling is showing the element again: each kind and state has its own rules for which control may
    // change, and they hold after an unlock as after a selection.
    ShowElement(m_current);
}

// Sets the general state, which the panel methods then refine control by control. The flags are
// listed beside their frame for a reason: Qt keeps a child disabled that was disabled by itself,
// so enabling just m_flagsFrame would leave a flag as the element before had it.
void ZRCCdsPropertiesView::SetControlsEnabled(bool enable)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_name,         m_description,  m_startCode, m_stopCode,    m_soundFile,
             m_addComment,   &GetLinkTree(), m_playSound, m_browseSound, m_flagsFrame,
             m_mutExclusive, m_exhaustive,   m_state,     m_point,       m_defaultState,
             m_predefined,   m_free,         m_required,  m_continuous,  m_instantaneous}) {
        widget->setEnabled(enable);
    }
    // The numeric box is left out of the list above and disabled for both values of enable, so it
    // displays the state of a modifier without taking clicks.
    m_numeric->setEnabled(false);
    m_enabled = enable;
}

// ---- Showing ----------------------------------------------------------------------------------------------

void ZRCCdsPropertiesView::ShowElement(long id)
{
    // Disabling a focused control moves the focus, and a pane that takes it may ask for an element itself.
    // Such a request waits until this one is done, so that the fields and m_current always name one element.
    if (m_showing) {
        // One request is kept, and a later one replaces it: when 7 and then 9 are asked for while
        // 5 is being filled in, the loop below goes straight on to 9.
        m_pendingShow = id;
        return;
    }
    m_showing = true;
    // CommitField writes to m_current, so typed text has to go out before ShowElementNow changes
    // it. m_showing is already set at this point: a ShowElement call that the write leads to waits
    // in m_pendingShow, and RefreshElement does nothing.
    CommitTypedFields();
    ShowElementNow(id);
    while (m_pendingShow) {
        const long next = *m_pendingShow;
        // Cleared before the call, so that a request arriving during ShowElementNow is kept and
        // gets another round of the loop.
        m_pendingShow.reset();
        ShowElementNow(next);
    }
    m_showing = false;
}

// Reads the element again if the form shows it. This goes through ShowElement, so text that is
// still being typed is committed first and not overwritten.
void ZRCCdsPropertiesView::RefreshElement(long id)
{
    // While the form is being filled it reads the element anyway.
    if (!m_showing && id != -1 && id == m_current) {
        ShowElement(id);
    }
}

void ZRCCdsPropertiesView::CommitTypedFields()
{
    // A field the user typed into writes to the element it was typed for, before another one is shown.
    for (QLineEdit* field : {m_name, m_description, m_startCode, m_stopCode}) {
        if (field->isModified()) {
            CommitField(field);
        }
    }
}

void ZRCCdsPropertiesView::ShowElementNow(long id)
{
    const ZRICssSReadInterface* service = Service();
    // An id the service does not know, such as that of a deleted element, empties the form in the
    // same way as -1 or a missing service.
    const ZRCCssElement* element = (service && id != -1) ? service->GetElement(id) : nullptr;
    if (!element) {
        // Reset before the fields are cleared and disabled: a focus loss caused by that reaches
        // CommitField, which finds no current element and writes nothing.
        m_current = -1;
        for (QLineEdit* field : {m_name, m_description, m_startCode, m_stopCode, m_soundFile}) {
            field->clear();
        }
        GetLinkTree().clear();
        SetControlsEnabled(false);
        m_colorLabel->hide();
        m_colorField->hide();
        SetHeaderTitle(QString());
        return;
    }

    m_current = id;
    // Has to run before the panel method, which turns single controls off or on by the rules of
    // the kind; run afterwards, it would overwrite those rules.
    SetControlsEnabled(!ZRCRmSService::Instance().IsConfigLocked());
    // Takes back a limit that ShowText raised for the element before. setMaxLength cuts a longer
    // text that is already in the field, so this belongs after the commit of typed text and before
    // the new text is set.
    ApplyTextLimits();
    switch (element->GetElemType()) {
    case Css::Subject:
        FillLinkTree(id, Css::Subject);
        ShowSubjectPanel(id);
        break;
    case Css::Behavior:
        FillLinkTree(id, Css::Behavior);
        ShowBehaviorPanel(id);
        break;
    case Css::Modifier: {
        ZRCCdsWaitCursor wait;
        if (element->IsGroup()) {
            FillLinkTree(id, Css::Modifier);
        } else {
            // A single modifier has no links to show, so the rows that another element left in the
            // tree are removed.
            GetLinkTree().clear();
        }
        ShowModifierPanel(id);
        break;
    }
    default:
        break;
    }

    const QString name = QStr(element->GetName());
    ShowText(m_name, name);
    ShowText(m_description, QStr(element->GetDescription()));
    m_soundFile->setText(QStr(element->GetSoundFileName()));
    m_inactive->setChecked(element->IsInactive());
    SetHeaderTitle(name);

    // Runs after the panel method, which has enabled controls by its own rules; for an inactive
    // element the controls listed in SetControlsEnabled are disabled whatever the panel decided.
    // The box above shows the element's own flag, while this test asks the service.
    if (service->IsElementInactive(id)) {
        SetControlsEnabled(false);
    }

    // The frame around the flags shows only while one of them does.
    bool anyFlag = false;
    // isHidden is asked and not the opposite of isVisible: a child does not count as visible while
    // its frame or window is hidden, so a frame that was hidden once would stay hidden for the
    // next element.
    for (QWidget* child : m_flagsFrame->findChildren<QWidget*>()) {
        anyFlag = anyFlag || !child->isHidden();
    }
    m_flagsFrame->setVisible(anyFlag);
}

// Fills and arranges the form for a subject or a sampling group. It is called from ShowElementNow,
// which has already found the element through the service, so the service is used here without a
// test.
void ZRCCdsPropertiesView::ShowSubjectPanel(long id)
{
    const ZRICssSReadInterface* service = Service();
    const ZRCCssElement* subject = service->GetSubject(id);
    if (!subject) {
        return;
    }
    const bool locked = ZRCRmSService::Instance().IsConfigLocked();
    m_addComment->setChecked(subject->GetAddComment());
    m_startCode->setText(QStr(subject->GetStartCode()));

    // Always hidden for subjects.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_stopCode, m_state, m_point, m_defaultState, m_mutExclusive, m_exhaustive, m_numeric,
             m_predefined, m_free, m_required, m_colorLabel, m_colorField}) {
        ShowControl(widget, false);
    }

    const bool group = service->IsGroup(id);
    if (group) {
        // The fixed sampling groups: only their name, not editable.
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 m_description, m_startCode, m_addComment, m_soundFile, m_browseSound, m_playSound,
                 m_inactive, m_continuous, m_instantaneous, m_sectionTitle, m_treeTitle, &GetLinkTree()}) {
            ShowControl(widget, false);
        }
        ShowControl(m_name, true);
        m_name->setEnabled(false);
        return;
    }

    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_name, m_description, m_startCode, m_addComment, m_soundFile, m_browseSound, m_playSound,
             m_inactive, m_continuous, m_instantaneous, m_sectionTitle, m_treeTitle, &GetLinkTree()}) {
        ShowControl(widget, true);
    }
    m_name->setEnabled(!locked && !service->IsElementInactive(id));
    m_sectionTitle->setText(Txts::GetString(TextSamplingGroupSection));
    m_treeTitle->setText(Txts::GetString(TextBehaviorGroupsPerSubject));

    // Membership is compared with the continuous group alone; any other answer is shown as
    // instantaneous.
    if (service->GetSubjectGroupMembership(id) != Css::ContinuousSampling) {
        m_instantaneous->setChecked(true);
    } else {
        m_continuous->setChecked(true);
    }
    const int method = service->GetSamplingMethod();
    // The radio of the one method in use stays choosable (unless locked), whatever an earlier element
    // left it at.
    if (method == Css::SamplingContinuous) {
        m_continuous->setEnabled(!locked);
        m_instantaneous->setEnabled(false);
    } else if (method == Css::SamplingInstantaneous) {
        m_continuous->setEnabled(false);
        m_instantaneous->setEnabled(!locked);
    } else {
        // With any other method neither group is ruled out, so the subject may change its group as
        // long as the scheme is unlocked and the subject is not scored.
        const bool changeable = !locked && !service->IsElementScored(id);
        m_continuous->setEnabled(changeable);
        m_instantaneous->setEnabled(changeable);
    }
    // Has to follow the loop above, which shows this radio for each single subject.
    if (ZRCRmSService::Instance().GetIsHidden(Keprms::InstantaneousSampling)) {
        ShowControl(m_instantaneous, false);
    }

    GetLinkTree().setEnabled(!locked);
    m_startCode->setEnabled(!locked);
}

// Fills and arranges the form for a behavior or a behavior group. Values are set for both; a group
// then hides what belongs to a single behavior and returns, so the code after that branch deals
// with single behaviors alone.
void ZRCCdsPropertiesView::ShowBehaviorPanel(long id)
{
    const ZRICssSReadInterface* service = Service();
    const ZRCCssBehavior* behavior = service->GetBehavior(id);
    if (!behavior) {
        return;
    }
    const ZRCRmSService& rights = ZRCRmSService::Instance();
    const bool locked = rights.IsConfigLocked();
    const bool modifiersHidden = rights.GetIsHidden(Keprms::ModifiersPane);
    const int method = service->GetSamplingMethod();
    const bool instantaneousOnly = method == Css::SamplingInstantaneous;

    m_addComment->setChecked(behavior->GetAddComment());
    // The default state is tested first because it is a state as well, and the plain state test
    // would take it. A behavior with the default flag but without the state flag shows as a point
    // event.
    if (behavior->GetIsState() && behavior->GetIsDefault()) {
        m_defaultState->setChecked(true);
    } else if (behavior->GetIsState()) {
        m_state->setChecked(true);
    } else {
        m_point->setChecked(true);
    }
    m_startCode->setText(QStr(behavior->GetStartCode()));
    m_stopCode->setText(QStr(behavior->GetStopCode()));
    ShowFill(id);
    m_sectionTitle->setText(Txts::GetString(TextEventTypeSection));
    m_treeTitle->setText(Txts::GetString(TextModifiers));

    const bool group = service->IsGroup(id);
    if (group) {
        m_mutExclusive->setChecked(service->IsMutExclusiveGroup(id));
        m_mutExclusive->setEnabled(!locked);
        m_exhaustive->setChecked(service->IsExhaustiveGroup(id));
        // Exhaustive can be changed only in a mutually exclusive group. The test reads the box
        // that was set just above, so these lines must keep their order.
        m_exhaustive->setEnabled(m_mutExclusive->isChecked() && !locked);
    } else {
        // A single behavior shows the two flags of its parent group, and they cannot be changed
        // from here. Without a parent (-1) both are shown unchecked.
        const long parentId = service->GetParentId(id);
        m_mutExclusive->setChecked(parentId != -1 && service->IsMutExclusiveGroup(parentId));
        m_exhaustive->setChecked(parentId != -1 && service->IsExhaustiveGroup(parentId));
        m_mutExclusive->setEnabled(false);
        m_exhaustive->setEnabled(false);
    }
    m_name->setEnabled(!locked && !service->IsElementInactive(id));
    m_startCode->setEnabled(!locked);

    for (QWidget* widget : std::initializer_list<QWidget*>{m_name, m_description, m_inactive}) {
        ShowControl(widget, true);
    }
    // Both group flags disappear along with the modifiers pane, for groups and for single
    // behaviors.
    ShowControl(m_mutExclusive, !modifiersHidden);
    ShowControl(m_exhaustive, !modifiersHidden);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_numeric, m_predefined, m_free, m_required,
                                                           m_continuous, m_instantaneous}) {
        ShowControl(widget, false);
    }

    if (group) {
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 m_startCode, m_stopCode, m_state, m_point, m_defaultState, m_sectionTitle, m_addComment,
                 m_soundFile, m_browseSound, m_playSound, m_colorLabel, m_colorField, m_treeTitle,
                 &GetLinkTree()}) {
            ShowControl(widget, false);
        }
        GetLinkTree().setEnabled(false);
        return;
    }

    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_startCode, m_addComment, m_soundFile, m_browseSound, m_playSound,
                                         m_colorLabel, m_colorField}) {
        ShowControl(widget, true);
    }
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_state, m_point, m_defaultState, m_sectionTitle}) {
        ShowControl(widget, !instantaneousOnly);
    }
    ShowControl(m_treeTitle, !modifiersHidden);
    ShowControl(&GetLinkTree(), !modifiersHidden);
    GetLinkTree().setEnabled(!locked);

    // In a group that is both mutually exclusive and exhaustive a state ends when the next one starts.
    bool endsByNext = false;
    if (const ZRCCssBehavior* parent = service->GetBehavior(service->GetParentId(id))) {
        endsByNext = parent->GetMutualExclusive() && parent->GetExhaustive();
    }
    // A stop code is shown for a state event that needs ending by hand. A state in a group that is
    // mutually exclusive but not exhaustive still has one; a point event, a state in a group with
    // both flags, or a scheme with instantaneous sampling alone does not.
    ShowControl(m_stopCode, behavior->GetIsState() && !instantaneousOnly && !endsByNext);
}

// Fills and arranges the form for a modifier group or a single modifier. Flags and links belong to
// the group, the sound file to the single modifier.
void ZRCCdsPropertiesView::ShowModifierPanel(long id)
{
    const ZRICssSReadInterface* service = Service();
    const ZRCCssAttribute* modifier = service->GetAttribute(id);
    if (!modifier) {
        return;
    }
    const bool locked = ZRCRmSService::Instance().IsConfigLocked();
    m_startCode->setText(QStr(modifier->GetStartCode()));
    m_mutExclusive->setChecked(modifier->IsMutExclusive());
    m_required->setChecked(modifier->IsRequired());
    m_numeric->setChecked(modifier->IsNumeric());
    // Free entry applies to a numeric modifier without predefined values; a modifier that is not
    // numeric is shown as predefined.
    if (modifier->IsNumeric() && !modifier->IsPredefined()) {
        m_free->setChecked(true);
    } else {
        m_predefined->setChecked(true);
    }
    m_treeTitle->setText(Txts::GetString(TextModifiers));

    const bool group = service->IsGroup(id);
    const bool numericGroup = service->IsNumericAttribGroup(id);
    m_mutExclusive->setEnabled(!numericGroup);
    m_required->setEnabled(!numericGroup);
    m_numeric->setEnabled(false);
    // Changing between predefined and free values takes a numeric group that is not scored and
    // whose value kind the service does not report as fixed.
    const bool valueKindChangeable =
        numericGroup && !service->IsElementScored(id) && !service->IsAttribValueKindFixed(id);
    m_predefined->setEnabled(valueKindChangeable);
    m_free->setEnabled(valueKindChangeable);
    m_name->setEnabled(!locked && !service->IsElementInactive(id));
    // The code is closed for a numeric modifier that can hold values but has no list of them. Once
    // it has a list the field opens again, unless the scheme is locked.
    m_startCode->setEnabled(!locked && !(service->IsAttribNumeric(id) && service->CanHoldAttribValues(id) &&
                                         !service->HasAttribValueList(id)));

    // For a single modifier this loop and the one for the unused controls below hide all the
    // buttons in m_flagsFrame, after which ShowElementNow hides the frame too.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_mutExclusive, m_numeric, m_predefined, m_free,
                                                           m_required, m_treeTitle, &GetLinkTree()}) {
        ShowControl(widget, group);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{m_soundFile, m_browseSound, m_playSound}) {
        ShowControl(widget, !group);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{m_name, m_description, m_inactive}) {
        ShowControl(widget, true);
    }
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_addComment, m_state, m_point, m_defaultState, m_exhaustive,
                                         m_stopCode, m_continuous, m_instantaneous, m_sectionTitle}) {
        ShowControl(widget, false);
    }
    // Hidden for a group that is not numeric; numeric groups and single modifiers show their start
    // code.
    ShowControl(m_startCode, !(group && !service->IsAttribNumeric(id)));
    const bool noFill = service->IsNumericAttribValue(id) || service->HasNoAttribFill(id);
    ShowControl(m_colorLabel, !noFill);
    ShowControl(m_colorField, !noFill);

    // The rules above for these five flags leave the lock out, so it is applied here, after them.
    if (locked) {
        for (QWidget* widget :
             std::initializer_list<QWidget*>{m_mutExclusive, m_numeric, m_predefined, m_free, m_required}) {
            widget->setEnabled(false);
        }
    }
    GetLinkTree().setEnabled(group && !locked);
    ShowFill(id);
}

// Without a service or element the colour field keeps what it showed.
void ZRCCdsPropertiesView::ShowFill(long id)
{
    if (const ZRCCssElement* element = Service() ? Service()->GetElement(id) : nullptr) {
        m_colorField->SetColorHatch(element->GetFillColor(), static_cast<int>(element->GetFillPattern()));
    }
}

// ---- Text fields ------------------------------------------------------------------------------------------

bool ZRCCdsPropertiesView::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && (field == m_name || field == m_description || field == m_startCode || field == m_stopCode)) {
        // Enter and the focus loss after it both arrive here, but the text is written once: the
        // first commit clears the modified flag, and the second then returns early.
        if (event->type() == QEvent::FocusOut) {
            CommitField(field);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CommitField(field);
            } else if (key == Qt::Key_Escape) {
                // Putting the stored text back also clears the modified flag, so leaving the field
                // afterwards writes nothing.
                RestoreField(field);
            }
        }
    }
    // The form's normal handling follows in every case.
    return ZCGuiView::eventFilter(watched, event);
}

void ZRCCdsPropertiesView::CommitField(QLineEdit* field)
{
    ZRCCdsDoc* doc = Doc();
    // Kept in a local because the write below can lead to another element being shown, which
    // changes m_current; the comparison at the end detects that.
    const long id = m_current;
    // Only what the user typed is written: a field that still holds the shown value writes nothing.
    if (!doc || id == -1 || !field->isModified() || !Service()->GetElement(id)) {
        return;
    }
    const QString text = field->text();
    // Cleared before the write: should the document's change lead back to ShowElement,
    // CommitTypedFields would otherwise find the field still modified and commit the same text
    // again.
    field->setModified(false);
    if (field == m_name) {
        doc->SetElementName(id, text, true);
    } else if (field == m_description) {
        doc->SetElementDesription(id, text);
    } else if (field == m_startCode) {
        doc->SetElementStartCode(id, text, true, true);
    } else if (field == m_stopCode) {
        doc->SetBehaviorStopCode(id, text, true);
    }
    // The field shows what the element holds now: the typed text, or what was kept of it when the write
    // was refused, cut or cleaned. The writes above may have shown another element meanwhile.
    if (m_current == id) {
        RestoreField(field);
    }
}

void ZRCCdsPropertiesView::RestoreField(QLineEdit* field)
{
    const ZRICssSReadInterface* service = Service();
    const ZRCCssElement* element = (service && m_current != -1) ? service->GetElement(m_current) : nullptr;
    if (!element) {
        return;
    }
    if (field == m_name) {
        ShowText(field, QStr(element->GetName()));
        // The header repeats the name, so it has to follow here, both after a commit and after
        // Escape.
        SetHeaderTitle(field->text());
    } else if (field == m_description) {
        ShowText(field, QStr(element->GetDescription()));
    } else if (field == m_startCode) {
        ShowText(field, QStr(element->GetStartCode()));
    } else if (field == m_stopCode) {
        ShowText(field, QStr(service->GetBehaviorStopCode(m_current)));
    }
}

// ---- Command ----------------------------------------------------------------------------------------------

bool ZRCCdsPropertiesView::OnCommand(unsigned id)
{
    // Leads from the form back to the pane of the shown element's kind. The command returns true
    // even when no element is shown, and the base class does not see it.
    if (id != CmdEditProperty) {
        return ZCGuiView::OnCommand(id);
    }
    const ZRCCssElement* element = Service() && m_current != -1 ? Service()->GetElement(m_current) : nullptr;
    if (element) {
        // Doc needs no test here: the element came from Service, which returns null without a
        // document.
        Doc()->ActivateCdsPane(element->GetElemType());
    }
    return true;
}

// ---- Focus ------------------------------------------------------------------------------------------------

QWidget* ZRCCdsPropertiesView::BaseColumnControl(int column) const
{
    // Columns 0 to 3 mean the same in the panes of all three kinds, and FocusProperty comes here
    // for a column that its own switch does not name. The sound column leads to the play button,
    // not to the read-only path.
    switch (column) {
    case 0:
        return m_name;
    case 1:
        return m_description;
    case 2:
        return m_startCode;
    case 3:
        return m_playSound;
    default:
        return nullptr;
    }
}

// Turns a pane's column into the control for it and moves the focus there. From column 4 on the
// numbering depends on the kind: the comment box is column 4 for subjects and modifiers but column
// 7 for behaviors. A column without a control leaves null, which the check after the switch turns
// into the name field.
void ZRCCdsPropertiesView::FocusProperty(Css::ZRCssElemType kind, int column)
{
    QWidget* control = nullptr;
    switch (kind) {
    case Css::Subject:
        switch (column) {
        case 4:
            control = m_addComment;
            break;
        case 5:
            control = m_name;
            break;
        case 6:
            control = &GetLinkTree();
            break;
        default:
            control = BaseColumnControl(column);
            break;
        }
        break;
    case Css::Behavior:
        switch (column) {
        case 4:
            control = m_name;
            break;
        case 5:
            // Stands for the whole event type group, whichever of its radios is checked.
            control = m_state;
            break;
        case 6:
            control = m_stopCode;
            break;
        case 7:
            control = m_addComment;
            break;
        case 8:
            // ShowBehaviorPanel disables this box for a single behavior, so there the focus ends
            // up on the name; an unlocked group can take it.
            control = m_mutExclusive;
            break;
        case 9:
        case 10:
            control = &GetLinkTree();
            break;
        default:
            control = BaseColumnControl(column);
            break;
        }
        break;
    case Css::Modifier:
        switch (column) {
        case 4:
            // ShowModifierPanel hides the comment box, so for a modifier this column ends up on
            // the name as well.
            control = m_addComment;
            break;
        case 5:
            control = m_mutExclusive;
            break;
        case 7:
            control = m_predefined;
            break;
        default:
            control = BaseColumnControl(column);
            break;
        }
        break;
    default:
        break;
    }
    // A control that the shown element does not have, or cannot edit, does not take the focus: the name
    // takes it.
    if (!control || control->isHidden() || !control->isEnabled()) {
        control = m_name;
    }
    // Set here directly too, so that the header looks active even without a parent frame to change
    // the active view.
    UpdateHeaderLook(true);
    if (ZRCGuiComponentFrameWnd* frame = GetParentFrame()) {
        frame->SetActiveView(this);
    }
    control->setFocus(Qt::OtherFocusReason);
    // The form may be scrolled away from the control.
    m_scrollArea->ensureWidgetVisible(control);
}
