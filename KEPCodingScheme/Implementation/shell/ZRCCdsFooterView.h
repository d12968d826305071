#pragma once

#include "ZRCCdsElementsSplitView.h"
#include "framework/ZCGuiView.h"
#include "views/ZRICdsFooterBar.h"

#include <QPointer>

class ZCGuiCtrlGraphicXPBtn;

// The footer bar of an element pane: up to two add buttons on a gradient. The element view enables the
// buttons from its selection; a locked configuration disables both whatever the view asks.
class ZRCCdsFooterView : public ZCGuiView, public ZRICdsFooterBar
{
    Q_OBJECT

public:
    ZRCCdsFooterView(ZCGuiDocument* document, QWidget* parent = nullptr);

    void Init(ZRCCdsElementsSplitView* pane, const ZRCCdsElementsSplitView::FooterInfo& info);
    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }
    void EnableButtons(bool first, bool second) override;

    ZCGuiCtrlGraphicXPBtn* GetButton1() const { return m_button1; }
    ZCGuiCtrlGraphicXPBtn* GetButton2() const { return m_button2; }

    void OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The pane's bar menu at the cursor (see ZRCCdsElementsSplitView::GetBarContextMenu).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ApplyEnabled();
    void PlaceButtons();

    QPointer<ZRCCdsElementsSplitView> m_pane;
    ZRCCdsElementsSplitView::FooterInfo m_info;
    ZCGuiCtrlGraphicXPBtn* m_button1 = nullptr;
    ZCGuiCtrlGraphicXPBtn* m_button2 = nullptr;
    bool m_locked = false;
    // What the element view last allowed.
    bool m_firstAllowed = true;
    bool m_secondAllowed = false;
};
