/*
 * Stacks a header bar, a footer bar and an element view, and acts as the hub between them.
 * CreateContent asks the derived pane what the bars show and gives both bars a pointer back to
 * this pane. From then on clicks in the bars arrive here as virtual calls, and activation and
 * context menus go on to the element view. That view can be missing, so the methods that use it
 * look it up through GetElementView and do nothing without it.
 */
#include "ZRCCdsElementsSplitView.h"

#include "ZRCCdsElementsFrameWnd.h"
#include "ZRCCdsFooterView.h"
#include "ZRCCdsHeaderView.h"
#include "ZRCCdsSplitGeometry.h"
#include "document/ZRCCdsDoc.h"
#include "framework/ZCGuiClassFactory.h"
#include "gui/ZCGuiDpi.h"
#include "gui/ZRCGuiSplitterWnd.h"
#include "services/ZRCRmSService.h"
#include "views/ZRCCdsTreeGridView.h"

#include <QApplication>
#include <QPalette>

ZRCCdsElementsSplitView::ZRCCdsElementsSplitView(ZCGuiDocument* document, QWidget* parent)
    : ZCGuiView(document, parent), m_splitter(new ZRCGuiSplitterWnd(Qt::Vertical, this))
{
    setAttribute(Qt::WA_NoSystemBackground, false);
    const QPalette palette = QApplication::palette();
    m_splitter->SetStyleValues(1, 1, 2);
    m_splitter->SetColors(palette.color(QPalette::Dark), palette.color(QPalette::Light), QColor(0xEE, 0xEE, 0xEE),
                          palette.color(QPalette::Button));
    m_splitter->SetBarsDraggable(false);
}

ZRCCdsElementsSplitView::~ZRCCdsElementsSplitView() = default;

// A pane that does not override these gets the defaults of the structures: no close button, no
// footer buttons and empty texts.
void ZRCCdsElementsSplitView::GetHeaderInfo(HeaderInfo&) const {}

void ZRCCdsElementsSplitView::GetFooterInfo(FooterInfo&) const {}

void ZRCCdsElementsSplitView::HidePane() {}

void ZRCCdsElementsSplitView::OnFooterButton1() {}

void ZRCCdsElementsSplitView::OnFooterButton2() {}

void ZRCCdsElementsSplitView::CreateContent(const char* elementViewClass)
{
    m_header = new ZRCCdsHeaderView(GetDocument(), m_splitter);
    m_footer = new ZRCCdsFooterView(GetDocument(), m_splitter);
    m_header->setFixedHeight(ZCGuiDpi::Scale(kHeaderHeight));
    m_footer->setFixedHeight(ZCGuiDpi::Scale(kFooterHeight));

    QWidget* area = ZCGuiClassFactory::CreateView(QString::fromLatin1(elementViewClass), GetDocument(), m_splitter);
    if (!area) {
        // The element view's class is not available: the row stays an empty area.
        area = new QWidget(m_splitter);
        area->setAutoFillBackground(true);
        QPalette empty = area->palette();
        empty.setColor(QPalette::Window, Qt::white);
        area->setPalette(empty);
    }
    m_elementArea = area;
    m_splitter->addWidget(m_header);
    m_splitter->addWidget(m_footer);
    m_splitter->addWidget(area);
    // Index 2 is the element row, following the order of the addWidget calls: header 0, footer 1,
    // element area 2. It takes the height the two fixed bars leave, so a changed order needs a
    // changed index.
    m_splitter->setStretchFactor(2, 1);

    HeaderInfo header;
    GetHeaderInfo(header);
    FooterInfo footer;
    GetFooterInfo(footer);
    m_header->Init(this, header);
    m_footer->Init(this, footer);
    if (ZRCCdsTreeGridView* view = GetElementView()) {
        // Comes after the footer's Init, which resets the allowed flags and would discard anything
        // the view had already requested.
        view->SetFooterBar(m_footer);
    }
    // The starting state is read here; later changes arrive through SetLocked.
    const bool locked = ZRCRmSService::Instance().IsConfigLocked();
    m_header->SetLocked(locked);
    m_footer->SetLocked(locked);
}

ZRCCdsTreeGridView* ZRCCdsElementsSplitView::GetElementView() const
{
    // Null in two cases: the row holds the plain placeholder, or the widget has been destroyed and
    // the QPointer has cleared itself.
    return qobject_cast<ZRCCdsTreeGridView*>(m_elementArea.data());
}

ZRCCdsDoc* ZRCCdsElementsSplitView::GetCdsDocument() const
{
    return dynamic_cast<ZRCCdsDoc*>(GetDocument());
}

void ZRCCdsElementsSplitView::ActivateElementView()
{
    ZRCCdsTreeGridView* view = GetElementView();
    if (!view) {
        return;
    }
    if (ZRCGuiComponentFrameWnd* frame = GetParentFrame()) {
        frame->SetActiveView(view);
    }
    // In a hidden pane the view still becomes the frame's active view, but the keyboard focus
    // stays where it is.
    if (view->isVisible()) {
        view->setFocus(Qt::OtherFocusReason);
    }
}

int ZRCCdsElementsSplitView::GetBarContextMenu(int barMenuId) const
{
    const ZRCCdsTreeGridView* view = GetElementView();
    // Without an element view the bar's own id comes back, but ShowBarContextMenu then shows
    // nothing.
    return view && view->HasSelectedItem() ? ZRCCdsTreeGridView::MenuHeaderTree : barMenuId;
}

bool ZRCCdsElementsSplitView::ShowBarContextMenu(int barMenuId, const QPoint& globalPos)
{
    ZRCCdsTreeGridView* view = GetElementView();
    return view && view->ShowContextMenuAt(globalPos, GetBarContextMenu(barMenuId));
}

void ZRCCdsElementsSplitView::SetLocked(bool locked)
{
    // Both bars are null until CreateContent has run.
    if (m_header) {
        m_header->SetLocked(locked);
    }
    if (m_footer) {
        m_footer->SetLocked(locked);
    }
    // Only the coding-scheme frame shows the lock in its title; under another kind of frame this
    // step is skipped.
    if (auto* frame = qobject_cast<ZRCCdsElementsFrameWnd*>(GetParentFrame())) {
        frame->UpdateTitle();
    }
}

void ZRCCdsElementsSplitView::resizeEvent(QResizeEvent* event)
{
    ZCGuiView::resizeEvent(event);
    // The splitter is positioned by hand, so it has to follow each size change here.
    ZRCCdsSplitGeometry::PlaceSplitter(this, m_splitter);
}
