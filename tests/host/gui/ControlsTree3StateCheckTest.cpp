/*
 * Tests how a tree with check columns derives the state of parent rows from the rows below them,
 * and how clicks on leaves and parents change the checks. Every test builds its own Tree, a shown
 * control with fixed rows whose three leaves start unchecked in both check columns. States are set
 * through SetCheck or by sent mouse events aimed at a cell's centre, then read back with GetCheck.
 * Clicks need expanded, laid-out rows, which the Tree constructor provides before the test body
 * runs.
 */
#include "ControlsTestInput.h"
#include "gui/ZRCGuiCtlTree3StateCheck.h"

#include <QHeaderView>
#include <gtest/gtest.h>
#include <vector>

namespace {

using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;

// Two check columns over a group with a nested group:
//   group
//     a
//     inner
//       b
//       c
struct Tree
{
    // Columns come before the checks because SetCheck takes the ids that AddCheckColumn returns,
    // and each parent row comes before its children because InsertItem needs the parent.
    Tree()
    {
        tree.resize(320, 240);
        tree.SetColumnTitle(0, QStringLiteral("Subjects"));
        tree.setColumnWidth(0, 120);
        first = tree.AddCheckColumn(QStringLiteral("One"), 70);
        second = tree.AddCheckColumn(QStringLiteral("Two"), 70);
        group = tree.InsertItem(QStringLiteral("group"), -1);
        a = tree.InsertItem(QStringLiteral("a"), -1, group);
        inner = tree.InsertItem(QStringLiteral("inner"), -1, group);
        b = tree.InsertItem(QStringLiteral("b"), -1, inner);
        c = tree.InsertItem(QStringLiteral("c"), -1, inner);
        // Only the leaves are given a value; what GetCheck returns for group and inner comes from
        // the rows below them.
        for (QTreeWidgetItem* leaf : {a, b, c}) {
            tree.SetCheck(leaf, ECheck::Unchecked, first);
            tree.SetCheck(leaf, ECheck::Unchecked, second);
        }
        // A row under a collapsed parent has an empty visualItemRect, so without this Click would
        // miss a, b and c.
        tree.expandAll();
        tree.show();
    }
    void Click(QTreeWidgetItem* row, int column)
    {
        const QRect rect = tree.visualItemRect(row);
        // The x comes from the header section and the y from the row, both in viewport
        // coordinates: a section that starts at 120 and is 70 wide is clicked at x = 155.
        const int x = tree.header()->sectionViewportPosition(column) + tree.columnWidth(column) / 2;
        ControlsTestInput::Click(tree.viewport(), QPoint(x, rect.center().y()));
    }

    ZRCGuiCtlTree3StateCheck tree;
    int first = -1;
    int second = -1;
    // The tree owns its rows and these pointers only borrow them, so a pointer must not be used
    // once its row is deleted.
    QTreeWidgetItem* group = nullptr;
    QTreeWidgetItem* a = nullptr;
    QTreeWidgetItem* inner = nullptr;
    QTreeWidgetItem* b = nullptr;
    QTreeWidgetItem* c = nullptr;
};

} // namespace

TEST(ControlsTree3StateCheck, ParentsShowWhatTheirChildrenHoldPerColumnAndOverTwoLevels)
{
    struct Case
    {
        const char* name;
        ECheck a, b, c;
        ECheck inner, group;
    };
    // In the third case b checked and c unchecked make inner Mixed, and a Mixed child makes group
    // Mixed too. In the last case b and c agree, so inner is UncheckedChild, but against a as
    // CheckedChild the group becomes MixedChild, the read-only form.
    const std::vector<Case> cases = {
        {"none checked", ECheck::Unchecked, ECheck::Unchecked, ECheck::Unchecked, ECheck::Unchecked,
         ECheck::Unchecked},
        {"all checked", ECheck::Checked, ECheck::Checked, ECheck::Checked, ECheck::Checked, ECheck::Checked},
        {"some below the inner group", ECheck::Checked, ECheck::Checked, ECheck::Unchecked, ECheck::Mixed,
         ECheck::Mixed},
        {"inner all, a not", ECheck::Unchecked, ECheck::Checked, ECheck::Checked, ECheck::Checked,
         ECheck::Mixed},
        {"all read-only checked", ECheck::CheckedChild, ECheck::CheckedChild, ECheck::CheckedChild,
         ECheck::CheckedChild, ECheck::CheckedChild},
        {"read-only and plain mixed", ECheck::CheckedChild, ECheck::UncheckedChild, ECheck::UncheckedChild,
         ECheck::UncheckedChild, ECheck::MixedChild},
    };
    for (const Case& test : cases) {
        // A new tree for each case, so no state carries over from the case before.
        Tree t;
        t.tree.SetCheck(t.a, test.a, t.first);
        t.tree.SetCheck(t.b, test.b, t.first);
        t.tree.SetCheck(t.c, test.c, t.first);
        EXPECT_EQ(t.tree.GetCheck(t.inner, t.first), test.inner) << test.name;
        EXPECT_EQ(t.tree.GetCheck(t.group, t.first), test.group) << test.name;
        // The other column is untouched.
        EXPECT_EQ(t.tree.GetCheck(t.group, t.second), ECheck::Unchecked) << test.name;
    }
}

TEST(ControlsTree3StateCheck, AChildToggleUpdatesEveryParentAboveIt)
{
    Tree t;
    // With b on and c still off inner turns Mixed, and that has to pass on to group as well.
    t.Click(t.b, t.second);
    EXPECT_EQ(t.tree.GetCheck(t.b, t.second), ECheck::Checked);
    EXPECT_EQ(t.tree.GetCheck(t.inner, t.second), ECheck::Mixed);
    EXPECT_EQ(t.tree.GetCheck(t.group, t.second), ECheck::Mixed);
    t.Click(t.c, t.second);
    t.Click(t.a, t.second);
    EXPECT_EQ(t.tree.GetCheck(t.inner, t.second), ECheck::Checked);
    EXPECT_EQ(t.tree.GetCheck(t.group, t.second), ECheck::Checked);
    // Clearing a leaves inner Checked, so group sees one checked and one unchecked child and
    // returns to Mixed.
    t.Click(t.a, t.second);
    EXPECT_EQ(t.tree.GetCheck(t.group, t.second), ECheck::Mixed);
    EXPECT_EQ(t.tree.GetCheck(t.group, t.first), ECheck::Unchecked);
}

TEST(ControlsTree3StateCheck, AParentClickSetsItsDescendantsCheckedUnlessAllWere)
{
    Tree t;
    int changes = 0;
    QObject::connect(&t.tree, &ZCTgcCheckedTreeGridCtrl::CheckChanged, [&changes] { ++changes; });
    // Done after the connection is made, yet the count below is 1 after the first click: setting a
    // check from the program does not emit CheckChanged.
    t.tree.SetCheck(t.b, ECheck::Checked, t.first);

    t.Click(t.group, t.first); // mixed: everything checked
    for (QTreeWidgetItem* leaf : {t.a, t.b, t.c}) {
        EXPECT_EQ(t.tree.GetCheck(leaf, t.first), ECheck::Checked);
        EXPECT_EQ(t.tree.GetCheck(leaf, t.second), ECheck::Unchecked);
    }
    EXPECT_EQ(t.tree.GetCheck(t.group, t.first), ECheck::Checked);
    // One signal for the whole click, although it changed both a and c.
    EXPECT_EQ(changes, 1);

    t.Click(t.inner, t.first); // all checked below: everything below unchecked
    EXPECT_EQ(t.tree.GetCheck(t.b, t.first), ECheck::Unchecked);
    EXPECT_EQ(t.tree.GetCheck(t.c, t.first), ECheck::Unchecked);
    EXPECT_EQ(t.tree.GetCheck(t.a, t.first), ECheck::Checked);
    EXPECT_EQ(t.tree.GetCheck(t.group, t.first), ECheck::Mixed);
    EXPECT_EQ(changes, 2);
}

TEST(ControlsTree3StateCheck, ChildStyleCellsDoNotToggle)
{
    Tree t;
    t.tree.SetCheck(t.b, ECheck::CheckedChild, t.first);
    t.tree.SetCheck(t.c, ECheck::UncheckedChild, t.first);
    int changes = 0;
    QObject::connect(&t.tree, &ZCTgcCheckedTreeGridCtrl::CheckChanged, [&changes] { ++changes; });

    t.Click(t.b, t.first);
    t.Click(t.c, t.first);
    EXPECT_EQ(t.tree.GetCheck(t.b, t.first), ECheck::CheckedChild);
    EXPECT_EQ(t.tree.GetCheck(t.c, t.first), ECheck::UncheckedChild);
    EXPECT_EQ(changes, 0);

    // A parent whose rows are all read-only changes nothing; one with a plain row sets only that one.
    t.Click(t.inner, t.first);
    EXPECT_EQ(changes, 0);
    t.Click(t.group, t.first);
    EXPECT_EQ(t.tree.GetCheck(t.a, t.first), ECheck::Checked);
    EXPECT_EQ(t.tree.GetCheck(t.c, t.first), ECheck::UncheckedChild);
    EXPECT_EQ(changes, 1);
}

TEST(ControlsTree3StateCheck, RowsAddedAndRemovedKeepTheParentsRight)
{
    Tree t;
    t.tree.SetCheck(t.a, ECheck::Checked, t.first);
    // The new row joins b and c, which are unchecked, so checking it alone gives Mixed.
    QTreeWidgetItem* d = t.tree.InsertItem(QStringLiteral("d"), -1, t.inner);
    t.tree.SetCheck(d, ECheck::Checked, t.first);
    EXPECT_EQ(t.tree.GetCheck(t.inner, t.first), ECheck::Mixed);
    // Deleting an item takes it out of its parent without a call to the control; inner must still
    // follow, and with only the checked d left it reads Checked.
    delete t.b;
    delete t.c;
    EXPECT_EQ(t.tree.GetCheck(t.inner, t.first), ECheck::Checked);
    EXPECT_EQ(t.tree.GetCheck(t.group, t.first), ECheck::Checked);
    delete d;
    // No rows below: no value of its own, and it no longer counts for the group.
    EXPECT_EQ(t.tree.GetCheck(t.inner, t.first), ECheck::None);
    EXPECT_EQ(t.tree.GetCheck(t.group, t.first), ECheck::Checked);
    // Deletes the remaining rows, so t.group, t.a and t.inner dangle from here on.
    t.tree.clear();
    EXPECT_EQ(t.tree.topLevelItemCount(), 0);
}
