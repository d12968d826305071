/*
 * Stands up one element pane over a real coding scheme in a frame and lets tests drive it through
 * its grid. The fixture owns the documents; opening one wires scheme, document, frame and pane
 * together, runs the pane's initial update and then shows the frame. The pane fills its own
 * columns and rows, and rebuilds them when the document sends the reload hint. Row lookups go
 * through the element id stored on each row, while child lists are read from the scheme, so tests
 * can compare the two sides. Closing takes the frame down before the document its panes point to.
 */
#include "ViewTestSupport.h"

#include "ZRCCssElement.h"
#include "file/CssSchemeFile.h"
#include "framework/ZCGuiCmdUI.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "services/Txts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSplitter>
#include <filesystem>

namespace {

// Gives the text id for the tree column's title. Behaviors have no case of their own: they and any
// kind other than subject or modifier get 10339.
unsigned PaneTitle(Css::ZRCssElemType kind)
{
    switch (kind) {
    case Css::Subject:
        return 10336;
    case Css::Modifier:
        return 10340;
    default:
        return 10339;
    }
}

} // namespace

void SendKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&target, &release);
}

// ---- TestElementView ----------------------------------------------------------------------------------

TestElementView::TestElementView(ZCGuiDocument* document, Css::ZRCssElemType kind, QWidget* parent)
    : ZRCCdsTreeGridView(document, kind, parent)
{
}

void TestElementView::PopulateTree()
{
    GetTreeGrid().GetColumnList().resize(ColumnCount);
    AddColumn(ColumnName, 150, 0, true, Txts::GetString(10223), 0, -1, CellKind::Text);
    AddColumn(ColumnDescription, 150, 1, true, Txts::GetString(11709), 0, -1, CellKind::Text);
    AddColumn(ColumnStartCode, 40, 2, true, Txts::GetString(11703), 0, 0, CellKind::Text);
    AddColumn(ColumnSound, 30, 3, true, Txts::GetString(11705), 0, 7, CellKind::Picture);
    AddColumn(ColumnComment, 40, 4, true, Txts::GetString(11706), 0, 3, CellKind::CheckBox);
    ApplyColumnLayout(GetTreeGrid().GetColumnList(), ColumnCount - 1);
    SetUpTreeColumn(PaneTitle(GetElementKind()));
    treeWidthAfterSetUp = GetTreeGrid().GetColumnWidth(ColumnName);
    InsertTopLevelRows();
    GetTreeGrid().RecalcScrollBars();
}

void TestElementView::UpdateItemColumn(QTreeWidgetItem* row, int column)
{
    // The check-box column is handled entirely here and does not reach the base. A row whose id
    // finds no element keeps its check state unchanged.
    if (column == ColumnComment) {
        if (const ZRCCssElement* element = GetElement(GetItemId(row))) {
            GetTreeGrid().SetItemCheck(row, column, element->GetAddComment());
        }
        return;
    }
    ZRCCdsTreeGridView::UpdateItemColumn(row, column);
}

void TestElementView::OnUpdate(ZCGuiView* sender, long hint, QObject* object)
{
    ZRCCdsTreeGridView::OnUpdate(sender, hint, object);
    // The derived panes rebuild on the reload hint.
    if (hint == ZRCCdsDoc::HintReloadAll) {
        RebuildRows();
    }
}

// ---- ViewTestDocument -------------------------------------------------------------------------------

ViewTestDocument::ViewTestDocument(std::unique_ptr<CssCodingScheme> theScheme, Css::ZRCssElemType kind)
    : scheme(std::move(theScheme))
{
    // The document gets plain pointers to the scheme and storage, so both members must outlive it.
    // The scheme goes in for two parameters, which makes both refer to the same object.
    doc = std::make_unique<ZRCCdsDoc>(scheme.get(), scheme.get(), nullptr, &storage);
    frame = std::make_unique<ZRCGuiComponentFrameWnd>(11684);
    // Qt's parent chain owns these widgets: the frame deletes the splitter, which deletes the pane
    // and the panel. The members view and properties therefore dangle once the frame is gone.
    auto* split = new QSplitter(Qt::Vertical, frame.get());
    view = new TestElementView(doc.get(), kind, split);
    properties = new ViewTestPropertiesPanel(doc.get(), split);
    split->addWidget(view);
    split->addWidget(properties);
    frame->setCentralWidget(split);
    frame->SetDocument(doc.get());
    frame->resize(720, 460);
    view->OnInitialUpdate();
}

ViewTestDocument::~ViewTestDocument()
{
    // Closed as a person closes it: hidden first, so that the focus has left it before it goes.
    frame->hide();
    QCoreApplication::processEvents();
    frame.reset();
    // Plain event processing can leave deleteLater objects waiting, so they are flushed here while
    // the document still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    doc.reset();
}

void ViewTestDocument::Show()
{
    frame->show();
    QCoreApplication::processEvents();
    // Column widths are computed again only after the shown frame has been laid out, when the grid
    // has its real size.
    view->GetTreeGrid().RecalcColumns(true);
    QCoreApplication::processEvents();
}

// ---- ViewFixture ------------------------------------------------------------------------------------------

void ViewFixture::TearDown()
{
    CloseAll();
    ZRCGuiDocViewManager::Instance().SetActiveComponent(nullptr);
}

std::unique_ptr<CssCodingScheme> ViewFixture::LoadExample()
{
    CssLoadResult loaded = CssSchemeFile::Load(std::filesystem::path(CDS_SOURCE_DIR) / "examples" /
                                               "parent-child-play.cds.json");
    // A value-returning function cannot use an ASSERT macro, so a failed load is recorded and a
    // null scheme still goes back to the caller.
    EXPECT_TRUE(loaded.scheme) << loaded.error.Text();
    return std::move(loaded.scheme);
}

// The vector holds pointers, so a returned reference stays valid when later calls open more
// documents.
ViewTestDocument& ViewFixture::Open(std::unique_ptr<CssCodingScheme> scheme, Css::ZRCssElemType kind)
{
    m_docs.push_back(std::make_unique<ViewTestDocument>(std::move(scheme), kind));
    m_docs.back()->Show();
    return *m_docs.back();
}

void ViewFixture::CloseAll()
{
    while (!m_docs.empty()) {
        // Popping one at a time fixes the order, which clearing the vector would not promise.
        m_docs.pop_back();
    }
}

std::vector<long> ViewFixture::Children(long id, Css::ZRCssElemType kind) const
{
    Css::OrderedIdMap map;
    if (id == -1) {
        Scheme().GetTopLevelElements(kind, map, true);
    } else {
        Scheme().GetOrderedChildren(id, map, true);
    }
    std::vector<long> ids;
    for (const auto& [position, child] : map) {
        ids.push_back(child);
    }
    return ids;
}

QTreeWidgetItem* ViewFixture::Row(long id) const
{
    return Grid().FindItemByData(static_cast<qint32>(id));
}

QStringList ViewFixture::Rows(const ZCTgcTreeGridView& grid)
{
    QStringList rows;
    for (QTreeWidgetItemIterator it(const_cast<ZCTgcTreeGridView*>(&grid)); *it; ++it) {
        int level = 0;
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) {
            ++level;
        }
        rows << QString(level * 2, QLatin1Char(' ')) + (*it)->text(0);
    }
    return rows;
}

void ViewFixture::Select(const std::vector<long>& ids, ViewTestDocument* in)
{
    ZCTgcTreeGridView& grid = (in ? *in : First()).view->GetTreeGrid();
    grid.clearSelection();
    bool first = true;
    for (const long id : ids) {
        QTreeWidgetItem* row = grid.FindItemByData(static_cast<qint32>(id));
        // A missing row ends this helper but not the calling test, and rows selected before it
        // stay selected.
        ASSERT_NE(row, nullptr) << "no row for element " << id;
        if (first) {
            grid.SetCaretItem(row, true);
            first = false;
        } else {
            grid.SelectItem(row, true);
        }
    }
}

bool ViewFixture::Enabled(ZRCCdsTreeGridView& view, unsigned command)
{
    ZCGuiCmdUI state(command);
    // False means either that the pane does not handle the command or that it handles it and
    // leaves it disabled.
    return view.OnCommandUI(state) && state.IsEnabled();
}
