/*
 * Shows the errors of a coding scheme in a modeless window: a list, a description of the selected
 * error and a button that checks again. RefreshErrors has the document's error manager check all
 * elements and fills the grid with the result; selecting a row then leads through
 * OnSelectionChanged to ShowDescription. The grid is a snapshot of the last check, while the
 * document can be edited beside the window. That is why an error is looked up in the manager again
 * before it is described or its element is activated.
 */
#include "ZRCCdsErrorsDlg.h"

#include "ZRCCdsErrorsGrid.h"
#include "ZRCCssErrorManager.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "services/Txts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kInitialWidth = 620;
constexpr int kInitialHeight = 420;
constexpr int kDescriptionLines = 5;

} // namespace

// The dialog has no Qt parent, so its owner is whoever holds the pointer from Make. It keeps a
// reference to the document, which must outlive it.
ZRCCdsErrorsDlg::ZRCCdsErrorsDlg(ZRCCdsDoc& document) : QDialog(nullptr), m_document(document)
{
    setObjectName(QStringLiteral("ZRCCdsErrorsDlg"));
    setWindowTitle(Txts::GetString(TextErrorsTitle));
    setModal(false);
    setSizeGripEnabled(true);

    m_grid = new ZRCCdsErrorsGrid(this);

    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setReadOnly(true);
    // Room for five lines plus the frame and a small margin: with a line spacing of 16 and a frame
    // of 1 this is 80 + 2 + 8 = 90 pixels.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * kDescriptionLines +
                                  2 * m_description->frameWidth() + 8);

    m_checkButton = new QPushButton(Txts::GetString(TextCheck), this);
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    // Otherwise Enter in the dialog could start a check, since push buttons in a QDialog are
    // auto-default.
    m_checkButton->setAutoDefault(false);
    connect(m_checkButton, &QPushButton::clicked, this, &ZRCCdsErrorsDlg::RefreshErrors);

    m_hint = new QLabel(Txts::GetString(TextErrorsHint), this);
    m_hint->setObjectName(QStringLiteral("hint"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    // Reject only hides the dialog; it is not deleted, so ShowWindow can bring it back.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The list and the description grow with the window; the buttons stay at the bottom.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_description);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_checkButton);
    bottom->addWidget(m_hint, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    // Tied to the selection model the grid has at this moment; a grid given another model would
    // need a new connection.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) { OnSelectionChanged(selected); });
    connect(m_grid, &ZCSgrCGXGridListCtrl::PushCellClicked, this, &ZRCCdsErrorsDlg::OnPushCellClicked);

    resize(kInitialWidth, kInitialHeight);
}

ZRCCdsErrorsDlg::~ZRCCdsErrorsDlg() = default;

std::unique_ptr<ZRICdsErrorsWindow> ZRCCdsErrorsDlg::Make(ZRCCdsDoc& document)
{
    return std::make_unique<ZRCCdsErrorsDlg>(document);
}

void ZRCCdsErrorsDlg::RefreshErrors()
{
    // Stands when the list turns out empty; otherwise selecting the first row below replaces it.
    m_description->setPlainText(Txts::GetString(TextErrorsNoSelection));
    // Without this, a first row that was already selected might cause no selection change, and its
    // description would not be updated. The clearing itself reports an empty selection, which
    // OnSelectionChanged ignores.
    m_grid->clearSelection();
    ZRCCssErrorManager* errors = m_document.GetErrorManager();
    // True means that no errors were found.
    if (errors->CheckAllElements()) {
        m_grid->ClearErrors();
    } else {
        m_grid->SetErrors(errors->GetAllErrors(), *m_document.GetCSInterface());
    }
    if (m_grid->rowCount() > 0) {
        m_grid->setCurrentCell(0, ZRCCdsErrorsGrid::ColumnError);
        m_grid->selectRow(0);
    }
}

QString ZRCCdsErrorsDlg::GetDescription() const
{
    return m_description->toPlainText();
}

bool ZRCCdsErrorsDlg::IsWindowVisible() const
{
    return isVisible();
}

void ZRCCdsErrorsDlg::ShowWindow()
{
    show();
    // Showing alone does not bring forward a window that is already open behind others.
    raise();
    activateWindow();
}

void ZRCCdsErrorsDlg::Refresh()
{
    RefreshErrors();
}

void ZRCCdsErrorsDlg::HideWindow()
{
    hide();
}

void ZRCCdsErrorsDlg::OnSelectionChanged(const QItemSelection& selected)
{
    // The signal carries only what was newly selected, so a mere deselection arrives empty and the
    // description stays.
    if (selected.isEmpty()) {
        return;
    }
    // The ranges need not come in row order: with ranges starting at rows 4 and 2, row 2 is
    // described.
    int top = selected.first().top();
    for (const QItemSelectionRange& range : selected) {
        top = std::min(top, range.top());
    }
    ShowDescription(top);
}

void ZRCCdsErrorsDlg::ShowDescription(int row)
{
    const std::optional<ZRCCssError> error = m_grid->GetError(row);
    if (!error) {
        return;
    }
    const ZRCCssErrorManager* errors = m_document.GetErrorManager();
    // The error may have been resolved since the last check; its row stays in the list until the
    // next one.
    if (!errors->ContainsError(*error)) {
        m_description->setPlainText(Txts::GetString(TextErrorGone));
        return;
    }
    // Both arguments go into one arg call, so a %1 inside the description is not taken for a
    // placeholder.
    m_description->setPlainText(QStringLiteral("E%1: %2").arg(
        QString::number(error->GetErrorID()), QString::fromStdWString(errors->GetErrorDescr(*error))));
}

void ZRCCdsErrorsDlg::OnPushCellClicked(int row, int column)
{
    const std::optional<ZRCCssError> error = m_grid->GetError(row);
    if (!error || !m_document.GetErrorManager()->ContainsError(*error)) {
        return;
    }
    // Only conflict errors have a second element to go to; for the others, a click in these
    // columns leads to the element itself.
    if (column >= ZRCCdsErrorsGrid::ColumnConflict && error->IsConflict()) {
        m_document.ActivateElement(error->GetConflictElement());
    } else {
        m_document.ActivateElement(error->GetElement());
    }
}
