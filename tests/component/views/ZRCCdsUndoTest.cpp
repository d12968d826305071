// Undo and redo through the document with a pane open: every editing operation and every multi-row action
// of a pane is one step, named for the Edit menu; undo gives back the saved file exactly and the pane shows
// it again, redo the edited one; the lock disables both.
#include "CDSClipboardElement.h"
#include "ViewTestSupport.h"
#include "ZRCCssElement.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsUndoStep.h"
#include "file/CssSchemeFile.h"
#include "framework/ZCGuiCmdUI.h"

#include <QMimeData>
#include <functional>
#include <random>

namespace {

// Runs edits through the document, or through its open pane, and compares the scheme's saved text
// before and after undo and redo. Comparing the whole text catches any stored difference, ids and
// order included, while the rows show whether the pane followed. An operation opens a step and
// nested ones join the outermost, so a multi-row action takes one undo. The saved text must be
// taken before the edit and again after it, as undo is held to the first and redo to the second.
class ZRCCdsUndo : public ViewFixture
{
protected:
    std::string Saved() const { return CssSchemeFile::ToString(Scheme()); }
    // The command's state as the Edit menu gets it.
    static ZCGuiCmdUI State(ZRCCdsDoc& document, unsigned command)
    {
        ZCGuiCmdUI cmdUI(command);
        EXPECT_TRUE(document.OnCommandUI(cmdUI));
        return cmdUI;
    }
    // Plays a drag without a real mouse: marks the rows as dragged, then calls the view's
    // drag-over and drop handlers itself. An ASSERT that fails here ends this helper, not the test
    // that called it.
    void DragAndDrop(const std::vector<long>& ids, long after)
    {
        std::vector<QTreeWidgetItem*> rows;
        for (const long id : ids) {
            rows.push_back(Row(id));
        }
        Grid().SetDraggedItems(rows);
        const QRect rect = Grid().visualItemRect(Row(after));
        // Two pixels above the lower edge of the row means "after this row"; the result in the
        // drag test is 8, 11, 16, 17, with the dropped rows right behind 8.
        const QPoint pos(rect.center().x(), rect.bottom() - 2);
        const std::unique_ptr<QMimeData> mime(View().CreateDragData());
        ASSERT_EQ(View().OnDragOver(mime.get(), Qt::NoModifier, pos), Qt::MoveAction);
        ASSERT_TRUE(View().OnDrop(mime.get(), Qt::MoveAction, pos));
    }
};

// One operation with the name its step should get. The name has to match exactly, quotes and
// counts included, since the menu texts are built from it.
struct UndoCase
{
    const char* step; // the step's name in the menu
    std::function<void(ZRCCdsDoc&)> edit;
    std::function<void(ZRCCdsDoc&)> prepare = {}; // before the edit, as if opened so
};

} // namespace

// Each operation: one step named for the menu; undo restores the file as saved and the rows of the pane,
// redo the edited file; the elements keep their ids.
TEST_F(ZRCCdsUndo, EachOperationIsOneStepThatUndoAndRedoTakeBackAndMakeAgain)
{
    // A rename is named by the new name, a deleted group by the group alone, and an action on
    // several elements by their number. In the move, 15 is the target group and 14, Crying, is
    // what moves.
    const std::vector<UndoCase> cases = {
        {"Rename 'walk'", [](ZRCCdsDoc& d) { d.SetElementName(8, QStringLiteral("walk"), true); }},
        {"Delete 'Play type'", [](ZRCCdsDoc& d) { d.DeleteElement(7, true); }},
        {"Move 'Crying'", [](ZRCCdsDoc& d) { d.MoveElementUnder(15, 14); }},
        {"Paste 3 elements",
         [](ZRCCdsDoc& d) {
             // Columns are split at tabs and both line endings are accepted. The empty line
             // between Jump and Hop makes no element, so four lines give the three of the step's
             // name.
             d.Paste(QStringLiteral("Run\tfast\tr\nJump\r\n\nHop\t\th\n"), 7, Css::Behavior);
         }},
        {"Paste 2 elements",
         [](ZRCCdsDoc& d) {
             // 16 lies inside group 15, yet the two copied records count as two elements in the
             // step's name.
             std::vector<CDSClipboardElement> records;
             d.Copy({15, 16}, records);
             std::vector<long> ids;
             d.Paste(ids, records, -1, Css::Behavior);
         }},
        {"Generate all start codes", [](ZRCCdsDoc& d) { d.GenerateAllStartCodes(Css::Behavior); },
         [](ZRCCdsDoc& d) { d.SetElementStartCode(8, QString(), true, true); }},
        {"Change sampling group of 'Child'",
         [](ZRCCdsDoc& d) { d.SetSubjectGroupMembership(5, Css::InstantaneousSampling); }},
        {"Inactivate 'Parent talk'", [](ZRCCdsDoc& d) { d.InactivateElement({15}, true); }},
        {"Inactivate 2 elements",
         [](ZRCCdsDoc& d) {
             d.InactivateElement({8, 9}, true);
         }},
        {"Change number kind of 'Toy'", [](ZRCCdsDoc& d) { d.SetAttribNumeric(19, true); }},
        {"Change event type of 'Praise'",
         [](ZRCCdsDoc& d) { d.SetBehaviorState(16, !d.GetCSInterface()->IsStateBehavior(16)); }},
        {"Link 'Crying' with 'Toy'", [](ZRCCdsDoc& d) { d.AddNewConnection(14, 19); }},
        {"Remove restriction of 'Parent' to 'Affect'", [](ZRCCdsDoc& d) { d.RemoveRestriction(2, 12); }},
        {"Add behavior",
         [](ZRCCdsDoc& d) { d.AddNewElement(Css::Behavior, 12, QStringLiteral("Laughing"), false); }},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.step);
        OpenExample();
        if (c.prepare) {
            // The preparation is an edit too and would leave a step and a modified mark. Both are
            // cleared so that the case starts like a freshly opened file, which the checks on
            // CanUndo and IsModified rely on.
            c.prepare(Doc());
            Scheme().ClearUndoHistory();
            Scheme().SetModified(false);
        }
        const std::string before = Saved();
        const QStringList rowsBefore = Rows(Grid());
        EXPECT_FALSE(Doc().CanUndo());
        EXPECT_EQ(State(Doc(), CmdUndo).GetText(), QStringLiteral("&Undo"));
        EXPECT_FALSE(State(Doc(), CmdUndo).IsEnabled());

        c.edit(Doc());
        const std::string after = Saved();
        // Without a real change the comparisons after undo and redo would pass for nothing.
        ASSERT_TRUE(after != before);
        EXPECT_EQ(Doc().GetUndoText(), QStringLiteral("Undo ") + QString::fromLatin1(c.step));
        EXPECT_TRUE(State(Doc(), CmdUndo).IsEnabled());

        EXPECT_TRUE(Doc().OnCommand(CmdUndo));
        EXPECT_TRUE(Saved() == before);
        EXPECT_EQ(Rows(Grid()), rowsBefore) << "the pane shows the scheme as it was";
        // Undoing back to the state that was opened also takes back the modified mark; redo sets
        // it again.
        EXPECT_FALSE(Scheme().IsModified());
        EXPECT_FALSE(Doc().CanUndo());
        EXPECT_EQ(State(Doc(), CmdRedo).GetText(), QStringLiteral("&Redo ") + QString::fromLatin1(c.step));

        EXPECT_TRUE(Doc().OnCommand(CmdRedo));
        EXPECT_TRUE(Saved() == after);
        EXPECT_TRUE(Scheme().IsModified());
        EXPECT_FALSE(Doc().CanRedo());
        // The next case opens its own copy of the example, so ids and history start afresh.
        CloseAll();
    }
}

TEST_F(ZRCCdsUndo, ADragOfManyRowsADeletedSelectionAndACutAreOneStepEach)
{
    OpenExample();
    const std::string start = Saved();
    // The rows come from two groups, 7 and 15, and still make a single step.
    DragAndDrop({11, 16, 17}, 8);
    EXPECT_EQ(Children(7), (std::vector<long>{8, 11, 16, 17, 9, 10}));
    EXPECT_EQ(Doc().GetUndoText(), QStringLiteral("Undo Move 3 elements"));
    const std::string dragged = Saved();

    Select({9, 10, 14});
    // The expected warning has to be set up before the command, which asks for confirmation while
    // it runs.
    m_ui.ExpectWarning(100).Accept();
    View().OnCommand(CmdDelete);
    EXPECT_TRUE(m_ui.Done());
    EXPECT_EQ(Scheme().GetElement(10), nullptr);
    EXPECT_EQ(Doc().GetUndoText(), QStringLiteral("Undo Delete 3 elements"));

    // The first undo takes back the deletion alone and lands exactly on the state after the drag;
    // the second takes back the drag.
    ASSERT_TRUE(Doc().Undo());
    EXPECT_TRUE(Saved() == dragged);
    ASSERT_NE(Row(10), nullptr) << "the pane shows the rows again";
    ASSERT_TRUE(Doc().Undo());
    EXPECT_TRUE(Saved() == start);
    EXPECT_EQ(Children(7), (std::vector<long>{8, 9, 10, 11}));
}

TEST_F(ZRCCdsUndo, NestedStepsJoinTheOuterOneAndARefusedOperationLeavesNone)
{
    OpenExample();
    {
        // The step lasts as long as this object. The rename and the deletion inside would each be
        // a step of their own but join this one, which is closed at the end of the block.
        const ZRCCdsUndoStep outer(Doc(), QStringLiteral("Tidy up"));
        Doc().SetElementName(8, QStringLiteral("alone"), true);
        Doc().DeleteElement(11, true);
        EXPECT_FALSE(Doc().CanUndo()) << "not while the step is open";
    }
    EXPECT_EQ(Doc().GetUndoText(), QStringLiteral("Undo Tidy up"));
    ASSERT_TRUE(Doc().Undo());
    EXPECT_NE(Scheme().GetElement(11), nullptr);
    EXPECT_EQ(Scheme().GetElement(8)->GetName(), L"Solitary play");

    // A behavior cannot go under a modifier group: nothing changes and no step is left.
    EXPECT_FALSE(Doc().MoveElementBetween(20, -1, 8));
    EXPECT_FALSE(Doc().CanUndo());
    EXPECT_EQ(Doc().GetRedoText(), QStringLiteral("Redo Tidy up")) << "a refusal keeps what can be redone";
}

TEST_F(ZRCCdsUndo, ANewRowWhoseNamingIsCancelledLeavesNoStep)
{
    OpenExample();
    // This earlier step must be on top again after the cancel, which shows that just the step of
    // the new row is removed.
    Doc().SetElementName(9, QStringLiteral("together"), true);
    const std::string before = Saved();
    Select({13});
    View().InsertElementAtSelection();
    const long added = View().GetPendingNewElement();
    ASSERT_NE(added, -1);
    // The step exists as soon as the row is added, before it has a name.
    EXPECT_EQ(Doc().GetUndoText(), QStringLiteral("Undo Add behavior"));
    // Cancelling deletes the element and takes its step away. A deletion recorded as a step of its
    // own would leave two steps that together change nothing.
    Grid().EndInPlaceEdit(false);
    EXPECT_EQ(Scheme().GetElement(added), nullptr);
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(Doc().GetUndoText(), QStringLiteral("Undo Rename 'together'"));
    EXPECT_FALSE(Doc().CanRedo());
}

TEST_F(ZRCCdsUndo, TheLockDisablesUndoAndRedo)
{
    OpenExample();
    Doc().SetElementName(8, QStringLiteral("Tom & Jerry"), true);
    // A single & marks the shortcut letter in a menu text, so the one in the name is doubled to be
    // shown as it is.
    EXPECT_EQ(State(Doc(), CmdUndo).GetText(), QStringLiteral("&Undo Rename 'Tom && Jerry'"));
    m_rights->SetConfigLocked(true);
    EXPECT_FALSE(State(Doc(), CmdUndo).IsEnabled());
    // The lock holds for a direct call as well as for the menu command, and the name stays as
    // edited.
    EXPECT_FALSE(Doc().Undo());
    EXPECT_EQ(Scheme().GetElement(8)->GetName(), L"Tom & Jerry");
    m_rights->SetConfigLocked(false);
    EXPECT_TRUE(State(Doc(), CmdUndo).IsEnabled());
    EXPECT_TRUE(Doc().Undo());
    EXPECT_EQ(Scheme().GetElement(8)->GetName(), L"Solitary play");
}

// Hundreds of random operations through the document with the pane open, each one step; then undo all the
// way back (the file as it was opened) and redo all the way (the file as it was left).
TEST_F(ZRCCdsUndo, RandomOperationsThroughTheDocumentUndoAndRedoAllTheWay)
{
    OpenExample();
    ZRCCdsDoc& d = Doc();
    CssCodingScheme& s = Scheme();
    // 1000 steps is more than the 300 rounds can make, so no early step is dropped and undo can
    // get back to the opened file.
    s.SetUndoLimits(1000, std::size_t(1) << 30);
    // The fixed seed makes the generator give the same numbers each run, so a failure can be
    // repeated.
    std::mt19937 random(41);
    // Answers 0 for an empty range, which avoids a division by zero.
    const auto below = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };
    // Gives -1 when no element of the kind is left, so the operations also get to see an id that
    // doesn't exist.
    const auto any = [&](Css::ZRCssElemType kind) {
        const std::vector<long> ids = s.GetElementIds(kind);
        return ids.empty() ? -1L : ids[below(ids.size())];
    };
    const std::string first = Saved();
    for (int step = 0; step < 300; ++step) {
        // Gives 1, 2 or 3, which relies on the three element kinds having these values.
        const auto kind = static_cast<Css::ZRCssElemType>(1 + below(3));
        const long id = any(kind);
        switch (below(10)) {
        case 0:
            // With just 20 names to draw from, duplicates and renames to the same name come up.
            d.SetElementName(id, QStringLiteral("name %1").arg(below(20)), true);
            break;
        case 1:
            // Deleting a group can take many elements at once, so deletion pauses at 20 elements
            // to leave the other operations something to work on.
            if (s.GetElementMap().size() > 20) {
                d.DeleteElement(id, true);
            }
            break;
        case 2:
            // The target is drawn without regard to where the element may go, so some moves are
            // refused.
            d.MoveElementBetween(any(kind), -1, id);
            break;
        case 3:
            d.Paste(QStringLiteral("Line %1\tdescribed\tq\nOther %1\n").arg(step), any(kind), kind);
            break;
        case 4:
            d.InactivateElement({id}, below(2) == 0);
            break;
        case 5:
            d.GenerateAllStartCodes(kind);
            break;
        case 6:
            d.AddNewConnection(any(Css::Behavior), any(Css::Modifier));
            break;
        case 7:
            d.AddNewRestriction(any(Css::Subject), any(Css::Behavior));
            break;
        case 8:
            d.MoveElementUnder(any(kind), id);
            break;
        default: {
            std::vector<CDSClipboardElement> records;
            d.Copy({id}, records);
            std::vector<long> ids;
            d.Paste(ids, records, -1, kind);
            break;
        }
        }
    }
    const std::string last = Saved();
    int undone = 0;
    // Undo answers false once nothing is left, which ends the loop.
    while (d.Undo()) {
        ++undone;
    }
    // Refused operations and those that change nothing leave no step, so the count is below 300;
    // the bound makes sure that enough of them took effect.
    EXPECT_GT(undone, 150);
    EXPECT_TRUE(Saved() == first);
    EXPECT_FALSE(s.IsModified());
    int redone = 0;
    while (d.Redo()) {
        ++redone;
    }
    // Each undone step must be redoable, none lost or split on the way.
    EXPECT_EQ(redone, undone);
    EXPECT_TRUE(Saved() == last);
}
