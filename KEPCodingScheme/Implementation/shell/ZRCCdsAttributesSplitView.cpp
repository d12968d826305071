/*
 * Sets up the modifiers pane and turns its buttons into calls on the document. The base class
 * creates the content from a class name, and the two info methods fill in the texts, colours and
 * widths when asked. Each action fetches the document first and does nothing without one.
 */
#include "ZRCCdsAttributesSplitView.h"

#include "ZRCCdsPaneLook.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZCGuiDpi.h"
#include "services/Txts.h"

ZRCCdsAttributesSplitView::ZRCCdsAttributesSplitView(ZCGuiDocument* document, QWidget* parent)
    : ZRCCdsElementsSplitView(document, parent)
{
    CreateContent("ZRCCdsAttributesView");
}

void ZRCCdsAttributesSplitView::GetHeaderInfo(HeaderInfo& info) const
{
    info.background1 = ZRCCdsPaneLook::kHeaderBackground;
    info.background2 = ZRCCdsPaneLook::kHeaderBackground;
    info.captionColor = ZRCCdsPaneLook::kCaptionColor;
    info.caption = Txts::GetString(TextModifiers);
    info.closeToolTip = Txts::GetString(TextHideModifiersTip);
    info.closeShown = true;
    info.menuId = 11614;
}

void ZRCCdsAttributesSplitView::GetFooterInfo(FooterInfo& info) const
{
    info.background1 = ZRCCdsPaneLook::kFooterBackground1;
    info.background2 = ZRCCdsPaneLook::kFooterBackground2;
    // The widths are given unscaled and pass through ZCGuiDpi, so they follow the screen's
    // resolution.
    info.button1 = {Txts::GetString(TextAddModifierGroup), Txts::GetString(TextAddModifierGroupTip), true,
                    ZCGuiDpi::Scale(160)};
    info.button2 = {Txts::GetString(TextAddModifier), Txts::GetString(TextAddModifierTip), true,
                    ZCGuiDpi::Scale(120)};
    info.menuId = 11614;
}

void ZRCCdsAttributesSplitView::HidePane()
{
    if (ZRCCdsDoc* document = GetCdsDocument()) {
        // The pane does not hide itself: the request goes to the document.
        document->OnShowAttributes(false);
    }
}

void ZRCCdsAttributesSplitView::OnFooterButton1()
{
    if (ZRCCdsDoc* document = GetCdsDocument()) {
        document->AddNewAttributeGroup(false, ZRCCdsDoc::DialogTypeNewGroup, -1);
    }
}

void ZRCCdsAttributesSplitView::OnFooterButton2()
{
    if (ZRCCdsDoc* document = GetCdsDocument()) {
        // The kind is passed along, so the call does not depend on which pane is active.
        document->InsertNewElement(Css::Modifier);
    }
}
