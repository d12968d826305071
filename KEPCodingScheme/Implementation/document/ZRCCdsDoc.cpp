/*
 * Connects the service's read and write interfaces with the editor's views, the error manager and
 * the host's other components. Host notices enter through UpdateGUIComponent, which turns each
 * code into a pane, lock or hint action. Outgoing news takes two routes: SendHint to the
 * document's own views and SendAspect to the other components. Both pass through the gathered run
 * in m_gathered while a hint batch is open, so their relative order survives batching.
 * Single-element checks have a separate batch with its own nesting counter, and each Begin must be
 * matched by its End before the held work is released.
 */
#include "ZRCCdsDoc.h"

#include "ZRCCdsComponentNotices.h"
#include "ZRCCdsHintElements.h"
#include "ZRCCdsUndoStep.h"
#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssElement.h"
#include "ZRCCssErrorManager.h"
#include "ZRCGuiUpdateNotice.h"
#include "ZRICdsElementsPane.h"
#include "ZRICdsErrorsWindow.h"
#include "ZRICdsPropertiesPanel.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZCGuiDlgInformation.h"
#include "services/ErrorManagerService.h"
#include "services/Keprms.h"
#include "services/ZRCApStGeneralObsSettings.h"
#include "services/ZRCApStObsSettings.h"
#include "services/ZRCFWEmsUtils.h"
#include "services/ZRCRmSService.h"

#include <QPointer>
#include <algorithm>

ZRCCdsDoc::ZRCCdsDoc(const ZRICssSReadInterface* readInterface, ZRICssSWriteInterface* writeInterface,
                     const ZRIPrjSConstInterface* projectInterface,
                     ZRIApStNonConstInterface* appStorageInterface)
    : m_readInterface(readInterface), m_writeInterface(writeInterface), m_projectInterface(projectInterface),
      m_appStorageInterface(appStorageInterface)
{
    if (ZRCRmSService::Instance().GetIsHidden(Keprms::ModifiersPane)) {
        m_writeInterface->SetPaneVisible(Css::Modifier, false);
    }
    // Runs whatever the automatic-check setting says, and goes straight to the error manager
    // because no errors window can exist yet.
    GetErrorManager()->CheckAllElements();
}

ZRCCdsDoc::~ZRCCdsDoc()
{
    // The QPointer is already null if the user closed the window, and deleting null does nothing,
    // so the window cannot be deleted twice.
    delete m_helpDlg.data();
}

ZRCCssErrorManager* ZRCCdsDoc::GetErrorManager() const
{
    return m_readInterface->GetErrorManager();
}

void ZRCCdsDoc::SetErrorsWindow(std::unique_ptr<ZRICdsErrorsWindow> window)
{
    m_errorsDlg = std::move(window);
}

// Component callbacks

void ZRCCdsDoc::OnStartComponent()
{
    // The host's observation settings must hold the scheme's sampling method before the panes
    // open.
    FollowSamplingMethod();
    OnOpenCds();
}

void ZRCCdsDoc::OnActivateComponent()
{
    // The second test also stops a repeated activation from sending the notice and running the
    // full check again.
    if (m_activationSuppressed != 0 || IsActiveComponent()) {
        return;
    }
    ZRCGuiDocViewManager::Instance().SetActiveComponent(this);
    m_activationSuppressed = 0;
    SendAspect(kAspectActivated);
    GetErrorManager()->CheckAllElements();
}

void ZRCCdsDoc::OnDeactivateComponent(ZRCGuiComponentDoc*)
{
    if (!IsActiveComponent()) {
        return;
    }
    // Must come before the windows close: without a frame the panes would be stored as hidden.
    SavePanesInfo();
    OnCloseAllWindows();
    m_writeInterface->NotifyDeactivated();
}

void ZRCCdsDoc::OnSaveComponent() {}

void ZRCCdsDoc::OnCloseAllWindows()
{
    if (ZRCGuiComponentFrameWnd* frame = ElementsAreaFrame()) {
        frame->CloseFrame();
    }
    if (m_errorsDlg) {
        m_errorsDlg->HideWindow();
    }
}

bool ZRCCdsDoc::OnUpdateComponent(long long, QObject*)
{
    return true;
}

bool ZRCCdsDoc::UpdateGUIComponent(const ZRCGuiUpdateAspect& aspect)
{
    switch (aspect.GetCode()) {
    case kAspectForbidDelete:
        m_deleteAllowed = false;
        return true;
    case kAspectAllowDelete:
        m_deleteAllowed = true;
        return true;
    case kAspectCloseFrame:
        // Set before the frame is touched, so that an activation arriving during the call is
        // already ignored; the same order holds for the show and hide codes below.
        m_activationSuppressed = 1;
        OnShowCodingScheme(false);
        return true;
    case kAspectShowSubjects:
        m_activationSuppressed = 1;
        OnShowSubjects(true);
        return true;
    case kAspectShowBehaviors:
        m_activationSuppressed = 1;
        OnShowBehaviors(true);
        return true;
    case kAspectShowModifiers:
        m_activationSuppressed = 1;
        OnShowAttributes(true);
        return true;
    case kAspectHideSubjects:
        m_activationSuppressed = 1;
        OnShowSubjects(false);
        return true;
    case kAspectHideBehaviors:
        m_activationSuppressed = 1;
        OnShowBehaviors(false);
        return true;
    case kAspectHideModifiers:
        m_activationSuppressed = 1;
        OnShowAttributes(false);
        SendHint(HintReloadAll);
        return true;
    case kAspectReloadViewsA:
    case kAspectReloadViewsB:
    case kAspectReloadViewsC:
        SendHint(HintReloadAll);
        return true;
    case kAspectAddBehaviorGroup:
        AddNewBehaviorGroup(false, false, false);
        return true;
    case kAspectAddModifierGroup:
        AddNewAttributeGroup(true, DialogTypeNewGroup, -1);
        return true;
    case kAspectLock:
        UpdateLockCds(true);
        return true;
    case kAspectUnlock:
        UpdateLockCds(false);
        return true;
    case kAspectReopen:
        OnOpenCds();
        return true;
    case kAspectLockChanged:
        if (IsActiveComponent()) {
            OnDeactivateComponent(nullptr);
            OnActivateComponent();
            // Needed because the deactivation above has closed the frame.
            OnOpenCds();
        }
        return true;
    case kAspectSubjectsChanged:
        SendHint(HintSubjectsReloaded);
        return true;
    case kAspectSettingsEdited:
        if (IsActiveComponent()) {
            UpdateAfterEditSettings();
        }
        return true;
    default:
        return ZRCGuiBaseDoc::UpdateGUIComponent(aspect);
    }
}

// Lock

void ZRCCdsDoc::UpdateLockCds(bool lock)
{
    SendAspect(kAspectLockChanged);
    SendHint(HintConnectionAdded);
    // The panes may change the view list while they take the new state; walk a snapshot.
    std::vector<QPointer<ZCGuiView>> views(GetViews().begin(), GetViews().end());
    for (const QPointer<ZCGuiView>& view : views) {
        // The pointer is null for a view destroyed since the snapshot was taken; HasView also
        // skips one that still exists but has left the document.
        if (!view || !HasView(view.data())) {
            continue;
        }
        if (auto* pane = dynamic_cast<ZRICdsElementsPane*>(view.data())) {
            pane->SetLocked(lock);
        }
    }
    if (ZRICdsPropertiesPanel* panel = PropertiesPanel()) {
        panel->EnableControls(!lock);
    }
}

void ZRCCdsDoc::OnLockCds(bool lock)
{
    UpdateLockCds(lock);
}

void ZRCCdsDoc::UpdateAfterEditSettings()
{
    SendHint(HintSettingsChanged);
    if (IsAutomaticCheckOn()) {
        GetErrorManager()->CheckAllElements();
    }
    UpdateLockCds(ZRCRmSService::Instance().IsConfigLocked());
}

void ZRCCdsDoc::SetCodingSchemeSettings(const ZRCCodingSchemeSettings& settings, int samplingMethod)
{
    {
        // One undo step: the settings and the sampling method come back together.
        const ZRCCdsUndoStep step(*this, QStringLiteral("Change settings"));
        m_writeInterface->SetSettings(settings);
        m_writeInterface->SetSamplingMethod(samplingMethod);
    }
    // Runs after the step's scope has closed and reads the method back from the scheme instead of
    // passing samplingMethod on, so a refused value never reaches the observation settings.
    FollowSamplingMethod();
    if (IsActiveComponent()) {
        UpdateAfterEditSettings();
    }
}

void ZRCCdsDoc::FollowSamplingMethod() const
{
    ZRCApStObsSettings::GetGeneralObsSettings().SetSamplingMethod(m_readInterface->GetSamplingMethod());
}

// Checking

void ZRCCdsDoc::CheckAllElem()
{
    if (m_errorsDlg && m_errorsDlg->IsWindowVisible()) {
        m_errorsDlg->Refresh();
    } else {
        GetErrorManager()->CheckAllElements();
    }
}

void ZRCCdsDoc::CheckOneElem(long id)
{
    GetErrorManager()->CheckElement(id);
}

// Helpers

bool ZRCCdsDoc::IsActiveComponent() const
{
    return ZRCGuiDocViewManager::Instance().GetActiveComponent() == this;
}

bool ZRCCdsDoc::IsEditingLocked() const
{
    return ZRCRmSService::Instance().IsConfigLocked();
}

bool ZRCCdsDoc::IsAutomaticCheckOn() const
{
    return m_readInterface->GetSettings().GetAutomaticCheck();
}

void ZRCCdsDoc::RunAutomaticCheck(long id)
{
    // The setting is tested when a check is requested, not when the batch ends: an id already
    // gathered is still checked if the setting is switched off meanwhile.
    if (!IsAutomaticCheckOn()) {
        return;
    }
    if (m_checkBatch > 0) {
        m_batchedChecks.insert(id);
        return;
    }
    CheckOneElem(id);
}

void ZRCCdsDoc::BeginCheckBatch()
{
    ++m_checkBatch;
}

void ZRCCdsDoc::EndCheckBatch()
{
    // An End without a Begin is ignored and cannot drive the counter below zero. With two open
    // batches the first End takes 2 to 1 and returns; the second reaches 0 and runs the checks.
    if (m_checkBatch == 0 || --m_checkBatch > 0) {
        return;
    }
    // The ids are taken out before the loop, so a check that opens a new batch cannot alter the
    // set being walked. The set gives each id once, in ascending order.
    const std::set<long> ids = std::move(m_batchedChecks);
    m_batchedChecks.clear();
    for (const long id : ids) {
        CheckOneElem(id);
    }
}

void ZRCCdsDoc::RunAutomaticFullCheck()
{
    // Check batches do not hold this back: the full check runs at once even while one is open.
    if (IsAutomaticCheckOn()) {
        CheckAllElem();
    }
}

void ZRCCdsDoc::BeginHintBatch()
{
    ++m_hintBatch;
}

void ZRCCdsDoc::EndHintBatch()
{
    if (m_hintBatch == 0 || --m_hintBatch > 0) {
        return;
    }
    SendGatheredHints();
}

void ZRCCdsDoc::SendGatheredHints()
{
    if (m_gathered.hint == 0) {
        return;
    }
    GatheredHints gathered = std::move(m_gathered);
    // Moving leaves the numeric hint code in place, so the run must be reset explicitly. It has to
    // happen before the views are called: a view that sends a hint in response would otherwise
    // send this run again.
    m_gathered = GatheredHints();
    // Lives only for the duration of the UpdateAllViews call, so a view must copy what it wants to
    // keep.
    ZRCCdsHintElements elements(std::move(gathered.ids), std::move(gathered.kinds));
    UpdateAllViews(nullptr, gathered.hint, &elements);
    if (gathered.aspectChanged) {
        // With the run reset, SendAspect finds no gathered hint and passes the notice on, even
        // when this flush happens inside an open batch.
        SendAspect(kAspectChanged);
    }
    for (const long id : gathered.propertiesToRefresh) {
        RefreshProperties(id);
    }
}

void ZRCCdsDoc::SendHint(Hint hint)
{
    // A hint without elements is never gathered; it goes out at once, after whatever was waiting.
    SendGatheredHints();
    UpdateAllViews(nullptr, hint, nullptr);
}

void ZRCCdsDoc::SendHint(Hint hint, const std::vector<long>& ids)
{
    SendHint(hint, ids, KindsOf(ids));
}

void ZRCCdsDoc::SendHint(Hint hint, const std::vector<long>& ids,
                         const std::vector<Css::ZRCssElemType>& kinds)
{
    if (m_hintBatch == 0) {
        ZRCCdsHintElements elements(ids, kinds);
        UpdateAllViews(nullptr, hint, &elements);
        return;
    }
    // Only neighbouring hints of one code merge. For example, 205 for element 7, 205 for 9 and
    // then 221 for 7 go out as 205 naming 7 and 9, followed by 221 naming 7.
    if (m_gathered.hint != hint) {
        SendGatheredHints();
        m_gathered.hint = hint;
    }
    for (const long id : ids) {
        // The set decides whether an id is new, while the vector keeps the order: 5, 3, 5 is
        // gathered as 5, 3.
        if (m_gathered.named.insert(id).second) {
            m_gathered.ids.push_back(id);
        }
    }
    for (const Css::ZRCssElemType kind : kinds) {
        if (std::find(m_gathered.kinds.begin(), m_gathered.kinds.end(), kind) == m_gathered.kinds.end()) {
            m_gathered.kinds.push_back(kind);
        }
    }
}

std::vector<Css::ZRCssElemType> ZRCCdsDoc::KindsOf(const std::vector<long>& ids) const
{
    std::vector<Css::ZRCssElemType> kinds;
    for (const long id : ids) {
        // Ids that no longer exist contribute nothing and kinds are not repeated, so the result
        // does not match ids position by position.
        if (const ZRCCssElement* element = m_readInterface->GetElement(id)) {
            if (std::find(kinds.begin(), kinds.end(), element->GetElemType()) == kinds.end()) {
                kinds.push_back(element->GetElemType());
            }
        }
    }
    return kinds;
}

void ZRCCdsDoc::SendAspect(long code)
{
    // During a run the change notice is only remembered and follows the merged hint once. Any
    // other code sends the run first, so the other components never hear of it ahead of earlier
    // hints.
    if (m_hintBatch > 0 && m_gathered.hint != 0) {
        if (code == kAspectChanged) {
            m_gathered.aspectChanged = true;
            return;
        }
        SendGatheredHints();
    }
    ZRCGuiDocViewManager::Instance().NotifyGuiComponents(ZRCGuiUpdateAspect(code), this, false);
}

void ZRCCdsDoc::ReportError(unsigned errorId, const QStringList& arguments, const char* function,
                            const char* file)
{
    if (ZRCFWEmsUtils::Report(errorId, arguments, function, file)) {
        ErrorManagerService::Display(0, 1);
    }
}
