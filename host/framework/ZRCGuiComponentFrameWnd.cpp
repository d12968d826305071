/*
 * Hosts the views of one document, tracks which of them is active and hands commands to that view
 * first. The application's focus signal leads through FollowFocus to SetActiveView, so the active
 * view changes as the user moves about. Closing goes through closeEvent, whether CloseFrame or the
 * user started it; there m_closing is set, the layout saved and the views detached. From then on
 * m_closing turns activation and further close requests into no-ops.
 */
#include "ZRCGuiComponentFrameWnd.h"

#include "ZCGuiDocument.h"
#include "ZCGuiView.h"
#include "ZRCGuiComponentDoc.h"
#include "services/ZRCSettingsStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QString LayoutKey(long settingsId)
{
    return QStringLiteral("FrameLayout/%1/state").arg(settingsId);
}

} // namespace

ZRCGuiComponentFrameWnd::ZRCGuiComponentFrameWnd(long settingsId, QWidget* parent)
    : QMainWindow(parent), m_settingsId(settingsId)
{
    // Without an application object there is no focus signal to follow; the active view then
    // changes through direct SetActiveView calls.
    if (qApp) {
        m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                    [this](QWidget*, QWidget* now) { FollowFocus(now); });
    }
}

ZRCGuiComponentFrameWnd::~ZRCGuiComponentFrameWnd()
{
    // The base classes tear the child widgets down after this destructor; the focus leaves them then, and the
    // application's signal must not reach this part of the object any more.
    disconnect(m_focusConnection);
    m_closing = true;
}

std::vector<ZCGuiView*> ZRCGuiComponentFrameWnd::GetViews() const
{
    // findChildren walks depth first and lists a widget before its children.
    const QList<ZCGuiView*> found = findChildren<ZCGuiView*>();
    return {found.begin(), found.end()};
}

void ZRCGuiComponentFrameWnd::SetActiveView(ZCGuiView* view)
{
    if (view == m_activeView || m_closing) {
        return;
    }
    // Guarded, because the handlers called below may delete the old view; the new view is then
    // handed null as its predecessor.
    const QPointer<ZCGuiView> previous = m_activeView;
    // Stored before the handlers run, so that they already see the new view as active and a nested
    // SetActiveView works from the current state.
    m_activeView = view;
    if (previous) {
        previous->OnActivateView(false, view, previous);
    }
    // Skipped when the old view's handler destroyed the new view or made another one active:
    // m_activeView then no longer equals view.
    if (view && view == m_activeView) {
        view->OnActivateView(true, view, previous);
    }
}

void ZRCGuiComponentFrameWnd::InitialUpdateFrame(int show)
{
    // Guarded copies, because one view's OnInitialUpdate may delete others that are still waiting
    // in the list.
    std::vector<QPointer<ZCGuiView>> views;
    for (ZCGuiView* view : GetViews()) {
        views.emplace_back(view);
    }
    for (const QPointer<ZCGuiView>& view : views) {
        if (view) {
            view->OnInitialUpdate();
        }
    }
    if (!m_activeView) {
        for (const QPointer<ZCGuiView>& view : views) {
            if (view) {
                SetActiveView(view);
                break;
            }
        }
    }
    ActivateFrame(show);
}

void ZRCGuiComponentFrameWnd::ActivateFrame(int show)
{
    if (show == 0 || m_closing) {
        return;
    }
    QMdiSubWindow* subWindow = GetMdiSubWindow();
    if (!subWindow) {
        return;
    }
    QWidget::show();
    subWindow->show();
    if (QMdiArea* area = subWindow->mdiArea()) {
        area->setActiveSubWindow(subWindow);
    }
}

void ZRCGuiComponentFrameWnd::CloseFrame()
{
    if (m_closing) {
        return;
    }
    if (QMdiSubWindow* subWindow = GetMdiSubWindow()) {
        subWindow->close();
    } else {
        // No sub-window surrounds the frame here, so it must delete itself once it is closed.
        setAttribute(Qt::WA_DeleteOnClose);
        close();
    }
}

bool ZRCGuiComponentFrameWnd::RestoreLayout()
{
    const QByteArray state = ZRCSettingsStore::Open()->value(LayoutKey(m_settingsId)).toByteArray();
    return !state.isEmpty() && restoreState(state);
}

void ZRCGuiComponentFrameWnd::SavePersistency() const
{
    ZRCSettingsStore::Open()->setValue(LayoutKey(m_settingsId), saveState());
}

bool ZRCGuiComponentFrameWnd::RouteCommand(unsigned id)
{
    if (m_activeView && m_activeView->OnCommand(id)) {
        return true;
    }
    auto* component = qobject_cast<ZRCGuiComponentDoc*>(m_document.data());
    // The cast gives null for a destroyed document as well as for one that is no component
    // document; the command then counts as not handled.
    return component && component->OnCommand(id);
}

bool ZRCGuiComponentFrameWnd::RouteCommandUI(ZCGuiCmdUI& cmdUI)
{
    if (m_activeView && m_activeView->OnCommandUI(cmdUI)) {
        return true;
    }
    auto* component = qobject_cast<ZRCGuiComponentDoc*>(m_document.data());
    return component && component->OnCommandUI(cmdUI);
}

QMdiSubWindow* ZRCGuiComponentFrameWnd::GetMdiSubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void ZRCGuiComponentFrameWnd::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        // Set first, so that focus changes during the steps below cannot activate a view again,
        // and a second close event neither saves nor detaches twice.
        m_closing = true;
        SavePersistency();
        DetachViews();
        m_activeView = nullptr;
    }
    event->accept();
}

void ZRCGuiComponentFrameWnd::FollowFocus(QWidget* now)
{
    // now is null when the application loses the focus; the active view is kept then, so commands
    // still have a target.
    if (!now || m_closing || !isAncestorOf(now)) {
        return;
    }
    // Walks outwards from the focused widget, so with nested views the innermost one becomes
    // active.
    for (QWidget* widget = now; widget && widget != this; widget = widget->parentWidget()) {
        if (auto* view = qobject_cast<ZCGuiView*>(widget)) {
            SetActiveView(view);
            return;
        }
    }
}

void ZRCGuiComponentFrameWnd::DetachViews()
{
    for (ZCGuiView* view : GetViews()) {
        if (ZCGuiDocument* document = view->GetDocument()) {
            document->RemoveView(view);
        }
    }
}
