/*
 * Lists columns with check boxes and hands a changed copy of the list back to the caller on OK.
 * The constructor fills m_columns and m_list side by side, so row n of the list belongs to
 * m_columns[n]; GetChosenColumns relies on this. DoModal runs the dialog, and only an accepted
 * result reaches the callbacks.
 */
#include "ZRCGuiDlgShowColumnImpl.h"

#include "ZRCGuiInteraction.h"
#include "services/Txts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr unsigned kTitleText = 11900;
constexpr unsigned kInstructionText = 11901;
constexpr int kColumnIdRole = Qt::UserRole + 1;

} // namespace

ZRCGuiDlgShowColumnImpl::ZRCGuiDlgShowColumnImpl(const ZCGuiColHeaderList& columns,
                                                 const std::vector<int>& fixedColumns, ApplyCallback apply,
                                                 RecalcCallback recalc, QWidget* parent)
    : QDialog(parent), m_fixed(fixedColumns), m_apply(std::move(apply)), m_recalc(std::move(recalc))
{
    setObjectName(QStringLiteral("ZRCGuiDlgShowColumn"));
    setWindowTitle(Txts::GetString(kTitleText));

    auto* instruction = new QLabel(Txts::GetString(kInstructionText), this);
    instruction->setObjectName(QStringLiteral("instruction"));
    instruction->setWordWrap(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("columnList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const ZCGuiColHeaderInfo& info : columns) {
        if (!info) {
            continue;
        }
        // A copy: the pane keeps its records until the choice is applied.
        auto copy = std::make_shared<ZCTgcColHeaderInfo>(*info);
        // Record and list entry are added together and null entries skip both, which keeps the
        // indexes equal. Sorting or removing rows in m_list would break the match.
        m_columns.push_back(copy);
        auto* item = new QListWidgetItem(copy->GetText(), m_list);
        item->setData(kColumnIdRole, copy->GetId());
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        // A fixed column loses the flags that let the user click its box, but the check state set
        // below still shows.
        if (std::find(m_fixed.begin(), m_fixed.end(), copy->GetId()) != m_fixed.end()) {
            flags &= ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
        item->setFlags(flags);
        item->setCheckState(copy->IsVisible() ? Qt::Checked : Qt::Unchecked);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(300, 340);
}

ZRCGuiDlgShowColumnImpl::~ZRCGuiDlgShowColumnImpl() = default;

int ZRCGuiDlgShowColumnImpl::DoModal()
{
    const int result = ZRCGuiInteraction::Instance().RunModal(*this);
    if (result == QDialog::Accepted) {
        if (m_apply) {
            // The choice goes out before the recalculation, which has to lay out the new set of
            // columns. Either callback may be empty and is then skipped.
            m_apply(GetChosenColumns());
        }
        if (m_recalc) {
            m_recalc();
        }
    }
    return result;
}

ZCGuiColHeaderList ZRCGuiDlgShowColumnImpl::GetChosenColumns() const
{
    ZCGuiColHeaderList chosen;
    for (int row = 0; row < m_list->count(); ++row) {
        const ZCGuiColHeaderInfo& original = m_columns.at(static_cast<std::size_t>(row));
        // Each call makes new records, so m_columns keeps the visibility the dialog was opened
        // with. Fixed columns are in the result too, with their state unchanged.
        auto copy = std::make_shared<ZCTgcColHeaderInfo>(*original);
        copy->SetVisible(m_list->item(row)->checkState() == Qt::Checked);
        chosen.push_back(copy);
    }
    return chosen;
}

bool ZRCGuiDlgShowColumnImpl::SetColumnChecked(int columnId, bool checked)
{
    const int row = RowOf(columnId);
    // The flag has to be tested here because setCheckState would change the box of a fixed column
    // regardless of its flags.
    if (row < 0 || (m_list->item(row)->flags() & Qt::ItemIsUserCheckable) == 0) {
        return false;
    }
    m_list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return true;
}

bool ZRCGuiDlgShowColumnImpl::IsColumnChecked(int columnId) const
{
    const int row = RowOf(columnId);
    // An id that is not listed gives false, the same as an unchecked column.
    return row >= 0 && m_list->item(row)->checkState() == Qt::Checked;
}

int ZRCGuiDlgShowColumnImpl::RowOf(int columnId) const
{
    for (int row = 0; row < m_list->count(); ++row) {
        // If two entries share an id, the first one is found.
        if (m_list->item(row)->data(kColumnIdRole).toInt() == columnId) {
            return row;
        }
    }
    return -1;
}
