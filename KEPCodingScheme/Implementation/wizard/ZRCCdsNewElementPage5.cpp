/*
 * Presents the collected records for a last look and makes up a random scoring example for each
 * behavior. Activation groups the behaviors by parent, fills the tree, and then has MakeExample
 * read the rows back to decide which records get segments. The segments are kept in the sheet's
 * records, on a scale from 0 to 100, and not in the rows. Finishing removes the default group's
 * record if no behavior names it as parent.
 */
#include "ZRCCdsNewElementPage5.h"

#include "ZRCCdsNewElementWizardSheet.h"
#include "ZRCCdsWizardPageLook.h"
#include "ZRCCdsWizardTreeCtrl.h"
#include "document/ZRCCdsTextIds.h"
#include "os/ZRCOsRandom.h"
#include "services/Txts.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

using Look = ZRCCdsWizardPageLook;

namespace {

constexpr int kColumnWidth = 200;
// Every loop below ends with the runtime's generator; a replayed source that never lets one end stops here.
constexpr int kMaxRounds = 200;

// With a non-negative generator value the result runs from 0 to modulo - 1, so Random(20) gives 0
// to 19. The modulo must not be 0.
int Random(int modulo)
{
    return ZRCOsRandom::Next() % modulo;
}

} // namespace

ZRCCdsNewElementPage5::ZRCCdsNewElementPage5()
{
    setObjectName(QStringLiteral("ZRCCdsNewElementPage5"));
}

ZRCCdsNewElementWizardSheet& ZRCCdsNewElementPage5::Sheet() const
{
    return *static_cast<ZRCCdsNewElementWizardSheet*>(GetSheet());
}

void ZRCCdsNewElementPage5::OnInitPage()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Look::Title(this, 11843, TextReviewTitle));
    layout->addWidget(Look::Subtitle(this, 11844, TextReviewSubtitle));
    m_tree = new ZRCCdsWizardTreeCtrl(this);
    m_tree->setObjectName(Look::Name(11786));
    m_tree->SetColumnTitle(0, Txts::GetString(TextBehaviorColumn));
    m_tree->setColumnWidth(0, kColumnWidth);
    m_tree->AddColumn(Txts::GetString(TextExample), Qt::AlignLeft, kColumnWidth,
                      ZCTgcCheckedTreeGridCtrl::EColumnType::Custom);
    // The user cannot collapse a group, while expandAll in OnSetActive still works.
    m_tree->setItemsExpandable(false);
    layout->addWidget(m_tree, 1);
}

bool ZRCCdsNewElementPage5::OnSetActive()
{
    ZRCCdsNewElementWizardSheet& sheet = Sheet();
    sheet.SetWizardButtons(ZCGuiPropertySheet::WizBack | ZCGuiPropertySheet::WizFinish);
    const std::int32_t defaultGroup = sheet.DefaultGroupId();
    std::map<std::int32_t, std::vector<std::int32_t>> members;
    // Position 0 belongs to the default group, so the search for behaviors starts at 1.
    for (int position = 1; position < sheet.OrderCount(); ++position) {
        const WizardElementRecord* record = sheet.GetRecordAt(position);
        if (record && !record->m_isGroup) {
            members[record->m_parentId].push_back(record->m_id);
        }
    }
    const QString exclusive = Txts::GetString(TextWizardExclusive).toLower();
    const QString notExclusive = Txts::GetString(TextWizardNotExclusive).toLower();
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    for (const std::int32_t id : sheet.GetOrder()) {
        const WizardElementRecord* group = sheet.GetRecord(id);
        // Only the default group is left out when empty. A user's group without behaviors still
        // gets its row.
        if (!group || !group->m_isGroup || (id == defaultGroup && !sheet.GroupHasBehaviors(id))) {
            continue;
        }
        const QString kind = id == defaultGroup ? notExclusive : exclusive;
        // The two-argument form of arg fills both places in one pass, so a group name that itself
        // contains %2 is left as typed.
        QTreeWidgetItem* groupRow =
            m_tree->InsertItem(QStringLiteral("%1 (%2)").arg(QString::fromStdWString(group->m_name), kind),
                               ZRCCdsCheckedTreeCtrl::ImageWithChildren);
        m_tree->SetItemValue(groupRow, id);
        // A group has no example: its label may run across both columns.
        groupRow->setFirstColumnSpanned(true);
        for (const std::int32_t behaviorId : members[id]) {
            // The record is there without a check, because members holds only ids whose record was
            // found above and nothing is removed in between.
            QTreeWidgetItem* row =
                m_tree->InsertItem(QString::fromStdWString(sheet.GetRecord(behaviorId)->m_name),
                                   ZRCCdsCheckedTreeCtrl::ImageWithoutChildren, groupRow);
            m_tree->SetItemValue(row, behaviorId);
        }
    }
    m_tree->expandAll();
    // The example is built from the rows, so the tree must be complete first. Painting stays off
    // until the segments exist.
    MakeExample();
    m_tree->setUpdatesEnabled(true);
    m_tree->viewport()->update();
    return true;
}

bool ZRCCdsNewElementPage5::OnKillActive()
{
    m_tree->clear();
    return true;
}

void ZRCCdsNewElementPage5::MakeExample()
{
    ZRCCdsNewElementWizardSheet& sheet = Sheet();
    // AddSegment appends, so without this each visit to the page would add another example on top
    // of the last one.
    sheet.ClearSegments();
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* groupRow = m_tree->topLevelItem(i);
        std::vector<std::int32_t> states;
        std::vector<std::int32_t> points;
        for (int j = 0; j < groupRow->childCount(); ++j) {
            const std::int32_t id = m_tree->GetRecordId(groupRow->child(j));
            const WizardElementRecord* record = sheet.GetRecord(id);
            if (record) {
                (record->m_isState ? states : points).push_back(id);
            }
        }
        MakeGroupExample(m_tree->GetRecordId(groupRow) == sheet.DefaultGroupId(), states, points);
    }
}

void ZRCCdsNewElementPage5::MakeGroupExample(bool defaultGroup, const std::vector<std::int32_t>& states,
                                             const std::vector<std::int32_t>& points)
{
    ZRCCdsNewElementWizardSheet& sheet = Sheet();
    if (!states.empty() && !defaultGroup) {
        // One state at a time, or none, one stretch after the other.
        const int n = static_cast<int>(states.size());
        int p = 0;
        int end = 0;
        for (int round = 0; round < kMaxRounds && end < 100; ++round) {
            // One value more than there are states: with two states, 0 and 1 pick a state and 2
            // leaves a gap.
            const int k = Random(n + 1);
            // A stretch is 1 to 20 long and is cut at 100. From p = 0 with a random 9 it ends at
            // 10, and the next one starts at 11, so two states never share a position.
            end = std::min(p + 1 + Random(20), 100);
            if (k < n) {
                sheet.AddSegment(states[static_cast<std::size_t>(k)], p, end);
            }
            p = end + 1;
        }
    } else {
        // Independent states: bars of each behavior may overlap those of the others.
        for (const std::int32_t id : states) {
            int s = Random(20);
            int e = 0;
            for (int round = 0; round < kMaxRounds && e < 100; ++round) {
                // A bar is 10 to 29 long. The first one that reaches 100 or goes beyond it ends
                // the loop.
                e = s + 10 + Random(20);
                sheet.AddSegment(id, s, e);
                // The step can be shorter than the bar, so bars of one behavior can overlap too: a
                // bar from 5 to 22 and a step of 8 put the next start at 13. A step of 0 is
                // possible, which is why the rounds are limited.
                s += Random(50);
            }
        }
    }
    for (const std::int32_t id : points) {
        int p = Random(30);
        while (p < 100) {
            // Each step is at least 10, so this loop ends without a round limit. Starting at 12, a
            // step of 25 puts the first tick at 37 to 38.
            p += 10 + Random(30);
            if (p < 99) {
                sheet.AddSegment(id, p, p + 1);
            }
        }
    }
}

// Runs before the result is read from the sheet. Afterwards the order may start with a user's
// group, so code that relies on the default group being first must not run any more.
bool ZRCCdsNewElementPage5::OnWizardFinish()
{
    ZRCCdsNewElementWizardSheet& sheet = Sheet();
    if (!sheet.GroupHasBehaviors(sheet.DefaultGroupId())) {
        sheet.RemoveRecord(sheet.DefaultGroupId());
    }
    return true;
}
