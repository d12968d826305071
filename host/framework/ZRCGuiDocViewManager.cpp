/*
 * Opens frames from registered templates and passes activation and aspects between components.
 * OpenFrame creates a frame and its view by class name, records the frame and runs its initial
 * update; the lookup, activation and closing methods then work from those records. Records hold
 * guarded pointers, since frames are deleted on their own schedule, and closing frames are
 * filtered out. Components are held as plain pointers, which stay valid because each one
 * unregisters in its destructor. Callbacks may change these lists, so loops that call out to
 * components or close frames work on copies.
 */
#include "ZRCGuiDocViewManager.h"

#include "ZCGuiClassFactory.h"
#include "ZCGuiSharedMultiDocTemplate.h"
#include "ZRCGuiComponentDoc.h"
#include "ZRCGuiComponentFrameWnd.h"
#include "ZRCGuiUpdateNotice.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

ZRCGuiDocViewManager& ZRCGuiDocViewManager::Instance()
{
    static ZRCGuiDocViewManager instance;
    return instance;
}

ZRCGuiDocViewManager::ZRCGuiDocViewManager() = default;

ZRCGuiDocViewManager::~ZRCGuiDocViewManager() = default;

void ZRCGuiDocViewManager::SetMdiArea(QMdiArea* area)
{
    m_mdiArea = area;
}

bool ZRCGuiDocViewManager::RegisterDocTemplate(long componentId,
                                               std::unique_ptr<ZCGuiSharedMultiDocTemplate> docTemplate)
{
    if (!docTemplate || m_templates.count(componentId) != 0) {
        return false;
    }
    m_templates.emplace(componentId, std::move(docTemplate));
    return true;
}

std::unique_ptr<ZCGuiSharedMultiDocTemplate> ZRCGuiDocViewManager::UnregisterDocTemplate(long componentId)
{
    const auto found = m_templates.find(componentId);
    if (found == m_templates.end()) {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise destroy the template together with its map
    // entry.
    std::unique_ptr<ZCGuiSharedMultiDocTemplate> docTemplate = std::move(found->second);
    m_templates.erase(found);
    return docTemplate;
}

ZCGuiSharedMultiDocTemplate* ZRCGuiDocViewManager::GetDocTemplate(long componentId) const
{
    const auto found = m_templates.find(componentId);
    return found == m_templates.end() ? nullptr : found->second.get();
}

ZCGuiDocument* ZRCGuiDocViewManager::GetDocument(long componentId) const
{
    const ZCGuiSharedMultiDocTemplate* docTemplate = GetDocTemplate(componentId);
    if (!docTemplate) {
        return nullptr;
    }
    const std::vector<ZCGuiDocument*> documents = docTemplate->GetDocuments();
    return documents.empty() ? nullptr : documents.front();
}

ZRCGuiComponentFrameWnd* ZRCGuiDocViewManager::OpenFrame(long templateId, ZCGuiDocument* document, int show)
{
    ZCGuiSharedMultiDocTemplate* docTemplate = GetDocTemplate(templateId);
    if (!docTemplate) {
        return nullptr;
    }
    QWidget* widget = ZCGuiClassFactory::Create(docTemplate->GetFrameClass(), document, nullptr);
    auto* frame = qobject_cast<ZRCGuiComponentFrameWnd*>(widget);
    // Either nothing was created or the class is not a component frame; deleting a null widget
    // does nothing.
    if (!frame) {
        delete widget;
        return nullptr;
    }
    frame->SetDocument(document);
    ZCGuiView* view = ZCGuiClassFactory::CreateView(docTemplate->GetViewClass(), document, frame);
    if (!view) {
        // The view is created after the frame because the frame is passed to it as parent. Up to
        // here neither the template nor m_frames has changed, so a failed opening leaves no trace
        // in them.
        delete frame;
        return nullptr;
    }
    frame->setCentralWidget(view);
    docTemplate->AddDocument(document);
    // Drops the records of frames destroyed since the last opening, so that the list does not grow
    // with each open and close.
    std::erase_if(m_frames, [](const FrameRecord& record) { return record.frame.isNull(); });
    m_frames.push_back({templateId, frame});

    if (m_mdiArea) {
        // Must come before InitialUpdateFrame: the activation at its end looks for the sub-window
        // and does nothing without one.
        m_mdiArea->addSubWindow(frame);
    }
    // The initial update runs view code that may destroy the frame; the caller then gets null
    // instead of a dangling pointer.
    const QPointer<ZRCGuiComponentFrameWnd> guard(frame);
    frame->InitialUpdateFrame(show);
    return guard.data();
}

std::vector<ZRCGuiComponentFrameWnd*> ZRCGuiDocViewManager::OpenFrames() const
{
    // Keeps the order of opening, so GetFrame returns the oldest open frame of a document.
    std::vector<ZRCGuiComponentFrameWnd*> frames;
    for (const FrameRecord& record : m_frames) {
        if (record.frame && !record.frame->IsClosing()) {
            frames.push_back(record.frame.data());
        }
    }
    return frames;
}

bool ZRCGuiDocViewManager::HasFrame(const ZCGuiDocument* document) const
{
    return GetFrame(document) != nullptr;
}

ZRCGuiComponentFrameWnd* ZRCGuiDocViewManager::GetFrame(const ZCGuiDocument* document) const
{
    if (!document) {
        return nullptr;
    }
    for (ZRCGuiComponentFrameWnd* frame : OpenFrames()) {
        if (frame->GetDocument() == document) {
            return frame;
        }
    }
    return nullptr;
}

bool ZRCGuiDocViewManager::ActivateFrame(long templateId, int show)
{
    for (const FrameRecord& record : m_frames) {
        if (record.templateId == templateId && record.frame && !record.frame->IsClosing()) {
            record.frame->ActivateFrame(show);
            return true;
        }
    }
    return false;
}

void ZRCGuiDocViewManager::CloseFrames(const ZCGuiDocument* document)
{
    // Collected before the first close, because closing runs view and document code that may
    // change m_frames or destroy another frame on the list. A null document matches the open
    // frames whose document is unset or already destroyed.
    std::vector<QPointer<ZRCGuiComponentFrameWnd>> frames;
    for (ZRCGuiComponentFrameWnd* frame : OpenFrames()) {
        if (frame->GetDocument() == document) {
            frames.emplace_back(frame);
        }
    }
    for (const QPointer<ZRCGuiComponentFrameWnd>& frame : frames) {
        if (frame) {
            frame->CloseFrame();
        }
    }
}

ZCGuiView* ZRCGuiDocViewManager::GetView(const ZCGuiDocument* document, const char* className) const
{
    if (!document || !className) {
        return nullptr;
    }
    for (ZCGuiView* view : document->GetViews()) {
        // Compares class names from Qt's meta-objects, so a view class without Q_OBJECT is found
        // only under the name of its nearest base that has it.
        if (view->inherits(className)) {
            return view;
        }
    }
    return nullptr;
}

void ZRCGuiDocViewManager::RegisterComponent(ZRCGuiComponentDoc* component)
{
    // A second registration is ignored, so a component gets each aspect once and keeps its place
    // in the order.
    if (component && std::find(m_components.begin(), m_components.end(), component) == m_components.end()) {
        m_components.push_back(component);
    }
}

void ZRCGuiDocViewManager::UnregisterComponent(ZRCGuiComponentDoc* component)
{
    // Runs from the component's base destructor, when its derived part is already gone. The active
    // pointer is therefore just cleared, without calling OnDeactivateComponent.
    std::erase(m_components, component);
    if (m_activeComponent == component) {
        m_activeComponent = nullptr;
    }
}

std::vector<ZRCGuiComponentDoc*> ZRCGuiDocViewManager::GetComponents() const
{
    return m_components;
}

void ZRCGuiDocViewManager::SetActiveComponent(ZRCGuiComponentDoc* component)
{
    if (component == m_activeComponent) {
        return;
    }
    if (ZRCGuiComponentDoc* previous = m_activeComponent) {
        previous->OnDeactivateComponent(component);
    }
    // The callback above may have destroyed the new component. Its address is only compared with
    // the list, not dereferenced: if A's handler deletes B during a switch from A to B, B is no
    // longer listed and no component is active afterwards.
    const bool registered =
        !component || std::find(m_components.begin(), m_components.end(), component) != m_components.end();
    m_activeComponent = registered ? component : nullptr;
}

void ZRCGuiDocViewManager::NotifyGuiComponents(const ZRCGuiUpdateAspect& aspect, ZRCGuiComponentDoc* sender,
                                               bool includeSender)
{
    // Handlers may register or destroy components, which would invalidate iterators into
    // m_components, so the loop runs over a guarded copy.
    std::vector<QPointer<ZRCGuiComponentDoc>> snapshot(m_components.begin(), m_components.end());
    for (const QPointer<ZRCGuiComponentDoc>& entry : snapshot) {
        // A component being destroyed has unregistered itself before its QObject part goes.
        ZRCGuiComponentDoc* component = entry.data();
        if (!component ||
            std::find(m_components.begin(), m_components.end(), component) == m_components.end()) {
            continue;
        }
        if (component == sender && !includeSender) {
            continue;
        }
        // The result is ignored: a component that handles the aspect does not keep it from those
        // after it.
        component->UpdateGUIComponent(aspect);
    }
}
