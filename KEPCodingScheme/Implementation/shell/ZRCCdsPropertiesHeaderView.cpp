/*
 * Shows a button that names the displayed element and opens or closes the properties area. The
 * expanded state lives in the main split view; this header only forwards changes to it and then
 * reads it back in UpdateExpander, so SetMainSplitView has to come before any change can take
 * effect. Titles arrive from the properties view through SetTitle, which looks up the element's
 * kind and hands both to SetElementCaption. Activation is passed on to the properties panel, so
 * the header does not normally stay the active view.
 */
#include "ZRCCdsPropertiesHeaderView.h"

#include "ZRCCdsMainSplitView.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRICdsPropertiesPanel.h"
#include "properties/ZRCCdsPropertiesView.h"
#include "framework/ZCGuiDocument.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZCGuiCtrlGraphicXPBtn.h"
#include "gui/ZCGuiDpi.h"
#include "services/Txts.h"
#include "services/ZRCGuiColorRef.h"

#include <QPainter>
#include <algorithm>
#include <QStyle>

namespace {

// A COLORREF with blue in the high byte: red is 0xD0, green 0xD4 and blue 0xDD.
constexpr std::uint32_t kBackground = 0xDDD4D0;

unsigned KindTextId(Css::ZRCssElemType kind)
{
    switch (kind) {
    case Css::Subject:
        return TextSubject;
    case Css::Behavior:
        return TextBehavior;
    default:
        return TextModifier;
    }
}

// Fills the %s placeholders of pattern in order.
QString FillPlaceholders(QString pattern, const QStringList& values)
{
    // Each value replaces the first placeholder still left, so "%s (%s)" with A and B becomes "A
    // (B)". Surplus values are dropped and surplus placeholders stay in the text.
    for (const QString& value : values) {
        const qsizetype at = pattern.indexOf(QLatin1String("%s"));
        if (at < 0) {
            break;
        }
        pattern.replace(at, 2, value);
    }
    return pattern;
}

} // namespace

ZRCCdsPropertiesHeaderView::ZRCCdsPropertiesHeaderView(ZCGuiDocument* document, QWidget* parent)
    : ZCGuiView(document, parent), m_expander(new ZCGuiCtrlGraphicXPBtn(this)),
      m_background(ZRCGuiColorRef::ToQColor(kBackground))
{
    m_expander->SetFlat(true);
    m_expander->SetBorder(true);
    m_expander->SetContentAlignment(Qt::AlignLeft);
    m_expander->SetBackgroundColor(m_background);
    m_expander->setText(Txts::GetString(TextProperties));
    connect(m_expander, &QAbstractButton::clicked, this, &ZRCCdsPropertiesHeaderView::Toggle);
    // No main split view is set yet, so the button starts with the look of the collapsed state.
    UpdateExpander();
}

void ZRCCdsPropertiesHeaderView::SetMainSplitView(ZRCCdsMainSplitView* mainSplitView)
{
    m_main = mainSplitView;
    UpdateExpander();
}

bool ZRCCdsPropertiesHeaderView::IsPropertiesExpanded() const
{
    // Without a main split view, or after it has been destroyed, the state reads as collapsed.
    return m_main && m_main->IsPropertiesExpanded();
}

void ZRCCdsPropertiesHeaderView::SetPropertiesExpanded(bool expanded)
{
    if (m_main) {
        m_main->SetPropertiesExpanded(expanded);
    }
    UpdateExpander();
}

void ZRCCdsPropertiesHeaderView::Toggle()
{
    SetPropertiesExpanded(!IsPropertiesExpanded());
}

void ZRCCdsPropertiesHeaderView::SetElementCaption(const QString& name, Css::ZRCssElemType kind)
{
    if (name.isEmpty()) {
        m_expander->setText(Txts::GetString(TextProperties));
    } else {
        QString shown = name;
        // A name of exactly 16 characters is shown whole. With a marker of three characters, a
        // name of 20 is cut to 13 plus the marker, which is 16 again.
        if (shown.size() > kMaxNameLength) {
            const QString marker = Txts::GetString(TextEllipsis);
            shown = shown.left(std::max<qsizetype>(0, kMaxNameLength - marker.size())) + marker;
        }
        m_expander->setText(
            FillPlaceholders(Txts::GetString(TextKindAndName), {Txts::GetString(KindTextId(kind)), shown}));
    }
    // The caption sets the button's width, so the button has to be measured again after every text
    // change.
    UpdateExpander();
}

void ZRCCdsPropertiesHeaderView::SetBackgroundColor(const QColor& colour)
{
    m_background = colour;
    m_expander->SetBackgroundColor(colour);
    update();
}

void ZRCCdsPropertiesHeaderView::SetTitle(const QString& title)
{
    // Modifier is the fallback when the document, the properties view or its current element
    // cannot be found.
    Css::ZRCssElemType kind = Css::Modifier;
    const auto* document = dynamic_cast<const ZRCCdsDoc*>(GetDocument());
    const auto* view = ZRCGuiDocViewManager::Instance().GetView<ZRCCdsPropertiesView>(GetDocument());
    if (document && view) {
        // The kind is read from the view's current element, not from the title, so the view must
        // already have switched to the new element when it calls this.
        if (const ZRCCssElement* element = document->GetCSInterface()->GetElement(view->GetCurrentElement())) {
            kind = element->GetElemType();
        }
    }
    SetElementCaption(title, kind);
}

void ZRCCdsPropertiesHeaderView::SetBackground(const QColor& color)
{
    SetBackgroundColor(color);
}

QString ZRCCdsPropertiesHeaderView::GetCaption() const
{
    return m_expander->text();
}

void ZRCCdsPropertiesHeaderView::UpdateExpander()
{
    const bool expanded = IsPropertiesExpanded();
    m_expander->SetImage(style()->standardIcon(expanded ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp), QSize(16, 16));
    m_expander->setToolTip(Txts::GetString(expanded ? TextHidePropertiesTip : TextShowPropertiesTip));
    m_expander->setGeometry(ZCGuiDpi::Scale(10), ZCGuiDpi::Scale(1), ZCGuiDpi::Scale(300), ZCGuiDpi::Scale(18));
    // The final width is the larger of the content plus a margin and the size hint, so neither
    // measure can cut the text off.
    const int textWidth = std::max(m_expander->ContentWidth() + ZCGuiDpi::Scale(6), m_expander->sizeHint().width());
    m_expander->resize(textWidth, ZCGuiDpi::Scale(18));
}

void ZRCCdsPropertiesHeaderView::OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView)
{
    // Activating the header activates the properties view below it.
    if (activate && activateView == this) {
        if (auto* panel = ZRCGuiDocViewManager::Instance().GetView<ZRICdsPropertiesPanel>(GetDocument())) {
            // The panel is found by its interface and must also be a view to become active. If
            // there is no panel or no parent frame, the base class handles the activation.
            if (auto* view = dynamic_cast<ZCGuiView*>(panel); view && GetParentFrame()) {
                GetParentFrame()->SetActiveView(view);
                return;
            }
        }
    }
    ZCGuiView::OnActivateView(activate, activateView, deactiveView);
}

void ZRCCdsPropertiesHeaderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

void ZRCCdsPropertiesHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    ZCGuiView::mouseDoubleClickEvent(event);
    Toggle();
}
