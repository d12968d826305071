/*
 * Lets the user choose, by a check box per behavior, which ones are states. OnSetActive fills the
 * tree from the sheet's records, and OnKillActive writes the checks back before it empties the
 * tree. In between, the choices live only in the rows, including those made through the two bar
 * commands, so the sheet's flags are out of date while the page is showing. The id stored in each
 * row links it to its record.
 */
#include "ZRCCdsNewElementPage3.h"

#include "ZRCCdsNewElementWizardSheet.h"
#include "ZRCCdsWizardPageLook.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZCTgcCheckedTreeGridCtrl.h"
#include "gui/ZRCGuiControlBar.h"
#include "services/Txts.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

using Look = ZRCCdsWizardPageLook;
using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;

namespace {

enum : unsigned
{
    CmdWizardCheckAll = 11855,
    CmdWizardUncheckAll = 11856,
};

constexpr int kCheckColumnWidth = 60;

} // namespace

ZRCCdsNewElementPage3::ZRCCdsNewElementPage3()
{
    setObjectName(QStringLiteral("ZRCCdsNewElementPage3"));
}

// The cast is unchecked and relies on the page being in a ZRCCdsNewElementWizardSheet.
ZRCCdsNewElementWizardSheet& ZRCCdsNewElementPage3::Sheet() const
{
    return *static_cast<ZRCCdsNewElementWizardSheet*>(GetSheet());
}

void ZRCCdsNewElementPage3::OnInitPage()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Look::Title(this, 11839, TextStateEventsTitle));
    layout->addWidget(Look::Subtitle(this, 11840, TextStateEventsSubtitle));

    m_tree = new ZCTgcCheckedTreeGridCtrl(this);
    m_tree->setObjectName(Look::Name(14834));
    m_tree->SetColumnTitle(0, Txts::GetString(TextBehaviors));
    // The index AddColumn returns is kept, because both the check handling and the header sizing
    // below refer to the column by it.
    const int check = m_tree->AddColumn(Txts::GetString(TextSelect), Qt::AlignHCenter, kCheckColumnWidth,
                                        ZCTgcCheckedTreeGridCtrl::EColumnType::Check);
    m_tree->SetCheckColumn(check);
    m_tree->setRootIsDecorated(false);
    // The name column takes the spare width, while the check column keeps its 60 pixels.
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(check, QHeaderView::Fixed);
    layout->addWidget(m_tree, 1);

    m_bar = new ZRCGuiControlBar(11860, QString(), this);
    m_bar->setObjectName(Look::Name(11860));
    m_bar->AddCommand(CmdWizardUncheckAll, Txts::GetString(TextUncheckAll));
    m_bar->AddCommand(CmdWizardCheckAll, Txts::GetString(TextCheckAll));
    connect(m_bar, &ZRCGuiControlBar::CommandTriggered, this, [this](unsigned id) {
        // One comparison supplies the argument: 11855 checks all rows, 11856 clears them, and
        // other ids are ignored.
        if (id == CmdWizardCheckAll || id == CmdWizardUncheckAll) {
            SetAllChecks(id == CmdWizardCheckAll);
        }
    });
    layout->addWidget(m_bar);
}

bool ZRCCdsNewElementPage3::OnSetActive()
{
    Sheet().SetWizardButtons(ZCGuiPropertySheet::WizBack | ZCGuiPropertySheet::WizNext);
    m_tree->clear();
    const ZRCCdsNewElementWizardSheet& sheet = Sheet();
    for (int position = 0; position < sheet.OrderCount(); ++position) {
        const WizardElementRecord* record = sheet.GetRecordAt(position);
        // Only behaviors can be states, so groups get no row and OnKillActive leaves their records
        // alone.
        if (record && !record->m_isGroup) {
            QTreeWidgetItem* row = m_tree->InsertItem(QString::fromStdWString(record->m_name), -1);
            m_tree->SetItemValue(row, record->m_id);
            m_tree->SetCheck(row, record->m_isState ? ECheck::Checked : ECheck::Unchecked);
        }
    }
    return true;
}

bool ZRCCdsNewElementPage3::OnKillActive()
{
    // The checks must be saved before the clear below, which destroys the rows holding them.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_tree->topLevelItem(i);
        Sheet().SetIsState(m_tree->GetItemValue(row), m_tree->IsChecked(row));
    }
    m_tree->clear();
    return true;
}

// Changes the rows only; the sheet receives the new values in OnKillActive. With an empty tree the
// loop does nothing.
void ZRCCdsNewElementPage3::SetAllChecks(bool checked)
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        m_tree->SetCheck(m_tree->topLevelItem(i), checked ? ECheck::Checked : ECheck::Unchecked);
    }
    m_tree->viewport()->update();
}
