/*
 * Lets the user name a behavior group and edit its behaviors in a grid, then writes the result to
 * the document. The constructor builds the controls, StartUp fills them, and signals then drive
 * the row methods. Names live in the grid cells; type, colour and pattern live in m_records, where
 * index i belongs to grid row kFirstBehaviorRow + i, so a row and its record must come and go
 * together. Row edits reach the document only in OnOK, but switching the exclusivity of a group
 * offered as exhaustive writes at once, which RestoreOnCancel sets back.
 */
#include "ZRCCdsAddNewBehaviorGroupNewDlg.h"

#include "ZRCCdsBehaviorPreview.h"
#include "ZRCCdsNewBehaviorGroupGridListCtrl.h"
#include "ZRCCdsNewBehaviorGroupISGridListCtrl.h"
#include "ZRCCssBehavior.h"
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
#include "gui/ZCGuiDlgInformation.h"
#include "gui/ZRCGuiControlBar.h"
#include "gui/ZRCGuiDlgWarning.h"
#include "gui/ZRCGuiInteraction.h"
#include "gui/ZRCGuiStyleManager.h"
#include "services/ErrorManagerService.h"
#include "services/Keprms.h"
#include "services/Txts.h"
#include "services/ZRCFWEmsUtils.h"
#include "services/ZRCGenColorGenerator.h"
#include "services/ZRCGuiColorRef.h"
#include "services/ZRCRmSService.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

using Grid = ZRCCdsNewBehaviorGroupGridListCtrl;

namespace {

constexpr unsigned kErrorNotAdded = 0xA02B2E1Bu;
constexpr unsigned kErrorGroupErrors = 0xE02B3253u;
constexpr unsigned kErrorExhaustiveEmpty = 0xE02B2E2Du;
// Limits the group's name field only; the behavior names in the grid take their limit from the
// MaxNameLength restriction in StartUp.
constexpr int kNameLength = 64;
constexpr int kInitialWidth = 980;
constexpr int kInitialHeight = 520;
constexpr int kMinimumWidth = 720;
constexpr int kMinimumHeight = 400;
constexpr int kMinimumGridHeight = 160;
constexpr int kSamplesWidth = 380;
constexpr int kSamplesHeight = 440;
constexpr std::uint32_t kExplanationText = 0xB5A99C;

// The error is displayed only when the error service reports true for it. Callers pass
// ZRC_FWEMS_HERE as the last argument, which stands for both function and file.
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

// The help window's two illustrations: bars of three behaviors on a time line, one after another (mutually
// exclusive) or overlapping (not).
QImage Illustration(bool exclusive)
{
    constexpr int kWidth = 300;
    constexpr int kRow = 14;
    // Three rows of 14 pixels with gaps of 4 and a border of 6 make a height of 60; the rows start
    // at y = 3, 21 and 39.
    QImage image(kWidth, 3 * (kRow + 4) + 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QColor colours[] = {QColor(0xFF, 0xA0, 0x40), QColor(0x50, 0xB0, 0x60), QColor(0x50, 0x80, 0xE0)};
    struct Bar
    {
        // Start and end are percentages of the image width, so {1, 18, 40} is drawn in the second
        // row from x = 54 with a width of 66 pixels.
        int row, start, end;
    };
    // In the exclusive list a bar starts where the one before it ends (0, 18, 40, 52, 77, 90) and
    // the last ends at 100, so the time line has neither gaps nor overlaps. The other list
    // overlaps on purpose, for example 4 to 30 with 12 to 45.
    const std::vector<Bar> bars =
        exclusive
            ? std::vector<Bar>{{0, 0, 18}, {1, 18, 40}, {0, 40, 52}, {2, 52, 77}, {1, 77, 90}, {2, 90, 100}}
            : std::vector<Bar>{{0, 4, 30}, {1, 12, 45}, {2, 25, 38}, {0, 50, 80}, {2, 60, 95}, {1, 70, 84}};
    for (int row = 0; row < 3; ++row) {
        painter.fillRect(QRect(0, 3 + row * (kRow + 4), kWidth, kRow), QColor(0xF7, 0xEE, 0xE9).rgb());
    }
    for (const Bar& bar : bars) {
        painter.fillRect(QRect(bar.start * kWidth / 100, 3 + bar.row * (kRow + 4),
                               (bar.end - bar.start) * kWidth / 100, kRow),
                         colours[bar.row]);
    }
    return image;
}

} // namespace

// Always opens the continuous form; the instantaneous dialog reaches the constructor below with
// its own form value.
ZRCCdsAddNewBehaviorGroupNewDlg::ZRCCdsAddNewBehaviorGroupNewDlg(ZRCCdsDoc& document, long groupId,
                                                                 bool offerExhaustive, bool allowDuplicates,
                                                                 bool exhaustive, bool editExisting,
                                                                 QWidget* parent)
    : ZRCCdsAddNewBehaviorGroupNewDlg(Form::Continuous, document, groupId, offerExhaustive, allowDuplicates,
                                      exhaustive, editExisting, parent)
{
}

// BuildControls must run before StartUp, which writes into the controls. Row keys count up from
// the group id, so group 100 hands out 101 first. The exhaustive argument is only a starting
// value: StartUp sets it to true when offerExhaustive is set.
ZRCCdsAddNewBehaviorGroupNewDlg::ZRCCdsAddNewBehaviorGroupNewDlg(Form form, ZRCCdsDoc& document, long groupId,
                                                                 bool offerExhaustive, bool allowDuplicates,
                                                                 bool exhaustive, bool editExisting,
                                                                 QWidget* parent)
    : ZCGuiDlgResizable(form == Form::Continuous ? TextNewBehaviorGroupTitle : TextNewSampleGroupTitle,
                        parent),
      m_form(form), m_document(document), m_read(document.GetCSInterface()), m_groupId(groupId),
      m_offerExhaustive(offerExhaustive), m_allowDuplicates(allowDuplicates), m_editExisting(editExisting),
      m_exhaustive(exhaustive), m_keyCounter(static_cast<std::uint32_t>(groupId))
{
    setObjectName(IsContinuous() ? QStringLiteral("ZRCCdsAddNewBehaviorGroupNewDlg")
                                 : QStringLiteral("ZRCCdsAddNewBehaviorGroupISDlg"));
    BuildControls();
    StartUp();
}

ZRCCdsAddNewBehaviorGroupNewDlg::~ZRCCdsAddNewBehaviorGroupNewDlg()
{
    if (m_help) {
        m_help->close();
    }
    // The grid holds a pointer to m_records, but as a child widget it is destroyed by the QWidget
    // base destructor, after the members of this class are gone. Detaching it here keeps it from
    // reaching a dead vector.
    m_grid->SetRecords(nullptr);
}

// ---- Building and start-up ------------------------------------------------------------------------------

void ZRCCdsAddNewBehaviorGroupNewDlg::BuildControls()
{
    SetBackground(*this, Qt::white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 8);
    body->setSpacing(8);
    layout->addLayout(body, 1);

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel =
        new QLabel(Txts::GetString(TextBehavior) + Txts::GetString(TextGroupNameSuffix) + u':', this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("groupName"));
    m_name->setMaxLength(kNameLength);
    m_name->installEventFilter(this);
    nameLabel->setBuddy(m_name);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_name, 1);
    body->addLayout(nameRow);

    if (IsContinuous()) {
        auto* choice = new QHBoxLayout;
        choice->setSpacing(18);
        const QFont small = ZRCGuiStyleManager::MakeFontStyle(5);
        // Both radio buttons get the dialog as parent, although they sit in separate column
        // layouts. Qt makes radio buttons with the same parent exclude each other, so no button
        // group is needed.
        const auto addChoice = [&](QRadioButton*& radio, const QString& objectName, unsigned text,
                                   unsigned hint) {
            auto* column = new QVBoxLayout;
            column->setSpacing(2);
            radio = new QRadioButton(Txts::GetString(text), this);
            radio->setObjectName(objectName);
            auto* explanation = new QLabel(Txts::GetString(hint), this);
            explanation->setFont(small);
            explanation->setWordWrap(true);
            explanation->setIndent(20);
            QPalette palette = explanation->palette();
            palette.setColor(QPalette::WindowText, ZRCGuiColorRef::ToQColor(kExplanationText));
            explanation->setPalette(palette);
            column->addWidget(radio);
            column->addWidget(explanation);
            choice->addLayout(column, 1);
            // The signal is clicked and not toggled because setChecked does not emit clicked:
            // StartUp can preset the buttons without running OnExclusivityClicked, which may write
            // to the document.
            connect(radio, &QRadioButton::clicked, this,
                    &ZRCCdsAddNewBehaviorGroupNewDlg::OnExclusivityClicked);
        };
        addChoice(m_exclusiveRadio, QStringLiteral("mutuallyExclusive"), TextMutuallyExclusive,
                  TextMutuallyExclusiveHint);
        addChoice(m_independentRadio, QStringLiteral("notMutuallyExclusive"), TextNotMutuallyExclusive,
                  TextNotMutuallyExclusiveHint);
        auto* help = new QToolButton(this);
        help->setObjectName(QStringLiteral("help"));
        help->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
        help->setIconSize(QSize(22, 22));
        help->setAutoRaise(true);
        help->setToolTip(Txts::GetString(TextHelp));
        connect(help, &QToolButton::clicked, this, &ZRCCdsAddNewBehaviorGroupNewDlg::ShowHelp);
        choice->addWidget(help, 0, Qt::AlignTop);
        body->addLayout(choice);
    }

    // The bar has to exist before the grid's signals are connected, since UpdateButtons looks up
    // its commands in it.
    m_bar = new ZRCGuiControlBar(11796, QString(), this);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_bar->AddCommand(CmdDeleteRow, Txts::GetString(TextDelete));
    m_bar->AddCommand(CmdAddRow, Txts::GetString(TextAdd));
    connect(m_bar, &ZRCGuiControlBar::CommandTriggered, this, [this](unsigned id) {
        if (id == CmdDeleteRow) {
            OnDeleteRow();
        } else if (id == CmdAddRow) {
            OnAddRow();
        }
    });
    body->addWidget(m_bar);

    m_grid = IsContinuous() ? new Grid(this) : new ZRCCdsNewBehaviorGroupISGridListCtrl(this);
    m_grid->SetRecords(&m_records);
    m_grid->SetKeyHook([this](QKeyEvent& event) { return OnGridKey(event); });
    connect(m_grid, &Grid::cellClicked, this, &ZRCCdsAddNewBehaviorGroupNewDlg::OnCellClicked);
    connect(m_grid, &Grid::CurrentCellMoved, this, &ZRCCdsAddNewBehaviorGroupNewDlg::UpdateButtons);
    connect(m_grid, &Grid::CellEdited, this, &ZRCCdsAddNewBehaviorGroupNewDlg::OnCellEdited);
    connect(m_grid, &Grid::RadioCellSelected, this, &ZRCCdsAddNewBehaviorGroupNewDlg::OnRadioSelected);
    body->addWidget(m_grid, 1);

    // The button panel (item 11791) in the button-face colour.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("buttonPanel"));
    SetBackground(*panel, QApplication::palette().color(QPalette::Button));
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(12, 8, 12, 8);
    if (IsContinuous()) {
        auto* close = new ZCGuiCtrlHyperlink(Txts::GetString(TextCloseWithoutChanges), panel);
        close->setObjectName(QStringLiteral("closeWithoutChanges"));
        connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
        buttons->addWidget(close);
    }
    buttons->addStretch(1);
    m_ok = AddOkCancel(*buttons, *panel);
    layout->addWidget(panel);

    // Connected only after AddOkCancel has supplied m_ok, because UpdateOkButton uses that pointer
    // and StartUp may set the name text.
    connect(m_name, &QLineEdit::textChanged, this, &ZRCCdsAddNewBehaviorGroupNewDlg::UpdateOkButton);
    if (IsContinuous()) {
        // Narrower, the explanations and the header texts would be cut.
        setMinimumSize(kMinimumWidth, kMinimumHeight);
        m_grid->setMinimumHeight(kMinimumGridHeight);
        resize(kInitialWidth, kInitialHeight);
    } else {
        setSizeGripEnabled(false);
        setFixedSize(kSamplesWidth, kSamplesHeight);
    }
}

// Order matters here: FillGrid decides on the default row from m_exhaustive, and the preview it
// generates reads the radio buttons, so steps 3 and 4 must come before the grid is filled. The row
// for new behaviors is appended after FillGrid so that it ends up last.
void ZRCCdsAddNewBehaviorGroupNewDlg::StartUp()
{
    // 1. The remaining budget comes from the behavior limit and the behaviors of the scheme.
    m_limit = ZRCRmSService::Instance().GetRestrictionValue(Keprms::MaxBehaviors);
    // Counts the behaviors of the whole scheme, not just this group, as the limit applies to all
    // of them together. The count is taken once; deleting a row later does not lower it.
    for (const auto& [id, element] : m_read->GetElementMap()) {
        if (element && element->GetElemType() == Css::Behavior) {
            ++m_schemeBehaviors;
        }
    }
    // 2. Title and name.
    if (m_editExisting) {
        setWindowTitle(
            Txts::GetString(IsContinuous() ? TextEditBehaviorGroupTitle : TextEditSampleGroupTitle));
        if (const ZRCCssElement* group = m_read->GetElement(m_groupId)) {
            m_name->setText(ToQ(group->GetName()));
        }
    } else {
        setWindowTitle(Txts::GetString(IsContinuous() ? TextNewBehaviorGroupTitle : TextNewSampleGroupTitle));
    }
    // 3. Mutual exclusivity.
    if (IsContinuous()) {
        // A new group starts as mutually exclusive; only an existing group that the document says
        // is not exclusive starts with the second button checked.
        m_exclusive = !(m_editExisting && !m_read->IsMutExclusiveGroup(m_groupId));
        m_exclusiveRadio->setChecked(m_exclusive);
        m_independentRadio->setChecked(!m_exclusive);
    }
    // 4. An exhaustive group starts exhaustive.
    if (m_offerExhaustive) {
        m_exhaustive = true;
    }
    // 5. and 6. The grid.
    const int clientWidth = IsContinuous() ? kInitialWidth - 26 : kSamplesWidth - 26;
    m_grid->SetMaxTextLength(
        static_cast<int>(ZRCRmSService::Instance().GetRestrictionValue(Keprms::MaxNameLength)));
    m_grid->SetUpLayout(clientWidth);
    if (IsContinuous() || m_editExisting) {
        FillGrid();
    }
    m_grid->AppendNewBehaviorRow(GetRemainingBudget() > 0);
    m_grid->FitExampleColumn();
    m_grid->UpdateStatistics();
    m_grid->setCurrentCell(Grid::kFirstBehaviorRow, Grid::ColumnName);
    UpdateOkButton();
    UpdateButtons(Grid::kFirstBehaviorRow, Grid::ColumnName);
    m_initialised = true;
}

// Makes the record for a row but does not store it; the caller puts it into m_records. In the
// continuous form a call also draws the next colour from the generator, even where FillGrid then
// replaces it with the behavior's own.
BehaviorRowInfo ZRCCdsAddNewBehaviorGroupNewDlg::NewRecord()
{
    BehaviorRowInfo record;
    record.key = ++m_keyCounter;
    record.isState = true;
    record.fillColour = IsContinuous() ? ZRCGenColorGenerator::Instance().GetNextColor() : 0xFFFFFF;
    record.fillPattern = -1;
    return record;
}

// Loads the group's behaviors in their stored order. The default behavior of an exhaustive group
// goes on top through BuildDefaultRow and is left out of the ordinary rows, so it does not appear
// twice.
void ZRCCdsAddNewBehaviorGroupNewDlg::FillGrid()
{
    Css::OrderedIdMap children;
    m_read->GetOrderedChildren(m_groupId, children, true);
    // BuildDefaultRow must run before the loop below, as it sets the m_defaultBehavior that the
    // loop compares with.
    const bool withDefault = IsContinuous() && m_offerExhaustive && m_exhaustive;
    if (withDefault) {
        BuildDefaultRow();
    }
    std::vector<const ZRCCssElement*> shown;
    shown.reserve(children.size());
    for (const auto& [position, child] : children) {
        const ZRCCssElement* element = m_read->GetElement(child);
        if (element && !(withDefault && child == m_defaultBehavior)) {
            shown.push_back(element);
        }
    }
    // The rows are added at once, then filled: a large group opens in linear time.
    int row = m_grid->rowCount();
    m_grid->setRowCount(row + static_cast<int>(shown.size()));
    m_records.reserve(m_records.size() + shown.size() + 1);
    for (const ZRCCssElement* element : shown) {
        const long child = element->GetID();
        BehaviorRowInfo record = NewRecord();
        // An inactive behavior is shown as a state whatever the document says about its type.
        record.isState = element->IsInactive() || m_read->IsStateBehavior(child);
        record.fillColour = m_read->GetElementColor(child);
        record.fillPattern = static_cast<std::int32_t>(element->GetFillPattern());
        // The record has to be in m_records before SetUpRow, which reads the state flag back by
        // row index.
        m_records.push_back(record);
        m_grid->FillBehaviorRow(row, ToQ(element->GetName()), child);
        SetUpRow(row, child);
        ++row;
    }
    if (IsContinuous()) {
        RegeneratePreview();
    }
}

// Sets what the user may do with the row. Inactive is tested first and so wins over scored; an id
// without an element gives an editable row. The record of the row must already exist, as the index
// is not checked.
void ZRCCdsAddNewBehaviorGroupNewDlg::SetUpRow(int row, long childId)
{
    const ZRCCssElement* element = m_read->GetElement(childId);
    if (element && element->IsInactive()) {
        m_grid->SetRowKind(row, Grid::RowKind::Inactive);
    } else if (element && element->IsScored()) {
        m_grid->SetRowKind(row, Grid::RowKind::Scored);
    } else {
        m_grid->SetRowKind(row, Grid::RowKind::Editable);
    }
    m_grid->SetRowState(row, m_records[static_cast<std::size_t>(row - Grid::kFirstBehaviorRow)].isState);
}

// Looks up the default behavior through the group's first child. If the group is empty or has no
// default, the row gets a unique proposed name and element id -1, which marks a behavior still to
// be created at OK. The copy in m_savedDefault lets OnExclusivityClicked bring the row back after
// it was taken away.
void ZRCCdsAddNewBehaviorGroupNewDlg::BuildDefaultRow()
{
    BehaviorRowInfo record = NewRecord();
    long element = -1;
    const std::vector<long> children = m_read->GetChildIds(m_groupId);
    const long defaultId = children.empty() ? -1 : m_read->GetDefaultBehavior(children.front());
    const ZRCCssElement* behavior = defaultId == -1 ? nullptr : m_read->GetElement(defaultId);
    if (behavior) {
        record.name = behavior->GetName();
        record.fillColour = behavior->GetFillColor();
        record.fillPattern = static_cast<std::int32_t>(behavior->GetFillPattern());
        element = defaultId;
        m_defaultBehavior = defaultId;
    } else {
        record.name = UniqueName(Txts::GetString(TextBehavior)).toStdWString();
        m_defaultBehavior = -1;
    }
    record.isState = true;
    m_savedDefault = record;
    ShowDefaultRow(record, element);
}

// Puts the record and the grid row in front in one go; the records of the rows below move up by
// one index, just as their rows do.
void ZRCCdsAddNewBehaviorGroupNewDlg::ShowDefaultRow(const BehaviorRowInfo& record, long elementId)
{
    m_records.insert(m_records.begin(), record);
    m_grid->InsertBehaviorRow(Grid::kFirstBehaviorRow, ToQ(record.name), elementId);
    m_grid->SetRowKind(Grid::kFirstBehaviorRow, Grid::RowKind::Default);
    m_grid->SetRowState(Grid::kFirstBehaviorRow, true);
    m_defaultRowPresent = true;
}

// Tries the base, then the base with 1, 2 and so on. With two behaviors in the scheme it tries
// \"Behavior\", \"Behavior1\" and \"Behavior2\" as bases: one candidate more than there are
// behaviors, so they cannot all be taken. A name found on an element that is not a behavior counts
// as free.
QString ZRCCdsAddNewBehaviorGroupNewDlg::UniqueName(const QString& base) const
{
    const std::vector<long> behaviors = m_read->GetElementIds(Css::Behavior);
    const std::set<long> ids(behaviors.begin(), behaviors.end());
    QString candidate;
    for (std::size_t i = 1; i <= behaviors.size() + 1; ++i) {
        candidate = Txts::Format(TextDefaultName, {i == 1 ? base : base + QString::number(i - 1)});
        if (!ids.contains(m_read->FindElementByName(candidate.toStdWString()))) {
            return candidate;
        }
    }
    return candidate;
}

// ---- Budget and buttons
// -------------------------------------------------------------------------------------

int ZRCCdsAddNewBehaviorGroupNewDlg::GetRemainingBudget() const
{
    long started = 0;
    for (int row = Grid::kFirstBehaviorRow;
         row < Grid::kFirstBehaviorRow + static_cast<int>(m_records.size()) && row < m_grid->rowCount();
         ++row) {
        if (m_grid->GetRowElement(row) == -1) {
            ++started;
        }
    }
    return static_cast<int>(m_limit - m_schemeBehaviors - started);
}

bool ZRCCdsAddNewBehaviorGroupNewDlg::IsExclusiveChecked() const
{
    // The radio buttons are created only for the continuous form, so the form must be tested
    // before the pointer is used.
    return IsContinuous() && m_exclusiveRadio->isChecked();
}

void ZRCCdsAddNewBehaviorGroupNewDlg::UpdateOkButton()
{
    // A name of blanks alone does not count, matching OnOK, which stores the trimmed text.
    m_ok->setEnabled(!m_name->text().trimmed().isEmpty());
}

void ZRCCdsAddNewBehaviorGroupNewDlg::EnableCommand(unsigned command, bool enabled)
{
    if (QAction* action = m_bar->FindCommand(command)) {
        action->setEnabled(enabled);
    }
}

// Enables or locks the placeholder row according to the budget. It has to run after rows were
// removed, because that may free a place for a new behavior. A last row that is already started is
// left alone.
void ZRCCdsAddNewBehaviorGroupNewDlg::EnableNewRow()
{
    const int last = m_grid->LastRow();
    if (last >= Grid::kFirstBehaviorRow && m_grid->HoldsPlaceholder(last)) {
        m_grid->SetCellEnabled(last, Grid::ColumnName, GetRemainingBudget() > 0);
    }
}

// The last row is never deletable, since it is where new behaviors begin. The default row stays as
// long as the group is exhaustive, and scored or inactive behaviors cannot be taken out at all.
bool ZRCCdsAddNewBehaviorGroupNewDlg::IsRowDeletable(int row) const
{
    if (row < Grid::kFirstBehaviorRow || row >= m_grid->LastRow()) {
        return false;
    }
    if (row == Grid::kFirstBehaviorRow && m_defaultRowPresent && m_exhaustive) {
        return false;
    }
    const Grid::RowKind kind = m_grid->GetRowKind(row);
    return kind != Grid::RowKind::Scored && kind != Grid::RowKind::Inactive;
}

void ZRCCdsAddNewBehaviorGroupNewDlg::UpdateButtons(int row, int column)
{
    // Delete works only from the columns left of the example; in the sampling form this leaves
    // just the name column.
    const int exampleColumn = IsContinuous() ? Grid::ColumnExample : Grid::ColumnName + 1;
    EnableCommand(CmdDeleteRow,
                  column < exampleColumn && IsRowDeletable(row) && !m_grid->GetName(row).isEmpty());
    EnableCommand(CmdAddRow, row != m_grid->LastRow() && GetRemainingBudget() >= 1);
}

// ---- Rows
// ---------------------------------------------------------------------------------------------------

void ZRCCdsAddNewBehaviorGroupNewDlg::StartNewRow(bool edit)
{
    if (GetRemainingBudget() < 1) {
        return;
    }
    const int last = m_grid->LastRow();
    // An empty last row was started earlier and already has its record; only a placeholder, which
    // has text, needs a new one. This must be read before the text is cleared below, or no record
    // would ever be added.
    const bool create = !m_grid->GetName(last).isEmpty();
    m_grid->SetRowKind(last, Grid::RowKind::Editable);
    if (create) {
        m_records.push_back(NewRecord());
    }
    m_grid->SetCellText(last, Grid::ColumnName, QString());
    m_grid->SetRowElement(last, -1);
    m_grid->SetCellEnabled(last, Grid::ColumnName, true);
    m_grid->setCurrentCell(last, Grid::ColumnName);
    if (edit) {
        m_grid->editItem(m_grid->item(last, Grid::ColumnName));
    }
    m_grid->SetRowState(last, true);
    if (create && IsContinuous()) {
        RegeneratePreview();
    }
    // Add stays off while the new row has no name, so that a second one is not started on top of
    // it.
    EnableCommand(CmdAddRow, false);
}

void ZRCCdsAddNewBehaviorGroupNewDlg::OnAddRow()
{
    StartNewRow(true);
}

// Takes out only the row and its record. A behavior that exists in the scheme stays there until
// OK, when DeleteRemovedBehaviors finds that it is no longer listed.
void ZRCCdsAddNewBehaviorGroupNewDlg::OnDeleteRow()
{
    // The current cell's row, which the Delete button was enabled for; the selection may lag behind it
    // on cells that cannot be selected.
    const QList<QTableWidgetItem*> selected = m_grid->selectedItems();
    const int row = m_grid->currentRow() >= 0 ? m_grid->currentRow()
                                              : (selected.isEmpty() ? -1 : selected.front()->row());
    const QString name = m_grid->GetName(row);
    if (name.isEmpty() || m_grid->HoldsPlaceholder(row) || !IsRowDeletable(row)) {
        return;
    }
    const std::size_t index = static_cast<std::size_t>(row - Grid::kFirstBehaviorRow);
    if (index >= m_records.size()) {
        return;
    }
    // Record and row must go together, otherwise the rows below would show the type and colour of
    // their neighbours.
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
    m_grid->RemoveRow(row);
    m_grid->clearSelection();
    m_grid->FitExampleColumn();
    if (IsContinuous()) {
        RegeneratePreview();
    }
    EnableCommand(CmdDeleteRow, false);
    EnableCommand(CmdAddRow, GetRemainingBudget() >= 1);
    EnableNewRow();
}

void ZRCCdsAddNewBehaviorGroupNewDlg::OnCellClicked(int row, int column)
{
    if (row == m_grid->LastRow() && column == Grid::ColumnName && GetRemainingBudget() >= 1 &&
        m_grid->HoldsPlaceholder(row)) {
        StartNewRow(true);
    }
    // Uses the grid's current cell and not the clicked one, because the two can differ.
    UpdateButtons(m_grid->currentRow(), m_grid->currentColumn());
}

// Tidies up a name after editing: \"  Run \" becomes \"Run\". A new row may stay empty here;
// RemoveEmptyRows and BuildNameList pass over such rows later.
void ZRCCdsAddNewBehaviorGroupNewDlg::OnCellEdited(int row, int column)
{
    if (row < Grid::kFirstBehaviorRow || column != Grid::ColumnName) {
        return;
    }
    const QString text = m_grid->GetCellText(row, column);
    QString trimmed = text.trimmed();
    // An existing behavior keeps a name: emptying it brings the old one back.
    const long element = m_grid->GetRowElement(row);
    if (trimmed.isEmpty() && element != -1) {
        if (const ZRCCssElement* behavior = m_read->GetElement(element)) {
            trimmed = ToQ(behavior->GetName());
        }
    }
    if (trimmed != text) {
        m_grid->SetCellText(row, column, trimmed);
    }
    // Once the last row has a real name, a fresh placeholder is appended below it. BuildNameList
    // stops before the last row, so without this step the new name would not be saved.
    if (row == m_grid->LastRow() && !trimmed.isEmpty() &&
        trimmed != Txts::GetString(TextAddBehaviorPlaceholder)) {
        m_grid->AppendNewBehaviorRow(GetRemainingBudget() > 0);
        m_grid->FitExampleColumn();
    }
    m_grid->UpdateStatistics();
    m_grid->viewport()->update();
    UpdateButtons(m_grid->currentRow(), m_grid->currentColumn());
}

void ZRCCdsAddNewBehaviorGroupNewDlg::OnRadioSelected(int row, int column)
{
    const std::size_t index = static_cast<std::size_t>(row - Grid::kFirstBehaviorRow);
    if (row < Grid::kFirstBehaviorRow || index >= m_records.size()) {
        return;
    }
    // A change to state regenerates the example of the whole group, as RegeneratePreview works on
    // all records; a change to the other type only renews the points of this row.
    m_records[index].isState = column == Grid::ColumnState;
    if (column == Grid::ColumnState) {
        RegeneratePreview();
    } else {
        RegenerateRowPoints(row);
    }
}

// Lets the keyboard start new rows. True means the key has been dealt with here; false lets it go
// on to the grid.
bool ZRCCdsAddNewBehaviorGroupNewDlg::OnGridKey(QKeyEvent& event)
{
    const int row = m_grid->currentRow();
    const int last = m_grid->LastRow();
    const int key = event.key();
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    const bool passes = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
                        key == Qt::Key_Enter || key == Qt::Key_Escape || arrow;
    if (row == last && GetRemainingBudget() > 0) {
        EnableCommand(CmdAddRow, true);
    }
    // Up is missing on purpose: it leaves the placeholder and moves to the row above as usual.
    if (row == last && m_grid->HoldsPlaceholder(row) &&
        (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Down)) {
        StartNewRow(true);
        return true;
    }
    // Keys without text, such as Shift alone, do not start a row. The passes list is needed for
    // keys like Tab and Return, which do carry text but serve to move around or close.
    if (row == last && !passes && !event.text().isEmpty() && m_grid->HoldsPlaceholder(row)) {
        // The typed character goes on into the editor that the grid opens for it.
        StartNewRow(false);
        return false;
    }
    // Moving down from the row above the placeholder opens a new behavior directly instead of just
    // selecting the placeholder.
    if (row == last - 1 && key == Qt::Key_Down && GetRemainingBudget() >= 1 &&
        m_grid->HoldsPlaceholder(last)) {
        StartNewRow(true);
        return true;
    }
    return false;
}

void ZRCCdsAddNewBehaviorGroupNewDlg::RemoveEmptyRows()
{
    // Runs from the bottom up, so that removing a row does not shift those still to be checked.
    // The last row is not touched, whether it holds the placeholder or a row just started.
    for (int row = m_grid->LastRow() - 1; row >= Grid::kFirstBehaviorRow; --row) {
        const std::size_t index = static_cast<std::size_t>(row - Grid::kFirstBehaviorRow);
        if (m_grid->GetName(row).isEmpty() && index < m_records.size()) {
            m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
            m_grid->RemoveRow(row);
        }
    }
}

// Adapts the default row to the new choice. An exhaustive group needs a default behavior, and
// exhaustive goes with mutual exclusivity, so both are switched together. If the group is offered
// as exhaustive, the flags are written to the document right here, before OK.
void ZRCCdsAddNewBehaviorGroupNewDlg::OnExclusivityClicked()
{
    const bool exclusive = m_exclusiveRadio->isChecked();
    // A click on the button that is already checked also emits clicked; going on would insert the
    // default row a second time.
    if (exclusive == m_exclusive) {
        return;
    }
    m_exclusive = exclusive;
    EnableCommand(CmdDeleteRow, false);
    EnableCommand(CmdAddRow, GetRemainingBudget() > 0);
    if (m_offerExhaustive) {
        const int first = Grid::kFirstBehaviorRow;
        // Without a default behavior in the scheme, the row exists only in this dialog: it is
        // removed when the group becomes non-exclusive and inserted again from m_savedDefault when
        // it becomes exclusive.
        if (m_defaultBehavior == -1) {
            if (exclusive) {
                m_exhaustive = true;
                m_document.SetExhaustive(m_groupId, true);
                ShowDefaultRow(m_savedDefault, -1);
            } else if (m_defaultRowPresent && !m_records.empty()) {
                m_savedDefault = m_records.front();
                // The name is fetched from the cell, because what the user typed there was never
                // copied into the record.
                m_savedDefault.name = m_grid->GetName(first).toStdWString();
                m_records.erase(m_records.begin());
                m_grid->RemoveRow(first);
                m_defaultRowPresent = false;
                m_exhaustive = false;
                m_document.SetExhaustive(m_groupId, false);
            }
        } else if (exclusive) {
            m_document.SetBehaviorDefault(m_defaultBehavior, true);
            m_exhaustive = true;
            m_document.SetExhaustive(m_groupId, true);
            // While the group was not exclusive, the former default was an ordinary row that could
            // be deleted. If it is still on top it becomes the default again; if not, it is
            // inserted anew from the saved record.
            const bool defaultFirst = !m_records.empty() && m_grid->GetRowElement(first) == m_defaultBehavior;
            if (defaultFirst) {
                m_records.front().isState = true;
                m_grid->SetRowKind(first, Grid::RowKind::Default);
                m_grid->SetRowState(first, true);
                m_grid->SetCellText(first, Grid::ColumnName, ToQ(m_savedDefault.name));
                m_defaultRowPresent = true;
            } else {
                ShowDefaultRow(m_savedDefault, m_defaultBehavior);
            }
        } else {
            m_document.SetBehaviorDefault(m_defaultBehavior, false);
            m_exhaustive = false;
            m_document.SetExhaustive(m_groupId, false);
            // The behavior exists in the scheme, so its row stays and merely becomes editable and
            // deletable.
            if (m_defaultRowPresent) {
                m_grid->SetRowKind(first, Grid::RowKind::Editable);
                m_defaultRowPresent = false;
            }
        }
    }
    RemoveEmptyRows();
    m_grid->FitExampleColumn();
    RegeneratePreview();
    // Comes last, because dropping empty rows or the default row changes the remaining budget.
    EnableNewRow();
}

// ---- Example --------------------------------------------------------------------------------------------

void ZRCCdsAddNewBehaviorGroupNewDlg::RegeneratePreview()
{
    if (!IsContinuous()) {
        return;
    }
    // The result depends on all records and on both group flags, so it has to be called after a
    // row is added or removed and after exclusivity changes.
    ZRCCdsBehaviorPreview::Regenerate(m_records, IsExclusiveChecked(), m_exhaustive);
    m_grid->UpdateStatistics();
    m_grid->viewport()->update();
}

void ZRCCdsAddNewBehaviorGroupNewDlg::RegenerateRowPoints(int row)
{
    const std::size_t index = static_cast<std::size_t>(row - Grid::kFirstBehaviorRow);
    if (!IsContinuous() || row < Grid::kFirstBehaviorRow || index >= m_records.size()) {
        return;
    }
    ZRCCdsBehaviorPreview::RegeneratePoints(m_records[index]);
    m_grid->UpdateStatistics();
    m_grid->viewport()->update();
}

// ---- Help -----------------------------------------------------------------------------------------------

ZCGuiDlgInformation* ZRCCdsAddNewBehaviorGroupNewDlg::GetHelpWindow() const
{
    return m_help;
}

void ZRCCdsAddNewBehaviorGroupNewDlg::ShowHelp()
{
    // Built on first use and then kept, so later clicks only show the same window again.
    if (!m_help) {
        m_help = new ZCGuiDlgInformation(this, Txts::GetString(TextHelp), 1.1);
        m_help->setObjectName(QStringLiteral("behaviorGroupHelp"));
        m_help->AddTextItem(Txts::GetString(TextHelpExclusiveHeading), true);
        m_help->AddTextItem(Txts::GetString(TextHelpExclusiveText));
        m_help->AddEmptyLine();
        m_help->AddImageItem(Illustration(true));
        m_help->AddEmptyLine();
        m_help->AddEmptyLine();
        m_help->AddTextItem(Txts::GetString(TextHelpNotExclusiveHeading), true);
        m_help->AddTextItem(Txts::GetString(TextHelpNotExclusiveText));
        m_help->AddEmptyLine();
        m_help->AddImageItem(Illustration(false));
        m_help->AddEmptyLine();
    }
    m_help->ShowWindow();
}

bool ZRCCdsAddNewBehaviorGroupNewDlg::eventFilter(QObject* watched, QEvent* event)
{
    // With the focus in the group's name there is no row to delete, while Add remains possible if
    // the budget allows it. The event is passed on, so the field still gets its focus.
    if (watched == m_name && event->type() == QEvent::FocusIn) {
        EnableCommand(CmdDeleteRow, false);
        EnableCommand(CmdAddRow, GetRemainingBudget() > 0);
    }
    return ZCGuiDlgResizable::eventFilter(watched, event);
}

// ---- OK and Cancel --------------------------------------------------------------------------------------

void ZRCCdsAddNewBehaviorGroupNewDlg::accept()
{
    OnOK();
}

// Collects the named rows from top to bottom, skipping empty ones and the last row. False means
// the user has to change a name; OnOK then stops before it has written anything. The comparison is
// case-sensitive, so \"Run\" and \"run\" are two names.
bool ZRCCdsAddNewBehaviorGroupNewDlg::BuildNameList(std::vector<NameEntry>& entries)
{
    std::set<QString> names;
    for (int row = Grid::kFirstBehaviorRow; row < m_grid->LastRow(); ++row) {
        const QString name = m_grid->GetName(row);
        if (name.isEmpty()) {
            continue;
        }
        const long element = m_grid->GetRowElement(row);
        if (!names.insert(name).second) {
            if (element == -1) {
                continue; // two new rows with one name make one behavior
            }
            // An existing behavior would be left out and deleted: the user must name it apart.
            m_grid->setCurrentCell(row, Grid::ColumnName);
            ZRCGuiInteraction::Instance().Inform(Txts::Format(TextRepeatedBehaviorName, {name}),
                                                 windowTitle(), ZRCGuiInteraction::Icon::Warning);
            return false;
        }
        // The row number is kept because skipped rows make the position in this list differ from
        // the index in m_records.
        entries.push_back({name, element, row});
    }
    return true;
}

// Deletes the group's behaviors that are no longer in the grid; inactive ones are kept in any
// case. It runs before ApplyRows, so a deleted behavior is gone before a new one with the same
// name is added.
void ZRCCdsAddNewBehaviorGroupNewDlg::DeleteRemovedBehaviors(const std::vector<NameEntry>& entries)
{
    std::set<long> kept;
    for (const NameEntry& entry : entries) {
        kept.insert(entry.element);
    }
    bool asked = false;
    for (const long child : m_read->GetChildIds(m_groupId)) {
        if (kept.contains(child) || m_read->IsElementInactive(child)) {
            continue;
        }
        // The question is asked once, at the first behavior to be deleted. Answering no ends the
        // method without deleting anything, but OnOK goes on and applies the rows. If duplicates
        // are allowed, there is no question.
        if (!asked && !m_allowDuplicates) {
            asked = true;
            ZRIApStNonConstInterface* storage = m_document.GetAppStWriteIF();
            if (!ZRCGuiDlgWarning::WarningMessage(storage ? storage->GetSettings() : nullptr,
                                                  kWarningDelete, TextDeleteRemovedBehaviorsQuestion,
                                                  false, this)) {
                return;
            }
        }
        m_document.DeleteElement(child, false);
    }
}

// Creates the new behaviors and writes name, type, fill and order. The result is true if an
// addition failed, which CheckForErrors then reports.
bool ZRCCdsAddNewBehaviorGroupNewDlg::ApplyRows(const std::vector<NameEntry>& entries)
{
    const bool exhaustiveMode = IsContinuous() && m_offerExhaustive && m_exhaustive;
    bool failed = false;
    std::size_t position = 0;
    for (const NameEntry& entry : entries) {
        ++position;
        if (position > m_records.size()) {
            break;
        }
        // Looked up by grid row, not by position: if the second of three rows is empty, the third
        // has position 2 but record index 2, not 1.
        const BehaviorRowInfo& record =
            m_records[static_cast<std::size_t>(entry.row - Grid::kFirstBehaviorRow)];
        long id = entry.element;
        if (id == -1) {
            id = m_document.AddNewElement(Css::Behavior, m_groupId, entry.name, m_allowDuplicates);
            if (id == -1) {
                failed = true;
                if (position == 1 && m_offerExhaustive && m_exhaustive) {
                    id = m_document.AddNewElement(Css::Behavior, m_groupId,
                                                  UniqueName(m_name->text().trimmed()), false);
                }
            }
        }
        if (id == -1) {
            continue;
        }
        const bool inactive = m_read->IsElementInactive(id);
        if (!inactive) {
            m_document.SetElementName(id, entry.name, false);
        }
        // A scored behavior that already existed keeps its type and fill and takes only name and
        // order; an inactive one takes only its order.
        if (IsContinuous() && !inactive && !(entry.element != -1 && m_read->IsElementScored(id))) {
            m_document.SetBehaviorState(id, record.isState);
            m_document.SetElementFill(id, record.fillColour, record.fillPattern);
            // The first entry is the default row, because ShowDefaultRow keeps it on top and OnOK
            // sees to it that it has a name.
            if (position == 1 && exhaustiveMode) {
                m_document.SetBehaviorDefault(id, true);
            }
        }
        // Positions count from 1 and also advance for entries that could not be added, so the
        // order of the others stays right, with a gap at most.
        m_document.SetDragOrder(id, static_cast<double>(position));
    }
    return failed;
}

// Checks everything that can be checked in the dialog first and writes to the document afterwards,
// so returning early up to the first SetElementName leaves the scheme as it was.
void ZRCCdsAddNewBehaviorGroupNewDlg::OnOK()
{
    // The name being typed counts.
    m_grid->CommitOpenEdit();
    const QString name = m_name->text().trimmed();
    const bool exclusive = IsExclusiveChecked();
    // An unnamed default row would be skipped by BuildNameList, and the next behavior would move
    // to position 1 and be made the default in its place. The standard name prevents that.
    if (m_offerExhaustive && m_defaultRowPresent && m_grid->GetName(Grid::kFirstBehaviorRow).isEmpty()) {
        m_grid->SetCellText(Grid::kFirstBehaviorRow, Grid::ColumnName, Txts::GetString(TextDefaultBehavior));
        m_grid->SetRowElement(Grid::kFirstBehaviorRow, -1);
    }
    std::vector<NameEntry> entries;
    if (!BuildNameList(entries)) {
        return;
    }
    if (m_offerExhaustive && m_exhaustive && entries.empty()) {
        Report(kErrorExhaustiveEmpty, {}, ZRC_FWEMS_HERE);
        return;
    }

    m_document.SetElementName(m_groupId, name, true);
    if (IsContinuous()) {
        m_document.SetMutExclusiveBehTree(m_groupId, exclusive);
        // A group that is not exclusive has had its exhaustive flag cleared by
        // OnExclusivityClicked if it was offered, so it is written here only for exclusive groups.
        if (exclusive) {
            m_document.SetExhaustive(m_groupId, m_exhaustive);
        }
    }
    DeleteRemovedBehaviors(entries);
    const bool failed = ApplyRows(entries);
    // True keeps the dialog open with the rows still in the grid, and the other views are not
    // updated.
    if (CheckForErrors(failed)) {
        return;
    }
    m_document.UpdateAllViews(nullptr, ZRCCdsDoc::HintBehaviorGroupsEdited, nullptr);
    ZCGuiDlgResizable::accept();
}

// Returns true only if the group has errors and duplicates are not allowed. A failed addition by
// itself is reported but does not stop the dialog from closing; if there are group errors, only
// those are shown.
bool ZRCCdsAddNewBehaviorGroupNewDlg::CheckForErrors(bool report)
{
    const ZRCCssErrorManager* errors = m_document.GetErrorManager();
    const std::vector<ZRCCssError> found =
        errors ? errors->GetErrorsForElement(m_groupId) : std::vector<ZRCCssError>();
    if (m_allowDuplicates || found.empty()) {
        if (report) {
            Report(kErrorNotAdded, {}, ZRC_FWEMS_HERE);
        }
        return false;
    }
    QString text;
    for (const ZRCCssError& error : found) {
        // Puts a line break before the error, so the list starts on a line of its own below the
        // message's text.
        text += u'\n' + ToQ(error.GetErrorStr());
    }
    Report(kErrorGroupErrors, {text}, ZRC_FWEMS_HERE);
    return true;
}

// Takes back what OnExclusivityClicked may have written ahead of OK. StartUp treats an offered
// group as exhaustive, so true is the value to return to; the default flag is restored only if the
// group had a default behavior in the scheme.
void ZRCCdsAddNewBehaviorGroupNewDlg::RestoreOnCancel()
{
    if (!m_offerExhaustive) {
        return;
    }
    m_document.SetExhaustive(m_groupId, true);
    if (m_defaultBehavior != -1) {
        m_document.SetBehaviorDefault(m_defaultBehavior, true);
    }
}
