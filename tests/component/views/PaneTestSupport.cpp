/*
 * Builds and takes down the document, frame and pane that the view tests work on, and offers
 * helpers to show, inspect and render the newest pane. The pane gets its initial update only after
 * the frame has its document, and its columns are recalculated once it is visible.
 */
#include "PaneTestSupport.h"

#include "framework/ZRCGuiDocViewManager.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QSplitter>

PaneDocument::PaneDocument(std::unique_ptr<CssCodingScheme> theScheme, const Factory& create)
    : scheme(std::move(theScheme))
{
    doc = std::make_unique<ZRCCdsDoc>(scheme.get(), scheme.get(), nullptr, &storage);
    frame = std::make_unique<ZRCGuiComponentFrameWnd>(11684);
    auto* split = new QSplitter(Qt::Vertical, frame.get());
    view = create(doc.get(), split);
    properties = new ViewTestPropertiesPanel(doc.get(), split);
    split->addWidget(view);
    split->addWidget(properties);
    frame->setCentralWidget(split);
    frame->SetDocument(doc.get());
    frame->resize(720, 460);
    view->OnInitialUpdate();
}

// The order matters: the frame goes first, taking the pane and properties panel with it, and
// deferred deletions run while the document still exists. The document goes before the scheme and
// storage it points to.
PaneDocument::~PaneDocument()
{
    frame->hide();
    QCoreApplication::processEvents();
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    doc.reset();
}

void PaneFixture::TearDown()
{
    // Closes the newest pane first, before the base fixture takes down its own state.
    while (!m_panes.empty()) {
        m_panes.pop_back();
    }
    ViewFixture::TearDown();
}

void PaneFixture::ShowPane(PaneDocument& pane)
{
    pane.frame->show();
    QCoreApplication::processEvents();
    pane.view->GetTreeGrid().RecalcColumns(true);
    QCoreApplication::processEvents();
}

std::vector<int> PaneFixture::ShownColumns() const
{
    std::vector<int> shown;
    const ZCTgcTreeGridView& grid = PaneGrid();
    for (int index = 0; index < grid.GetColumnCount(); ++index) {
        const int column = grid.GetColumnAt(index);
        if (grid.IsColumnShown(column)) {
            shown.push_back(column);
        }
    }
    return shown;
}

void PaneFixture::RenderPane(const QString& path)
{
    Pane().frame->resize(760, 360);
    QCoreApplication::processEvents();
    const QImage image = Pane().view->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}
