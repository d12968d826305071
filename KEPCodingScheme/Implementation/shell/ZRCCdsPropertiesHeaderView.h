#pragma once

#include "CssTypes.h"
#include "document/ZRICdsPropertiesExpander.h"
#include "framework/ZCGuiView.h"
#include "properties/ZRICdsPropertiesHeader.h"

#include <QPointer>

class ZCGuiCtrlGraphicXPBtn;
class ZRCCdsMainSplitView;

// The bar above the properties view: a button that expands or collapses the properties area and names
// the element the properties view shows.
class ZRCCdsPropertiesHeaderView : public ZCGuiView,
                                   public ZRICdsPropertiesExpander,
                                   public ZRICdsPropertiesHeader
{
    Q_OBJECT

public:
    // Names longer than this are cut, the marker included.
    static constexpr int kMaxNameLength = 16;

    ZRCCdsPropertiesHeaderView(ZCGuiDocument* document, QWidget* parent = nullptr);

    void SetMainSplitView(ZRCCdsMainSplitView* mainSplitView);

    bool IsPropertiesExpanded() const override;
    void SetPropertiesExpanded(bool expanded) override;
    // The caption for the element the properties view shows; an empty name shows the plain caption.
    void SetElementCaption(const QString& name, Css::ZRCssElemType kind);
    void SetBackgroundColor(const QColor& colour);
    // The properties view names the element it shows; its kind is that of the element it shows.
    void SetTitle(const QString& title) override;
    void SetBackground(const QColor& color) override;

    QString GetCaption() const;
    ZCGuiCtrlGraphicXPBtn* GetExpander() const { return m_expander; }
    void Toggle();

    void OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateExpander();

    QPointer<ZRCCdsMainSplitView> m_main;
    ZCGuiCtrlGraphicXPBtn* m_expander;
    QColor m_background;
};
