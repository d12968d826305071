// Document templates, frames opened through the doc/view manager, views found by class, command routing.
#include "FrameworkTestViews.h"
#include "framework/ZCGuiClassFactory.h"
#include "framework/ZCGuiSharedMultiDocTemplate.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCRecordingComponent.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// The template id shared by these tests. The id after it must stay unregistered, since one test
// opens it to see the failure.
constexpr long kTemplate = 9001;

ZRCGuiDocViewManager& Manager()
{
    return ZRCGuiDocViewManager::Instance();
}

// Closed frames are deleted through deferred delete events, which wait for an event loop that
// these tests do not run. This delivers just those events, for all objects, so a test can compare
// the state before and after the deletion.
void DeleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FrameworkFrame : public ::testing::Test
{
protected:
    // The manager and the class factory outlive a single test, so everything registered here is
    // undone in TearDown. The assertion also catches a template left behind by an earlier test,
    // because an id that is taken is refused.
    void SetUp() override
    {
        ZCGuiClassFactory::Register<TestFrame>();
        ZCGuiClassFactory::Register<TestSplitView>();
        ZCGuiClassFactory::Register<TestDerivedSplitView>();
        ZCGuiClassFactory::Register<TestPlainView>();
        ASSERT_TRUE(Manager().RegisterDocTemplate(kTemplate, std::make_unique<ZCGuiSharedMultiDocTemplate>(
                                                                 4711, "TestFrame", "TestDerivedSplitView")));
        // The log is shared by the views the factory creates, so entries from an earlier test are
        // dropped.
        FactoryLog().clear();
    }
    void TearDown() override
    {
        // Frames are closed and really deleted first, while the document, the template and the
        // classes they came from still exist.
        Manager().CloseFrames(&m_document);
        DeleteLaterNow();
        Manager().SetMdiArea(nullptr);
        Manager().UnregisterDocTemplate(kTemplate);
        ZCGuiClassFactory::Unregister<TestFrame>();
        ZCGuiClassFactory::Unregister<TestSplitView>();
        ZCGuiClassFactory::Unregister<TestDerivedSplitView>();
        ZCGuiClassFactory::Unregister<TestPlainView>();
    }

    // Closing a frame stores its layout. As a member the store is still in place during TearDown,
    // and one test's layout does not reach the next.
    ScopedSettingsStore m_settings;
    ZRCRecordingComponent m_document;
};

TEST_F(FrameworkFrame, OpeningAFrameCreatesItsViewsAndRunsTheInitialUpdateOnce)
{
    EXPECT_FALSE(Manager().HasFrame(&m_document));

    ZRCGuiComponentFrameWnd* frame = Manager().OpenFrame(kTemplate, &m_document, 1);

    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Manager().HasFrame(&m_document));
    EXPECT_EQ(Manager().GetFrame(&m_document), frame);
    EXPECT_EQ(frame->GetDocument(), &m_document);
    EXPECT_EQ(m_document.GetViews().size(), 3u);
    // The split view is updated before its two panes, and it becomes active only after all three
    // had their initial update.
    EXPECT_EQ(FactoryLog(), (EventLog{"split:initial", "left:initial", "right:initial", "split:activate"}));
    EXPECT_EQ(frame->GetActiveView(), frame->centralWidget());
    EXPECT_FALSE(frame->isVisible()) << "without an MDI area frames stay hidden";
    EXPECT_EQ(Manager().GetDocument(kTemplate), &m_document);
}

TEST_F(FrameworkFrame, FramesOfMissingTemplatesOrClassesAreNotOpened)
{
    EXPECT_EQ(Manager().OpenFrame(kTemplate + 1, &m_document, 1), nullptr);

    // An unknown id failed above. Now the template exists but names a view class nobody
    // registered, and after that a frame class that is really a view. Since a template id can be
    // registered only once, the old one is removed each time.
    Manager().UnregisterDocTemplate(kTemplate);
    Manager().RegisterDocTemplate(
        kTemplate, std::make_unique<ZCGuiSharedMultiDocTemplate>(4711, "TestFrame", "NoSuchView"));
    EXPECT_EQ(Manager().OpenFrame(kTemplate, &m_document, 1), nullptr);
    Manager().UnregisterDocTemplate(kTemplate);
    Manager().RegisterDocTemplate(
        kTemplate, std::make_unique<ZCGuiSharedMultiDocTemplate>(4711, "TestSplitView", "TestSplitView"));
    EXPECT_EQ(Manager().OpenFrame(kTemplate, &m_document, 1), nullptr) << "the frame class is not a frame";

    // A failed open must leave nothing behind: no frame and no half-attached view.
    EXPECT_FALSE(Manager().HasFrame(&m_document));
    EXPECT_TRUE(m_document.GetViews().empty());
}

TEST_F(FrameworkFrame, ATemplateIdIsRegisteredOnce)
{
    EXPECT_FALSE(Manager().RegisterDocTemplate(
        kTemplate, std::make_unique<ZCGuiSharedMultiDocTemplate>(1, "TestFrame", "TestSplitView")));
    // The refused template did not replace the first one, whose view class is still in place.
    EXPECT_EQ(Manager().GetDocTemplate(kTemplate)->GetViewClass(), "TestDerivedSplitView");
}

TEST_F(FrameworkFrame, ViewsAreFoundByClassNameOrType)
{
    Manager().OpenFrame(kTemplate, &m_document, 1);

    ZCGuiView* byName = Manager().GetView(&m_document, "TestDerivedSplitView");
    EXPECT_NE(byName, nullptr);
    EXPECT_EQ(Manager().GetView(&m_document, "TestSplitView"), byName) << "a base class name finds it too";
    EXPECT_EQ(Manager().GetView<TestSplitView>(&m_document), byName);
    // Looking for the pane's type gives the left pane and not the split view around it.
    EXPECT_EQ(Manager().GetView<LoggingView>(&m_document), static_cast<TestSplitView*>(byName)->left);
    EXPECT_EQ(Manager().GetView(&m_document, "NoSuchView"), nullptr);
    EXPECT_EQ(Manager().GetView<TestPlainView>(&m_document), nullptr);
}

TEST_F(FrameworkFrame, ClosingDetachesTheViewsAtOnceAndDeletesTheWidgetsLater)
{
    ZRCGuiComponentFrameWnd* opened = Manager().OpenFrame(kTemplate, &m_document, 1);
    // QPointer turns null when its object is destroyed, which lets the test tell a view that is
    // only detached from one that is deleted.
    QPointer<ZRCGuiComponentFrameWnd> frame(opened);
    QPointer<TestSplitView> split(Manager().GetView<TestSplitView>(&m_document));

    // Closing from inside a view's own handler: the view must still be usable until the handler returns.
    split->left->onUpdate = [&](long) {
        frame->CloseFrame();
        EXPECT_TRUE(split);
        EXPECT_FALSE(Manager().HasFrame(&m_document));
        EXPECT_TRUE(m_document.GetViews().empty());
    };
    // The broadcast reaches the left pane, whose handler closes the frame. The document loses its
    // views at once, while the widgets stay alive until the deferred deletion below.
    m_document.UpdateAllViews(nullptr, 5, nullptr);

    EXPECT_TRUE(frame) << "deleted only once control is back in the event loop";
    EXPECT_TRUE(frame->IsClosing());
    EXPECT_EQ(Manager().GetView<TestSplitView>(&m_document), nullptr);
    // A closing frame no longer counts as open, even though its widget still exists.
    EXPECT_FALSE(Manager().ActivateFrame(kTemplate, 1));
    DeleteLaterNow();
    EXPECT_FALSE(frame);
    EXPECT_FALSE(split);
}

TEST_F(FrameworkFrame, FramesOpenInTheMdiAreaAndCloseWithTheirSubWindow)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // From here on frames are put into sub-windows of this area and shown, unlike in the tests
    // without one.
    Manager().SetMdiArea(&area);

    QPointer<ZRCGuiComponentFrameWnd> frame(Manager().OpenFrame(kTemplate, &m_document, 1));
    ASSERT_TRUE(frame);
    QPointer<QMdiSubWindow> subWindow(frame->GetMdiSubWindow());
    ASSERT_TRUE(subWindow);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(Manager().ActivateFrame(kTemplate, 1));

    // The user closes the sub-window.
    subWindow->close();
    // Detaching happens inside close() itself; the sub-window and the frame go only with the
    // deferred deletion.
    EXPECT_FALSE(Manager().HasFrame(&m_document));
    EXPECT_TRUE(m_document.GetViews().empty());
    DeleteLaterNow();
    EXPECT_FALSE(subWindow);
    EXPECT_FALSE(frame);
    EXPECT_TRUE(area.subWindowList().empty());

    QPointer<ZRCGuiComponentFrameWnd> second(Manager().OpenFrame(kTemplate, &m_document, 0));
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isVisible()) << "show 0 opens it hidden";
    QPointer<QMdiSubWindow> secondWindow(second->GetMdiSubWindow());
    // Closing through the manager has to remove the sub-window as well, or an empty one would stay
    // in the area.
    Manager().CloseFrames(&m_document);
    DeleteLaterNow();
    EXPECT_FALSE(secondWindow);
}

// The frame follows the application's focus; while its widgets are torn down the focus leaves them, and that
// must not reach the half-destroyed frame (the sanitizers catch the member call).
TEST_F(FrameworkFrame, AFrameTornDownWhileAChildHasTheFocusOrAMenuIsOpenIsNotCalledBack)
{
    // The first round has only a focused line edit, the second also an open popup menu.
    for (const bool withMenu : {false, true}) {
        SCOPED_TRACE(withMenu ? "context menu open" : "child focused");
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        area.activateWindow();
        Manager().SetMdiArea(&area);
        QPointer<ZRCGuiComponentFrameWnd> frame(Manager().OpenFrame(kTemplate, &m_document, 1));
        ASSERT_TRUE(frame);
        TestSplitView* split = Manager().GetView<TestSplitView>(&m_document);
        ASSERT_NE(split, nullptr);
        auto* edit = new QLineEdit(split->right);
        edit->show();
        edit->setFocus(Qt::OtherFocusReason);
        // Lets the focus change arrive before the teardown starts; otherwise there might be no
        // focus to lose.
        QApplication::processEvents();
        QPointer<QMenu> menu;
        if (withMenu) {
            // The menu is a child of the left pane, so it has to disappear together with the
            // frame.
            menu = new QMenu(split->left);
            menu->addAction(QStringLiteral("entry"));
            menu->popup(QPoint(10, 10));
            QApplication::processEvents();
        }

        frame->GetMdiSubWindow()->close();
        DeleteLaterNow();
        QApplication::processEvents();
        EXPECT_FALSE(frame);
        EXPECT_FALSE(menu);
        // Deleting a frame outright, without closing it first, takes the same path.
        QPointer<ZRCGuiComponentFrameWnd> second(Manager().OpenFrame(kTemplate, &m_document, 1));
        ASSERT_TRUE(second);
        auto* secondEdit = new QLineEdit(Manager().GetView<TestSplitView>(&m_document)->left);
        secondEdit->show();
        secondEdit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // The frame is a child of the sub-window and is destroyed with it right here, so the check
        // below needs no deferred deletion.
        delete second->GetMdiSubWindow();
        EXPECT_FALSE(second);
        // The area ends with this round of the loop, so the manager must let go of it first.
        Manager().SetMdiArea(nullptr);
    }
}

TEST_F(FrameworkFrame, ActiveViewChangesDeactivateTheOldViewFirst)
{
    ZRCGuiComponentFrameWnd* frame = Manager().OpenFrame(kTemplate, &m_document, 1);
    auto* split = Manager().GetView<TestSplitView>(&m_document);
    // Drops the entries from opening the frame. The split view is active at this point, which is
    // why its deactivation comes first in the expected log.
    FactoryLog().clear();

    frame->SetActiveView(split->left);
    // Setting the view that is already active must do nothing: the log holds a single
    // left:activate.
    frame->SetActiveView(split->left);
    frame->SetActiveView(split->right);

    EXPECT_EQ(FactoryLog(),
              (EventLog{"split:deactivate", "left:activate", "left:deactivate", "right:activate"}));
    EXPECT_EQ(frame->GetActiveView(), split->right);
}

TEST_F(FrameworkFrame, CommandsGoToTheActiveViewThenToTheDocument)
{
    // Records each command that gets as far as the document and handles only 200.
    struct CommandDoc : ZRCRecordingComponent
    {
        std::vector<unsigned> commands;
        bool OnCommand(unsigned id) override
        {
            commands.push_back(id);
            return id == 200;
        }
        bool OnCommandUI(ZCGuiCmdUI& cmdUI) override
        {
            cmdUI.SetText("from the document");
            return cmdUI.GetID() == 200;
        }
    } document;
    ZRCGuiComponentFrameWnd* frame = Manager().OpenFrame(kTemplate, &document, 1);
    auto* split = Manager().GetView<TestSplitView>(&document);
    frame->SetActiveView(split->left);
    split->left->handledCommand = 100;

    EXPECT_TRUE(frame->RouteCommand(100));
    EXPECT_TRUE(frame->RouteCommand(200));
    EXPECT_FALSE(frame->RouteCommand(300));
    // 100 is missing because the active view handled it. 200 was passed on and handled here, while
    // 300 was passed on, recorded and refused, so RouteCommand returned false.
    EXPECT_EQ(document.commands, (std::vector<unsigned>{200, 300}));

    // State queries take the same route. The view answers 100, and the missing text shows that the
    // document was not asked as well. For 200 the document sets a text but does not enable the
    // command, which therefore reads as disabled.
    ZCGuiCmdUI viewAnswer(100);
    EXPECT_TRUE(frame->RouteCommandUI(viewAnswer));
    EXPECT_TRUE(viewAnswer.IsEnabled());
    EXPECT_EQ(viewAnswer.GetCheck(), 1);
    EXPECT_FALSE(viewAnswer.HasText());
    ZCGuiCmdUI documentAnswer(200);
    EXPECT_TRUE(frame->RouteCommandUI(documentAnswer));
    EXPECT_FALSE(documentAnswer.IsEnabled());
    EXPECT_EQ(documentAnswer.GetText(), "from the document");

    // This document is a local that ends before TearDown, and TearDown closes only the frames of
    // m_document, so its frame has to go here.
    Manager().CloseFrames(&document);
    DeleteLaterNow();
}

TEST_F(FrameworkFrame, TheLayoutSavedOnCloseIsRestored)
{
    auto addToolBar = [](ZRCGuiComponentFrameWnd* frame) {
        auto* bar = new QToolBar(frame);
        // QMainWindow recognises toolbars in a saved state by their object name, so the bars of
        // both frames need the same one.
        bar->setObjectName("tools");
        frame->addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    ZRCGuiComponentFrameWnd* first = Manager().OpenFrame(kTemplate, &m_document, 1);
    QToolBar* bar = addToolBar(first);
    EXPECT_FALSE(first->RestoreLayout()) << "nothing stored yet";
    first->addToolBar(Qt::LeftToolBarArea, bar);
    // Closing is what stores the layout, with the bar now on the left.
    first->CloseFrame();
    DeleteLaterNow();

    ZRCGuiComponentFrameWnd* second = Manager().OpenFrame(kTemplate, &m_document, 1);
    QToolBar* again = addToolBar(second);
    // The new bar starts at the top, so finding it on the left afterwards can only come from the
    // stored layout.
    ASSERT_EQ(second->toolBarArea(again), Qt::TopToolBarArea);
    EXPECT_TRUE(second->RestoreLayout());
    EXPECT_EQ(second->toolBarArea(again), Qt::LeftToolBarArea);
}

TEST_F(FrameworkFrame, TheFactoryAttachesViewsWhateverTheirConstructor)
{
    ZCGuiView* plain = ZCGuiClassFactory::CreateView("TestPlainView", &m_document, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetDocument(), &m_document);
    // The view was created without a parent, so the test deletes it, and that also takes it off
    // the document's list.
    delete plain;

    // A registered class that is not a view is refused just like an unknown name.
    EXPECT_EQ(ZCGuiClassFactory::CreateView("TestFrame", &m_document, nullptr), nullptr);
    EXPECT_EQ(ZCGuiClassFactory::CreateView("Unknown", &m_document, nullptr), nullptr);
    EXPECT_TRUE(m_document.GetViews().empty());
}

} // namespace
