/*
 * Draws the header bar of an element pane, with its caption, lock suffix and optional close
 * button. The bar does no work of its own: the close button calls the pane's HidePane, and a press
 * or an activation passes to the pane's element view. A small set of commands that reach the
 * header is forwarded to that view as well. Init supplies the pane and the contents; until then
 * the close button is hidden and commands are declined.
 */
#include "ZRCCdsHeaderView.h"

#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsTextIds.h"
#include "framework/ZCGuiCmdUI.h"
#include "gui/ZCGuiCtrlGraphicXPBtn.h"
#include "gui/ZCGuiDpi.h"
#include "services/Txts.h"
#include "services/ZRCGuiColorRef.h"
#include "views/ZRCCdsTreeGridView.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

namespace {

// In COLORREF order like the HeaderInfo colours: red 0x71, green 0x6F, blue 0x64.
constexpr std::uint32_t kTopLine = 0x646F71;

} // namespace

ZRCCdsHeaderView::ZRCCdsHeaderView(ZCGuiDocument* document, QWidget* parent)
    : ZCGuiView(document, parent), m_caption(new QLabel(this)), m_close(new ZCGuiCtrlGraphicXPBtn(this))
{
    setFocusPolicy(Qt::ClickFocus);
    QFont font = m_caption->font();
    font.setBold(true);
    m_caption->setFont(font);
    // Lets the gradient painted by the header show behind the text.
    m_caption->setAttribute(Qt::WA_TranslucentBackground);
    m_close->SetImage(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QSize(10, 10));
    m_close->SetFlat(true);
    m_close->SetBorder(true);
    m_close->SetToolBarLook(true);
    m_close->hide();
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (m_pane) {
            m_pane->HidePane();
        }
    });
}

void ZRCCdsHeaderView::Init(ZRCCdsElementsSplitView* pane, const ZRCCdsElementsSplitView::HeaderInfo& info)
{
    m_pane = pane;
    m_info = info;
    QPalette palette = m_caption->palette();
    palette.setColor(QPalette::WindowText, ZRCGuiColorRef::ToQColor(info.captionColor));
    m_caption->setPalette(palette);
    m_close->setToolTip(info.closeToolTip);
    m_close->setVisible(info.closeShown);
    // Builds the caption from the new info while keeping the present lock state, and requests the
    // repaint.
    SetLocked(m_locked);
}

void ZRCCdsHeaderView::SetLocked(bool locked)
{
    m_locked = locked;
    // Starts from the stored caption each time, so repeated locking cannot append the suffix
    // twice.
    m_caption->setText(m_locked ? m_info.caption + Txts::GetString(TextReadOnlySuffix) : m_info.caption);
    update();
}

QString ZRCCdsHeaderView::GetCaption() const
{
    return m_caption->text();
}

bool ZRCCdsHeaderView::IsCloseButtonShown() const
{
    // isHidden reports the button's own flag; isVisible would also be false whenever the pane or
    // frame around it is not shown.
    return !m_close->isHidden();
}

void ZRCCdsHeaderView::OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView)
{
    // The header is no place to work in: activating it activates the pane's element view.
    if (activate && activateView == this && m_pane && m_pane->GetElementView()) {
        // This does not loop: the next activation names the element view, so the test against this
        // fails.
        m_pane->ActivateElementView();
        return;
    }
    ZCGuiView::OnActivateView(activate, activateView, deactiveView);
}

bool ZRCCdsHeaderView::IsForwarded(unsigned id)
{
    // OnCommand and OnCommandUI share this list, so a command is forwarded exactly when its state
    // is asked from the same view.
    return id == CmdPaste || id == CmdSelectAll || id == CmdShowAllColumns || id == CmdChooseColumns;
}

bool ZRCCdsHeaderView::OnCommand(unsigned id)
{
    ZRCCdsTreeGridView* view = m_pane ? m_pane->GetElementView() : nullptr;
    if (!view || !IsForwarded(id)) {
        return false;
    }
    // Select all makes the element view active first; the other forwarded commands leave the
    // activation as it is.
    if (id == CmdSelectAll) {
        m_pane->ActivateElementView();
    }
    return view->OnCommand(id);
}

bool ZRCCdsHeaderView::OnCommandUI(ZCGuiCmdUI& cmdUI)
{
    ZRCCdsTreeGridView* view = m_pane ? m_pane->GetElementView() : nullptr;
    if (!view || !IsForwarded(cmdUI.GetID())) {
        return false;
    }
    return view->OnCommandUI(cmdUI);
}

void ZRCCdsHeaderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, ZRCGuiColorRef::ToQColor(m_info.background1));
    gradient.setColorAt(1, ZRCGuiColorRef::ToQColor(m_info.background2));
    painter.fillRect(rect(), gradient);
    painter.setPen(ZRCGuiColorRef::ToQColor(kTopLine));
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(Qt::white);
    // At scale 1 the white line is row 1, directly under the dark line in row 0.
    const int below = ZCGuiDpi::Scale(1);
    painter.drawLine(0, below, width(), below);
}

void ZRCCdsHeaderView::resizeEvent(QResizeEvent* event)
{
    ZCGuiView::resizeEvent(event);
    // Wide enough for the image inside the button's border and padding.
    const int button = ZCGuiDpi::Scale(18);
    // At scale 1, in a header 300 wide and 30 high, the button's left edge is 300 - 2 - 18 = 280
    // and its top (30 - 18) / 2 = 6.
    m_close->setGeometry(width() - ZCGuiDpi::Scale(2) - button, (height() - button) / 2, button, button);
    const int captionHeight = ZCGuiDpi::Scale(22);
    // The caption's width does not depend on the header's: at scale 1 it covers 240 pixels from x
    // = 5, even in a narrower pane.
    m_caption->setGeometry(ZCGuiDpi::Scale(5), (height() - captionHeight) / 2, ZCGuiDpi::Scale(240), captionHeight);
}

void ZRCCdsHeaderView::mousePressEvent(QMouseEvent* event)
{
    ZCGuiView::mousePressEvent(event);
    if (m_pane) {
        m_pane->ActivateElementView();
    }
}

void ZRCCdsHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_pane) {
        m_pane->ShowBarContextMenu(m_info.menuId, QCursor::pos());
    }
    // Accepted with or without a menu, which keeps the event from reaching the parent widget.
    event->accept();
}
