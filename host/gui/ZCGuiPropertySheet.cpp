/*
 * Runs a wizard over a stack of pages that it does not own. A press of Back or Next commits open
 * tree edits, asks the active page through OnKillActive, and then enters the neighbour with
 * SetActivePage, which builds it on first use and lets it refuse. Finish commits too, but asks
 * OnWizardFinish instead. m_active is the index all of this works from; it is -1 until a page has
 * been entered.
 */
#include "ZCGuiPropertySheet.h"

#include "ZCGuiPropertyPage.h"
#include "ZCTgcCheckedTreeGridCtrl.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

ZCGuiPropertySheet::ZCGuiPropertySheet(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    m_stack = new QStackedWidget(this);
    m_back = MakeButton(tr("< &Back"), "wizardBack", this);
    m_next = MakeButton(tr("&Next >"), "wizardNext", this);
    m_finish = MakeButton(tr("&Finish"), "wizardFinish", this);
    m_cancel = MakeButton(tr("Cancel"), "wizardCancel", this);
    connect(m_back, &QPushButton::clicked, this, &ZCGuiPropertySheet::PressBack);
    connect(m_next, &QPushButton::clicked, this, &ZCGuiPropertySheet::PressNext);
    connect(m_finish, &QPushButton::clicked, this, &ZCGuiPropertySheet::PressFinish);
    connect(m_cancel, &QPushButton::clicked, this, &ZCGuiPropertySheet::reject);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_finish);
    buttons->addSpacing(8);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stack, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    // Until a page asks for buttons, Back and Next are shown disabled and Finish is hidden.
    SetWizardButtons(0);
}

ZCGuiPropertySheet::~ZCGuiPropertySheet()
{
    // The pages are not ours: those still alive leave the stack instead of dying with it.
    for (const QPointer<ZCGuiPropertyPage>& page : m_pages) {
        // The QPointer is null for a page that was destroyed before the sheet.
        if (page) {
            m_stack->removeWidget(page);
            // removeWidget leaves the page a child of the stack, so it would still be deleted with
            // the stack if its parent were not cleared.
            page->setParent(nullptr);
            page->m_sheet = nullptr;
        }
    }
}

void ZCGuiPropertySheet::AddPage(ZCGuiPropertyPage* page)
{
    if (!page) {
        return;
    }
    page->m_sheet = this;
    m_pages.emplace_back(page);
    // Makes the page a child of the stack, which the destructor undoes. Nothing is built yet, and
    // m_active does not change.
    m_stack->addWidget(page);
}

// Null for an index out of range, which covers m_active at -1, and for a page that has been
// destroyed.
ZCGuiPropertyPage* ZCGuiPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)].data() : nullptr;
}

bool ZCGuiPropertySheet::SetActivePage(int index)
{
    ZCGuiPropertyPage* page = GetPage(index);
    if (!page) {
        return false;
    }
    if (!page->m_initialized) {
        // Set before the call, so that a SetActivePage made from within OnInitPage does not build
        // the page twice.
        page->m_initialized = true;
        page->OnInitPage();
    }
    m_stack->setCurrentWidget(page);
    const int previous = m_active;
    // Set before OnSetActive, so that a page asking the sheet for the active page there gets
    // itself.
    m_active = index;
    if (!page->OnSetActive()) {
        m_active = previous;
        // When no page was active before, previous is -1 and there is none to go back to.
        if (ZCGuiPropertyPage* old = GetPage(previous)) {
            m_stack->setCurrentWidget(old);
        }
        return false;
    }
    return true;
}

// With WizBack | WizFinish (5), Back is enabled, Next is hidden, and Finish is shown and enabled.
// Finish wins over Next when both flags are given.
void ZCGuiPropertySheet::SetWizardButtons(int flags)
{
    m_buttons = flags;
    const bool finish = (flags & WizFinish) != 0;
    m_back->setEnabled((flags & WizBack) != 0);
    m_next->setEnabled((flags & WizNext) != 0);
    m_next->setVisible(!finish);
    m_finish->setVisible(finish);
    m_finish->setEnabled(finish);
}

bool ZCGuiPropertySheet::IsUsable(const QPushButton* button)
{
    // isHidden looks at the button's own state, whereas isVisible would be false for every button
    // while the sheet itself is not on screen.
    return !button->isHidden() && button->isEnabled();
}

void ZCGuiPropertySheet::CommitOpenEdits()
{
    ZCGuiPropertyPage* page = GetActivePage();
    if (!page) {
        return;
    }
    for (ZCTgcCheckedTreeGridCtrl* tree : page->findChildren<ZCTgcCheckedTreeGridCtrl*>()) {
        tree->CommitOpenEdit();
    }
}

bool ZCGuiPropertySheet::LeaveActivePage()
{
    ZCGuiPropertyPage* page = GetActivePage();
    if (!page) {
        return true;
    }
    // Comes first, so that OnKillActive judges the values just typed.
    CommitOpenEdits();
    return page->OnKillActive();
}

void ZCGuiPropertySheet::PressBack()
{
    // LeaveActivePage stands last because it has effects: edits are committed and the page is
    // asked only when the button is usable and there is a page to go to.
    if (!IsUsable(m_back) || m_active <= 0 || !LeaveActivePage()) {
        return;
    }
    SetActivePage(m_active - 1);
}

void ZCGuiPropertySheet::PressNext()
{
    if (!IsUsable(m_next) || m_active + 1 >= GetPageCount() || !LeaveActivePage()) {
        return;
    }
    SetActivePage(m_active + 1);
}

void ZCGuiPropertySheet::PressFinish()
{
    if (!IsUsable(m_finish)) {
        return;
    }
    // OnWizardFinish must see the committed values. OnKillActive is not called on this way out.
    CommitOpenEdits();
    ZCGuiPropertyPage* page = GetActivePage();
    if (page && !page->OnWizardFinish()) {
        return;
    }
    done(kFinishResult);
}

void ZCGuiPropertySheet::reject()
{
    // Replaces QDialog's own result for a rejected dialog, which is 0, with kCancelResult.
    done(kCancelResult);
}

void ZCGuiPropertySheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later showings keep the page that is active.
    if (m_active < 0 && GetPageCount() > 0) {
        SetActivePage(0);
    }
}

void ZCGuiPropertySheet::keyPressEvent(QKeyEvent* event)
{
    // Reaches the sheet only when the focused control left the key alone.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, which is masked out so that both Enter keys
    // count as unmodified.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (IsUsable(m_finish)) {
            PressFinish();
        } else if (IsUsable(m_next)) {
            PressNext();
        }
        // Accepted even when neither button is usable; otherwise QDialog would click its default
        // button, if it has one.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
