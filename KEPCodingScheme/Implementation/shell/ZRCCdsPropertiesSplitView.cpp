/*
 * Builds the properties area as a fixed-height header row above a row that takes all remaining
 * height. The lower row is created by class name, and a plain widget stands in when that fails, so
 * the splitter has two rows in either case. Resizing only places the splitter again, which then
 * divides the height itself.
 */
#include "ZRCCdsPropertiesSplitView.h"

#include "ZRCCdsPropertiesHeaderView.h"
#include "ZRCCdsSplitGeometry.h"
#include "framework/ZCGuiClassFactory.h"
#include "gui/ZCGuiDpi.h"
#include "gui/ZRCGuiSplitterWnd.h"
#include "properties/ZRCCdsPropertiesView.h"

#include <QApplication>
#include <QPalette>

ZRCCdsPropertiesSplitView::ZRCCdsPropertiesSplitView(ZCGuiDocument* document, QWidget* parent)
    : ZCGuiView(document, parent), m_splitter(new ZRCGuiSplitterWnd(Qt::Vertical, this)),
      m_header(new ZRCCdsPropertiesHeaderView(document, m_splitter))
{
    const QPalette palette = QApplication::palette();
    m_splitter->SetStyleValues(1, 1, 2);
    m_splitter->SetColors(palette.color(QPalette::Dark), palette.color(QPalette::Light),
                          palette.color(QPalette::Button), palette.color(QPalette::Button));
    m_splitter->SetBarsDraggable(false);
    m_header->setFixedHeight(ZCGuiDpi::Scale(kHeaderHeight));

    QWidget* area = ZCGuiClassFactory::CreateView(QStringLiteral("ZRCCdsPropertiesView"), document, m_splitter);
    if (!area) {
        // The properties view's class is not available: the row stays an empty area.
        area = new QWidget(m_splitter);
    }
    if (auto* properties = qobject_cast<ZRCCdsPropertiesView*>(area)) {
        properties->SetHeader(m_header);
    }
    m_propertiesArea = area;
    // The order of these calls fixes the row indexes: the header is row 0 and the properties row
    // 1, which the stretch factor below relies on.
    m_splitter->addWidget(m_header);
    m_splitter->addWidget(area);
    m_splitter->setStretchFactor(1, 1);
}

void ZRCCdsPropertiesSplitView::resizeEvent(QResizeEvent* event)
{
    ZCGuiView::resizeEvent(event);
    ZRCCdsSplitGeometry::PlaceSplitter(this, m_splitter);
}
