/*
 * Sets up the behaviors pane, whose footer wording depends on the scheme's sampling method. The
 * method is read from the document whenever the footer info is asked for, and nothing of it is
 * kept here. The two footer buttons reach the document in different ways: one relies on the active
 * pane, the other names the kind of element.
 */
#include "ZRCCdsBehaviorsSplitView.h"

#include "ZRCCdsPaneLook.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZCGuiDpi.h"
#include "services/Txts.h"

namespace {

// The scheme's sampling method is instantaneous only.
bool IsInstantaneousSampling(const ZRCCdsDoc* document)
{
    // Without a document the answer is false, so the footer falls back to the behavior texts.
    return document && document->GetCSInterface()->GetSamplingMethod() == Css::SamplingInstantaneous;
}

} // namespace

ZRCCdsBehaviorsSplitView::ZRCCdsBehaviorsSplitView(ZCGuiDocument* document, QWidget* parent)
    : ZRCCdsElementsSplitView(document, parent)
{
    CreateContent("ZRCCdsBehaviorsView");
}

void ZRCCdsBehaviorsSplitView::GetHeaderInfo(HeaderInfo& info) const
{
    info.background1 = ZRCCdsPaneLook::kHeaderBackground;
    info.background2 = ZRCCdsPaneLook::kHeaderBackground;
    info.captionColor = ZRCCdsPaneLook::kCaptionColor;
    info.caption = Txts::GetString(TextBehaviors);
    // The caller owns the info object, so the tip is emptied explicitly rather than left with an
    // earlier value.
    info.closeToolTip.clear();
    info.closeShown = false;
    info.menuId = 11614;
}

void ZRCCdsBehaviorsSplitView::GetFooterInfo(FooterInfo& info) const
{
    const bool instantaneous = IsInstantaneousSampling(GetCdsDocument());
    info.background1 = ZRCCdsPaneLook::kFooterBackground1;
    info.background2 = ZRCCdsPaneLook::kFooterBackground2;
    // The sampling method changes only the texts; widths and the enabled value are the same in
    // both cases.
    info.button1 = {Txts::GetString(instantaneous ? TextAddSampleGroup : TextAddBehaviorGroup),
                    Txts::GetString(instantaneous ? TextAddSampleGroupTip : TextAddBehaviorGroupTip), true,
                    ZCGuiDpi::Scale(160)};
    info.button2 = {Txts::GetString(instantaneous ? TextAddSample : TextAddBehavior),
                    Txts::GetString(instantaneous ? TextAddSampleTip : TextAddBehaviorTip), true,
                    ZCGuiDpi::Scale(120)};
    info.menuId = 11614;
}

// The behaviors pane stays: the frame closes when all panes are hidden, never through this header.
void ZRCCdsBehaviorsSplitView::HidePane() {}

void ZRCCdsBehaviorsSplitView::OnFooterButton1()
{
    if (ZRCCdsDoc* document = GetCdsDocument()) {
        // The document adds the group for the active pane.
        ActivateElementView();
        document->OnAddGroupBelow();
    }
}

void ZRCCdsBehaviorsSplitView::OnFooterButton2()
{
    if (ZRCCdsDoc* document = GetCdsDocument()) {
        // Unlike the group button, this one needs no activation first, because the kind is given.
        document->InsertNewElement(Css::Behavior);
    }
}
