/*
 * Drives the document's show, hide and activate commands and reads back which of the subject,
 * behavior and modifier panes are hidden. The frame exists only while at least one pane is shown:
 * showing a pane opens it, hiding the last one closes it, and without a frame all panes count as
 * hidden. Frame() and Area() look up the current objects on each call, so they have to be asked
 * again after a change.
 */
#include "ShellFixture.h"

#include "shell/ZRCCdsElementsSplitView.h"
#include "views/ZRCCdsTreeGridView.h"
#include "gui/ZCTgcTreeGridView.h"

#include <array>

namespace {

constexpr std::array<Css::ZRCssElemType, 3> kKinds = {Css::Subject, Css::Behavior, Css::Modifier};

} // namespace

class FramePanesTest : public ShellFixture
{
};

// Asked both before the first opening and after a close, since the answer must not depend on a
// frame that is gone.
TEST_F(FramePanesTest, EveryPaneIsHiddenWhileTheFrameIsClosed)
{
    for (const Css::ZRCssElemType kind : kKinds) {
        EXPECT_TRUE(m_doc->IsPaneHidden(kind));
    }
    m_doc->OnShowBehaviors(true);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Behavior));
    Frame()->CloseFrame();
    for (const Css::ZRCssElemType kind : kKinds) {
        EXPECT_TRUE(m_doc->IsPaneHidden(kind));
    }
}

TEST_F(FramePanesTest, ShowingSubjectsOpensWithSubjectsAndBehaviors)
{
    m_doc->OnShowSubjects(true);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Subject));
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Behavior));
    EXPECT_TRUE(m_doc->IsPaneHidden(Css::Modifier));
}

TEST_F(FramePanesTest, HidingTheLastVisiblePaneClosesTheFrame)
{
    // The order in which the visible panes are hidden; only the last hide closes the frame.
    const std::array<std::array<Css::ZRCssElemType, 3>, 3> orders = {{
        {Css::Subject, Css::Modifier, Css::Behavior},
        {Css::Behavior, Css::Subject, Css::Modifier},
        {Css::Modifier, Css::Behavior, Css::Subject},
    }};
    // Each order ends with the frame closed, so the next one starts by opening a new frame with
    // all three panes.
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << "first hidden " << order[0]);
        m_doc->OnShowBehaviors(true);
        m_doc->OnShowSubjects(true);
        m_doc->OnShowAttributes(true);
        ShowFrame();
        for (std::size_t i = 0; i < order.size(); ++i) {
            switch (order[i]) {
            case Css::Subject:
                m_doc->OnShowSubjects(false);
                break;
            case Css::Behavior:
                m_doc->OnShowBehaviors(false);
                break;
            default:
                m_doc->OnShowAttributes(false);
                break;
            }
            // With three panes the frame has to exist after hides 1 and 2 (1 < 3, 2 < 3) and be
            // gone after hide 3 (3 < 3 is false).
            EXPECT_EQ(Frame() != nullptr, i + 1 < order.size()) << "after hiding " << i + 1 << " panes";
        }
        // Qt deletes objects passed to deleteLater only when the event is delivered, so it is sent
        // here before the next frame opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FramePanesTest, ActivatingAnElementShowsItsPaneAndSelectsIt)
{
    const long id = m_doc->AddNewElement(Css::Modifier, -1, QStringLiteral("Loudness"), false);
    ASSERT_GE(id, 0);
    m_doc->OnShowBehaviors(true);
    ShowFrame();
    // Confirms the starting point; otherwise the pane could have been visible all along.
    ASSERT_TRUE(m_doc->IsPaneHidden(Css::Modifier));

    m_doc->ActivateElement(id);
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Modifier));
    ZRCCdsTreeGridView* view = Area()->GetElementView(Css::Modifier);
    ASSERT_NE(view, nullptr);
    const QList<QTreeWidgetItem*> selected = view->GetTreeGrid().selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->text(0), QStringLiteral("Loudness"));
}

TEST_F(FramePanesTest, ForceFrameOpensOnlyWhenAsked)
{
    // Starts as true, so the false expected after the opening call must have been written by
    // GetForceFrame.
    bool existed = true;
    EXPECT_EQ(m_doc->GetForceFrame(false, &existed), nullptr);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_NE(m_doc->GetForceFrame(true, &existed), nullptr);
    EXPECT_FALSE(existed);
    // With the frame open, the area comes back even though opening was not asked for.
    EXPECT_EQ(m_doc->GetForceFrame(false, &existed), Area());
    EXPECT_TRUE(existed);
}

TEST_F(FramePanesTest, ActivatingAPaneMakesItsViewTheActiveView)
{
    m_doc->OnShowSubjects(true);
    ShowFrame();
    EXPECT_TRUE(m_doc->ActivateCdsPane(Css::Subject));
    EXPECT_EQ(Frame()->GetActiveView(), Area()->GetElementView(Css::Subject));
    // Index 0 is the subject column, the first from the left.
    EXPECT_EQ(Area()->GetActivePane(), 0);
    EXPECT_FALSE(m_doc->ActivateCdsPane(Css::None));
}
