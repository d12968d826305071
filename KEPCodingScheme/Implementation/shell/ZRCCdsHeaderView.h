#pragma once

#include "ZRCCdsElementsSplitView.h"
#include "framework/ZCGuiView.h"

#include <QPointer>

class QLabel;
class ZCGuiCtrlGraphicXPBtn;

// The header bar of an element pane: a gradient with the pane's caption (marked while the configuration
// is locked) and, for the panes that can be hidden, a close button. Commands it receives while it has the
// focus go to the pane's element view.
class ZRCCdsHeaderView : public ZCGuiView
{
    Q_OBJECT

public:
    ZRCCdsHeaderView(ZCGuiDocument* document, QWidget* parent = nullptr);

    void Init(ZRCCdsElementsSplitView* pane, const ZRCCdsElementsSplitView::HeaderInfo& info);
    void SetLocked(bool locked);

    QString GetCaption() const;
    bool IsCloseButtonShown() const;
    ZCGuiCtrlGraphicXPBtn* GetCloseButton() const { return m_close; }

    void OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView) override;
    bool OnCommand(unsigned id) override;
    bool OnCommandUI(ZCGuiCmdUI& cmdUI) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The pane's bar menu at the cursor (see ZRCCdsElementsSplitView::GetBarContextMenu).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static bool IsForwarded(unsigned id);

    QPointer<ZRCCdsElementsSplitView> m_pane;
    ZRCCdsElementsSplitView::HeaderInfo m_info;
    bool m_locked = false;
    QLabel* m_caption = nullptr;
    ZCGuiCtrlGraphicXPBtn* m_close = nullptr;
};
