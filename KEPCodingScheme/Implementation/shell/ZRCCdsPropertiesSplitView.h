#pragma once

#include "framework/ZCGuiView.h"

#include <QPointer>

class ZRCCdsPropertiesHeaderView;
class ZRCGuiSplitterWnd;

// The properties area below the element panes: the properties header and, under it, the properties view.
class ZRCCdsPropertiesSplitView : public ZCGuiView
{
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 20;

    ZRCCdsPropertiesSplitView(ZCGuiDocument* document, QWidget* parent = nullptr);

    ZRCCdsPropertiesHeaderView* GetHeader() const { return m_header; }
    // The properties view, or an empty area while its class is not available.
    QWidget* GetPropertiesArea() const { return m_propertiesArea; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ZRCGuiSplitterWnd* m_splitter;
    ZRCCdsPropertiesHeaderView* m_header;
    QPointer<QWidget> m_propertiesArea;
};
