/*
 * Lays out the subjects, behaviors and modifiers panes side by side and keeps their widths as
 * fractions of the client width. Dragging a splitter handle stores new fractions; resizing,
 * showing or hiding a pane, and setting a width all end in ApplyFractions, which turns them back
 * into pixels. The last visible pane takes whatever space is left. Callers name a pane by element
 * kind, which ColumnOf maps to the column number used for both the pane array and the splitter.
 */
#include "ZRCCdsCdsSplitView.h"

#include "ZRCCdsAttributesSplitView.h"
#include "ZRCCdsBehaviorsSplitView.h"
#include "ZRCCdsSplitGeometry.h"
#include "ZRCCdsSubjectsSplitView.h"
#include "framework/ZCGuiDocument.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "gui/ZRCGuiSplitterWnd.h"
#include "services/ZRCGuiColorRef.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t kAreaColour = 0xDDD4D0;

} // namespace

ZRCCdsCdsSplitView::ZRCCdsCdsSplitView(ZCGuiDocument* document, QWidget* parent)
    : ZCGuiView(document, parent), m_splitter(new ZRCGuiSplitterWnd(Qt::Horizontal, this))
{
    const QColor colour = ZRCGuiColorRef::ToQColor(kAreaColour);
    m_splitter->SetStyleValues(4, 4, 1);
    m_splitter->SetColors(colour, colour, colour, colour);
    // The order here must match ColumnOf, since the same number picks the pane and its splitter
    // column.
    m_panes[0] = new ZRCCdsSubjectsSplitView(document, m_splitter);
    m_panes[1] = new ZRCCdsBehaviorsSplitView(document, m_splitter);
    m_panes[2] = new ZRCCdsAttributesSplitView(document, m_splitter);
    for (ZRCCdsElementsSplitView* pane : m_panes) {
        m_splitter->addWidget(pane);
    }
    // After a drag the view that was active keeps the focus.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        // A width of 300 in a client width of 1200 is stored as 0.25. A client width of 0 is
        // skipped, as it cannot be divided by.
        if (const int client = GetClientWidth(); client > 0) {
            const QList<int> sizes = m_splitter->sizes();
            for (int column = 0; column < 3; ++column) {
                m_fractions[static_cast<std::size_t>(column)] = static_cast<double>(sizes.value(column)) / client;
            }
        }
        if (ZRCGuiComponentFrameWnd* frame = GetParentFrame()) {
            if (ZCGuiView* active = frame->GetActiveView(); active && active->isVisible()) {
                active->setFocus(Qt::OtherFocusReason);
            }
        }
    });
}

int ZRCCdsCdsSplitView::ColumnOf(Css::ZRCssElemType kind)
{
    switch (kind) {
    case Css::Subject:
        return 0;
    case Css::Behavior:
        return 1;
    case Css::Modifier:
        return 2;
    default:
        return -1;
    }
}

bool ZRCCdsCdsSplitView::IsPaneHidden(Css::ZRCssElemType kind) const
{
    const int column = ColumnOf(kind);
    // A kind without a column counts as hidden, and the test comes first so that -1 never reaches
    // the splitter.
    return column < 0 || m_splitter->IsColumnHidden(column);
}

int ZRCCdsCdsSplitView::LastVisibleColumn() const
{
    for (int column = 2; column >= 0; --column) {
        if (!m_splitter->IsColumnHidden(column)) {
            return column;
        }
    }
    return -1;
}

void ZRCCdsCdsSplitView::ApplyFractions()
{
    const int last = LastVisibleColumn();
    if (last < 0) {
        return;
    }
    const int client = GetClientWidth();
    // Starts from the present sizes, so the entries of hidden columns are passed back unchanged.
    QList<int> widths = m_splitter->sizes();
    int used = 0;
    for (int column = 0; column < 3; ++column) {
        if (column != last && !m_splitter->IsColumnHidden(column)) {
            // Rounded, not cut: a width stored as pixels / client comes back as those pixels, so an unchanged
            // layout stores the same fractions again.
            const double pixels = m_fractions[static_cast<std::size_t>(column)] * client;
            widths[column] = std::max(0, static_cast<int>(std::lround(pixels)));
            used += widths[column];
        }
    }
    // The rest goes to the last visible pane, so its own fraction is not used. With a client width
    // of 1000, fractions of 0.25 and 0.45 and a pane space of 992, the widths are 250, 450 and
    // 292. If the others need more than there is, it gets 0.
    widths[last] = std::max(0, m_splitter->GetPaneSpace() - used);
    m_splitter->setSizes(widths);
}

void ZRCCdsCdsSplitView::ShowPane(Css::ZRCssElemType kind, bool show)
{
    const int column = ColumnOf(kind);
    if (column < 0) {
        return;
    }
    if (show) {
        m_splitter->ShowColumn(column);
    } else {
        m_splitter->HideColumn(column);
    }
    std::vector<std::size_t> visible;
    for (int c = 0; c < 3; ++c) {
        if (!m_splitter->IsColumnHidden(c)) {
            visible.push_back(static_cast<std::size_t>(c));
        }
    }
    // Showing or hiding a pane resets the fractions by position, not by kind. With subjects
    // hidden, behaviors come first and get 0.25, and modifiers take the rest. A single visible
    // pane needs no fraction.
    if (visible.size() >= 2) {
        m_fractions[visible[0]] = 0.25;
    }
    if (visible.size() == 3) {
        m_fractions[visible[1]] = 0.45;
    }
    ApplyFractions();
}

double ZRCCdsCdsSplitView::GetPaneWidth(Css::ZRCssElemType kind) const
{
    const int column = ColumnOf(kind);
    const int client = GetClientWidth();
    // Also keeps the division below from a client width of 0.
    if (column < 0 || client <= 0) {
        return 0.0;
    }
    return static_cast<double>(m_splitter->sizes().value(column)) / client;
}

void ZRCCdsCdsSplitView::SetPaneWidth(Css::ZRCssElemType kind, double fraction)
{
    const int column = ColumnOf(kind);
    if (column < 0) {
        return;
    }
    // Negative values become 0. For the last visible pane the fraction is stored, but its width
    // still comes from the remaining space.
    m_fractions[static_cast<std::size_t>(column)] = std::max(0.0, fraction);
    ApplyFractions();
}

ZRCCdsElementsSplitView* ZRCCdsCdsSplitView::GetPane(Css::ZRCssElemType kind) const
{
    const int column = ColumnOf(kind);
    return column < 0 ? nullptr : m_panes[static_cast<std::size_t>(column)];
}

ZRCCdsTreeGridView* ZRCCdsCdsSplitView::GetElementView(Css::ZRCssElemType kind) const
{
    const ZRCCdsElementsSplitView* pane = GetPane(kind);
    return pane ? pane->GetElementView() : nullptr;
}

int ZRCCdsCdsSplitView::GetActivePane() const
{
    QWidget* active = nullptr;
    if (ZRCGuiComponentFrameWnd* frame = GetParentFrame()) {
        active = frame->GetActiveView();
    }
    // The focused widget is asked only if the frame names no active view.
    if (!active) {
        active = QApplication::focusWidget();
    }
    if (!active) {
        return -1;
    }
    for (int column = 0; column < 3; ++column) {
        const ZRCCdsElementsSplitView* pane = m_panes[static_cast<std::size_t>(column)];
        // The active widget may be the pane itself or lie at any depth inside it.
        if (pane == active || pane->isAncestorOf(active)) {
            return column;
        }
    }
    return -1;
}

void ZRCCdsCdsSplitView::resizeEvent(QResizeEvent* event)
{
    ZCGuiView::resizeEvent(event);
    // The splitter must have its new place before the fractions are applied, because they are
    // worked out against its pane space.
    ZRCCdsSplitGeometry::PlaceSplitter(this, m_splitter);
    ApplyFractions();
}
