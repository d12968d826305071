/*
 * Drives the checked tree control with simulated clicks, keys and direct calls and checks its
 * states and signals. LinkTree builds a shown tree with a name column and a check column and owns
 * it, while Notifications logs the check state around a toggle. AskingTree puts a veto in front of
 * the toggle. The tests go from the plain toggle rule to refusals, slots that change or clear the
 * tree in the middle of a call, in-place renaming, and child rows that are made only when their
 * parent opens.
 */
#include "ControlsTestInput.h"
#include "gui/ZCTgcCheckedTreeGridCtrl.h"

#include <QHeaderView>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <vector>

namespace {

using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;
using EColumnType = ZCTgcCheckedTreeGridCtrl::EColumnType;

// A tree as the link trees prepare it: names in column 0, the check column 1.
struct LinkTree
{
    // Takes ownership of the control passed in, so a test can supply a derived tree; with null it
    // creates a plain one.
    explicit LinkTree(ZCTgcCheckedTreeGridCtrl* control = nullptr)
        : tree(control ? control : new ZCTgcCheckedTreeGridCtrl)
    {
        tree->setObjectName(QStringLiteral("linkTree"));
        tree->SetColumnTitle(0, QStringLiteral("Behaviors"));
        tree->setColumnWidth(0, 120);
        // The index returned by AddColumn becomes the check column. The tests count on it being 1
        // when they click a cell or call ClickCheck.
        tree->SetCheckColumn(
            tree->AddColumn(QStringLiteral("Link"), Qt::AlignHCenter, 50, EColumnType::Check));
        // Clicks are aimed at viewport coordinates, so the tree gets a fixed size and is shown.
        // The two columns ask for 120 + 50 = 170 pixels, which fits into the width of 220.
        tree->resize(220, 200);
        tree->show();
    }
    // Also deletes a derived tree handed to the constructor, so a test must not delete it itself.
    // Its rows go with it.
    ~LinkTree() { delete tree; }

    QTreeWidgetItem* Row(const QString& name, ECheck check, QTreeWidgetItem* parent = nullptr)
    {
        QTreeWidgetItem* row = tree->InsertItem(name, -1, parent);
        tree->SetCheck(row, check);
        return row;
    }
    void ClickCell(QTreeWidgetItem* row, int column)
    {
        ControlsTestInput::Click(tree->viewport(), CellCentre(row, column));
    }
    QPoint CellCentre(QTreeWidgetItem* row, int column) const
    {
        // The item rectangle supplies only the vertical position; the horizontal one comes from
        // the header, whose section position takes scrolling into account. The row must be
        // visible, with its parents expanded, or the rectangle is empty and the click misses.
        const QRect rect = tree->visualItemRect(row);
        const int x = tree->header()->sectionViewportPosition(column) + tree->columnWidth(column) / 2;
        return QPoint(x, rect.center().y());
    }

    ZCTgcCheckedTreeGridCtrl* tree;
};

// Counts the notifications of a tree in the order they arrive.
struct Notifications
{
    // Both slots read the check state at the moment the signal arrives, so a log entry proves
    // whether the toggle had already happened. The numbers are the enum values: 0 Checked, 1
    // Unchecked, 3 CheckedChild, 4 UncheckedChild. The slots capture this object, so it must stay
    // in place for as long as the tree is being clicked.
    explicit Notifications(ZCTgcCheckedTreeGridCtrl* tree)
    {
        QObject::connect(tree, &ZCTgcCheckedTreeGridCtrl::CheckClicking, tree,
                         [this, tree](QTreeWidgetItem* item, int, bool*) {
                             log.push_back("before:" +
                                           std::to_string(static_cast<int>(tree->GetCheck(item))));
                         });
        QObject::connect(tree, &ZCTgcCheckedTreeGridCtrl::CheckChanged, tree,
                         [this, tree](QTreeWidgetItem* item, int) {
                             log.push_back("after:" + std::to_string(static_cast<int>(tree->GetCheck(item))));
                         });
    }
    std::vector<std::string> log;
};

// The link tree of the properties panel: asks its owner before a plain checked row is unchecked.
class AskingTree : public ZCTgcCheckedTreeGridCtrl
{
public:
    // Has to be set before a plain checked row is clicked: calling an empty std::function throws.
    std::function<bool(qint32)> canChangeCheck;
    // Values of the rows that were asked about, in order, including those that were refused.
    std::vector<qint32> asked;

protected:
    bool OnCheckClicking(QTreeWidgetItem* item, int column) override
    {
        // Only the exact state Checked is asked about; CheckedChild falls through to the base
        // class. The state is read from column 1, whatever column was passed in.
        if (GetCheck(item, 1) == ECheck::Checked) {
            asked.push_back(GetItemValue(item));
            // Returning here skips the base class, so listeners to CheckClicking hear nothing of a
            // refused click.
            if (!canChangeCheck(GetItemValue(item))) {
                return false;
            }
        }
        return ZCTgcCheckedTreeGridCtrl::OnCheckClicking(item, column);
    }
};

} // namespace

TEST(ControlsCheckedTree, ClickTogglesByTheRuleAndNotifiesAroundIt)
{
    struct Case
    {
        ECheck before;
        ECheck after;
        std::vector<std::string> log;
    };
    // Either checked state goes to Unchecked and either unchecked state goes to Checked, so a
    // click never yields one of the child states. A row with None has nothing to toggle and sends
    // no signal.
    const std::vector<Case> cases = {
        {ECheck::Checked, ECheck::Unchecked, {"before:0", "after:1"}},
        {ECheck::CheckedChild, ECheck::Unchecked, {"before:3", "after:1"}},
        {ECheck::Unchecked, ECheck::Checked, {"before:1", "after:0"}},
        {ECheck::UncheckedChild, ECheck::Checked, {"before:4", "after:0"}},
        {ECheck::None, ECheck::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        // A new tree and log for each case, so the log holds the signals of one click only.
        LinkTree fixture;
        Notifications seen(fixture.tree);
        QTreeWidgetItem* row = fixture.Row(QStringLiteral("Walk"), c.before);
        fixture.ClickCell(row, 1);
        EXPECT_EQ(fixture.tree->GetCheck(row), c.after);
        EXPECT_EQ(seen.log, c.log);
    }
}

TEST(ControlsCheckedTree, OnlyTheCheckCellTogglesAndSpaceTogglesTheCurrentRow)
{
    LinkTree fixture;
    Notifications seen(fixture.tree);
    QTreeWidgetItem* row = fixture.Row(QStringLiteral("Walk"), ECheck::Unchecked);

    // A click on the name cell selects the row but leaves its check alone.
    fixture.ClickCell(row, 0);
    EXPECT_EQ(fixture.tree->GetCheck(row), ECheck::Unchecked);
    EXPECT_TRUE(seen.log.empty());
    // The click on the name made the row current; Space toggles its check.
    ASSERT_EQ(fixture.tree->currentItem(), row);
    ControlsTestInput::Key(fixture.tree, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(fixture.tree->GetCheck(row), ECheck::Checked);

    // A disabled row or tree does not toggle.
    row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
    // ClickCheck is called directly because Qt would not deliver a mouse click to a disabled
    // widget. This way the control's own test of the enabled state is what refuses.
    EXPECT_FALSE(fixture.tree->ClickCheck(row, 1));
    row->setFlags(row->flags() | Qt::ItemIsEnabled);
    fixture.tree->setEnabled(false);
    EXPECT_FALSE(fixture.tree->ClickCheck(row, 1));
    EXPECT_EQ(fixture.tree->GetCheck(row), ECheck::Checked);
    // One pair in the whole log: only the Space key toggled, from 1 to 0. The click on the name
    // and the two disabled attempts left no trace.
    EXPECT_EQ(seen.log, (std::vector<std::string>{"before:1", "after:0"}));
}

TEST(ControlsCheckedTree, RefusalBeforeTheToggleDropsTheClick)
{
    // A derived tree that asks its owner for plain checked rows only.
    auto* asking = new AskingTree;
    LinkTree fixture(asking);
    Notifications seen(asking);
    bool answer = false;
    // The answer is captured by reference, so changing the variable later changes the reply
    // without setting the function again.
    asking->canChangeCheck = [&answer](qint32) { return answer; };
    QTreeWidgetItem* linked = fixture.Row(QStringLiteral("Direction"), ECheck::Checked);
    asking->SetItemValue(linked, 17);
    QTreeWidgetItem* childLinked = fixture.Row(QStringLiteral("North"), ECheck::CheckedChild, linked);
    asking->SetItemValue(childLinked, 18);
    // The child row has no rectangle to click until its parent is open.
    asking->expandAll();

    fixture.ClickCell(linked, 1);
    EXPECT_EQ(asking->GetCheck(linked), ECheck::Checked);
    EXPECT_TRUE(seen.log.empty()) << "a refused click sends no notification";
    EXPECT_EQ(asking->asked, std::vector<qint32>{17});

    // Checked-child rows never ask.
    fixture.ClickCell(childLinked, 1);
    EXPECT_EQ(asking->GetCheck(childLinked), ECheck::Unchecked);
    EXPECT_EQ(asking->asked, std::vector<qint32>{17});

    answer = true;
    fixture.ClickCell(linked, 1);
    EXPECT_EQ(asking->GetCheck(linked), ECheck::Unchecked);
    // The first pair belongs to the child row (3 to 1) and the second to the linked row (0 to 1),
    // once the answer is true. The refused first click is missing.
    EXPECT_EQ(seen.log, (std::vector<std::string>{"before:3", "after:1", "before:0", "after:1"}));

    // An owner listening to the notification may refuse as well.
    QObject::connect(asking, &ZCTgcCheckedTreeGridCtrl::CheckClicking, asking,
                     [](QTreeWidgetItem*, int, bool* allow) { *allow = false; });
    // The row is Unchecked by now, so AskingTree does not ask. The refusal comes from the slot's
    // bool alone, and the row stays as it was instead of becoming Checked.
    fixture.ClickCell(linked, 1);
    EXPECT_EQ(asking->GetCheck(linked), ECheck::Unchecked);
}

TEST(ControlsCheckedTree, OwnerMayAdjustRowsBeforeTheToggle)
{
    LinkTree fixture;
    QTreeWidgetItem* group = fixture.Row(QStringLiteral("Direction"), ECheck::Unchecked);
    QTreeWidgetItem* value = fixture.Row(QStringLiteral("North"), ECheck::CheckedChild, group);
    // As the modifier dialog does: a group about to be checked marks its values as covered, and the value
    // that was linked by itself loses its own link.
    QObject::connect(fixture.tree, &ZCTgcCheckedTreeGridCtrl::CheckClicking, fixture.tree,
                     [&](QTreeWidgetItem* item, int, bool*) {
                         // Runs before the group's own state changes. Setting another row from
                         // here neither cancels the toggle nor starts one for that row.
                         if (item == group) {
                             fixture.tree->SetCheck(value, ECheck::CheckedChild);
                         }
                     });
    fixture.ClickCell(group, 1);
    EXPECT_EQ(fixture.tree->GetCheck(group), ECheck::Checked);
    EXPECT_EQ(fixture.tree->GetCheck(value), ECheck::CheckedChild);

    // An owner that refills the tree while it is asked: the click is dropped, nothing dangles.
    QObject::connect(fixture.tree, &ZCTgcCheckedTreeGridCtrl::CheckClicking, fixture.tree,
                     [&](QTreeWidgetItem*, int, bool*) { fixture.tree->clear(); });
    int changed = 0;
    QObject::connect(fixture.tree, &ZCTgcCheckedTreeGridCtrl::CheckChanged, fixture.tree,
                     [&changed](QTreeWidgetItem*, int) { ++changed; });
    // Slots run in the order they were connected: the first ignores this row because it is not the
    // group, the second clears the tree and deletes the row while ClickCheck is still working on
    // it.
    QTreeWidgetItem* doomed = fixture.Row(QStringLiteral("Speed"), ECheck::Unchecked);
    // The pointer is dangling after this call and must not be used again, so the test looks only
    // at the return value, the signal count and the empty tree.
    EXPECT_FALSE(fixture.tree->ClickCheck(doomed, 1));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(fixture.tree->topLevelItemCount(), 0);
}

TEST(ControlsCheckedTree, InPlaceEditingHonoursLimitAndOwner)
{
    class RenamingTree : public ZCTgcCheckedTreeGridCtrl
    {
    protected:
        // The text is passed by reference, so the trimmed form is what the row receives. Returning
        // false, here for text that is blank after trimming, keeps the old text.
        bool OnEndLabelEdit(QTreeWidgetItem*, int, QString& text) override
        {
            text = text.trimmed();
            return !text.isEmpty();
        }
    };
    auto* renaming = new RenamingTree;
    LinkTree fixture(renaming);
    QTreeWidgetItem* row = fixture.Row(QStringLiteral("Walk"), ECheck::Unchecked);
    int edited = 0;
    QObject::connect(renaming, &ZCTgcCheckedTreeGridCtrl::LabelEdited, renaming,
                     [&edited](QTreeWidgetItem*, int) { ++edited; });

    EXPECT_FALSE(renaming->EditLabel(row, 1, 10)) << "check cells are not edited in place";

    struct Case
    {
        QString typed;
        QString shown;
        // Running total of LabelEdited signals since the start of the test, not the number for
        // this case alone.
        int edits;
    };
    // The cases share one row and build on each other: the second and third expect the "Run" left
    // by the first, so their order matters.
    const std::vector<Case> cases = {
        {QStringLiteral("  Run  "), QStringLiteral("Run"), 1},
        {QStringLiteral("   "), QStringLiteral("Run"), 1},                  // refused by the owner
        {QStringLiteral("Run"), QStringLiteral("Run"), 1},                  // no change, no notice
        {QStringLiteral("Sprinting fast"), QStringLiteral("Sprinting"), 2}, // cut to 10, then trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(renaming->EditLabel(row, 0, 10));
        auto* editor = renaming->findChild<QLineEdit*>(QStringLiteral("labelEditor"));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->maxLength(), 10);
        // QLineEdit cuts text set from code to its maximum length too. "Sprinting fast" becomes
        // "Sprinting " with 10 characters, and the owner's trim then removes the space.
        editor->setText(c.typed);
        ControlsTestInput::Key(editor, Qt::Key_Return);
        ControlsTestInput::FinishEditing();
        EXPECT_EQ(row->text(0), c.shown);
        EXPECT_EQ(edited, c.edits);
    }
}

TEST(ControlsCheckedTree, DeferredRowsAreMadeOnceWhenTheirParentFirstOpens)
{
    LinkTree fixture;
    ZCTgcCheckedTreeGridCtrl& tree = *fixture.tree;
    QTreeWidgetItem* group = fixture.Row(QStringLiteral("Group"), ECheck::Unchecked);
    QTreeWidgetItem* nested = nullptr;
    std::vector<QString> asked;
    // Plays the owner that supplies children on demand. The group gets two rows, one of them
    // deferred in turn; the other row that asks, the nested one, gets a single child.
    QObject::connect(&tree, &ZCTgcCheckedTreeGridCtrl::ChildrenWanted, &tree, [&](QTreeWidgetItem* item) {
        asked.push_back(item->text(0));
        if (item == group) {
            fixture.Row(QStringLiteral("Leaf"), ECheck::UncheckedChild, item);
            nested = fixture.Row(QStringLiteral("Nested"), ECheck::Unchecked, item);
            tree.SetChildrenDeferred(nested, true);
        } else {
            fixture.Row(QStringLiteral("Deep"), ECheck::CheckedChild, item);
        }
    });
    tree.SetChildrenDeferred(group, true);
    // The row has no children yet, so the expander must be forced to show or the user could not
    // open it.
    EXPECT_EQ(group->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_TRUE(asked.empty());

    // Opening one level makes that level; the nested deferred row waits for its own opening.
    group->setExpanded(true);
    EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("Group")}));
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_TRUE(tree.HasDeferredChildren(nested));
    // Closing and opening again must not ask a second time, or the children would be added twice.
    group->setExpanded(false);
    group->setExpanded(true);
    EXPECT_EQ(asked.size(), 1u);
    // Making deeply reaches every deferred row below, without opening them.
    tree.MakeDeferredChildren(group, true);
    EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("Group"), QStringLiteral("Nested")}));
    EXPECT_FALSE(nested->isExpanded());
    EXPECT_EQ(tree.FindItemByValue(-1), group);
    EXPECT_EQ(nested->child(0)->text(0), QStringLiteral("Deep"));
}

TEST(ControlsCheckedTree, ASlotThatClearsTheTreeWhileRowsAreWantedEndsTheMaking)
{
    LinkTree fixture;
    ZCTgcCheckedTreeGridCtrl& tree = *fixture.tree;
    QTreeWidgetItem* first = fixture.Row(QStringLiteral("First"), ECheck::Unchecked);
    tree.SetChildrenDeferred(first, true);
    // A second deferred row gives the control something left to ask for, should it carry on after
    // the tree was cleared.
    tree.SetChildrenDeferred(fixture.Row(QStringLiteral("Second"), ECheck::Unchecked), true);
    int asked = 0;
    QObject::connect(&tree, &ZCTgcCheckedTreeGridCtrl::ChildrenWanted, &tree, [&](QTreeWidgetItem*) {
        ++asked;
        // Deletes the very row whose children are being made, so the control cannot touch that row
        // once the signal returns.
        tree.clear();
    });
    tree.MakeDeferredChildren(first, true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    // Expanding the emptied tree asks for nothing, so the counter stays at 1.
    tree.expandAll();
    EXPECT_EQ(asked, 1);
}
