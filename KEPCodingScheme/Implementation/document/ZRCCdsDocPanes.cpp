// ZRCCdsDoc: the coding-scheme frame and its panes: opening, showing and hiding them, and their stored state.
#include "ZRCCdsDoc.h"
#include "ZRCCssElement.h"
#include "ZRICdsElementView.h"
#include "ZRICdsElementsArea.h"
#include "ZRICdsPropertiesExpander.h"
#include "ZRICdsPropertiesPanel.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "services/Keprms.h"
#include "services/ZRCRmSService.h"

#include <array>

namespace {

constexpr std::array<Css::ZRCssElemType, 3> kPanes = {Css::Subject, Css::Behavior, Css::Modifier};

ZRCGuiDocViewManager& Manager()
{
    return ZRCGuiDocViewManager::Instance();
}

// The document's first element view of kind, or null.
ZRICdsElementView* ElementViewOf(const ZCGuiDocument& document, Css::ZRCssElemType kind)
{
    for (ZCGuiView* view : document.GetViews()) {
        if (auto* element = dynamic_cast<ZRICdsElementView*>(view); element && element->GetElementKind() == kind) {
            return element;
        }
    }
    return nullptr;
}

} // namespace

ZRICdsElementsArea* ZRCCdsDoc::ElementsArea() const
{
    return Manager().GetView<ZRICdsElementsArea>(this);
}

ZRICdsPropertiesPanel* ZRCCdsDoc::PropertiesPanel() const
{
    return Manager().GetView<ZRICdsPropertiesPanel>(this);
}

ZRICdsPropertiesExpander* ZRCCdsDoc::PropertiesExpander() const
{
    return Manager().GetView<ZRICdsPropertiesExpander>(this);
}

ZRCGuiComponentFrameWnd* ZRCCdsDoc::CdsFrame() const
{
    return Manager().GetFrame(this);
}

ZRCGuiComponentFrameWnd* ZRCCdsDoc::ElementsAreaFrame() const
{
    const auto* view = dynamic_cast<const ZCGuiView*>(ElementsArea());
    return view ? view->GetParentFrame() : nullptr;
}

void ZRCCdsDoc::OnOpenCds()
{
    m_activationSuppressed = 0;
    OnActivateComponent();
    OnShowSubjects(m_readInterface->IsPaneVisible(Css::Subject));
    OnShowBehaviors(true);
    OnShowAttributes(m_readInterface->IsPaneVisible(Css::Modifier));
    InitPanes();
    if (ZRCGuiComponentFrameWnd* frame = CdsFrame()) {
        frame->RestoreLayout();
    }
    if (ZRICdsPropertiesPanel* panel = PropertiesPanel()) {
        panel->ShowElement(-1);
    }
}

void ZRCCdsDoc::OnShowCodingScheme(bool show)
{
    ZRCGuiComponentFrameWnd* frame = ElementsAreaFrame();
    if (!show) {
        if (frame) {
            frame->CloseFrame();
        }
        return;
    }
    if (frame) {
        frame->ActivateFrame(1);
    } else {
        Manager().OpenFrame(kTemplateId, this, 1);
    }
}

bool ZRCCdsDoc::ActivateOrOpenFrame()
{
    if (Manager().HasFrame(this)) {
        Manager().ActivateFrame(kTemplateId, 1);
        return true;
    }
    Manager().OpenFrame(kTemplateId, this, 1);
    return false;
}

void ZRCCdsDoc::OnShowSubjects(bool show)
{
    if (!show) {
        HideSubjectsPane();
        return;
    }
    const bool existed = ActivateOrOpenFrame();
    if (ZRICdsElementsArea* area = ElementsArea()) {
        if (existed) {
            area->ShowPane(Css::Subject, true);
        } else {
            area->ShowPane(Css::Behavior, true);
            area->ShowPane(Css::Modifier, false);
        }
    }
    InitPanes();
}

void ZRCCdsDoc::OnShowBehaviors(bool show)
{
    if (!show) {
        HideBehaviorsPane();
        return;
    }
    const bool existed = ActivateOrOpenFrame();
    if (ZRICdsElementsArea* area = ElementsArea()) {
        if (existed) {
            area->ShowPane(Css::Behavior, true);
        } else {
            area->ShowPane(Css::Subject, false);
            area->ShowPane(Css::Modifier, false);
        }
    }
}

void ZRCCdsDoc::OnShowAttributes(bool show)
{
    if (!show) {
        HideAttributesPane();
        return;
    }
    const bool existed = ActivateOrOpenFrame();
    // Where the modifiers are a hidden function, a request to show them keeps their pane hidden.
    if (ZRCRmSService::Instance().GetIsHidden(Keprms::ModifiersPane)) {
        HideAttributesPane();
        return;
    }
    if (ZRICdsElementsArea* area = ElementsArea()) {
        if (existed) {
            area->ShowPane(Css::Modifier, true);
        } else {
            area->ShowPane(Css::Subject, false);
            area->ShowPane(Css::Behavior, true);
        }
    }
    InitPanes();
}

void ZRCCdsDoc::HideSubjectsPane()
{
    // Only a shown pane has a layout to store: a pane already hidden (as when a scheme opens without it,
    // before the frame has its width) would store the widths of a layout not yet made over the stored ones.
    if (!IsPaneHidden(Css::Subject)) {
        if (!IsPaneHidden(Css::Modifier)) {
            SavePanesInfo();
        } else {
            StorePaneWidth(Css::Subject);
        }
        if (ZRICdsElementsArea* area = ElementsArea()) {
            area->ShowPane(Css::Subject, false);
        }
    }
    // The layout was stored with the pane still shown; a frame closed from here must not bring it back.
    m_writeInterface->SetPaneVisible(Css::Subject, false);
    InitPanes();
    if (IsPaneHidden(Css::Behavior) && IsPaneHidden(Css::Modifier)) {
        CloseCdsFrame();
    }
}

void ZRCCdsDoc::HideBehaviorsPane()
{
    if (ZRICdsElementsArea* area = ElementsArea()) {
        area->ShowPane(Css::Behavior, false);
    }
    if (IsPaneHidden(Css::Subject) && IsPaneHidden(Css::Modifier)) {
        CloseCdsFrame();
    }
}

void ZRCCdsDoc::HideAttributesPane()
{
    // Only a shown pane has a layout to store: a pane already hidden (as when a scheme opens without it,
    // before the frame has its width) would store the widths of a layout not yet made over the stored ones.
    if (!IsPaneHidden(Css::Modifier)) {
        if (!IsPaneHidden(Css::Subject)) {
            SavePanesInfo();
        } else {
            StorePaneWidth(Css::Modifier);
        }
        if (ZRICdsElementsArea* area = ElementsArea()) {
            area->ShowPane(Css::Modifier, false);
        }
    }
    // The layout was stored with the pane still shown; a frame closed from here must not bring it back.
    m_writeInterface->SetPaneVisible(Css::Modifier, false);
    InitPanes();
    if (IsPaneHidden(Css::Subject) && IsPaneHidden(Css::Behavior)) {
        CloseCdsFrame();
    }
}

void ZRCCdsDoc::StorePaneWidth(Css::ZRCssElemType kind)
{
    if (const ZRICdsElementsArea* area = ElementsArea()) {
        m_writeInterface->SetPaneWidth(kind, area->GetPaneWidth(kind));
    }
}

void ZRCCdsDoc::CloseCdsFrame()
{
    if (ZRCGuiComponentFrameWnd* frame = ElementsAreaFrame()) {
        frame->CloseFrame();
    } else if (ZRCGuiComponentFrameWnd* open = CdsFrame()) {
        open->CloseFrame();
    }
}

void ZRCCdsDoc::InitPanes()
{
    if (ZRICdsElementsArea* area = ElementsArea()) {
        if (m_readInterface->IsPaneVisible(Css::Subject)) {
            area->SetPaneWidth(Css::Subject, m_readInterface->GetPaneWidth(Css::Subject));
        }
        // With the modifiers shown, the first two widths fix the layout; the last column takes the rest.
        if (m_readInterface->IsPaneVisible(Css::Modifier)) {
            area->SetPaneWidth(Css::Behavior, m_readInterface->GetPaneWidth(Css::Behavior));
        }
    }
    if (ZRICdsPropertiesExpander* expander = PropertiesExpander()) {
        expander->SetPropertiesExpanded(m_readInterface->GetPropertiesPaneState());
    }
}

void ZRCCdsDoc::SavePanesInfo()
{
    if (const ZRICdsElementsArea* area = ElementsArea()) {
        for (const Css::ZRCssElemType kind : kPanes) {
            m_writeInterface->SetPaneWidth(kind, area->GetPaneWidth(kind));
        }
    }
    for (const Css::ZRCssElemType kind : kPanes) {
        m_writeInterface->SetPaneVisible(kind, !IsPaneHidden(kind));
    }
    if (const ZRICdsPropertiesExpander* expander = PropertiesExpander()) {
        m_writeInterface->SetPropertiesPaneState(expander->IsPropertiesExpanded());
    }
}

bool ZRCCdsDoc::IsPaneHidden(Css::ZRCssElemType kind) const
{
    const ZRICdsElementsArea* area = ElementsArea();
    return !area || area->IsPaneHidden(kind);
}

bool ZRCCdsDoc::ActivateCdsPane(Css::ZRCssElemType kind)
{
    ZRICdsElementView* view = ElementViewOf(*this, kind);
    return view && view->ActivateElementView(kind);
}

void ZRCCdsDoc::ActivateElement(long id)
{
    const ZRCCssElement* element = m_readInterface->GetElement(id);
    if (!element) {
        return;
    }
    const Css::ZRCssElemType kind = element->GetElemType();
    switch (kind) {
    case Css::Subject:
        OnShowSubjects(true);
        break;
    case Css::Behavior:
        OnShowBehaviors(true);
        break;
    case Css::Modifier:
        OnShowAttributes(true);
        break;
    default:
        return;
    }
    if (ZRICdsElementView* view = ElementViewOf(*this, kind)) {
        view->SelectElement(id);
    }
}

ZRICdsElementsArea* ZRCCdsDoc::GetForceFrame(bool create, bool* existed)
{
    if (Manager().HasFrame(this)) {
        Manager().ActivateFrame(kTemplateId, 1);
        if (existed) {
            *existed = true;
        }
    } else if (create) {
        Manager().OpenFrame(kTemplateId, this, 1);
        if (existed) {
            *existed = false;
        }
    }
    return ElementsArea();
}

void ZRCCdsDoc::RefreshProperties(long id)
{
    if (m_hintBatch > 0 && m_gathered.hint != 0) {
        m_gathered.propertiesToRefresh.insert(id);
        return;
    }
    if (ZRICdsPropertiesPanel* panel = PropertiesPanel()) {
        panel->RefreshElement(id);
    }
}

void ZRCCdsDoc::UpdatePropertiesView(long id)
{
    if (ZRICdsPropertiesPanel* panel = PropertiesPanel()) {
        panel->ShowElement(id);
    }
}

void ZRCCdsDoc::EditProperty(Css::ZRCssElemType kind, int field)
{
    if (ZRICdsPropertiesPanel* panel = PropertiesPanel()) {
        panel->FocusProperty(kind, field);
    }
}

void ZRCCdsDoc::InsertNewElement(Css::ZRCssElemType kind)
{
    if (ZRICdsElementView* view = ElementViewOf(*this, kind)) {
        view->InsertElementAtSelection();
    }
}
