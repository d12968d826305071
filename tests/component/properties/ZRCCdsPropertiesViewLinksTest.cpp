// The properties form's link tree, the fill colour dialog, the focus request and the rendered form.
#include "PropertiesTestSupport.h"
#include "ZRCCssElement.h"
#include "framework/ZCGuiClassFactory.h"
#include "gui/ZCGuiDlgColorHatch.h"
#include "gui/ZRCGuiControlColorHatch.h"
#include "properties/ZRCCdsRegisterPropertiesViews.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <string>
#include <vector>

namespace {

using ECheck = ZCTgcCheckedTreeGridCtrl::ECheck;

// Fixed ids in the scheme that the fixture supplies, so a change to that scheme's numbering breaks
// these tests together. In the calls below kParent is the subject, kPlayType, kAffect and
// kParentTalk are behavior groups, kToy is a modifier group and kBlocks one of its values.
// kDistance is a modifier group that takes part in links and colours itself.
constexpr long kParent = 2;
constexpr long kPlayType = 7;
constexpr long kSolitaryPlay = 8;
constexpr long kParallelPlay = 9;
constexpr long kAffect = 12;
constexpr long kSmiling = 13;
constexpr long kCrying = 14;
constexpr long kParentTalk = 15;
constexpr long kPraise = 16;
constexpr long kInstruction = 17;
constexpr long kToy = 19;
constexpr long kBlocks = 20;
constexpr long kDistance = 24;

} // namespace

class ZRCCdsPropertiesViewLinksTest : public PropertiesFixture
{
protected:
    ZRCCdsCombinesCheckedTreeCtrl& Tree() const { return m_view->GetLinkTree(); }
    // Finds only rows that exist already. A row below a collapsed group has no item until the
    // group opens, so callers expand first, and tests that expect no row call FindItemByValue
    // directly, because this helper records a failure for null.
    QTreeWidgetItem* Row(long id) const
    {
        QTreeWidgetItem* row = Tree().FindItemByValue(static_cast<qint32>(id));
        EXPECT_NE(row, nullptr) << "no row for " << id;
        return row;
    }
    // Column 1 holds the check and column 0 the name. The result tells whether the click took
    // effect: it is false for a row without a check box and when the user refuses the warning.
    bool Click(long id) { return Tree().ClickCheck(Row(id), 1); }
};

// Builds the expected rows and checks from the scheme, then compares them with the tree, once for
// each direction of linking: subject to behaviors, behavior to modifiers, modifier group to
// behaviors.
TEST_F(ZRCCdsPropertiesViewLinksTest, TreesListTheLinkedKindWithTheStoredLinks)
{
    struct Case
    {
        long shown;
        Css::ZRCssElemType rowKind;
        // Whether the fill opens the top-level rows itself. Only the modifier group's tree does
        // so; the other two start collapsed and make their lower rows later.
        bool expanded;
    };
    for (const Case& c : {Case{kParent, Css::Behavior, false}, Case{kParallelPlay, Css::Modifier, false},
                          Case{kToy, Css::Behavior, true}}) {
        SCOPED_TRACE("shown " + std::to_string(c.shown));
        Show(c.shown);
        // The top level as filled: opened fully or collapsed; then every row, the collapsed ones opened.
        for (int i = 0; i < Tree().topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = Tree().topLevelItem(i);
            Css::OrderedIdMap below;
            // The children are asked of the scheme and not of the item, because a collapsed row
            // whose children are not made yet reports a childCount() of 0 and would be skipped as
            // a leaf.
            m_scheme->GetOrderedChildren(Tree().GetRowElementId(row), below, true);
            if (!below.empty()) {
                EXPECT_EQ(row->isExpanded(), c.expanded) << "row " << Tree().GetRowElementId(row);
            }
        }
        // Opening everything makes the missing rows, so that the iterator below can reach them.
        // The tree that should be open already is left alone, which also proves that its fill was
        // complete.
        if (!c.expanded) {
            Tree().expandAll();
        }
        // Every element of the row kind, depth first in display order.
        std::vector<long> expected;
        // Parent before children, the same order in which QTreeWidgetItemIterator visits items, so
        // the two id lists can be compared directly. It is a std::function because the lambda
        // calls itself.
        std::function<void(long)> walk = [&](long id) {
            expected.push_back(id);
            Css::OrderedIdMap children;
            m_scheme->GetOrderedChildren(id, children, true);
            for (const auto& [position, child] : children) {
                walk(child);
            }
        };
        Css::OrderedIdMap top;
        m_scheme->GetTopLevelElements(c.rowKind, top, true);
        for (const auto& [position, id] : top) {
            walk(id);
        }
        std::vector<long> rows;
        for (QTreeWidgetItemIterator it(&Tree()); *it; ++it) {
            const long id = Tree().GetRowElementId(*it);
            rows.push_back(id);
            const bool group = m_scheme->IsGroup(id);
            // None stays in force only for behavior groups in the modifier group's tree, where a
            // group row carries no check box.
            ECheck want = ECheck::None;
            // For a subject the link is a restriction. Groups show the plain check states and
            // single behaviors the child states: a linked kAffect is Checked, while a linked
            // kSmiling is CheckedChild.
            if (c.shown == kParent) {
                const bool linked = m_scheme->HasRestriction(kParent, id);
                want = group ? (linked ? ECheck::Checked : ECheck::Unchecked)
                             : (linked ? ECheck::CheckedChild : ECheck::UncheckedChild);
            } else if (c.shown == kParallelPlay) {
                const bool linked = m_scheme->HasConnection(kParallelPlay, id);
                want = group ? (linked ? ECheck::Checked : ECheck::Unchecked)
                             : (linked ? ECheck::CheckedChild : ECheck::UncheckedChild);
            } else if (!group) {
                // The behavior is the first argument of HasConnection and the modifier the second.
                // Here the row is the behavior, so the row id comes first; in the branch above the
                // shown element is the behavior and comes first.
                want = m_scheme->HasConnection(id, kToy) ? ECheck::Checked : ECheck::Unchecked;
            }
            EXPECT_EQ(Tree().GetCheck(*it), want) << "row " << id;
            EXPECT_EQ((*it)->text(0), QString::fromStdWString(m_scheme->GetElement(id)->GetName()));
            // A row without children has to carry the flag that says it never will have any. A
            // group whose rows were still not made would have no children and no such flag, and
            // would fail here.
            if ((*it)->childCount() > 0) {
                EXPECT_TRUE((*it)->isExpanded()) << "row " << id;
            } else {
                EXPECT_TRUE((*it)->flags() & Qt::ItemNeverHasChildren) << "row " << id;
            }
        }
        EXPECT_EQ(rows, expected);
    }
    // The example links show up.
    Show(kParent);
    // The loop derives its expectations from the scheme, so it would also pass on a scheme without
    // links. These two rows pin one known linked and one known unlinked group.
    EXPECT_EQ(Tree().GetCheck(Row(kAffect)), ECheck::Checked);
    EXPECT_EQ(Tree().GetCheck(Row(kPlayType)), ECheck::Unchecked);
}

// Lower rows are made on demand, and each way of opening a row has to trigger that. The cases run
// the same checks after opening the row by code, by key, by expanding the whole tree and by mouse.
TEST_F(ZRCCdsPropertiesViewLinksTest, RowsBelowACollapsedRowAreMadeWhenItOpens)
{
    struct Case
    {
        const char* how;
        std::function<void(ZRCCdsCombinesCheckedTreeCtrl&, QTreeWidgetItem*)> open;
    };
    // The tree view applies a key to its current item, so the row is made current before the event
    // is sent. The asterisk also carries its text, as a real key press would; Qt's tree view
    // answers it by expanding everything below the current item.
    const auto key = [](ZRCCdsCombinesCheckedTreeCtrl& tree, QTreeWidgetItem* row, Qt::Key which) {
        tree.setFocus();
        tree.setCurrentItem(row);
        QKeyEvent press(QEvent::KeyPress, which, Qt::NoModifier, which == Qt::Key_Asterisk ? "*" : "");
        QApplication::sendEvent(&tree, &press);
    };
    const std::vector<Case> cases = {
        {"setExpanded", [](auto&, QTreeWidgetItem* row) { row->setExpanded(true); }},
        {"Right key", [&](auto& tree, QTreeWidgetItem* row) { key(tree, row, Qt::Key_Right); }},
        {"asterisk key", [&](auto& tree, QTreeWidgetItem* row) { key(tree, row, Qt::Key_Asterisk); }},
        {"expandAll", [](auto& tree, QTreeWidgetItem*) { tree.expandAll(); }},
        {"double click",
         [](auto& tree, QTreeWidgetItem* row) {
             // On the name, not on the check.
             const QPointF at(tree.columnViewportPosition(0) + tree.columnWidth(0) / 2,
                              tree.visualItemRect(row).center().y());
             // Mouse events go to the viewport, and the position is in its coordinates; the global
             // position is worked out to match it.
             const QPointF global = tree.viewport()->mapToGlobal(at);
             // Qt delivers the second press of a double click as MouseButtonDblClick, so the full
             // sequence is press, release, double click, release.
             for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                             QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                 // The first button argument is the one that caused the event, the second the
                 // buttons still held after it. That is why a release names the left button but
                 // holds none.
                 QMouseEvent event(type, at, global, Qt::LeftButton,
                                   type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                   Qt::NoModifier);
                 QApplication::sendEvent(tree.viewport(), &event);
             }
         }},
    };
    // Links one of the two children, so that the rows made later must show different checks:
    // CheckedChild for kSmiling and UncheckedChild for kCrying.
    ASSERT_TRUE(m_doc->AddNewRestriction(kParent, kSmiling));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case needs a collapsed kAffect again after the previous one opened it; the checks
        // before c.open confirm that this is the starting state.
        Show(kParent);
        QTreeWidgetItem* affect = Row(kAffect);
        ASSERT_NE(affect, nullptr);
        // Not made yet, yet the row shows that it opens.
        EXPECT_EQ(affect->childCount(), 0);
        EXPECT_EQ(Tree().FindItemByValue(static_cast<qint32>(kSmiling)), nullptr);
        // With no child items Qt would draw no expander by default, so the policy has to force
        // one, or the user could not tell that the row opens.
        EXPECT_EQ(affect->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        EXPECT_TRUE(Tree().HasDeferredChildren(affect));
        c.open(Tree(), affect);
        QCoreApplication::processEvents();
        EXPECT_TRUE(affect->isExpanded());
        EXPECT_FALSE(Tree().HasDeferredChildren(affect));
        // An ASSERT, since the lines below dereference child(0) and child(1).
        ASSERT_EQ(affect->childCount(), 2);
        EXPECT_EQ(Tree().GetRowElementId(affect->child(0)), kSmiling);
        EXPECT_EQ(affect->child(0)->text(0), QStringLiteral("Smiling"));
        EXPECT_EQ(Tree().GetCheck(affect->child(0)), ECheck::CheckedChild);
        EXPECT_EQ(Tree().GetRowElementId(affect->child(1)), kCrying);
        EXPECT_EQ(Tree().GetCheck(affect->child(1)), ECheck::UncheckedChild);
        // Closing and opening again makes nothing twice.
        affect->setExpanded(false);
        affect->setExpanded(true);
        EXPECT_EQ(affect->childCount(), 2);
    }
}

// Rows made on opening must take name, link and existence from the scheme at that moment, not from
// what it held when the tree was filled.
TEST_F(ZRCCdsPropertiesViewLinksTest, RowsMadeLaterShowTheSchemeAsItIsThen)
{
    Show(kParent);
    // Changes while the tree is shown, before the group opens: through the document and by the scheme.
    ASSERT_TRUE(m_doc->SetElementName(kSmiling, QStringLiteral("Grinning"), true));
    ASSERT_TRUE(m_doc->AddNewRestriction(kParent, kCrying));
    ASSERT_TRUE(m_doc->DeleteElement(kInstruction, true));
    Show(kParent);
    // The group's rows come into being here, after the rename, the new restriction and the
    // deletion. kCrying therefore comes up as CheckedChild, where it is UncheckedChild in the test
    // above.
    Row(kAffect)->setExpanded(true);
    ASSERT_EQ(Row(kAffect)->childCount(), 2);
    EXPECT_EQ(Row(kSmiling)->text(0), QStringLiteral("Grinning"));
    EXPECT_EQ(Tree().GetCheck(Row(kCrying)), ECheck::CheckedChild);
    Row(kParentTalk)->setExpanded(true);
    EXPECT_EQ(Row(kParentTalk)->childCount(), 2);
    EXPECT_EQ(Tree().FindItemByValue(static_cast<qint32>(kInstruction)), nullptr);

    // A group that went away after the fill opens empty.
    Show(kParent);
    QTreeWidgetItem* affect = Row(kAffect);
    // The deletion goes straight to the scheme instead of through the document. The item pointer
    // is taken beforehand, so the row is still in the tree while its id no longer names an
    // element, and opening it has to cope with that.
    m_scheme->DeleteElement(kAffect, false);
    affect->setExpanded(true);
    EXPECT_EQ(affect->childCount(), 0);
}

// Clicking a closed group must reach the links of children that have no row yet. Each group is
// clicked twice from the same starting links, first with all rows made and then collapsed, and the
// stored restrictions are compared.
TEST_F(ZRCCdsPropertiesViewLinksTest, AGroupsChangeActsOnItsRowsAsIfAllWereMade)
{
    // The subject's restrictions to every behavior, after clicking a group row with its rows made (opened
    // before) or not: the same in both, starting from the same links.
    const std::vector<long> behaviors = m_scheme->GetElementIds(Css::Behavior);
    // Takes the links in the order of behaviors, so index i of a snapshot belongs to behaviors[i];
    // restore depends on that pairing.
    const auto links = [&] {
        std::vector<bool> state;
        for (const long id : behaviors) {
            state.push_back(m_scheme->HasRestriction(kParent, id));
        }
        return state;
    };
    // Puts a snapshot back through the scheme itself, link by link, and then compares the whole
    // set, which shows that no single change disturbed another one.
    const auto restore = [&](const std::vector<bool>& state) {
        for (std::size_t i = 0; i < behaviors.size(); ++i) {
            if (state[i]) {
                m_scheme->AddNewRestriction(kParent, behaviors[i]);
            } else {
                m_scheme->RemoveRestriction(kParent, behaviors[i]);
            }
        }
        ASSERT_EQ(links(), state);
    };
    // The start state has single behaviors linked, so a click on a group meets links that differ
    // from row to row instead of a uniform set.
    ASSERT_TRUE(m_doc->AddNewRestriction(kParent, kSmiling));
    ASSERT_TRUE(m_doc->AddNewRestriction(kParent, kSolitaryPlay));
    const std::vector<bool> start = links();
    for (const long group : {kAffect, kPlayType}) {
        SCOPED_TRACE("group " + std::to_string(group));
        std::vector<std::vector<bool>> outcomes;
        // The order fixes the meaning of the results: outcomes[0] comes from the opened tree and
        // outcomes[1] from the collapsed one.
        for (const bool opened : {true, false}) {
            restore(start);
            Show(kParent);
            if (opened) {
                Tree().expandAll();
            }
            ASSERT_TRUE(Click(group));
            outcomes.push_back(links());
            // Every made row shows what is stored.
            for (QTreeWidgetItemIterator it(&Tree()); *it; ++it) {
                const long id = Tree().GetRowElementId(*it);
                EXPECT_EQ(Tree().IsChecked(*it), m_scheme->HasRestriction(kParent, id)) << "row " << id;
            }
        }
        EXPECT_EQ(outcomes[0], outcomes[1]);
        // Without this, a click that changed nothing would pass the comparison above.
        EXPECT_NE(outcomes[0], start);
    }
}

// Checks that a click on a row's check is written to the scheme, for each of the three kinds of
// shown element, and that a second click takes the link away again.
TEST_F(ZRCCdsPropertiesViewLinksTest, TogglesWriteRestrictionsAndConnections)
{
    // Subject: checking a behavior group restricts the subject to it.
    Show(kParent);
    ASSERT_FALSE(m_scheme->HasRestriction(kParent, kPlayType));
    ASSERT_TRUE(Click(kPlayType));
    EXPECT_TRUE(m_scheme->HasRestriction(kParent, kPlayType));
    EXPECT_TRUE(Tree().IsChecked(Row(kPlayType)));
    ASSERT_TRUE(Click(kPlayType));
    EXPECT_FALSE(m_scheme->HasRestriction(kParent, kPlayType));

    // Behavior: a modifier group row links it; a value row changes nothing.
    Show(kPraise);
    // The earlier state is read from the scheme and the click is expected to flip it, so the test
    // does not depend on whether the two are linked at the start.
    const bool toyLinked = m_scheme->HasConnection(kPraise, kToy);
    ASSERT_TRUE(Click(kToy));
    EXPECT_NE(m_scheme->HasConnection(kPraise, kToy), toyLinked);
    const bool blocksLinked = m_scheme->HasConnection(kPraise, kBlocks);
    // The tree of a behavior starts collapsed, so the value row kBlocks has to be made before Row
    // can find it.
    Tree().expandAll();
    // The result is left unread; what counts is that the stored connection is the same afterwards.
    Click(kBlocks);
    EXPECT_EQ(m_scheme->HasConnection(kPraise, kBlocks), blocksLinked);

    // Modifier group: behavior rows link; behavior group rows have no check box.
    Show(kDistance);
    // The row exists but its check state is None, so there is nothing to toggle and the click
    // reports false.
    EXPECT_FALSE(Click(kPlayType));
    ASSERT_FALSE(m_scheme->HasConnection(kParallelPlay, kDistance));
    ASSERT_TRUE(Click(kParallelPlay));
    EXPECT_TRUE(m_scheme->HasConnection(kParallelPlay, kDistance));
    ASSERT_TRUE(Click(kParallelPlay));
    EXPECT_FALSE(m_scheme->HasConnection(kParallelPlay, kDistance));

    // A click on a name never toggles.
    EXPECT_FALSE(Tree().ClickCheck(Row(kParallelPlay), 0));
}

// Removing a link between scored elements needs the user's consent. Refusing must leave both the
// stored link and the row's check in place; accepting removes both.
TEST_F(ZRCCdsPropertiesViewLinksTest, UnlinkingScoredElementsAsksFirst)
{
    struct Case
    {
        long shown;
        long row;
        // The number of the warning expected: 106 when a restriction of the subject is removed,
        // 107 when a connection between a behavior and a modifier is.
        int warning;
        bool accept;
    };
    m_scheme->SetScored(kParent, true);
    // Marks the group kAffect, while kSmiling itself is marked only further down in this test. The
    // cases with kSmiling and kToy expect the warning all the same.
    m_scheme->SetScored(kAffect, true);
    m_scheme->SetScored(kToy, true);
    ASSERT_TRUE(m_doc->AddNewConnection(kSmiling, kToy));
    // The refused cases come first because they leave the link in place for later ones. The two
    // accepted cases remove it, so each stands last for its link: the first and fourth share a
    // restriction, the others share a connection.
    for (const Case& c : {Case{kParent, kAffect, 106, false}, Case{kSmiling, kToy, 107, false},
                          Case{kToy, kSmiling, 107, false}, Case{kParent, kAffect, 106, true},
                          Case{kSmiling, kToy, 107, true}}) {
        SCOPED_TRACE("shown " + std::to_string(c.shown) + " row " + std::to_string(c.row));
        Show(c.shown);
        ASSERT_EQ(Tree().GetCheck(Row(c.row)), ECheck::Checked);
        // The answer has to be queued before the click, since the question is put and answered
        // while Click runs.
        m_ui.ExpectWarning(c.warning).Accept(c.accept);
        EXPECT_EQ(Click(c.row), c.accept);
        EXPECT_TRUE(m_ui.Done());
        EXPECT_EQ(Tree().IsChecked(Row(c.row)), !c.accept);
        // Two of the cases look at the same connection from opposite ends, kSmiling with row kToy
        // and kToy with row kSmiling, so the check names the fixed pair instead of shown and row.
        const bool linked = c.shown == kParent ? m_scheme->HasRestriction(kParent, kAffect)
                                               : m_scheme->HasConnection(kSmiling, kToy);
        EXPECT_EQ(linked, !c.accept);
    }

    // A checked-child row never asks, even when both elements are scored.
    m_scheme->SetScored(kSmiling, true);
    // The accepted removal of the group's restriction may or may not have taken this child's link
    // along, so the link is added only when it is absent.
    if (!m_scheme->HasRestriction(kParent, kSmiling)) {
        ASSERT_TRUE(m_doc->AddNewRestriction(kParent, kSmiling));
    }
    Show(kParent);
    Tree().expandAll();
    ASSERT_EQ(Tree().GetCheck(Row(kSmiling)), ECheck::CheckedChild);
    // The count is taken once and compared at the end of the test, so it covers both of the
    // unlinks that follow.
    const size_t asked = m_ui.Asked().size();
    EXPECT_TRUE(Click(kSmiling));
    EXPECT_FALSE(m_scheme->HasRestriction(kParent, kSmiling));

    // One unscored side: unlinked without a question.
    ASSERT_TRUE(m_doc->AddNewConnection(kParallelPlay, kToy));
    Show(kParallelPlay);
    ASSERT_EQ(Tree().GetCheck(Row(kToy)), ECheck::Checked);
    EXPECT_TRUE(Click(kToy));
    EXPECT_FALSE(m_scheme->HasConnection(kParallelPlay, kToy));
    EXPECT_EQ(m_ui.Asked().size(), asked);
}

// The dialog starts at the shown element but lists others too, and a colour must go to the row
// that is current in the dialog, not to the element shown in the form.
TEST_F(ZRCCdsPropertiesViewLinksTest, ColourDialogWritesTheRowsElement)
{
    Show(kParallelPlay);
    const std::uint32_t solitaryBefore = m_scheme->GetElement(kSolitaryPlay)->GetFillColor();
    const std::uint32_t parallelBefore = m_scheme->GetElement(kParallelPlay)->GetFillColor();
    std::vector<long> rowIds;
    std::uint32_t chosen = 0;
    // Only stored here; the handler runs inside the click on the colour field below, while the
    // dialog is open. It fills rowIds and chosen by reference, so they hold values only after that
    // click. It uses EXPECT throughout, because ASSERT returns without a value and cannot be used
    // in a lambda that returns one.
    m_ui.ExpectModal(QStringLiteral("ZCGuiDlgColorHatch"), [&](QDialog& dialog) {
        auto& colors = static_cast<ZCGuiDlgColorHatch&>(dialog);
        EXPECT_EQ(m_view->GetOpenColorDialog(), &colors);
        int solitary = -1;
        // Rows are addressed by index and carry the element id as data, so the index of
        // kSolitaryPlay has to be searched for.
        for (int i = 0; i < colors.GetElementCount(); ++i) {
            rowIds.push_back(static_cast<long>(colors.GetElementData(i)));
            if (rowIds.back() == kSolitaryPlay) {
                solitary = i;
            }
        }
        // The dialog opens on the shown element's row.
        EXPECT_EQ(colors.GetElementData(colors.GetCurrentIndex()), kParallelPlay);
        // The user picks another behavior and a palette colour for it: written at once.
        colors.SetCurrentIndex(solitary);
        auto* swatch = colors.findChild<ZRCGuiControlColorHatch*>(QStringLiteral("paletteColor3"));
        EXPECT_NE(swatch, nullptr);
        if (swatch) {
            chosen = swatch->GetColor();
            swatch->click();
        }
        // Checked before the dialog is accepted, which proves that the colour is stored on the
        // click and not on closing.
        EXPECT_EQ(m_scheme->GetElement(kSolitaryPlay)->GetFillColor(), chosen);
        return QDialog::Accepted;
    });
    m_view->findChild<ZRCGuiControlColorHatch*>(QStringLiteral("colorField"))->click();
    ASSERT_TRUE(m_ui.Done());
    EXPECT_EQ(m_view->GetOpenColorDialog(), nullptr);
    // If the palette colour were the one the element had before, the checks of the written colour
    // would prove nothing.
    ASSERT_NE(chosen, solitaryBefore);
    EXPECT_EQ(m_scheme->GetElement(kSolitaryPlay)->GetFillColor(), chosen);
    EXPECT_EQ(m_scheme->GetElement(kParallelPlay)->GetFillColor(), parallelBefore);
    // Rows: every behavior that is not a group, in id order.
    std::vector<long> expected;
    for (const long id : m_scheme->GetElementIds(Css::Behavior)) {
        if (!m_scheme->IsGroup(id)) {
            expected.push_back(id);
        }
    }
    EXPECT_EQ(rowIds, expected);

    // Modifiers: values of non-numeric groups and numeric groups.
    Show(kBlocks);
    m_ui.ExpectModal(QStringLiteral("ZCGuiDlgColorHatch"), [&](QDialog& dialog) {
        auto& colors = static_cast<ZCGuiDlgColorHatch&>(dialog);
        std::vector<long> ids;
        for (int i = 0; i < colors.GetElementCount(); ++i) {
            ids.push_back(static_cast<long>(colors.GetElementData(i)));
        }
        // Ids 20 to 23 are values, 20 being kBlocks, and kDistance with id 24 is the numeric
        // group. kToy with id 19 is absent because it is a group that is not numeric.
        EXPECT_EQ(ids, (std::vector<long>{20, 21, 22, 23, kDistance}));
        return QDialog::Rejected;
    });
    m_view->findChild<ZRCGuiControlColorHatch*>(QStringLiteral("colorField"))->click();
    EXPECT_TRUE(m_ui.Done());

    // Locked: the swatch opens nothing.
    m_rights->SetConfigLocked(true);
    // No dialog is expected this time, so nothing is queued before the click.
    m_view->findChild<ZRCGuiControlColorHatch*>(QStringLiteral("colorField"))->click();
    EXPECT_TRUE(m_ui.Done());
}

// A column number is turned into the control that edits it, depending on the element shown. Where
// the element has no usable control for the column, the focus goes to the name.
TEST_F(ZRCCdsPropertiesViewLinksTest, FocusPropertyGoesToTheColumnsControl)
{
    struct Case
    {
        long shown;
        Css::ZRCssElemType kind;
        int column;
        const char* control;
    };
    // One column can lead to different controls: column 6 gives the stop code for kCrying, the
    // name for kParallelPlay and the link tree for the subject. Column 42 stands for a number
    // without a control and ends at the name.
    const std::vector<Case> cases = {
        {kParallelPlay, Css::Behavior, 1, "descriptionEdit"},
        {kCrying, Css::Behavior, 6, "stopCodeEdit"},
        {kParallelPlay, Css::Behavior, 5, "stateRadio"},
        {kPlayType, Css::Behavior, 8, "mutExclusiveCheck"},
        // No stop code in a mutually exclusive, exhaustive group; a behavior's group flags are read-only.
        {kParallelPlay, Css::Behavior, 6, "nameEdit"},
        {kParallelPlay, Css::Behavior, 8, "nameEdit"},
        {kParallelPlay, Css::Behavior, 10, "linkTree"},
        {kParallelPlay, Css::Behavior, 42, "nameEdit"},
        {kParent, Css::Subject, 2, "startCodeEdit"},
        {kParent, Css::Subject, 6, "linkTree"},
        {kToy, Css::Modifier, 5, "mutExclusiveCheck"},
        {kBlocks, Css::Modifier, 7, "nameEdit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " for column " + std::to_string(c.column));
        Show(c.shown);
        // Two neighbouring cases both expect nameEdit, so without moving the focus away the second
        // would pass even if FocusProperty did nothing.
        Control<QWidget>("inactiveCheck")->setFocus(); // somewhere else first
        m_view->FocusProperty(c.kind, c.column);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>(c.control));
        EXPECT_EQ(m_frame->GetActiveView(), m_view);
    }
}

// The frame layout creates views by class name, so the name has to be known to the factory and
// yield the right type.
TEST_F(ZRCCdsPropertiesViewLinksTest, RegisteredForTheFrameLayout)
{
    ZRCCdsRegisterPropertiesViews();
    // Created without a parent, so the test owns the view and deletes it.
    ZCGuiView* view =
        ZCGuiClassFactory::CreateView(QStringLiteral("ZRCCdsPropertiesView"), m_doc.get(), nullptr);
    ASSERT_NE(dynamic_cast<ZRCCdsPropertiesView*>(view), nullptr);
    delete view;
}

// Draws the whole frame for one element of each kind and requires only that an image results. The
// saved pictures are for looking at; whether saving worked is not checked.
TEST_F(ZRCCdsPropertiesViewLinksTest, RendersEachKind)
{
    for (const auto& [id, file] : {std::pair{kParallelPlay, "behavior"}, std::pair{kParent, "subject"},
                                   std::pair{kToy, "modifier-group"}}) {
        Show(id);
        QCoreApplication::processEvents();
        const QImage image = m_frame->grab().toImage();
        EXPECT_FALSE(image.isNull());
        image.save(QStringLiteral("/tmp/props_%1.png").arg(QString::fromLatin1(file)));
    }
}
