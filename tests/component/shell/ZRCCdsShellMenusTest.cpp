/*
 * Checks which context menu a pane's header and footer open, what the module menu offers and when
 * the tool bar buttons become enabled. A right click is sent to the bar as a synthetic event, but
 * the menu it opens is looked up among the children of the element view. Menus are told apart by
 * their object name, which ends in the menu's number. A test closes its menu before opening
 * another, because the lookup returns the first visible one.
 */
#include "ShellFixture.h"

#include "document/ZRCCdsCommandIds.h"
#include "gui/ZCTgcTreeGridView.h"
#include "gui/ZRCGuiControlBar.h"
#include "shell/ZRCCdsElementsSplitView.h"
#include "shell/ZRCCdsFooterView.h"
#include "shell/ZRCCdsHeaderView.h"
#include "views/ZRCCdsTreeGridView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <set>

namespace {

// The menu the view has open, or null.
QMenu* OpenMenu(const QWidget& view)
{
    for (QMenu* menu : view.findChildren<QMenu*>()) {
        if (menu->isVisible()) {
            return menu;
        }
    }
    return nullptr;
}

// The event is delivered directly, with matching local and global positions, and pending events
// then run so that the menu is up on return. This relies on the menu opening without blocking; the
// caller has to close it.
void RightClick(QWidget& bar)
{
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar.mapToGlobal(at));
    QCoreApplication::sendEvent(&bar, &event);
    QCoreApplication::processEvents();
}

// Looks at the top level only, not into sub-menus. An action without data reads as 0, so 0 cannot
// serve as an id to search for.
QAction* FindCommand(const QMenu& menu, unsigned id)
{
    for (QAction* action : menu.actions()) {
        if (action->data().toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// The commands of menu and of its sub-menus.
std::set<unsigned> Commands(const QMenu& menu)
{
    // An entry that opens a sub-menu contributes the commands inside it, not its own data, and
    // entries without data, such as separators, are left out. Being a set, it tells whether a
    // command occurs, not how often.
    std::set<unsigned> ids;
    for (const QAction* action : menu.actions()) {
        if (const QMenu* sub = action->menu()) {
            const std::set<unsigned> inner = Commands(*sub);
            ids.insert(inner.begin(), inner.end());
        } else if (action->data().isValid()) {
            ids.insert(action->data().toUInt());
        }
    }
    return ids;
}

} // namespace

class ShellMenusTest : public ShellFixture
{
};

TEST_F(ShellMenusTest, HeaderMenuIsTheItemMenuOnlyWhileTheViewHasASelection)
{
    // Select all needs at least one row to act on, otherwise the selection check further down
    // could not succeed.
    ASSERT_GE(m_doc->AddNewElement(Css::Behavior, -1, QStringLiteral("Walk"), false), 0);
    m_doc->OnShowBehaviors(true);
    ShowFrame();
    ZRCCdsElementsSplitView* pane = Area()->GetPane(Css::Behavior);
    ASSERT_NE(pane, nullptr);
    ZRCCdsTreeGridView* view = pane->GetElementView();
    ASSERT_NE(view, nullptr);
    view->GetTreeGrid().clearSelection();
    ASSERT_FALSE(view->HasSelectedItem());

    RightClick(*pane->GetHeader());
    QMenu* menu = OpenMenu(*view);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("contextMenu%1").arg(ZRCCdsTreeGridView::MenuNoSelectionPanes));

    // Its commands are the element view's: select all selects the rows there.
    QAction* selectAll = FindCommand(*menu, CmdSelectAll);
    ASSERT_NE(selectAll, nullptr);
    ASSERT_TRUE(selectAll->isEnabled());
    selectAll->trigger();
    menu->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->HasSelectedItem());

    // The same click on the same header must now open the item menu, since the only thing changed
    // is the view's selection.
    RightClick(*pane->GetHeader());
    menu = OpenMenu(*view);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("contextMenu%1").arg(ZRCCdsTreeGridView::MenuHeaderTree));
    EXPECT_NE(FindCommand(*menu, CmdChooseColumns), nullptr);
    menu->close();
}

TEST_F(ShellMenusTest, FooterMenuWithoutSelectionIsThePanesOwn)
{
    m_doc->OnShowSubjects(true);
    ShowFrame();
    ZRCCdsElementsSplitView* pane = Area()->GetPane(Css::Subject);
    ASSERT_NE(pane, nullptr);
    ZRCCdsTreeGridView* view = pane->GetElementView();
    ASSERT_NE(view, nullptr);
    // Opening the frame may leave a row selected, which would lead to a different menu.
    view->GetTreeGrid().clearSelection();

    RightClick(*pane->GetFooter());
    QMenu* menu = OpenMenu(*view);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("contextMenu%1").arg(ZRCCdsTreeGridView::MenuNoSelection));
    menu->close();
}

TEST_F(ShellMenusTest, ModuleMenuDropsDownFromTheRightBarWithoutHiddenModifiers)
{
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(testing::Message() << "modifiers hidden " << hidden);
        // Set before the frame opens, so that the module menu is built with this right already in
        // force.
        m_rights->SetHidden(ZRCCdsElementsFrameWnd::kHiddenModifiersFunction, hidden);
        m_doc->OnShowBehaviors(true);
        auto* frame = qobject_cast<ZRCCdsElementsFrameWnd*>(Frame());
        ASSERT_NE(frame, nullptr);
        // The module menu drops down from the right tool bar's button.
        QAction* dropDown = frame->GetRightBar()->FindCommand(CmdModuleMenu);
        ASSERT_NE(dropDown, nullptr);
        EXPECT_EQ(dropDown->menu(), frame->GetModuleMenu());
        const std::set<unsigned> ids = Commands(*frame->GetModuleMenu());
        EXPECT_EQ(ids.count(CmdModifierColumns), hidden ? 0u : 1u);
        EXPECT_EQ(ids.count(CmdToggleModifiers), hidden ? 0u : 1u);
        // The other panes' entries stay.
        EXPECT_EQ(ids.count(CmdBehaviorColumns), 1u);
        EXPECT_EQ(ids.count(CmdToggleSubjects), 1u);
        frame->CloseFrame();
        // The next pass needs a frame built from scratch, so the deferred deletion of the closed
        // one is forced here. Otherwise Frame() could still return the old frame with its old
        // menu.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Frame(), nullptr);
    }
}

TEST_F(ShellMenusTest, ToolBarButtonsAreEnabledAsSoonAsTheFrameOpens)
{
    m_doc->OnOpenCds();
    // The frame must exist as soon as OnOpenCds returns, without the event loop having run.
    auto* frame = qobject_cast<ZRCCdsElementsFrameWnd*>(Frame());
    ASSERT_NE(frame, nullptr);
    // No event has been processed yet: the enabling does not wait for the timer.
    for (const unsigned command : {CmdCheckToolBar, CmdSettingsToolBar}) {
        QAction* button = frame->GetLeftBar()->FindCommand(command);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled()) << command;
    }
}
