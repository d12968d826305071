/*
 * Keeps a document and its views pointing at each other: m_views here and m_document in each view
 * change together. UpdateAllViews passes a hint through the views and then signals the state
 * change, allowing for views or the document itself disappearing on the way.
 */
#include "ZCGuiDocument.h"

#include "ZCGuiView.h"

#include <QPointer>
#include <algorithm>

ZCGuiDocument::ZCGuiDocument() = default;

ZCGuiDocument::~ZCGuiDocument()
{
    const auto views = m_views;
    m_views.clear();
    for (ZCGuiView* view : views) {
        // Without this, a view destroyed later would call RemoveView on a document that no longer
        // exists.
        view->m_document = nullptr;
    }
}

void ZCGuiDocument::UpdateAllViews(ZCGuiView* sender, long hint, QObject* object)
{
    std::vector<QPointer<ZCGuiView>> snapshot;
    snapshot.reserve(m_views.size());
    for (ZCGuiView* view : m_views) {
        snapshot.emplace_back(view);
    }
    // Turns null if an OnUpdate deletes this document; it is tested before each use of a member
    // after such a call.
    const QPointer<ZCGuiDocument> self(this);
    for (const QPointer<ZCGuiView>& view : snapshot) {
        if (!self) {
            return;
        }
        // A view being destroyed has detached itself already, so HasView also covers views whose QObject
        // part has not gone yet.
        if (view.isNull() || view.data() == sender || !HasView(view.data())) {
            continue;
        }
        view->OnUpdate(sender, hint, object);
    }
    if (self) {
        NotifyStateChanged();
    }
}

bool ZCGuiDocument::HasView(const ZCGuiView* view) const
{
    return std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

void ZCGuiDocument::AddView(ZCGuiView* view)
{
    if (!view || HasView(view)) {
        return;
    }
    // A view has one document at a time, so it leaves the old one's list before joining this one.
    if (view->m_document && view->m_document != this) {
        view->m_document->RemoveView(view);
    }
    m_views.push_back(view);
    view->m_document = this;
}

void ZCGuiDocument::RemoveView(ZCGuiView* view)
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end()) {
        return;
    }
    m_views.erase(found);
    view->m_document = nullptr;
}
