#include "ShellFixture.h"

#include "shell/ZRCCdsLibraryEntry.h"
#include "framework/ZCGenModuleManager.h"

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
    const double subjects = Area()->GetPaneWidth(Css::Subject);
    const double behaviors = Area()->GetPaneWidth(Css::Behavior);

    m_doc->SavePanesInfo();
    Frame()->CloseFrame();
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

    // A pane hidden when the layout is stored stays hidden after reopening.
    m_doc->OnShowAttributes(false);
    m_doc->SavePanesInfo();
    Frame()->CloseFrame();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_doc->OnOpenCds();
    ShowFrame();
    EXPECT_TRUE(m_doc->IsPaneHidden(Css::Modifier));
}

TEST(ShellModule, LoadingTheLibraryRegistersTheTemplateOfTheEditor)
{
    ZRCGuiDocViewManager& manager = ZRCGuiDocViewManager::Instance();
    auto previous = manager.UnregisterDocTemplate(ZRCCdsDoc::kTemplateId);
    ASSERT_EQ(manager.GetDocTemplate(ZRCCdsDoc::kTemplateId), nullptr);
    ASSERT_TRUE(KEPCodingSchemeAttach());
    ASSERT_TRUE(ZCGenModuleManager::InitInstances());
    EXPECT_NE(manager.GetDocTemplate(ZRCCdsDoc::kTemplateId), nullptr);
    ZCGenModuleManager::ExitInstances();
    KEPCodingSchemeDetach();
    manager.UnregisterDocTemplate(ZRCCdsDoc::kTemplateId);
    if (previous) {
        manager.RegisterDocTemplate(ZRCCdsDoc::kTemplateId, std::move(previous));
    }
}
