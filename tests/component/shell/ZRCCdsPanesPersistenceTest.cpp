/*
 * Checks that pane widths and visibility outlast closing, resizing and reopening the frame. Widths
 * are handled as fractions of the client width, while the splitter works in whole pixels, so most
 * care goes into rounding. The path is the same in the tests that reopen: set up the panes, save
 * to the scheme, close the frame, deliver the deferred deletions, open again and compare. A
 * separate test loads the library and looks for its document template.
 */
#include "ShellFixture.h"
#include "framework/ZCGenModuleManager.h"
#include "gui/ZRCGuiSplitterWnd.h"
#include "shell/ZRCCdsLibraryEntry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSplitterHandle>
#include <cmath>

class PanesPersistenceTest : public ShellFixture
{
};

TEST_F(PanesPersistenceTest, WidthsAndVisibilitySurviveClosingAndReopeningThroughTheScheme)
{
    m_doc->OnOpenCds();
    ShowFrame();
    ASSERT_NE(Area(), nullptr);
    m_doc->OnShowAttributes(true);
    Area()->SetPaneWidth(Css::Subject, 0.30);
    Area()->SetPaneWidth(Css::Behavior, 0.40);
    // Read back instead of assuming 0.30 and 0.40, since columns are whole pixels and the real
    // fraction can differ slightly from the one asked for.
    const double subjects = Area()->GetPaneWidth(Css::Subject);
    const double behaviors = Area()->GetPaneWidth(Css::Behavior);

    m_doc->SavePanesInfo();
    Frame()->CloseFrame();
    // Carries out the pending deletion of the closed frame, so that the next opening starts
    // without it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_scheme.IsPaneVisible(Css::Subject));
    EXPECT_TRUE(m_scheme.IsPaneVisible(Css::Modifier));
    EXPECT_NEAR(m_scheme.GetPaneWidth(Css::Subject), subjects, 1e-9);

    m_doc->OnOpenCds();
    ShowFrame();
    ASSERT_NE(Area(), nullptr);
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Subject));
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Modifier));
    EXPECT_NEAR(m_scheme.GetPaneWidth(Css::Behavior), behaviors, 1e-9);
    // Restored before the frame had its final width, the columns still come back at the stored fractions.
    const double pixel = 1.0 / Area()->GetClientWidth();
    // The tolerance is two pixels expressed as a fraction: at a client width of 1000 that is
    // 0.002.
    EXPECT_NEAR(Area()->GetPaneWidth(Css::Subject), subjects, 2 * pixel);
    EXPECT_NEAR(Area()->GetPaneWidth(Css::Behavior), behaviors, 2 * pixel);

    // A pane hidden when the layout is stored stays hidden after reopening.
    m_doc->OnShowAttributes(false);
    m_doc->SavePanesInfo();
    Frame()->CloseFrame();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_doc->OnOpenCds();
    ShowFrame();
    EXPECT_TRUE(m_doc->IsPaneHidden(Css::Modifier));
}

// The layout is saved while both panes are visible and not saved again after the hide, so closing
// the frame has to carry the last change.
TEST_F(PanesPersistenceTest, APaneHiddenJustBeforeTheFrameClosesStaysHidden)
{
    m_doc->OnOpenCds();
    m_doc->OnShowAttributes(true);
    ShowFrame();
    m_doc->SavePanesInfo();
    for (const Css::ZRCssElemType kind : {Css::Subject, Css::Modifier}) {
        // Both outer panes are shown again first, because the previous round left one hidden; then
        // only the pane under test is missing.
        m_doc->OnShowSubjects(true);
        m_doc->OnShowAttributes(true);
        if (kind == Css::Subject) {
            m_doc->OnShowSubjects(false);
        } else {
            m_doc->OnShowAttributes(false);
        }
        Frame()->CloseFrame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_doc->OnOpenCds();
        ShowFrame();
        EXPECT_TRUE(m_doc->IsPaneHidden(kind)) << kind;
        EXPECT_FALSE(m_doc->IsPaneHidden(Css::Behavior)) << kind;
    }
}

// The fraction is what stays constant, not the pixels: at a client width of 700 a subject column
// of 0.20 takes 140 pixels, at 1500 it takes 300. The widths go down, up and down again, so errors
// that add up would show.
TEST_F(PanesPersistenceTest, ResizingTheFrameKeepsTheColumnsFractions)
{
    m_doc->OnOpenCds();
    m_doc->OnShowAttributes(true);
    ShowFrame(1200, 800);
    Area()->SetPaneWidth(Css::Subject, 0.20);
    Area()->SetPaneWidth(Css::Behavior, 0.50);
    for (const int width : {700, 1500, 1100}) {
        ShowFrame(width, 800);
        const double pixel = 1.0 / Area()->GetClientWidth();
        EXPECT_NEAR(Area()->GetPaneWidth(Css::Subject), 0.20, 2 * pixel) << width;
        EXPECT_NEAR(Area()->GetPaneWidth(Css::Behavior), 0.50, 2 * pixel) << width;
    }
}

TEST_F(PanesPersistenceTest, DraggingTheFirstBarKeepsTheThirdColumnAndOutlivesAResize)
{
    m_doc->OnOpenCds();
    m_doc->OnShowAttributes(true);
    ShowFrame(1200, 800);
    ZRCGuiSplitterWnd* splitter = Area()->GetSplitter();
    const QList<int> before = splitter->sizes();
    // Handle 1 is the bar between the first and the second column; QSplitter keeps handle 0
    // hidden.
    QSplitterHandle* bar = splitter->handle(1);
    const QPoint start = bar->rect().center();
    const QPoint end = start - QPoint(100, 0);
    QMouseEvent press(QEvent::MouseButtonPress, start, bar->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // A move is caused by no button, so the first button argument is NoButton, while the second
    // says that the left one is held. Without it the move would not count as a drag.
    QMouseEvent move(QEvent::MouseMove, end, bar->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, end, bar->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QApplication::sendEvent(bar, &move);
    QApplication::sendEvent(bar, &release);

    const QList<int> after = splitter->sizes();
    EXPECT_NEAR(after.value(0), before.value(0) - 100, 3);
    // The first two columns trade the 100 pixels between them; an unchanged sum means that nothing
    // was taken from the third.
    EXPECT_EQ(after.value(0) + after.value(1), before.value(0) + before.value(1))
        << "the third column stays put";
    // The dragged width has to become the new fraction, so that the resize below applies it and
    // not the one from before the drag.
    const double dragged = Area()->GetPaneWidth(Css::Subject);
    ShowFrame(900, 800);
    EXPECT_NEAR(Area()->GetPaneWidth(Css::Subject), dragged, 2.0 / Area()->GetClientWidth());
}

// A plain TEST, since ShellFixture registers a template under the same id and would hide whether
// the library does.
TEST(ShellModule, LoadingTheLibraryRegistersTheTemplateOfTheEditor)
{
    ZRCGuiDocViewManager& manager = ZRCGuiDocViewManager::Instance();
    // Takes out whatever template is registered and keeps ownership of it, so that it can be put
    // back at the end; the next line makes sure that the id is free.
    auto previous = manager.UnregisterDocTemplate(ZRCCdsDoc::kTemplateId);
    ASSERT_EQ(manager.GetDocTemplate(ZRCCdsDoc::kTemplateId), nullptr);
    ASSERT_TRUE(KEPCodingSchemeAttach());
    ASSERT_TRUE(ZCGenModuleManager::InitInstances());
    EXPECT_NE(manager.GetDocTemplate(ZRCCdsDoc::kTemplateId), nullptr);
    // Taken down in the reverse order of setting up: first the module instances, then the library.
    ZCGenModuleManager::ExitInstances();
    KEPCodingSchemeDetach();
    manager.UnregisterDocTemplate(ZRCCdsDoc::kTemplateId);
    if (previous) {
        manager.RegisterDocTemplate(ZRCCdsDoc::kTemplateId, std::move(previous));
    }
}

// A layout saved and opened again unchanged stores the very same widths, and the scheme stays unmodified: at
// several frame widths, for whole-pixel widths whose fraction multiplied back by the width falls just short
// of the pixel.
TEST_F(PanesPersistenceTest, ReopeningAnUnchangedLayoutStoresTheSameWidths)
{
    for (const int width : {700, 1024, 1237, 1920}) {
        m_doc->OnOpenCds();
        m_doc->OnShowAttributes(true);
        ShowFrame(width, 800);
        // The usable width can be smaller than the frame, and the fractions refer to it, so the
        // pixel counts below are worked out from it.
        const int client = Area()->GetClientWidth();
        // Looks for a pixel count that does not survive the way through a double. For example 29
        // of 100 gives 0.29, and 0.29 * 100 is slightly below 29, so the cast yields 28. A restore
        // that simply truncates would lose a pixel for such a width. If the range holds no such
        // count, its first value is used.
        const auto fallsShort = [client](int from, int to) {
            for (int pixels = from; pixels < to; ++pixels) {
                const double fraction = static_cast<double>(pixels) / client;
                if (static_cast<int>(fraction * client) != pixels) {
                    return pixels;
                }
            }
            return from;
        };
        const std::vector<std::pair<int, int>> layouts = {
            {client / 4, client / 3}, {fallsShort(60, client / 4), fallsShort(client / 3, client / 2)}};
        for (const auto& [subjectPixels, behaviorPixels] : layouts) {
            SCOPED_TRACE(testing::Message() << "frame " << width << ", " << subjectPixels << " and "
                                            << behaviorPixels << " of " << client << " px");
            if (!Frame()) {
                m_doc->OnOpenCds();
                ShowFrame(width, 800);
            }
            // A quarter of a pixel more: the columns take those whole pixels, as after a drag of the bars.
            Area()->SetPaneWidth(Css::Subject, (subjectPixels + 0.25) / client);
            Area()->SetPaneWidth(Css::Behavior, (behaviorPixels + 0.25) / client);
            ASSERT_EQ(Area()->GetSplitter()->sizes().value(0), subjectPixels);
            m_doc->SavePanesInfo();
            const double subjects = m_scheme.GetPaneWidth(Css::Subject);
            const double behaviors = m_scheme.GetPaneWidth(Css::Behavior);
            // Cleared after the save, which may itself mark the scheme as modified; from here on
            // only a changed layout could set it.
            m_scheme.SetModified(false);
            // Twice, because a loss of one pixel per round would add up.
            for (int reopen = 0; reopen < 2; ++reopen) {
                Frame()->CloseFrame();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                m_doc->OnOpenCds();
                ShowFrame(width, 800);
                m_doc->SavePanesInfo();
                // Exact equality on purpose: even a tiny difference would count as a change of the
                // scheme.
                EXPECT_EQ(m_scheme.GetPaneWidth(Css::Subject), subjects) << reopen;
                EXPECT_EQ(m_scheme.GetPaneWidth(Css::Behavior), behaviors) << reopen;
                EXPECT_FALSE(m_scheme.IsModified()) << reopen;
            }
        }
        // Closed before the next width, so that the next round opens a new frame.
        Frame()->CloseFrame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With a pane hidden the last shown column takes the rest of the width; saved and opened again, every shown
// column comes back at the same width.
TEST_F(PanesPersistenceTest, ReopeningWithAHiddenPaneStoresTheSameWidths)
{
    // Only the outer panes are hidden in turn; the behavior pane stays, so two columns are shown
    // in each round.
    for (const Css::ZRCssElemType hidden : {Css::Subject, Css::Modifier}) {
        for (const int width : {700, 1024, 1237, 1920}) {
            SCOPED_TRACE(testing::Message() << "frame " << width << ", hidden " << hidden);
            m_doc->OnOpenCds();
            m_doc->OnShowSubjects(hidden != Css::Subject);
            m_doc->OnShowAttributes(hidden != Css::Modifier);
            ShowFrame(width, 800);
            const int client = Area()->GetClientWidth();
            // Sets the first of the two shown columns and leaves the rest to the other: behaviors
            // when subjects are hidden, otherwise subjects. The quarter pixel again keeps the
            // width from falling below the whole pixel.
            Area()->SetPaneWidth(hidden == Css::Subject ? Css::Behavior : Css::Subject,
                                 (client / 3 + 0.25) / client);
            m_doc->SavePanesInfo();
            // All three widths are compared, the hidden pane's included, so its stored width must
            // not drift either.
            const std::vector<double> before = {m_scheme.GetPaneWidth(Css::Subject),
                                                m_scheme.GetPaneWidth(Css::Behavior),
                                                m_scheme.GetPaneWidth(Css::Modifier)};
            m_scheme.SetModified(false);
            for (int reopen = 0; reopen < 2; ++reopen) {
                Frame()->CloseFrame();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                m_doc->OnOpenCds();
                ShowFrame(width, 800);
                m_doc->SavePanesInfo();
                const std::vector<double> after = {m_scheme.GetPaneWidth(Css::Subject),
                                                   m_scheme.GetPaneWidth(Css::Behavior),
                                                   m_scheme.GetPaneWidth(Css::Modifier)};
                EXPECT_EQ(after, before) << reopen;
                EXPECT_FALSE(m_scheme.IsModified()) << reopen;
            }
            Frame()->CloseFrame();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}
