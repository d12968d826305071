/*
 * Supplies the captions, colours and actions that make the shared element pane a subjects pane.
 * The base class asks for the header and footer data and reports button presses; the actions go to
 * the document, which hides the pane or inserts the subject. Without a document the actions do
 * nothing.
 */
#include "ZRCCdsSubjectsSplitView.h"

#include "ZRCCdsPaneLook.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "gui/ZCGuiDpi.h"
#include "services/Txts.h"

ZRCCdsSubjectsSplitView::ZRCCdsSubjectsSplitView(ZCGuiDocument* document, QWidget* parent)
    : ZRCCdsElementsSplitView(document, parent)
{
    // Called here and not in the base constructor, because virtual calls reach this class's
    // overrides only once its own constructor body runs.
    CreateContent("ZRCCdsSubjectsView");
}

void ZRCCdsSubjectsSplitView::GetHeaderInfo(HeaderInfo& info) const
{
    info.background1 = ZRCCdsPaneLook::kHeaderBackground;
    info.background2 = ZRCCdsPaneLook::kHeaderBackground;
    info.captionColor = ZRCCdsPaneLook::kCaptionColor;
    info.caption = Txts::GetString(TextSubjects);
    info.closeToolTip = Txts::GetString(TextHideSubjectsTip);
    info.closeShown = true;
    // The footer uses the same menu id, so both bars refer to one menu.
    info.menuId = 11623;
}

void ZRCCdsSubjectsSplitView::GetFooterInfo(FooterInfo& info) const
{
    info.background1 = ZRCCdsPaneLook::kFooterBackground1;
    info.background2 = ZRCCdsPaneLook::kFooterBackground2;
    info.button1 = {Txts::GetString(TextAddSubject), Txts::GetString(TextAddSubjectTip), true,
                    ZCGuiDpi::Scale(120)};
    // The second button is left at its default values, which goes with the empty OnFooterButton2.
    info.button2 = {};
    info.menuId = 11623;
}

void ZRCCdsSubjectsSplitView::HidePane()
{
    if (ZRCCdsDoc* document = GetCdsDocument()) {
        document->OnShowSubjects(false);
    }
}

void ZRCCdsSubjectsSplitView::OnFooterButton1()
{
    if (ZRCCdsDoc* document = GetCdsDocument()) {
        document->InsertNewElement(Css::Subject);
    }
}

void ZRCCdsSubjectsSplitView::OnFooterButton2() {}
