// The element view base: command enabling, delete with its warning, activating, key codes, sound and the
// context menus.
#include "ViewTestSupport.h"
#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssElement.h"
#include "document/ZRCCdsCommandIds.h"
#include "framework/ZCGuiCmdUI.h"
#include "services/Txts.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace {

using V = ZRCCdsTreeGridView;

// A scripted user interface takes the place of the person at the screen: a test queues the answers
// to warnings, messages and file choosers, selects rows, runs a command on the view, and then
// compares the scheme, the grid rows and the prompts that were asked. Answers have to be queued
// before the command that needs them, since a prompt is answered while the command runs. Rights
// and reported errors come from the fixture too, so a test can lock the configuration or see which
// failure was told.
class ZRCCdsTreeGridViewCommands : public ViewFixture
{
protected:
    QStringList MenuTexts(QMenu& menu) const
    {
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
            }
        }
        return texts;
    }
    // Menu entries carry their command id as action data, which lets a test find one whatever its
    // text is. The result is null when the menu has no entry for the command.
    static QAction* Action(QMenu& menu, unsigned command)
    {
        for (QAction* action : menu.actions()) {
            if (action->data().toUInt() == command) {
                return action;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(ZRCCdsTreeGridViewCommands, EnablingFollowsSelectionAndLock)
{
    std::unique_ptr<CssCodingScheme> scheme = LoadExample();
    Open(std::move(scheme), Css::Behavior);
    struct Case
    {
        const char* what;
        std::vector<long> selection;
        unsigned command;
        bool unlocked;
    };
    // 18 is inactive, 14 has a sound file, 13 is scored.
    const std::vector<Case> cases = {
        {"copy", {8}, CmdCopy, true},
        {"select all", {}, CmdSelectAll, true},
        {"paste with one row", {8}, CmdPaste, true},
        {"paste with two rows", {8, 9}, CmdPaste, false},
        {"delete", {8, 9}, CmdDelete, true},
        {"delete an inactive element", {18}, CmdDelete, true},
        {"cut an inactive element", {18}, CmdCut, false},
        {"edit an inactive element", {18}, CmdEditCell, false},
        {"generate codes for the selection", {8, 13}, CmdGenerateSelectedKeys, true},
        {"generate codes with an inactive element", {8, 18}, CmdGenerateSelectedKeys, false},
        {"toggle active", {18}, CmdToggleActive, true},
        {"play sound outside the sound column", {14}, CmdPlaySound, false},
        {"clear sound of an element without one", {13}, CmdClearSound, false},
        {"element command A", {8}, CmdElementCommandA, true},
    };
    for (const Case& c : cases) {
        Select(c.selection);
        // Column 0 keeps the sound commands off even for element 14, which has a file; the sound
        // column gets its own checks further down.
        Grid().SetCurrentColumn(0);
        m_rights->SetConfigLocked(false);
        EXPECT_EQ(Enabled(View(), c.command), c.unlocked) << c.what << " (unlocked)";
        m_rights->SetConfigLocked(true);
        const bool alwaysOn = c.command == CmdCopy || c.command == CmdSelectAll;
        EXPECT_EQ(Enabled(View(), c.command), alwaysOn) << c.what << " (locked)";
    }
    m_rights->SetConfigLocked(false);

    // The sound commands want the sound column and elements with a sound file.
    Grid().SetCurrentColumn(TestElementView::ColumnSound);
    Select({14});
    EXPECT_TRUE(Enabled(View(), CmdPlaySound));
    EXPECT_TRUE(Enabled(View(), CmdClearSound));
    // Element 13 now has a file too. Two sounds switch playing off, while clearing accepts
    // several.
    Scheme().GetElement(13)->SetSoundFileName(L"/tmp/other.wav");
    Select({14, 13});
    EXPECT_FALSE(Enabled(View(), CmdPlaySound)) << "exactly one sound";
    EXPECT_TRUE(Enabled(View(), CmdClearSound));
    Select({});
    EXPECT_FALSE(Enabled(View(), CmdClearSound));

    // A command that is not the pane's is not answered.
    ZCGuiCmdUI other(33401);
    // Both calls return false for a foreign id, so the caller can tell that the view did not
    // handle it.
    EXPECT_FALSE(View().OnCommandUI(other));
    EXPECT_FALSE(View().OnCommand(33401));
}

TEST_F(ZRCCdsTreeGridViewCommands, DeleteAndCutAreOffForFixedGroupsAndWhenTheHostForbidsDeleting)
{
    OpenExample(Css::Subject);
    Select({1}); // the fixed continuous-sampling group
    EXPECT_FALSE(Enabled(View(), CmdDelete));
    EXPECT_FALSE(Enabled(View(), CmdCut));
    Select({2});
    EXPECT_TRUE(Enabled(View(), CmdDelete));
    // Group 2 could be deleted a moment ago, so the change comes from the document's switch alone.
    // Cut goes off with it because it also deletes; copying removes nothing and stays on.
    Doc().EnableDelete(false);
    EXPECT_FALSE(Enabled(View(), CmdDelete));
    EXPECT_FALSE(Enabled(View(), CmdCut));
    EXPECT_TRUE(Enabled(View(), CmdCopy));
}

TEST_F(ZRCCdsTreeGridViewCommands, DeleteAsksFirstAndKeepsEverythingOnNo)
{
    OpenExample();
    Select({9, 10});
    m_ui.ExpectWarning(100).Decline();
    // Declining still counts as handling the command: the result is true although nothing was
    // deleted.
    EXPECT_TRUE(View().OnCommand(CmdDelete));
    EXPECT_NE(Scheme().GetElement(9), nullptr);
    EXPECT_NE(Row(10), nullptr);

    m_ui.ExpectWarning(100).Accept();
    View().OnCommand(CmdDelete);
    EXPECT_EQ(Scheme().GetElement(9), nullptr);
    EXPECT_EQ(Scheme().GetElement(10), nullptr);
    EXPECT_EQ(Row(9), nullptr);
    EXPECT_EQ(Row(10), nullptr);
    EXPECT_EQ(Row(7)->childCount(), 2);
    EXPECT_EQ(m_ui.Asked().front().text, Txts::GetString(11541));
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(ZRCCdsTreeGridViewCommands, ScoredElementsAreKeptAndOfferedForInactivation)
{
    OpenExample();
    Select({14, 13, 16}); // 13 is scored, and scored elements may not be deleted
    m_ui.ExpectWarning(100).Accept();
    m_ui.ExpectMessage(Txts::GetString(11620)).Answer(ZRCGuiInteraction::Yes);
    View().OnCommand(CmdDelete);
    // A kept element does not stop the rest: 14 and 16 go although 13, which stands between them
    // in the selection, stays.
    EXPECT_EQ(Scheme().GetElement(14), nullptr);
    EXPECT_EQ(Scheme().GetElement(16), nullptr);
    ASSERT_NE(Scheme().GetElement(13), nullptr);
    EXPECT_TRUE(Scheme().IsElementInactive(13));
    EXPECT_NE(Row(13), nullptr);

    // No: it stays active.
    std::unique_ptr<CssCodingScheme> again = LoadExample();
    // Element 13 became inactive above, so the answer No can only be tested on a freshly loaded
    // scheme.
    CloseAll();
    Open(std::move(again));
    Select({13});
    m_ui.ExpectWarning(100).Accept();
    m_ui.ExpectMessage(Txts::GetString(11620)).Answer(ZRCGuiInteraction::No);
    View().OnCommand(CmdDelete);
    EXPECT_FALSE(Scheme().IsElementInactive(13));
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(ZRCCdsTreeGridViewCommands, CutCopiesThenDeletesWithTheWarning)
{
    OpenExample();
    Select({16});
    m_ui.ExpectWarning(100).Accept();
    View().OnCommand(CmdCut);
    EXPECT_EQ(Scheme().GetElement(16), nullptr);
    Select({15});
    View().OnCommand(CmdPaste);
    // Looked up by name, since the pasted element need not have the id 16 again; its new parent is
    // the selected row 15.
    const ZRCCssElement* back = Scheme().FindElementByKindAndName(Css::Behavior, L"Praise");
    ASSERT_NE(back, nullptr) << "pasted back";
    EXPECT_EQ(back->GetParentId(), 15);
    EXPECT_NE(Row(back->GetID()), nullptr);
}

TEST_F(ZRCCdsTreeGridViewCommands, ToggleActiveGivesEveryoneTheOppositeOfTheFirst)
{
    OpenExample();
    Select({17, 18}); // active, then inactive
    // The first selected element decides for the whole selection: 17 is active, so both become
    // inactive, and 18 is not flipped back to active.
    View().OnCommand(CmdToggleActive);
    EXPECT_TRUE(Scheme().IsElementInactive(17));
    EXPECT_TRUE(Scheme().IsElementInactive(18));
    Select({18, 8});
    // Now 18 leads and is inactive, so both end active. If 8 decided instead, both would end
    // inactive.
    View().OnCommand(CmdToggleActive);
    EXPECT_FALSE(Scheme().IsElementInactive(18));
    EXPECT_FALSE(Scheme().IsElementInactive(8));
}

TEST_F(ZRCCdsTreeGridViewCommands, GeneratingForTheSelectionStopsAtTheFirstFailure)
{
    OpenExample();
    Scheme().SetElementStartCode(8, L"");
    Scheme().SetElementStartCode(10, L"");
    // 18 is inactive: no code for it, so the generation stops there.
    Select({8, 18, 10});
    m_ui.ExpectWarning(104).Accept();
    // Element 8 gets its code, 18 fails and reports one error, and 10 is not reached. What was
    // generated before the failure is kept and shown in the row.
    View().GenerateSelectedKeys();
    EXPECT_FALSE(Scheme().GetElement(8)->GetStartCode().empty());
    EXPECT_TRUE(Scheme().GetElement(10)->GetStartCode().empty()) << "not tried";
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{0x000002A0u}));
    EXPECT_EQ(Row(8)->text(2), QStr(Scheme().GetElement(8)->GetStartCode())) << "the new code is shown";

    // Declining the warning changes nothing.
    Select({10});
    m_ui.ExpectWarning(104).Decline();
    View().GenerateSelectedKeys();
    EXPECT_TRUE(Scheme().GetElement(10)->GetStartCode().empty());
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(ZRCCdsTreeGridViewCommands, MissingAndAllStartCodes)
{
    OpenExample();
    Scheme().SetElementStartCode(9, L"");
    const std::wstring codeOf8 = Scheme().GetElement(8)->GetStartCode();
    View().OnCommand(CmdGenerateMissingStartCodes);
    EXPECT_FALSE(Scheme().GetElement(9)->GetStartCode().empty());
    EXPECT_EQ(Scheme().GetElement(8)->GetStartCode(), codeOf8) << "only the missing ones";
    EXPECT_EQ(Row(9)->text(2), QStr(Scheme().GetElement(9)->GetStartCode()));

    m_ui.ExpectWarning(103).Accept();
    View().OnCommand(CmdGenerateAllStartCodes);
    // Each row is compared with the scheme rather than with a fixed code, so this checks that the
    // grid was refreshed, whatever codes were generated.
    for (const long id : {8L, 9L, 10L, 13L}) {
        EXPECT_EQ(Row(id)->text(2), QStr(Scheme().GetElement(id)->GetStartCode())) << id;
    }
    EXPECT_EQ(m_ui.Asked().back().text, Txts::GetString(11591));
}

TEST_F(ZRCCdsTreeGridViewCommands, SoundCommandsWorkOnTheSoundColumn)
{
    OpenExample();
    Grid().SetCurrentColumn(TestElementView::ColumnSound);
    Select({14});
    View().OnCommand(CmdPlaySound);
    // The file is handed to the interaction object for opening, which records it; only the end of
    // the path is compared, as the folder in front can differ.
    ASSERT_EQ(m_ui.OpenedFiles().size(), 1);
    EXPECT_TRUE(m_ui.OpenedFiles().front().endsWith(QStringLiteral("cry-marker.wav")));

    m_ui.FailOpeningWith(QStringLiteral("no program for it"));
    View().OnCommand(CmdPlaySound);
    // The list holds just this one id, which also shows that the first, successful play reported
    // nothing.
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{0xA02B2E3Bu})) << "the failure is told";

    View().OnCommand(CmdClearSound);
    EXPECT_TRUE(Scheme().GetElement(14)->GetSoundFileName().empty());
    EXPECT_EQ(Grid().GetItemPicture(Row(14), TestElementView::ColumnSound), 4);
}

TEST_F(ZRCCdsTreeGridViewCommands, TheSoundCellOpensTheFileChooser)
{
    OpenExample();
    const QString sound = QStringLiteral(CDS_SOURCE_DIR "/examples/sounds/cry-marker.wav");
    m_ui.ExpectFileOpen().Select(sound);
    // In this column editing opens a file chooser instead of the in-place editor, and the chosen
    // path is stored in the element.
    View().InvokeItemEditing(Row(13), TestElementView::ColumnSound);
    EXPECT_EQ(QStr(Scheme().GetElement(13)->GetSoundFileName()), sound);
    ASSERT_EQ(m_ui.Asked().size(), 1u);
    const ZRCGuiInteraction::FileOpenRequest& request = m_ui.Asked().front().fileOpen;
    EXPECT_EQ(request.filter, Txts::GetString(11545));
    EXPECT_TRUE(request.options.testFlag(ZRCGuiInteraction::FileMustExist));

    // No Select here: the chooser ends without a file, and the old name must survive.
    m_ui.ExpectFileOpen();
    View().InvokeItemEditing(Row(13), TestElementView::ColumnSound);
    EXPECT_EQ(QStr(Scheme().GetElement(13)->GetSoundFileName()), sound) << "cancelled";
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(ZRCCdsTreeGridViewCommands, EditingStopsAtTheLockAndAtInactiveElements)
{
    OpenExample();
    View().InvokeItemEditing(Row(18), 0);
    EXPECT_FALSE(Grid().IsEditing()) << "inactive";
    m_rights->SetConfigLocked(true);
    View().InvokeItemEditing(Row(8), 0);
    EXPECT_FALSE(Grid().IsEditing()) << "locked";
    m_rights->SetConfigLocked(false);
    // The value 7 becomes the longest allowed name: of the 13 characters in "Playing alone" the
    // first 7, "Playing", are kept.
    m_rights->SetRestrictionValue(10019, 7);
    View().InvokeItemEditing(Row(8), 0);
    ASSERT_TRUE(Grid().IsEditing());
    Grid().SetInPlaceEditText(QStringLiteral("Playing alone"));
    Grid().EndInPlaceEdit(true);
    EXPECT_EQ(Scheme().GetElement(8)->GetName(), L"Playing") << "the name limit of the rights";
    EXPECT_EQ(Row(8)->text(0), QStringLiteral("Playing"));
}

// ---- Context menus ----------------------------------------------------------------------------------------

TEST_F(ZRCCdsTreeGridViewCommands, ContextMenusFollowTheCellAndTheFirstRow)
{
    OpenExample();
    EXPECT_EQ(View().LoadContextMenu(2, false), V::MenuCellKeyCode);
    EXPECT_EQ(View().LoadContextMenu(3, false), V::MenuCellSound);
    EXPECT_EQ(View().LoadContextMenu(1, false), V::MenuCell);

    Select({18});
    Grid().SetCurrentColumn(1);
    // The position (-1, -1) with true asks for a menu without a mouse click, so the selected row
    // and the current column decide which one comes.
    View().OnContextMenu(QPoint(-1, -1), true);
    QMenu* menu = View().GetContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("contextMenu11622"));
    QAction* toggle = Action(*menu, CmdToggleActive);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), Txts::GetString(40345)) << "the first row is inactive";
    EXPECT_FALSE(Action(*menu, CmdEditCell)->isEnabled());
    menu->close();

    Select({17});
    View().OnContextMenu(QPoint(-1, -1), true);
    // Fetched again because the second call may have built another menu, and the old pointer must
    // not be used after the close.
    menu = View().GetContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Action(*menu, CmdToggleActive)->text(), Txts::GetString(40344));
    for (const QAction* action : menu->actions()) {
        EXPECT_FALSE(action->text().startsWith(QLatin1Char('['))) << "every entry has its text";
    }
    // An entry runs its command.
    Action(*menu, CmdToggleActive)->trigger();
    EXPECT_TRUE(Scheme().IsElementInactive(17));
    menu->close();
}

TEST_F(ZRCCdsTreeGridViewCommands, TheMouseMenuDependsOnWhereTheClickIs)
{
    OpenExample();
    ZCTgcTreeGridView& grid = Grid();
    grid.clearSelection();
    // The view expects screen coordinates, hence the mapping from the viewport. With nothing
    // selected the click gets menu 11623.
    View().OnContextMenu(grid.viewport()->mapToGlobal(QPoint(5, 5)), false);
    ASSERT_NE(View().GetContextMenu(), nullptr);
    EXPECT_EQ(View().GetContextMenu()->objectName(), QStringLiteral("contextMenu11623"));
    View().GetContextMenu()->close();

    Select({8});
    const QRect code = grid.GetCellRect(Row(8), 2);
    View().OnContextMenu(grid.viewport()->mapToGlobal(code.center()), false);
    ASSERT_NE(View().GetContextMenu(), nullptr);
    EXPECT_EQ(View().GetContextMenu()->objectName(), QStringLiteral("contextMenu11615"));
    EXPECT_EQ(grid.GetCurrentColumn(), 2);
    View().GetContextMenu()->close();

    const QPoint header =
        grid.header()->mapToGlobal(QPoint(grid.header()->sectionViewportPosition(1) + 10, 5));
    View().OnContextMenu(header, false);
    ASSERT_NE(View().GetContextMenu(), nullptr);
    EXPECT_EQ(View().GetContextMenu()->objectName(), QStringLiteral("contextMenu11620"));
    QAction* hide = Action(*View().GetContextMenu(), CmdHideColumn);
    ASSERT_NE(hide, nullptr);
    // The current column was 2 after the last click, so the entry must act on the header section
    // that was clicked and not on that older column.
    hide->trigger();
    EXPECT_FALSE(grid.IsColumnShown(1)) << "the header's column was hidden";
    View().GetContextMenu()->close();
}
