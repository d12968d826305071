/*
 * Stacks the elements area over the properties area in a vertical splitter and derives both
 * heights from one flag. The properties header changes that flag through SetPropertiesExpanded,
 * and each change or resize runs RecalcLayout. The user cannot drag the bar, so the flag and the
 * view's height alone decide the rows.
 */
#include "ZRCCdsMainSplitView.h"

#include "ZRCCdsCdsSplitView.h"
#include "ZRCCdsPropertiesHeaderView.h"
#include "ZRCCdsPropertiesSplitView.h"
#include "ZRCCdsSplitGeometry.h"
#include "gui/ZCGuiDpi.h"
#include "gui/ZRCGuiSplitterWnd.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

ZRCCdsMainSplitView::ZRCCdsMainSplitView(ZCGuiDocument* document, QWidget* parent)
    : ZCGuiView(document, parent), m_splitter(new ZRCGuiSplitterWnd(Qt::Vertical, this)),
      m_elements(new ZRCCdsCdsSplitView(document, m_splitter)),
      m_properties(new ZRCCdsPropertiesSplitView(document, m_splitter))
{
    const QPalette palette = QApplication::palette();
    m_splitter->SetStyleValues(ZCGuiDpi::Scale(4), ZCGuiDpi::Scale(4), ZCGuiDpi::Scale(2));
    m_splitter->SetColors(palette.color(QPalette::Dark), palette.color(QPalette::Light),
                          palette.color(QPalette::Button), palette.color(QPalette::Button));
    m_splitter->SetBarsDraggable(false);
    m_splitter->addWidget(m_elements);
    m_splitter->addWidget(m_properties);
    m_splitter->setStretchFactor(0, 1);
    // The header needs this pointer before OnInitialUpdate, because it reads and changes the
    // expanded state through it.
    m_properties->GetHeader()->SetMainSplitView(this);
}

void ZRCCdsMainSplitView::SetPropertiesExpanded(bool expanded)
{
    // The flag is kept even when RecalcLayout returns early, so the next resize that gives enough
    // room applies it.
    m_expanded = expanded;
    RecalcLayout();
}

void ZRCCdsMainSplitView::OnInitialUpdate()
{
    ZCGuiView::OnInitialUpdate();
    // Going through the header instead of setting the flag directly keeps its arrow and tooltip in
    // step, since m_expanded starts as true.
    m_properties->GetHeader()->SetPropertiesExpanded(false);
}

void ZRCCdsMainSplitView::RecalcLayout()
{
    const int client = height();
    if (width() <= 0 || client <= 0) {
        return;
    }
    const int properties = ZCGuiDpi::Scale(m_expanded ? kExpandedHeight : kCollapsedHeight);
    if (client < properties) {
        return;
    }
    const int elements = client - properties;
    // With unscaled sizes, a height of 600 and expanded properties, the elements get 600 - 263 =
    // 337 and the properties the rest of the splitter's pane space, never less than zero.
    m_splitter->setSizes({elements, std::max(0, m_splitter->GetPaneSpace() - elements)});
}

void ZRCCdsMainSplitView::resizeEvent(QResizeEvent* event)
{
    ZCGuiView::resizeEvent(event);
    ZRCCdsSplitGeometry::PlaceSplitter(this, m_splitter);
    RecalcLayout();
}
