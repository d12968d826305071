/*
 * Draws the footer bar of an element pane and runs its two buttons. Clicks go to the pane, which
 * decides what they do. The enabled state has two independent sources, the configuration lock and
 * the element view's wishes; both are stored and combined in ApplyEnabled, so they may change in
 * any order. Pressing or activating the bar hands the activation to the pane's element view.
 */
#include "ZRCCdsFooterView.h"

#include "gui/ZCGuiCtrlGraphicXPBtn.h"
#include "gui/ZCGuiDpi.h"
#include "services/ZRCGuiColorRef.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QLinearGradient>
#include <QPainter>

namespace {

void SetUpButton(ZCGuiCtrlGraphicXPBtn* button, const ZRCCdsElementsSplitView::FooterButton& info,
                 std::uint32_t background)
{
    button->SetBorder(true);
    button->SetToolBarLook(true);
    button->SetBackgroundColor(ZRCGuiColorRef::ToQColor(background));
    button->setText(info.caption);
    button->setToolTip(info.toolTip);
    button->setVisible(info.shown);
}

} // namespace

ZRCCdsFooterView::ZRCCdsFooterView(ZCGuiDocument* document, QWidget* parent)
    : ZCGuiView(document, parent), m_button1(new ZCGuiCtrlGraphicXPBtn(this)),
      m_button2(new ZCGuiCtrlGraphicXPBtn(this))
{
    setFocusPolicy(Qt::ClickFocus);
    m_button1->hide();
    m_button2->hide();
    connect(m_button1, &QAbstractButton::clicked, this, [this] {
        // The pointer is null before Init and again after the pane is destroyed; a click then does
        // nothing.
        if (m_pane) {
            m_pane->OnFooterButton1();
        }
    });
    connect(m_button2, &QAbstractButton::clicked, this, [this] {
        if (m_pane) {
            m_pane->OnFooterButton2();
        }
    });
}

void ZRCCdsFooterView::Init(ZRCCdsElementsSplitView* pane, const ZRCCdsElementsSplitView::FooterInfo& info)
{
    m_pane = pane;
    m_info = info;
    SetUpButton(m_button1, info.button1, info.background1);
    SetUpButton(m_button2, info.button2, info.background1);
    // Back to the defaults until the element view calls EnableButtons. m_locked is kept, so a lock
    // set earlier still holds.
    m_firstAllowed = true;
    m_secondAllowed = false;
    ApplyEnabled();
    PlaceButtons();
    update();
}

void ZRCCdsFooterView::SetLocked(bool locked)
{
    m_locked = locked;
    ApplyEnabled();
}

void ZRCCdsFooterView::EnableButtons(bool first, bool second)
{
    m_firstAllowed = first;
    m_secondAllowed = second;
    ApplyEnabled();
}

void ZRCCdsFooterView::ApplyEnabled()
{
    // While locked, EnableButtons(true, true) leaves both buttons disabled but is remembered, so
    // SetLocked(false) enables both without asking the view again.
    m_button1->setEnabled(!m_locked && m_firstAllowed);
    m_button2->setEnabled(!m_locked && m_secondAllowed);
}

void ZRCCdsFooterView::PlaceButtons()
{
    const int height = ZCGuiDpi::Scale(22);
    const int top = (this->height() - height) / 2;
    const int first = m_info.button1.width;
    m_button1->setGeometry(ZCGuiDpi::Scale(3), top, first, height);
    // The widths are already scaled and must not be scaled again. At scale 1, in a bar 26 high
    // with a first button 80 wide, top is (26 - 22) / 2 = 2 and the second button starts at 3 + 80
    // + 5 = 88.
    m_button2->setGeometry(ZCGuiDpi::Scale(3) + first + ZCGuiDpi::Scale(5), top, m_info.button2.width, height);
}

void ZRCCdsFooterView::OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView)
{
    // Without an element view there is nothing to pass the activation to, so the base class
    // handles it.
    if (activate && activateView == this && m_pane && m_pane->GetElementView()) {
        m_pane->ActivateElementView();
        return;
    }
    ZCGuiView::OnActivateView(activate, activateView, deactiveView);
}

void ZRCCdsFooterView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    // The gradient runs from background2 at the top to background1 at the bottom, the reverse of
    // the header.
    gradient.setColorAt(0, ZRCGuiColorRef::ToQColor(m_info.background2));
    gradient.setColorAt(1, ZRCGuiColorRef::ToQColor(m_info.background1));
    painter.fillRect(rect(), gradient);
}

void ZRCCdsFooterView::resizeEvent(QResizeEvent* event)
{
    ZCGuiView::resizeEvent(event);
    PlaceButtons();
}

void ZRCCdsFooterView::mousePressEvent(QMouseEvent* event)
{
    ZCGuiView::mousePressEvent(event);
    if (m_pane) {
        m_pane->ActivateElementView();
    }
}

void ZRCCdsFooterView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_pane) {
        m_pane->ShowBarContextMenu(m_info.menuId, QCursor::pos());
    }
    // Accepted even when no menu appeared, so that the event does not travel on to the parent
    // widget.
    event->accept();
}
