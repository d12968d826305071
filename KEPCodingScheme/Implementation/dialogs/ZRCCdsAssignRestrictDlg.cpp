/*
 * Builds a grid of subjects against behavior elements from the scheme, lets the user change the
 * checks, and at OK hands the changed restrictions to the document. Fill creates the check columns
 * first and then lets AddRows add the rows, because each row sets its cells by walking
 * m_columnElements. That vector ties grid column i + 1 to its element, and AddRows,
 * GetColumnElement and Apply rely on this shift by one. Edits live in the grid alone until OnOK
 * has checked the instantaneous subjects; Apply then compares the cells with the scheme and passes
 * on the differences.
 */
#include "ZRCCdsAssignRestrictDlg.h"

#include "CssTypes.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZCGuiDpi.h"
#include "gui/ZRCGuiCtlTree3StateCheck.h"
#include "gui/ZRCGuiInteraction.h"
#include "gui/ZRCGuiStyleManager.h"
#include "services/ErrorManagerService.h"
#include "services/Txts.h"
#include "services/ZRCFWEmsUtils.h"
#include "services/ZRCRmSService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr long kPlacementKey = 11654;
constexpr unsigned kErrorUnrestrictedSubject = 0x602B2E31u;
constexpr int kColumnWidth = 70;
constexpr int kNameColumnWidth = 180;
constexpr int kFolderImage = 1;
// The code location the instantaneous-subject report names.
constexpr const char* kOnOkLocation = "void __cdecl ZRCCdsAssignRestrictDlg::OnOK(void)";

using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;

} // namespace

// Accepts a null document: Fill then returns early and leaves the grid empty, and OnOK does
// nothing.
ZRCCdsAssignRestrictDlg::ZRCCdsAssignRestrictDlg(ZRCCdsDoc* document, QWidget* parent)
    : ZCGuiDlgResizable(kPlacementKey, parent), m_document(document)
{
    setObjectName(QStringLiteral("ZRCCdsAssignRestrictDlg"));
    setWindowTitle(Txts::GetString(TextBehaviorGroupsPerSubject));

    m_grid = new ZRCGuiCtlTree3StateCheck(this);
    m_grid->setObjectName(QStringLiteral("grid11659"));
    m_grid->setIndentation(ZCGuiDpi::Scale(12));
    m_grid->setFont(ZRCGuiStyleManager::MakeFontStyle(3));

    m_checkAll = new QPushButton(Txts::GetString(TextCheckAll), this);
    m_checkAll->setObjectName(QStringLiteral("checkAll"));
    m_uncheckAll = new QPushButton(Txts::GetString(TextUncheckAll), this);
    m_uncheckAll->setObjectName(QStringLiteral("uncheckAll"));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_checkAll);
    buttons->addWidget(m_uncheckAll);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(m_checkAll, &QPushButton::clicked, this, &ZRCCdsAssignRestrictDlg::OnCheckAll);
    connect(m_uncheckAll, &QPushButton::clicked, this, &ZRCCdsAssignRestrictDlg::OnUncheckAll);
    connect(m_ok, &QPushButton::clicked, this, &ZRCCdsAssignRestrictDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Has to run before the resize, since the width counts m_columnElements. At a scale of 1, five
    // behavior columns give 220 + 5 * 70 = 570, while ten would give 920 and are held at 900.
    Fill();
    const int columns = static_cast<int>(m_columnElements.size());
    resize(std::min(ZCGuiDpi::Scale(kNameColumnWidth + 40) + columns * ZCGuiDpi::Scale(kColumnWidth),
                    ZCGuiDpi::Scale(900)),
           ZCGuiDpi::Scale(420));
}

ZRCCdsAssignRestrictDlg::~ZRCCdsAssignRestrictDlg() = default;

bool ZRCCdsAssignRestrictDlg::Run(ZRCCdsDoc& document, QWidget* parent)
{
    ZRCCdsAssignRestrictDlg dialog(&document, parent);
    return ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted;
}

void ZRCCdsAssignRestrictDlg::Fill()
{
    const ZRICssSReadInterface* read = m_document ? m_document->GetCSInterface() : nullptr;
    if (!read) {
        return;
    }
    const bool locked = ZRCRmSService::Instance().IsConfigLocked();
    m_grid->setHeaderLabels({QString()});
    m_grid->setColumnWidth(0, ZCGuiDpi::Scale(kNameColumnWidth));

    Css::OrderedIdMap behaviorElements;
    read->GetTopLevelElements(Css::Behavior, behaviorElements, true);
    for (const auto& [position, id] : behaviorElements) {
        // Column 0 holds the row names, so the first element gets column 1. Title and id are added
        // in the same pass to keep column i + 1 and m_columnElements[i] in step.
        m_grid->AddCheckColumn(QString::fromStdWString(read->GetElementDisplayName(id, false)),
                               ZCGuiDpi::Scale(kColumnWidth));
        m_columnElements.push_back(id);
    }
    // Long titles stay readable in full as tool tips.
    for (int column = 1; column < m_grid->columnCount(); ++column) {
        m_grid->headerItem()->setToolTip(column, m_grid->headerItem()->text(column));
    }

    Css::OrderedIdMap subjects;
    read->GetTopLevelSubjects(subjects, true);
    bool anyChildren = false;
    for (const auto& [position, id] : subjects) {
        AddRows(id, nullptr, locked);
        if (QTreeWidgetItem* row = FindRow(id); row && row->childCount() > 0) {
            anyChildren = true;
        }
    }
    m_grid->expandAll();

    m_ok->setEnabled(!locked);
    m_checkAll->setEnabled(!locked && anyChildren);
    m_uncheckAll->setEnabled(!locked && anyChildren);
}

void ZRCCdsAssignRestrictDlg::AddRows(long id, QTreeWidgetItem* parent, bool locked)
{
    const ZRICssSReadInterface* read = m_document->GetCSInterface();
    QTreeWidgetItem* row = m_grid->InsertItem(QString::fromStdWString(read->GetElementDisplayName(id, false)),
                                              kFolderImage, parent);
    // FindRow searches with the same cast to qint32, so both have to change together.
    m_grid->SetItemValue(row, static_cast<qint32>(id));

    Css::OrderedIdMap children;
    read->GetOrderedChildren(id, children, true);
    for (const auto& [position, child] : children) {
        AddRows(child, row, locked);
    }
    // Tested after the recursion, because the row has no children until the loop above has added
    // them.
    if (row->childCount() > 0) {
        return; // its cells show what the rows below hold
    }
    // A subject, or a subject group without subjects: its own restrictions. The behavior element is asked
    // first, as the dialog's columns are behavior elements.
    for (std::size_t i = 0; i < m_columnElements.size(); ++i) {
        const bool restricted = read->HasRestriction(m_columnElements[i], id);
        // Apply takes only Checked as set, so a grid filled with the child styles must not reach
        // it; OnOK returns while the configuration is locked.
        const ECheck value = locked ? (restricted ? ECheck::CheckedChild : ECheck::UncheckedChild)
                                    : (restricted ? ECheck::Checked : ECheck::Unchecked);
        m_grid->SetCheck(row, value, static_cast<int>(i) + 1);
    }
}

long ZRCCdsAssignRestrictDlg::GetColumnElement(int column) const
{
    // With three elements, column 3 gives index 2, while columns 0 and 4 give -1.
    if (column < 1 || column > static_cast<int>(m_columnElements.size())) {
        return -1;
    }
    return m_columnElements[static_cast<std::size_t>(column - 1)];
}

QTreeWidgetItem* ZRCCdsAssignRestrictDlg::FindRow(long id) const
{
    return m_grid->FindItemByValue(static_cast<qint32>(id));
}

void ZRCCdsAssignRestrictDlg::OnCheckAll()
{
    // Every check column of the grid, whatever the number of behavior groups in the scheme.
    m_grid->SetAllLeaves(ECheck::Checked);
}

void ZRCCdsAssignRestrictDlg::OnUncheckAll()
{
    m_grid->SetAllLeaves(ECheck::Unchecked);
}

// Looks only at direct children of the first top-level row whose membership is
// InstantaneousSampling. One checked cell is enough for a subject to pass. Without any check
// column the column loop does not run, so the first subject there is returned as unrestricted.
QTreeWidgetItem* ZRCCdsAssignRestrictDlg::FirstUnrestrictedInstantaneousSubject() const
{
    const ZRICssSReadInterface* read = m_document->GetCSInterface();
    for (int top = 0; top < m_grid->topLevelItemCount(); ++top) {
        QTreeWidgetItem* group = m_grid->topLevelItem(top);
        if (read->GetSubjectGroupMembership(m_grid->GetItemValue(group)) != Css::InstantaneousSampling) {
            continue;
        }
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* subject = group->child(i);
            bool any = false;
            for (int column = 1; column < m_grid->columnCount() && !any; ++column) {
                any = m_grid->IsChecked(subject, column);
            }
            if (!any) {
                return subject;
            }
        }
        break; // only the first such group
    }
    return nullptr;
}

// Reached from the OK button and through accept. The lock is tested again here because accept can
// be called while the OK button is disabled.
void ZRCCdsAssignRestrictDlg::OnOK()
{
    if (!m_document || ZRCRmSService::Instance().IsConfigLocked()) {
        return;
    }
    const int method = m_document->GetCSInterface()->GetSamplingMethod();
    // Other sampling methods skip the check, so a subject may then be left without any
    // restriction.
    if (method == Css::SamplingInstantaneous || method == Css::SamplingBoth) {
        if (QTreeWidgetItem* subject = FirstUnrestrictedInstantaneousSubject()) {
            // Show which subject the message means; nothing has been written.
            m_grid->setCurrentItem(subject, 0);
            m_grid->scrollToItem(subject);
            // The message is displayed only when Report returns true; the dialog stays open either
            // way.
            if (ZRCFWEmsUtils::Report(kErrorUnrestrictedSubject, kOnOkLocation, __FILE__)) {
                ErrorManagerService::Display(0, 1);
            }
            return;
        }
    }
    Apply();
    // Named with its class, because the overridden accept calls OnOK and would come back here
    // without end.
    QDialog::accept();
}

// Collects only cells that differ from the scheme. If subject 1 was restricted and is now
// unchecked while subject 2 is newly checked, the pair for 1 goes to removed and the pair for 2 to
// added; unchanged cells go to neither.
void ZRCCdsAssignRestrictDlg::Apply()
{
    const ZRICssSReadInterface* read = m_document->GetCSInterface();
    std::vector<std::pair<long, long>> added;
    std::vector<std::pair<long, long>> removed;
    // Parents before children, rows of every depth, subject group rows included.
    for (QTreeWidgetItemIterator it(m_grid); *it; ++it) {
        const long subject = m_grid->GetItemValue(*it);
        for (std::size_t i = 0; i < m_columnElements.size(); ++i) {
            const long behaviorElement = m_columnElements[i];
            const bool restricted = read->HasRestriction(behaviorElement, subject);
            // Any state other than Checked counts as not set. A subject group row is handled like
            // the others: its own restriction is added when its cell reads Checked and removed
            // when it reads anything else.
            if (m_grid->GetCheck(*it, static_cast<int>(i) + 1) == ECheck::Checked) {
                if (!restricted) {
                    added.emplace_back(behaviorElement, subject);
                }
            } else if (restricted) {
                removed.emplace_back(behaviorElement, subject);
            }
        }
    }
    // One write for the whole grid, so that the check after it runs once.
    m_document->ApplyRestrictions(added, removed);
}
