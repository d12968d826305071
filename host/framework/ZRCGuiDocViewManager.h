#pragma once

#include "ZCGuiDocument.h"
#include "ZCGuiView.h"

#include <QMdiArea>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

class ZCGuiSharedMultiDocTemplate;
class ZRCGuiComponentDoc;
class ZRCGuiComponentFrameWnd;
class ZRCGuiUpdateAspect;

// The host's doc/view manager: the registered components and which of them is active, the aspect codes
// they exchange, the document templates by component id and the frames opened through them. One instance
// per process. Works without a main window (frames are then hidden top-level windows); the application
// installs its MDI area so that frames open as its sub-windows.
class ZRCGuiDocViewManager
{
public:
    static ZRCGuiDocViewManager& Instance();

    ZRCGuiDocViewManager(const ZRCGuiDocViewManager&) = delete;
    ZRCGuiDocViewManager& operator=(const ZRCGuiDocViewManager&) = delete;

    // Not owned; null puts frames back into hidden top-level windows (frames already open stay where
    // they are).
    void SetMdiArea(QMdiArea* area);
    QMdiArea* GetMdiArea() const { return m_mdiArea; }

    // Document templates by component id. Registering takes ownership; false (and the template dropped)
    // when the id is taken already.
    bool RegisterDocTemplate(long componentId, std::unique_ptr<ZCGuiSharedMultiDocTemplate> docTemplate);
    // Gives the template back to the caller; frames opened with it stay open.
    std::unique_ptr<ZCGuiSharedMultiDocTemplate> UnregisterDocTemplate(long componentId);
    ZCGuiSharedMultiDocTemplate* GetDocTemplate(long componentId) const;
    // The first document opened with the component's template, or null.
    ZCGuiDocument* GetDocument(long componentId) const;

    // Opens a frame of the template for document: creates the frame and its top view by class name,
    // runs the initial update and, when show is not 0, activates the frame. Null when the template is not
    // registered or its classes cannot be created.
    ZRCGuiComponentFrameWnd* OpenFrame(long templateId, ZCGuiDocument* document, int show);
    // Frames that are open (not closing) for the document.
    bool HasFrame(const ZCGuiDocument* document) const;
    ZRCGuiComponentFrameWnd* GetFrame(const ZCGuiDocument* document) const;
    // Activates the first open frame of the template; false when there is none.
    bool ActivateFrame(long templateId, int show);
    // Sends every open frame of the document the close message.
    void CloseFrames(const ZCGuiDocument* document);

    // The first attached view of the document whose class is className or derives from it, or null.
    ZCGuiView* GetView(const ZCGuiDocument* document, const char* className) const;
    // The first attached view of the document that is a T (a view class or an interface views implement).
    template <class T> T* GetView(const ZCGuiDocument* document) const
    {
        if (!document) {
            return nullptr;
        }
        for (ZCGuiView* view : document->GetViews()) {
            if (auto* found = dynamic_cast<T*>(view)) {
                return found;
            }
        }
        return nullptr;
    }

    // Components register for their whole life (ZRCGuiComponentDoc does it itself).
    void RegisterComponent(ZRCGuiComponentDoc* component);
    void UnregisterComponent(ZRCGuiComponentDoc* component);
    std::vector<ZRCGuiComponentDoc*> GetComponents() const;

    // Makes component the active one. The component active before is told first, while it is still the
    // active one (OnDeactivateComponent(component)). Nothing happens when component is already active.
    void SetActiveComponent(ZRCGuiComponentDoc* component);
    ZRCGuiComponentDoc* GetActiveComponent() const { return m_activeComponent; }

    // Calls UpdateGUIComponent(aspect) on every registered component except sender (also on sender when
    // includeSender is true), in registration order. Components registered during the call do not get
    // the aspect; components destroyed during it are skipped.
    void NotifyGuiComponents(const ZRCGuiUpdateAspect& aspect, ZRCGuiComponentDoc* sender,
                             bool includeSender);

private:
    ZRCGuiDocViewManager();
    ~ZRCGuiDocViewManager();

    struct FrameRecord
    {
        long templateId;
        QPointer<ZRCGuiComponentFrameWnd> frame;
    };
    std::vector<ZRCGuiComponentFrameWnd*> OpenFrames() const;

    QPointer<QMdiArea> m_mdiArea;
    std::map<long, std::unique_ptr<ZCGuiSharedMultiDocTemplate>> m_templates;
    std::vector<FrameRecord> m_frames;
    std::vector<ZRCGuiComponentDoc*> m_components;
    ZRCGuiComponentDoc* m_activeComponent = nullptr;
};
