/*
 * Builds a properties view on the example scheme inside a frame and takes it apart again. The
 * document points to the scheme, and the view to the document, so TearDown destroys the frame with
 * its central widget first and the document after it. Show fills the view and runs pending events
 * before a test looks at it.
 */
#include "PropertiesTestSupport.h"

#include "file/CssSchemeFile.h"
#include "framework/ZRCGuiDocViewManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <filesystem>

void PropertiesFixture::SetUp()
{
    CssLoadResult loaded = CssSchemeFile::Load(std::filesystem::path(CDS_SOURCE_DIR) / "examples" /
                                               "parent-child-play.cds.json");
    ASSERT_TRUE(loaded.scheme) << loaded.error.Text();
    m_scheme = std::move(loaded.scheme);
    m_doc = std::make_unique<ZRCCdsDoc>(m_scheme.get(), m_scheme.get(), nullptr, &m_storage);
    m_frame = std::make_unique<ZRCGuiComponentFrameWnd>(11684);
    m_view = new ZRCCdsPropertiesView(m_doc.get(), m_frame.get());
    m_frame->setCentralWidget(m_view);
    m_frame->SetDocument(m_doc.get());
    m_frame->resize(380, 640);
    m_view->OnInitialUpdate();
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    QCoreApplication::processEvents();
}

void PropertiesFixture::TearDown()
{
    // Null when the scheme failed to load, since gtest runs TearDown even then.
    if (m_frame) {
        m_frame->hide();
        QCoreApplication::processEvents();
        m_frame.reset();
        // processEvents leaves deferred deletes alone, so they are flushed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_doc.reset();
    ZRCGuiDocViewManager::Instance().SetActiveComponent(nullptr);
}

void PropertiesFixture::Show(long id)
{
    m_view->ShowElement(id);
    QCoreApplication::processEvents();
}
