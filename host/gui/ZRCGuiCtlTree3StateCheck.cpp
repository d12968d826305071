/*
 * Keeps the mark of a parent row, in each check column, equal to what its direct children hold.
 * m_tallies keeps counts per parent and column, built when first needed and then adjusted child by
 * child. A changed cell reaches OnCheckValueChanged, which corrects the parent's tally and sets
 * the parent's value; that is a change in turn, so it climbs until a value stays the same or the
 * top is reached. Row signals from the model feed the same tallies. The map is keyed by item
 * pointers, so entries have to go before their items do.
 */
#include "ZRCGuiCtlTree3StateCheck.h"

#include <QKeyEvent>

// Counts value in with sign +1 and out again with -1. A child-style value goes into two counters,
// its state and childStyle. None touches no counter.
void ZRCGuiCtlTree3StateCheck::Tally::Add(ECheck value, int sign)
{
    switch (value) {
    case ECheck::Checked:
        checked += sign;
        break;
    case ECheck::CheckedChild:
        checked += sign;
        childStyle += sign;
        break;
    case ECheck::Unchecked:
        unchecked += sign;
        break;
    case ECheck::UncheckedChild:
        unchecked += sign;
        childStyle += sign;
        break;
    case ECheck::Mixed:
        mixed += sign;
        break;
    case ECheck::MixedChild:
        mixed += sign;
        childStyle += sign;
        break;
    case ECheck::None:
        break;
    }
}

ZCTgcCheckedTreeGridCtrl::ECheck ZRCGuiCtlTree3StateCheck::Tally::Combined() const
{
    const int counted = checked + unchecked + mixed;
    if (counted == 0) {
        return ECheck::None;
    }
    // Child style needs every counted child to have it. CheckedChild with UncheckedChild gives
    // counted 2 and childStyle 2, so MixedChild; CheckedChild with Checked gives childStyle 1 of
    // 2, so plain Checked.
    const bool child = childStyle == counted;
    if (checked == counted) {
        return child ? ECheck::CheckedChild : ECheck::Checked;
    }
    if (unchecked == counted) {
        return child ? ECheck::UncheckedChild : ECheck::Unchecked;
    }
    return child ? ECheck::MixedChild : ECheck::Mixed;
}

ZRCGuiCtlTree3StateCheck::ZRCGuiCtlTree3StateCheck(QWidget* parent) : ZCTgcCheckedTreeGridCtrl(parent)
{
    connect(model(), &QAbstractItemModel::rowsInserted, this, &ZRCGuiCtlTree3StateCheck::OnRowsInserted);
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &ZRCGuiCtlTree3StateCheck::OnRowsAboutToBeRemoved);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &ZRCGuiCtlTree3StateCheck::OnRowsRemoved);
    // A reset drops the items without row signals, so the whole map is emptied while its keys
    // still point to live items.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_tallies.clear(); });
}

ZRCGuiCtlTree3StateCheck::~ZRCGuiCtlTree3StateCheck()
{
    // The rows go after this object's part is gone: stop listening first.
    disconnect(model(), nullptr, this, nullptr);
}

int ZRCGuiCtlTree3StateCheck::AddCheckColumn(const QString& title, int width)
{
    // The vectors hold one entry per column, so a new column makes them too short; they are
    // rebuilt when next needed.
    m_tallies.clear();
    return AddColumn(title, Qt::AlignHCenter, width, EColumnType::Check);
}

std::vector<int> ZRCGuiCtlTree3StateCheck::GetCheckColumns() const
{
    std::vector<int> columns;
    for (int column = 0; column < columnCount(); ++column) {
        if (GetColumnType(column) == EColumnType::Check) {
            columns.push_back(column);
        }
    }
    return columns;
}

// Counts direct children only. A child that is itself a parent goes in with the combined value it
// shows, so the levels below must be up to date already.
void ZRCGuiCtlTree3StateCheck::Build(QTreeWidgetItem* parent, int column, Tally& tally) const
{
    tally = Tally{};
    for (int i = 0; i < parent->childCount(); ++i) {
        tally.Add(GetCheck(parent->child(i), column), +1);
    }
}

const std::vector<ZRCGuiCtlTree3StateCheck::Tally>*
ZRCGuiCtlTree3StateCheck::CurrentTallies(const QTreeWidgetItem* parent) const
{
    const auto found = parent ? m_tallies.find(parent) : m_tallies.end();
    if (found == m_tallies.end() || static_cast<int>(found->second.size()) != columnCount()) {
        return nullptr;
    }
    return &found->second;
}

ZRCGuiCtlTree3StateCheck::Tally& ZRCGuiCtlTree3StateCheck::TallyOf(QTreeWidgetItem* parent, int column)
{
    auto [entry, made] = m_tallies.try_emplace(parent);
    std::vector<Tally>& columns = entry->second;
    // All check columns are built together, so one test for the whole parent tells callers whether
    // its counts are there. Other columns keep an empty tally.
    if (made || static_cast<int>(columns.size()) != columnCount()) {
        columns.assign(static_cast<std::size_t>(columnCount()), Tally{});
        for (int c = 0; c < columnCount(); ++c) {
            if (GetColumnType(c) == EColumnType::Check) {
                Build(parent, c, columns[static_cast<std::size_t>(c)]);
            }
        }
    }
    return columns[static_cast<std::size_t>(column)];
}

ZCTgcCheckedTreeGridCtrl::ECheck ZRCGuiCtlTree3StateCheck::CombinedValue(const QTreeWidgetItem* item,
                                                                          int column) const
{
    if (!item || item->childCount() == 0 || GetColumnType(column) != EColumnType::Check) {
        return ECheck::None;
    }
    if (const std::vector<Tally>* tallies = CurrentTallies(item)) {
        return (*tallies)[static_cast<std::size_t>(column)].Combined();
    }
    // This const call keeps nothing: the counts go into a local tally. The cast only suits Build's
    // parameter; Build just reads the children.
    Tally tally;
    Build(const_cast<QTreeWidgetItem*>(item), column, tally);
    return tally.Combined();
}

void ZRCGuiCtlTree3StateCheck::UpdateParent(QTreeWidgetItem* parent, int column)
{
    if (parent->childCount() == 0) {
        return;
    }
    // SetCheck tells OnCheckValueChanged when the value changes, which updates the next parent up.
    SetCheck(parent, TallyOf(parent, column).Combined(), column);
}

void ZRCGuiCtlTree3StateCheck::OnCheckValueChanged(QTreeWidgetItem* item, int column, ECheck previous)
{
    QTreeWidgetItem* parent = item->parent();
    if (!parent) {
        return;
    }
    // Must be asked before TallyOf, which creates the entry. A fresh tally is counted from the
    // children as they are now and already holds the new value; adding the difference would count
    // it twice.
    const bool known = CurrentTallies(parent) != nullptr;
    Tally& tally = TallyOf(parent, column);
    if (known) {
        // With three Unchecked leaves, checking one takes unchecked from 3 to 2 and checked from 0
        // to 1; counted stays 3, so the parent becomes Mixed.
        tally.Add(previous, -1);
        tally.Add(GetCheck(item, column), +1);
    }
    UpdateParent(parent, column);
}

// Reads the leaves and not the parent's mark, because the mark also counts read-only child-style
// leaves. With one Checked and one UncheckedChild leaf the parent shows Mixed, yet this returns
// true and a click unchecks. It is also true when no leaf can be changed.
bool ZRCGuiCtlTree3StateCheck::AllLeavesChecked(const QTreeWidgetItem* item, int column) const
{
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        if (child->childCount() > 0) {
            if (!AllLeavesChecked(child, column)) {
                return false;
            }
            continue;
        }
        const ECheck value = GetCheck(child, column);
        if (value != ECheck::None && !IsChildValue(value) && value != ECheck::Checked) {
            return false;
        }
    }
    return true;
}

void ZRCGuiCtlTree3StateCheck::SetLeavesBelow(QTreeWidgetItem* item, int column, ECheck value, bool* changed)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->childCount() > 0) {
            SetLeavesBelow(child, column, value, changed);
            continue;
        }
        const ECheck current = GetCheck(child, column);
        // Skipping a leaf that already has value leaves changed alone, so it ends up true only if
        // a cell was set.
        if (current == ECheck::None || IsChildValue(current) || current == value) {
            continue;
        }
        SetCheck(child, value, column);
        *changed = true;
    }
}

bool ZRCGuiCtlTree3StateCheck::ApplyUserToggle(QTreeWidgetItem* item, int column)
{
    if (item->childCount() == 0) {
        if (IsChildValue(GetCheck(item, column))) {
            return false;
        }
        return ZCTgcCheckedTreeGridCtrl::ApplyUserToggle(item, column);
    }
    bool changed = false;
    // The direction is settled once for the whole subtree before the first leaf changes. Parents
    // are not set here; they follow from each leaf's SetCheck.
    SetLeavesBelow(item, column, AllLeavesChecked(item, column) ? ECheck::Unchecked : ECheck::Checked,
                   &changed);
    return changed;
}

void ZRCGuiCtlTree3StateCheck::SetAllLeaves(ECheck value)
{
    const std::vector<int> columns = GetCheckColumns();
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        QTreeWidgetItem* item = *it;
        // Parents are left out, since their values come from the leaves.
        if (item->childCount() > 0) {
            continue;
        }
        for (const int column : columns) {
            const ECheck current = GetCheck(item, column);
            if (current != ECheck::None && !IsChildValue(current)) {
                SetCheck(item, value, column);
            }
        }
    }
}

void ZRCGuiCtlTree3StateCheck::keyPressEvent(QKeyEvent* event)
{
    // Space toggles the current cell when it is a check cell, whichever check column it is in.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
        event->modifiers() == Qt::NoModifier && state() != QAbstractItemView::EditingState) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && GetColumnType(current.column()) == EColumnType::Check) {
            ClickCheck(itemFromIndex(current), current.column());
            event->accept();
            return;
        }
    }
    ZCTgcCheckedTreeGridCtrl::keyPressEvent(event);
}

void ZRCGuiCtlTree3StateCheck::OnRowsInserted(const QModelIndex& parentIndex, int first, int last)
{
    QTreeWidgetItem* parent = itemFromIndex(parentIndex);
    if (!parent) {
        return;
    }
    const bool known = CurrentTallies(parent) != nullptr;
    for (const int column : GetCheckColumns()) {
        Tally& tally = TallyOf(parent, column);
        // known was read once before the loop, as TallyOf in the first round builds all columns
        // from children that already include the new rows. Reading it again in the second round
        // would add them twice.
        if (known) {
            for (int row = first; row <= last; ++row) {
                tally.Add(GetCheck(parent->child(row), column), +1);
            }
        }
        UpdateParent(parent, column);
    }
}

void ZRCGuiCtlTree3StateCheck::OnRowsAboutToBeRemoved(const QModelIndex& parentIndex, int first, int last)
{
    QTreeWidgetItem* parent = itemFromIndex(parentIndex);
    for (int row = first; row <= last; ++row) {
        QTreeWidgetItem* child = parent ? parent->child(row) : topLevelItem(row);
        if (!child) {
            continue;
        }
        // The subtree's entries go while its items still exist. A later item at the same address
        // would otherwise find counts that are not its own.
        Forget(child);
        auto* tallies = const_cast<std::vector<Tally>*>(CurrentTallies(parent));
        if (!tallies) {
            continue;
        }
        for (const int column : GetCheckColumns()) {
            (*tallies)[static_cast<std::size_t>(column)].Add(GetCheck(child, column), -1);
        }
    }
}

void ZRCGuiCtlTree3StateCheck::OnRowsRemoved(const QModelIndex& parentIndex, int, int)
{
    QTreeWidgetItem* parent = itemFromIndex(parentIndex);
    if (!parent) {
        return;
    }
    if (parent->childCount() == 0) {
        // No longer a parent: it shows no combined value.
        m_tallies.erase(parent);
        for (const int column : GetCheckColumns()) {
            SetCheck(parent, ECheck::None, column);
        }
        return;
    }
    // The counts were lowered before the removal, so only the result has to be passed on. If a
    // Checked and an Unchecked child lose the Unchecked one, the parent goes from Mixed to
    // Checked.
    for (const int column : GetCheckColumns()) {
        UpdateParent(parent, column);
    }
}

void ZRCGuiCtlTree3StateCheck::Forget(QTreeWidgetItem* item)
{
    m_tallies.erase(item);
    for (int i = 0; i < item->childCount(); ++i) {
        Forget(item->child(i));
    }
}
