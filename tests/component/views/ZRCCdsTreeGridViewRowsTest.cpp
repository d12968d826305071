// The element view base: rows from the service, cell refresh on the document's hints, selection and the
// properties view, adding an element at the selection, tooltips.
#include "ViewTestSupport.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssElement.h"
#include "ZRCCssErrorManager.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "services/Keprms.h"
#include "services/Txts.h"

#include <QCoreApplication>
#include <QSplitter>
#include <set>

namespace {

// Checks an element pane against the document it shows: a test opens the example, or a scheme
// changed beforehand, acts through the grid, the view or the document, then compares the grid's
// rows with the scheme. Rows carry the element's id as item data, which is how the tests go from a
// row to its element and back, with -1 on a row that stands for no element. Edits reach the rows
// through the document, so a value written straight into the scheme of an open pane stays unseen
// until a hint refreshes it. Adding an element leaves it pending until its in-place edit ends.
class ZRCCdsTreeGridViewRows : public ViewFixture
{
};

// The example's behaviors: three groups with their behaviors.
const QStringList kExampleBehaviors = {
    QStringLiteral("Play type"),       QStringLiteral("  Solitary play"),
    QStringLiteral("  Parallel play"), QStringLiteral("  Cooperative play"),
    QStringLiteral("  No play"),       QStringLiteral("Affect"),
    QStringLiteral("  Smiling"),       QStringLiteral("  Crying"),
    QStringLiteral("Parent talk"),     QStringLiteral("  Praise"),
    QStringLiteral("  Instruction"),   QStringLiteral("  Question"),
};

} // namespace

TEST_F(ZRCCdsTreeGridViewRows, PopulateBuildsTheServiceTreeInDisplayOrder)
{
    OpenExample(Css::Behavior);
    EXPECT_EQ(Rows(Grid()), kExampleBehaviors);

    // Ids run in display order, so Affect is 12 and its first child, Smiling, is 13.
    QTreeWidgetItem* group = Row(12);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(group->child(0)), 13);
    EXPECT_TRUE(ZCTgcTreeGridView::IsItemSpanned(group)) << "group names span the row";
    EXPECT_FALSE(ZCTgcTreeGridView::IsItemSpanned(Row(13)));
    EXPECT_EQ(Grid().GetItemHeight(Row(13)), 20);
    EXPECT_EQ(Row(8)->text(TestElementView::ColumnStartCode), QStringLiteral("o"));
    EXPECT_EQ(Grid().GetItemPicture(Row(14), TestElementView::ColumnSound), 16) << "Crying has a sound file";
    EXPECT_EQ(Grid().GetItemPicture(Row(13), TestElementView::ColumnSound), 4);
    EXPECT_EQ(Grid().GetColumnInfo(0)->GetText(), QStringLiteral("Behavior name"));
}

// Group 24 has no values of its own in the example, while group 19 has four. The placeholder row
// is recognised by its item data of -1, since its text comes from the group's own setting.
TEST_F(ZRCCdsTreeGridViewRows, AFreeModifierGroupWithoutValuesGetsOneFreeValuesRow)
{
    OpenExample(Css::Modifier);
    QTreeWidgetItem* free = Row(24);
    ASSERT_NE(free, nullptr);
    ASSERT_EQ(free->childCount(), 1);
    QTreeWidgetItem* freeRow = free->child(0);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(freeRow), -1);
    EXPECT_EQ(freeRow->text(0), QStr(Scheme().GetAttribute(24)->GetFreeItemsText()));
    // A group with values shows them and no free-values row.
    ASSERT_EQ(Row(19)->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(ZCTgcTreeGridView::GetItemData(Row(19)->child(i)), -1);
    }
}

TEST_F(ZRCCdsTreeGridViewRows, RowsFollowTheStoredExpandedStateAndTheUserChangesIt)
{
    // The flag has to be changed before opening, because the rows take their expanded state from
    // the scheme while they are built.
    std::unique_ptr<CssCodingScheme> collapsed = LoadExample();
    collapsed->GetElement(12)->SetExpanded(false);
    Open(std::move(collapsed));
    EXPECT_FALSE(Row(12)->isExpanded());
    EXPECT_TRUE(Row(7)->isExpanded());
    // Expanding rows during the build could otherwise be mistaken for a user's action and written
    // back to the scheme.
    EXPECT_FALSE(Scheme().GetElement(12)->GetExpanded()) << "building the rows stores nothing";

    // From here the direction is reversed: opening or closing a row of the finished tree is stored
    // in its element.
    Row(12)->setExpanded(true);
    Row(7)->setExpanded(false);
    EXPECT_TRUE(Scheme().GetElement(12)->GetExpanded());
    EXPECT_FALSE(Scheme().GetElement(7)->GetExpanded());
}

TEST_F(ZRCCdsTreeGridViewRows, HintsRefreshTheColumnsTheyConcern)
{
    OpenExample();
    struct Case
    {
        const char* what;
        std::function<void(ZRCCdsDoc&)> change;
        int column;
        QString expected;
    };
    // The cases share one document and run in this order. The last one expects "x" because the
    // case before it left that in the cell, so moving or removing the start code case breaks it.
    const std::vector<Case> cases = {
        {"name (201)", [](ZRCCdsDoc& d) { d.SetElementName(9, QStringLiteral("Side by side"), true); }, 0,
         QStringLiteral("Side by side")},
        {"description (206)", [](ZRCCdsDoc& d) { d.SetElementDesription(9, QStringLiteral("Next to")); }, 1,
         QStringLiteral("Next to")},
        {"start code (204)", [](ZRCCdsDoc& d) { d.SetElementStartCode(9, QStringLiteral("x"), true, true); },
         2, QStringLiteral("x")},
        {"quiet start code (205) changes nothing",
         [](ZRCCdsDoc& d) { d.SetElementStartCode(9, QStringLiteral("z"), false, true); }, 2,
         QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        c.change(Doc());
        EXPECT_EQ(Row(9)->text(c.column), c.expected) << c.what;
    }

    Doc().SetSoundFileName(9, QStringLiteral("/tmp/some.wav"));
    EXPECT_EQ(Grid().GetItemPicture(Row(9), TestElementView::ColumnSound), 16) << "sound (207)";

    // Settings (200) refresh the codes: a code written behind the pane's back shows after it.
    Scheme().SetElementStartCode(10, L"k");
    // The code "k" went into the scheme without passing the document, so no hint has told the pane
    // about it yet; this call sends the one that does.
    Doc().UpdateAfterEditSettings();
    EXPECT_EQ(Row(10)->text(2), QStringLiteral("k"));
}

TEST_F(ZRCCdsTreeGridViewRows, SelectionShowsTheCaretRowInThePropertiesView)
{
    OpenExample();
    Select({13});
    EXPECT_EQ(First().properties->Last(), 13);
    // Selecting from code has to replace the old selection and update the properties view just as
    // a user's selection does.
    EXPECT_TRUE(View().SelectElement(16));
    EXPECT_EQ(Grid().GetSelectedCount(), 1);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(Grid().GetFirstSelectedItem()), 16);
    EXPECT_EQ(First().properties->Last(), 16);
    // An id without a row is refused before the old selection is touched, so row 16 stays
    // selected.
    EXPECT_FALSE(View().SelectElement(999));
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(Grid().GetFirstSelectedItem()), 16) << "selection kept";

    // Two rows: the selection order is kept and the caret row is shown.
    Select({14, 8});
    // Row 8 stands above row 14 in the tree, so getting 14 first shows that the list follows the
    // order of selecting and not the order of display.
    const std::vector<QTreeWidgetItem*> selected = Grid().GetSelectedItems();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(selected[0]), 14);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(selected[1]), 8);
}

TEST_F(ZRCCdsTreeGridViewRows, SelectionInActiveGroupFollowsTheGroupOrTheTopLevelElement)
{
    std::unique_ptr<CssCodingScheme> scheme = LoadExample();
    // A parent of -1 puts the new behavior at the top level, outside the three groups.
    const long topLevel = scheme->AddNewElement(Css::Behavior, -1);
    // The group itself is made inactive here, not its behaviors, so the answer for 16 below has to
    // come from looking at the parent.
    scheme->SetInactive(15, true);
    Open(std::move(scheme));
    Select({8});
    EXPECT_TRUE(View().IsSelectionInActiveGroup());
    Select({16});
    EXPECT_FALSE(View().IsSelectionInActiveGroup()) << "its group is inactive";
    Select({topLevel});
    EXPECT_TRUE(View().IsSelectionInActiveGroup());
    // Both rows lie in the active group 7, so the refusal comes from their number alone.
    Select({8, 9});
    EXPECT_FALSE(View().IsSelectionInActiveGroup()) << "two rows";
}

// ---- Adding at the selection --------------------------------------------------------------------------

TEST_F(ZRCCdsTreeGridViewRows, AddingPutsTheElementFirstInASelectedGroupOrRightAfterAnElement)
{
    OpenExample();
    struct Case
    {
        long selected;
        long group;
        int index; // of the new element among the group's children
    };
    // The additions build on each other. The first puts a new element at index 0 of group 12,
    // which moves 13 to index 1; adding after 13 then gives index 2. Group 7 is still untouched,
    // so the place after 8 is index 1.
    for (const Case c : {Case{12, 12, 0}, Case{13, 12, 2}, Case{8, 7, 1}}) {
        Select({c.selected});
        View().InsertElementAtSelection();
        const long added = View().GetPendingNewElement();
        ASSERT_NE(added, -1);
        const std::vector<long> children = Children(c.group);
        // Guards the indexing below, which would otherwise read past the end if the element had
        // landed in another group.
        ASSERT_GT(children.size(), static_cast<std::size_t>(c.index));
        EXPECT_EQ(children[static_cast<std::size_t>(c.index)], added)
            << "service order, selected " << c.selected;
        // The scheme and the tree keep separate orders, so the position is checked in both.
        QTreeWidgetItem* row = Row(added);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(ZCTgcTreeGridView::GetItemData(row->parent()), c.group);
        EXPECT_EQ(row->parent()->indexOfChild(row), c.index) << "pane order, selected " << c.selected;
        // The new row opens for naming at once, in column 0, which holds the name.
        EXPECT_TRUE(Grid().IsEditing());
        EXPECT_EQ(Grid().GetEditItem(), row);
        EXPECT_EQ(Grid().GetEditColumn(), 0);
        // Naming it keeps it.
        Grid().SetInPlaceEditText(QStringLiteral("Added %1").arg(c.selected));
        // Ending the edit with true commits the text; that stores the name and ends the pending
        // state.
        Grid().EndInPlaceEdit(true);
        EXPECT_EQ(Scheme().GetElement(added)->GetName(),
                  QStringLiteral("Added %1").arg(c.selected).toStdWString());
        EXPECT_EQ(View().GetPendingNewElement(), -1);
        EXPECT_EQ(First().properties->Last(), added);
    }
}

TEST_F(ZRCCdsTreeGridViewRows, CancellingTheNameOfANewElementDeletesIt)
{
    OpenExample();
    // The count is taken before adding, so that it can show the cancelled element is really gone
    // from the scheme and not just hidden in the pane.
    const long before = Scheme().GetNrOfElements(Css::Behavior, false);
    Select({13});
    View().InsertElementAtSelection();
    const long added = View().GetPendingNewElement();
    ASSERT_NE(added, -1);
    ASSERT_NE(Row(added), nullptr);
    // Passing false cancels the edit, and for a pending element that means deleting it together
    // with its row.
    Grid().EndInPlaceEdit(false);
    EXPECT_EQ(Scheme().GetElement(added), nullptr);
    EXPECT_EQ(Row(added), nullptr);
    EXPECT_EQ(Scheme().GetNrOfElements(Css::Behavior, false), before);
    EXPECT_EQ(Rows(Grid()), kExampleBehaviors);

    // When the document keeps the element (the configuration was locked meanwhile), the row stays with it.
    Select({13});
    View().InsertElementAtSelection();
    const long kept = View().GetPendingNewElement();
    ASSERT_NE(kept, -1);
    // The lock comes after the insertion and before the cancel, so adding succeeds and the
    // deletion is refused. Removing the row anyway would leave an element in the scheme that the
    // pane doesn't show.
    m_rights->SetConfigLocked(true);
    Grid().EndInPlaceEdit(false);
    EXPECT_NE(Scheme().GetElement(kept), nullptr);
    EXPECT_NE(Row(kept), nullptr);
    m_rights->SetConfigLocked(false);
}

TEST_F(ZRCCdsTreeGridViewRows, AddingNextToATopLevelElementPutsItAtTheTopLevel)
{
    std::unique_ptr<CssCodingScheme> scheme = LoadExample();
    const long loose = scheme->AddNewElement(Css::Behavior, -1);
    ASSERT_NE(loose, -1);
    Open(std::move(scheme));
    Select({loose});
    View().InsertElementAtSelection();
    const long added = View().GetPendingNewElement();
    ASSERT_NE(added, -1) << "a top-level element is no group to add into";
    EXPECT_EQ(Scheme().GetParentId(added), -1);
    EXPECT_EQ(Row(added)->parent(), nullptr);
    // The top level now holds the groups 7, 12 and 15 at indexes 0 to 2, then the loose element at
    // 3 and the new one right after it at 4.
    const std::vector<long> top = Children(-1);
    ASSERT_EQ(top.size(), 5u);
    EXPECT_EQ(top[3], loose);
    EXPECT_EQ(top[4], added);
    Grid().EndInPlaceEdit(true);
}

TEST_F(ZRCCdsTreeGridViewRows, AddingWithTwoRowsOrWhileLockedDoesNothing)
{
    OpenExample();
    const long before = Scheme().GetNrOfElements(Css::Behavior, false);
    // Two selected rows give no single place to insert at, so nothing is added even though the
    // configuration is unlocked.
    Select({8, 9});
    View().InsertElementAtSelection();
    EXPECT_EQ(View().GetPendingNewElement(), -1);
    m_rights->SetConfigLocked(true);
    // A single row would be a valid place, which leaves the lock as the reason for the refusal.
    // The count below covers both attempts.
    Select({8});
    View().InsertElementAtSelection();
    EXPECT_EQ(Scheme().GetNrOfElements(Css::Behavior, false), before);
    EXPECT_FALSE(Grid().IsEditing());
    EXPECT_EQ(Rows(Grid()), kExampleBehaviors);
}

TEST_F(ZRCCdsTreeGridViewRows, EnterOnAFreeValuesRowAddsAValueToItsGroup)
{
    std::unique_ptr<CssCodingScheme> scheme = LoadExample();
    const long group = scheme->AddNewGroup(Css::Modifier);
    // A new group has no values, and with predefined switched off it gets the free-values row that
    // the test presses Enter on.
    scheme->SetAttribPredefined(group, false);
    Open(std::move(scheme), Css::Modifier);
    QTreeWidgetItem* groupRow = Row(group);
    ASSERT_NE(groupRow, nullptr);
    ASSERT_EQ(groupRow->childCount(), 1);
    // The caret row decides what Enter acts on, so it is set before the key is sent.
    Grid().SetCaretItem(groupRow->child(0), true);
    SendKey(Grid(), Qt::Key_Return);
    const long added = View().GetPendingNewElement();
    ASSERT_NE(added, -1);
    EXPECT_EQ(Scheme().GetParentId(added), group);
    // The count stays at 1 because the placeholder goes as the value arrives; the item data below
    // tells the two apart.
    ASSERT_EQ(Row(group)->childCount(), 1) << "the value takes the free-values row's place";
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(Row(group)->child(0)), added);
    Grid().EndInPlaceEdit(true);

    // Enter on an element row only moves on.
    Grid().SetCaretItem(Row(20), true);
    // Row 21 follows 20 in the same group, so Enter moves the caret one row down and opens no
    // edit.
    SendKey(Grid(), Qt::Key_Return);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(Grid().GetFirstSelectedItem()), 21);
    EXPECT_FALSE(Grid().IsEditing());
}

// ---- Tooltips -----------------------------------------------------------------------------------------

TEST_F(ZRCCdsTreeGridViewRows, TooltipsNameTheRowAndEachKindOfProblemOnce)
{
    std::unique_ptr<CssCodingScheme> scheme = LoadExample();
    // Three behaviors with the code of Solitary play (8), one of them also with its name.
    scheme->SetElementStartCode(9, L"o");
    // Behavior 8 already has the code "o", so it now clashes over the code with both 9 and 10, and
    // over the name with 9. That gives one kind of problem twice and another kind beside it.
    scheme->SetElementStartCode(10, L"o");
    scheme->SetElementName(9, L"Solitary play");
    Open(std::move(scheme), Css::Behavior);
    // The pane reads the problems from the error manager, so the check has to run before a tooltip
    // is asked for.
    Scheme().GetErrorManager()->CheckAllElements();

    const std::vector<ZRCCssError> errors = Scheme().GetErrorManager()->GetErrorsForElement(8);
    std::vector<int> distinct;
    QStringList expected = {QStringLiteral("Solitary play") + Txts::GetString(11543)};
    for (const ZRCCssError& error : errors) {
        // Keeps the first error of an id and drops later ones, which builds the expected lines by
        // the rule the tooltip follows: two code clashes give one line.
        if (std::find(distinct.begin(), distinct.end(), error.GetErrorID()) == distinct.end()) {
            distinct.push_back(error.GetErrorID());
            expected << QStr(error.GetErrorStr());
        }
    }
    ASSERT_GT(errors.size(), distinct.size()) << "the fixture needs one kind of problem twice";
    ASSERT_GE(distinct.size(), 2u);

    const QString tip = View().GetToolTipText(Row(8), 0);
    const QStringList lines = tip.split(QLatin1Char('\n'));
    EXPECT_EQ(lines, expected) << "the first error of each kind, in list order";
    // Row 8 has problems and gets picture 18; row 16 has none and gets 4.
    EXPECT_EQ(View().OnGetDispInfo(Row(8), false), 18);
    EXPECT_EQ(View().OnGetDispInfo(Row(16), false), 4);

    EXPECT_EQ(View().GetToolTipText(Row(16), 0), QStringLiteral("Praise"));
    // A group's name spans the row, so pointing at column 2 still answers for the group.
    EXPECT_EQ(View().GetToolTipText(Row(15), 2), QStringLiteral("Group ‘Parent talk’"));
    EXPECT_TRUE(View()
                    .GetToolTipText(Row(14), TestElementView::ColumnSound)
                    .endsWith(QStringLiteral("cry-marker.wav")));
    EXPECT_EQ(View().GetHeaderToolTipText(2), Txts::GetString(10319));
    EXPECT_EQ(View().GetHeaderToolTipText(3), Txts::GetString(11615));
}

TEST_F(ZRCCdsTreeGridViewRows, AFreeValuesRowInvitesToAdd)
{
    OpenExample(Css::Modifier);
    // The row has no element behind it, its item data being -1, so the tooltip comes from a fixed
    // text instead of a name.
    EXPECT_EQ(View().GetToolTipText(Row(24)->child(0), 0), Txts::GetString(11538));
    // It is not edited like an element.
    View().InvokeItemEditing(Row(24)->child(0), 0);
    EXPECT_FALSE(Grid().IsEditing());
}

// ---- Activation ----------------------------------------------------------------------------------------

TEST_F(ZRCCdsTreeGridViewRows, ActivationMakesTheDocumentActiveAndForgetsThePendingElement)
{
    ViewTestDocument& document = OpenExample();
    Select({13});
    View().InsertElementAtSelection();
    ASSERT_NE(View().GetPendingNewElement(), -1);
    // Committing first keeps the new element, so switching views below has no unnamed row to deal
    // with.
    Grid().EndInPlaceEdit(true);
    Select({14});
    // The record of shown elements and the active component are both cleared, so that the values
    // found at the end can only come from the activation.
    First().properties->shown.clear();
    ZRCGuiDocViewManager::Instance().SetActiveComponent(nullptr);

    // Goes to the properties view first, which makes the next call a real change of the active
    // view.
    document.frame->SetActiveView(First().properties);
    document.frame->SetActiveView(&View());
    EXPECT_EQ(ZRCGuiDocViewManager::Instance().GetActiveComponent(), &Doc());
    EXPECT_EQ(First().properties->Last(), 14);
    EXPECT_EQ(View().GetPendingNewElement(), -1);
}

TEST_F(ZRCCdsTreeGridViewRows, AnotherPaneOfTheDocumentCanBeMadeTheActiveView)
{
    ViewTestDocument& document = OpenExample(Css::Behavior);
    auto* modifiers = new TestElementView(document.doc.get(), Css::Modifier);
    // The splitter becomes the parent of the new pane and deletes it with the window, so the test
    // must not delete it. The pane joins the same frame because that is where the view looks for
    // its neighbours.
    static_cast<QSplitter*>(document.frame->centralWidget())->addWidget(modifiers);
    // The pane was made by hand, so its initial update is called by hand too.
    modifiers->OnInitialUpdate();
    // Lets Qt lay out and show the added pane; activation depends on its being visible.
    QCoreApplication::processEvents();
    ASSERT_TRUE(modifiers->isVisible());

    EXPECT_TRUE(View().ActivateElementView(Css::Modifier));
    EXPECT_EQ(document.frame->GetActiveView(), modifiers);
    EXPECT_TRUE(modifiers->ActivateElementView(Css::Behavior));
    EXPECT_EQ(document.frame->GetActiveView(), &View());
    EXPECT_FALSE(View().ActivateElementView(Css::Subject)) << "the document has no subjects pane";
    modifiers->hide();
    EXPECT_FALSE(View().ActivateElementView(Css::Modifier)) << "a hidden pane is not activated";
}

TEST_F(ZRCCdsTreeGridViewRows, F2EditsTheCurrentCellOfAnElementRowUnlessLocked)
{
    OpenExample();
    Select({9});
    // F2 edits the cell in the current column, here column 1 with the description.
    Grid().SetCurrentColumn(1);
    m_rights->SetConfigLocked(true);
    SendKey(Grid(), Qt::Key_F2);
    EXPECT_FALSE(Grid().IsEditing());
    m_rights->SetConfigLocked(false);
    // The same key on the same cell now opens the edit, so the lock was what stopped it before.
    SendKey(Grid(), Qt::Key_F2);
    ASSERT_TRUE(Grid().IsEditing());
    EXPECT_EQ(Grid().GetEditColumn(), 1);
    Grid().SetInPlaceEditText(QStringLiteral("Side by side"));
    Grid().EndInPlaceEdit(true);
    EXPECT_EQ(Scheme().GetElement(9)->GetDescription(), L"Side by side");
    EXPECT_EQ(Row(9)->text(1), QStringLiteral("Side by side"));
}
