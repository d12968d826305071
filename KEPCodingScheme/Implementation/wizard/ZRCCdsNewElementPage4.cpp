/*
 * Shows the groups and behaviors of the wizard as a two-level tree and keeps the sheet's record
 * store in step with it. On activation the tree is filled from the store, and on leaving its rows
 * are thrown away, so nothing may live in the rows alone. The button handlers update the store and
 * then the rows, while a finished drag works the other way and reads parents and order back from
 * the rows. The moves rely on the order listing each group directly before its behaviors, with the
 * default group first, which Rebuild sets up.
 */
#include "ZRCCdsNewElementPage4.h"

#include "ZRCCdsNewElementWizardSheet.h"
#include "ZRCCdsWizardDragAndDropTreeCtrl.h"
#include "ZRCCdsWizardPageLook.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZCGuiCtrlGraphicBtn.h"
#include "gui/ZRCGuiControlBar.h"
#include "services/Txts.h"
#include "services/ZRCGenColorGenerator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>
#include <map>
#include <vector>

using Look = ZRCCdsWizardPageLook;

namespace {

enum : unsigned
{
    CmdWizardNewGroup = 11857,
    CmdWizardDeleteGroup = 11858,
};

constexpr int kGroupNameLimit = 64;

// An arrow pointing down (or up), drawn in the palette's text colour.
QIcon ArrowIcon(bool down, const QColor& colour)
{
    QPixmap pixmap(16, 16);
    // A new pixmap starts with undefined pixels, so it has to be cleared before the arrow is
    // painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // The shaft spans x 6 to 10 and the head narrows from y 8 to the tip at 14. The other branch
    // is the same outline mirrored, with each y turned into 16 - y.
    if (down) {
        arrow.moveTo(6, 2);
        arrow.lineTo(10, 2);
        arrow.lineTo(10, 8);
        arrow.lineTo(14, 8);
        arrow.lineTo(8, 14);
        arrow.lineTo(2, 8);
        arrow.lineTo(6, 8);
    } else {
        arrow.moveTo(6, 14);
        arrow.lineTo(10, 14);
        arrow.lineTo(10, 8);
        arrow.lineTo(14, 8);
        arrow.lineTo(8, 2);
        arrow.lineTo(2, 8);
        arrow.lineTo(6, 8);
    }
    arrow.closeSubpath();
    painter.fillPath(arrow, colour);
    return QIcon(pixmap);
}

} // namespace

ZRCCdsNewElementPage4::ZRCCdsNewElementPage4()
{
    setObjectName(QStringLiteral("ZRCCdsNewElementPage4"));
}

// The cast is unchecked: the page has to sit in a ZRCCdsNewElementWizardSheet, and the constructor
// is too early to call this because the sheet adds its pages after making them.
ZRCCdsNewElementWizardSheet& ZRCCdsNewElementPage4::Sheet() const
{
    return *static_cast<ZRCCdsNewElementWizardSheet*>(GetSheet());
}

std::int32_t ZRCCdsNewElementPage4::RecordId(const QTreeWidgetItem* row) const
{
    return m_tree->GetRecordId(row);
}

void ZRCCdsNewElementPage4::OnInitPage()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Look::Title(this, 11841, TextGroupsTitle));
    layout->addWidget(Look::Subtitle(this, 11842, TextGroupsSubtitle));

    m_tree = new ZRCCdsWizardDragAndDropTreeCtrl(this);
    m_tree->setObjectName(Look::Name(11859));
    m_tree->SetColumnTitle(0, Txts::GetString(TextGroupsAndBehaviors));
    m_tree->header()->setStretchLastSection(true);
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    const int nameLimit = Sheet().GetRoom().nameLength;
    // The smaller of the two limits wins, and a limit of 0 or less counts as not given: 50 gives
    // 50, 100 gives 64, 0 gives 64.
    m_tree->SetEditTextLimit(nameLimit > 0 ? std::min(nameLimit, kGroupNameLimit) : kGroupNameLimit);
    // UpdateButtons uses the bar and both arrow buttons, which are created further down.
    // Connecting here works because the tree has no rows yet whose selection could change.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &ZRCCdsNewElementPage4::UpdateButtons);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &ZRCCdsNewElementPage4::UpdateButtons);
    connect(m_tree, &ZRCCdsWizardDragAndDropTreeCtrl::DragEnded, this,
            &ZRCCdsNewElementPage4::RebuildFromTree);
    layout->addWidget(m_tree, 1);

    auto* bars = new QHBoxLayout;
    m_groupBar = new ZRCGuiControlBar(11861, QString(), this);
    m_groupBar->setObjectName(Look::Name(11861));
    m_groupBar->AddCommand(CmdWizardNewGroup, Txts::GetString(TextWizardNewGroup));
    m_groupBar->AddCommand(CmdWizardDeleteGroup, Txts::GetString(TextDeleteGroup));
    connect(m_groupBar, &ZRCGuiControlBar::CommandTriggered, this, [this](unsigned id) {
        if (id == CmdWizardNewGroup) {
            OnNewGroup();
        } else if (id == CmdWizardDeleteGroup) {
            OnDeleteGroup();
        }
    });
    bars->addWidget(m_groupBar, 1);

    auto* moveBar = new QWidget(this);
    moveBar->setObjectName(Look::Name(11862));
    auto* moveLayout = new QHBoxLayout(moveBar);
    moveLayout->setContentsMargins(0, 0, 0, 0);
    const QColor arrow = palette().color(QPalette::WindowText);
    m_down = new ZCGuiCtrlGraphicBtn(moveBar);
    m_down->setObjectName(Look::Name(11864));
    m_down->SetImage(ArrowIcon(true, arrow));
    m_down->setToolTip(tr("Move down"));
    m_up = new ZCGuiCtrlGraphicBtn(moveBar);
    m_up->setObjectName(Look::Name(11863));
    m_up->SetImage(ArrowIcon(false, arrow));
    m_up->setToolTip(tr("Move up"));
    connect(m_down, &QAbstractButton::clicked, this, &ZRCCdsNewElementPage4::OnMoveDown);
    connect(m_up, &QAbstractButton::clicked, this, &ZRCCdsNewElementPage4::OnMoveUp);
    moveLayout->addWidget(m_down);
    moveLayout->addWidget(m_up);
    bars->addWidget(moveBar);
    layout->addLayout(bars);
}

// The tree is refilled on each visit, because other pages work on the same store in between.
bool ZRCCdsNewElementPage4::OnSetActive()
{
    Sheet().SetWizardButtons(ZCGuiPropertySheet::WizBack | ZCGuiPropertySheet::WizNext);
    Rebuild();
    return true;
}

bool ZRCCdsNewElementPage4::OnKillActive()
{
    m_tree->clear();
    return true;
}

// Sorts the records into groups and members, then writes tree and order in one walk so that they
// agree. With group 1, behavior 2 in 1, group 3 and behavior 4 in 1, the order 1, 2, 3, 4 becomes
// 1, 2, 4, 3.
void ZRCCdsNewElementPage4::Rebuild()
{
    ZRCCdsNewElementWizardSheet& sheet = Sheet();
    const std::int32_t defaultGroup = sheet.DefaultGroupId();
    // The behaviors of each group in store order, in one pass; a behavior whose group is gone goes to the
    // default group.
    std::vector<std::int32_t> groups;
    std::map<std::int32_t, std::vector<std::int32_t>> members;
    std::vector<std::int32_t> orphans;
    for (const std::int32_t id : sheet.GetOrder()) {
        const WizardElementRecord* record = sheet.GetRecord(id);
        if (!record) {
            continue;
        }
        if (record->m_isGroup) {
            groups.push_back(id);
        } else {
            members[record->m_parentId].push_back(id);
        }
    }
    // Orphans are only collected here and moved in a second loop, since adding to
    // members[defaultGroup] could change the map while it is being walked.
    for (auto& [groupId, ids] : members) {
        const WizardElementRecord* group = sheet.GetRecord(groupId);
        if (!group || !group->m_isGroup) {
            orphans.insert(orphans.end(), ids.begin(), ids.end());
        }
    }
    for (const std::int32_t id : orphans) {
        // The store gets the new parent too, which keeps its child counts right. Orphans end up
        // behind the default group's own behaviors.
        sheet.SetParentId(id, defaultGroup);
        members[defaultGroup].push_back(id);
    }

    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    std::vector<std::int32_t> order;
    order.reserve(static_cast<std::size_t>(sheet.OrderCount()));
    for (const std::int32_t groupId : groups) {
        const WizardElementRecord* group = sheet.GetRecord(groupId);
        QTreeWidgetItem* groupRow = m_tree->InsertItem(QString::fromStdWString(group->m_name),
                                                       ZRCCdsCheckedTreeCtrl::ImageWithChildren);
        m_tree->SetItemValue(groupRow, groupId);
        order.push_back(groupId);
        // A group without behaviors simply gets an empty list. Lists of vanished groups remain in
        // the map but are not visited, as only ids in groups are looked up.
        for (const std::int32_t id : members[groupId]) {
            QTreeWidgetItem* row = m_tree->InsertItem(QString::fromStdWString(sheet.GetRecord(id)->m_name),
                                                      ZRCCdsCheckedTreeCtrl::ImageWithoutChildren, groupRow);
            m_tree->SetItemValue(row, id);
            order.push_back(id);
        }
    }
    // Ids from the old order that have no record drop out with this replacement.
    sheet.SetOrder(std::move(order));
    m_tree->expandAll();
    m_tree->setCurrentItem(nullptr);
    m_tree->clearSelection();
    m_tree->setUpdatesEnabled(true);
    // Called directly, because clearing an already empty selection emits no signal and the buttons
    // could keep an outdated state.
    UpdateButtons();
}

// Walks the rows from top to bottom and replaces the whole order with what it finds. The rows
// themselves stay untouched, so selection and scroll position survive.
void ZRCCdsNewElementPage4::RebuildFromTree()
{
    ZRCCdsNewElementWizardSheet& sheet = Sheet();
    std::int32_t group = sheet.DefaultGroupId();
    std::vector<std::int32_t> order;
    order.reserve(static_cast<std::size_t>(sheet.OrderCount()));
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* groupRow = m_tree->topLevelItem(i);
        group = RecordId(groupRow);
        order.push_back(group);
        for (int j = 0; j < groupRow->childCount(); ++j) {
            const std::int32_t id = RecordId(groupRow->child(j));
            const WizardElementRecord* record = sheet.GetRecord(id);
            // Only behaviors that really changed group are written, which spares the rest a pass
            // through the store's name and count index.
            if (record && record->m_parentId != group) {
                sheet.SetParentId(id, group);
            }
            order.push_back(id);
        }
    }
    sheet.SetOrder(std::move(order));
    UpdateButtons();
}

// Delete needs a group other than the default one, and the arrows need a behavior. The arrows stay
// enabled at the very ends of the tree, where OnMoveDown and OnMoveUp return without a change.
void ZRCCdsNewElementPage4::UpdateButtons()
{
    const QTreeWidgetItem* row = m_tree->currentItem();
    // Qt can keep a current row that is not selected. It counts as no row here, so the buttons
    // follow what the user sees highlighted.
    if (row && !row->isSelected()) {
        row = nullptr;
    }
    const bool behavior = row && row->parent();
    const bool otherGroup = row && !row->parent() && RecordId(row) != Sheet().DefaultGroupId();
    m_groupBar->FindCommand(CmdWizardDeleteGroup)->setEnabled(otherGroup);
    m_down->setEnabled(behavior);
    m_up->setEnabled(behavior);
}

// The index counts after the row has been taken out. Moving A in A, B, C to index 1 first leaves
// B, C and then gives B, A, C. takeChild only detaches the row, so the pointer stays good for the
// insertion.
void ZRCCdsNewElementPage4::MoveRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, int index)
{
    QTreeWidgetItem* from = row->parent();
    from->takeChild(from->indexOfChild(row));
    parent->insertChild(index, row);
    parent->setExpanded(true);
    // Taking the row out can pass the current position to another row, so it is set again after
    // the insertion.
    m_tree->setCurrentItem(row);
    row->setSelected(true);
    m_tree->scrollToItem(row);
}

void ZRCCdsNewElementPage4::OnNewGroup()
{
    ZRCCdsNewElementWizardSheet& sheet = Sheet();
    // The limit has already been reported at this point, so the handler just stops.
    if (!sheet.HasRoomForRecord(true)) {
        return;
    }
    WizardElementRecord record;
    record.m_name = sheet.UniqueName(Txts::GetString(TextNewGroupName).toStdWString());
    record.m_id = sheet.NextId();
    record.m_isGroup = true;
    record.m_colour = ZRCGenColorGenerator::Instance().GetNextColor();
    // Id and name are copied out because the record is moved into the store before the row is
    // made.
    const std::int32_t id = record.m_id;
    const QString name = QString::fromStdWString(record.m_name);
    sheet.AddRecord(std::move(record));
    // The row goes to the end of the top level, matching AddRecord, which appends the id to the
    // order. No Rebuild is needed, and the row can go straight into editing.
    QTreeWidgetItem* row = m_tree->InsertItem(name, ZRCCdsCheckedTreeCtrl::ImageWithChildren);
    m_tree->SetItemValue(row, id);
    m_tree->scrollToItem(row);
    m_tree->setCurrentItem(row);
    m_tree->EditLabel(row, 0, m_tree->GetEditTextLimit());
}

// The behaviors of the deleted group survive and move to the default group. Their ids keep their
// places in the order until Rebuild gathers them behind the default group's own behaviors.
void ZRCCdsNewElementPage4::OnDeleteGroup()
{
    QTreeWidgetItem* row = m_tree->currentItem();
    ZRCCdsNewElementWizardSheet& sheet = Sheet();
    if (!row || row->parent() || RecordId(row) == sheet.DefaultGroupId() || RecordId(row) == -1) {
        return;
    }
    QTreeWidgetItem* defaultRow = m_tree->topLevelItem(0);
    // takeChild shortens the list on each pass, so index 0 is the next child until none is left.
    while (row->childCount() > 0) {
        QTreeWidgetItem* child = row->takeChild(0);
        sheet.SetParentId(RecordId(child), sheet.DefaultGroupId());
        defaultRow->addChild(child);
    }
    // The id is read from the row, so this has to come before the clear, which deletes the row.
    sheet.RemoveRecord(RecordId(row));
    m_tree->clear();
    Rebuild();
}

void ZRCCdsNewElementPage4::OnMoveDown()
{
    QTreeWidgetItem* row = m_tree->currentItem();
    if (!row || !row->parent()) {
        return;
    }
    ZRCCdsNewElementWizardSheet& sheet = Sheet();
    QTreeWidgetItem* group = row->parent();
    const int index = group->indexOfChild(row);
    if (index + 1 < group->childCount()) {
        // Siblings are neighbours in the order as well, so exchanging their two ids is the whole
        // move.
        sheet.SwapOrder(RecordId(row), RecordId(group->child(index + 1)));
        MoveRow(row, group, index + 1);
        return;
    }
    const int groupIndex = m_tree->indexOfTopLevelItem(group);
    if (groupIndex + 1 >= m_tree->topLevelItemCount()) {
        return;
    }
    QTreeWidgetItem* next = m_tree->topLevelItem(groupIndex + 1);
    sheet.SetParentId(RecordId(row), RecordId(next));
    // The last behavior of a group stands directly before the next group's id. Swapping the two in
    // 1, 2, 3, 4, with 3 the next group, gives 1, 3, 2, 4, so behavior 2 becomes the first one in
    // group 3.
    sheet.SwapOrder(RecordId(row), RecordId(next));
    MoveRow(row, next, 0);
}

void ZRCCdsNewElementPage4::OnMoveUp()
{
    QTreeWidgetItem* row = m_tree->currentItem();
    if (!row || !row->parent()) {
        return;
    }
    ZRCCdsNewElementWizardSheet& sheet = Sheet();
    QTreeWidgetItem* group = row->parent();
    const int index = group->indexOfChild(row);
    if (index > 0) {
        sheet.SwapOrder(RecordId(row), RecordId(group->child(index - 1)));
        MoveRow(row, group, index - 1);
        return;
    }
    const int groupIndex = m_tree->indexOfTopLevelItem(group);
    if (groupIndex <= 0) {
        return; // the first behavior of the default group stays
    }
    QTreeWidgetItem* above = m_tree->topLevelItem(groupIndex - 1);
    sheet.SetParentId(RecordId(row), RecordId(above));
    // The first behavior stands directly after its own group's id, so swapping with that group,
    // not with the one above, puts it at the end of the group above. With groups 1 and 3, the
    // order 1, 2, 3, 4 becomes 1, 2, 4, 3.
    sheet.SwapOrder(RecordId(row), RecordId(group));
    MoveRow(row, above, above->childCount());
}
