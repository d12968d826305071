#pragma once

#include <QMainWindow>
#include <QPointer>
#include <vector>

class QCloseEvent;
class QMdiSubWindow;
class ZCGuiCmdUI;
class ZCGuiDocument;
class ZCGuiView;

// The frame of a component's document: a main window (tool bars, a central view) that the doc/view
// manager opens through a document template, inside a sub-window of the application's MDI area, or as a
// hidden top-level window when no MDI area is installed (tests). Derived frame classes carry Q_OBJECT and a
// constructor (QWidget* parent) so that the class factory can create them by name.
class ZRCGuiComponentFrameWnd : public QMainWindow
{
    Q_OBJECT

public:
    // settingsId: the key of the frame's layout in the user's settings.
    explicit ZRCGuiComponentFrameWnd(long settingsId, QWidget* parent = nullptr);
    ~ZRCGuiComponentFrameWnd() override;

    long GetSettingsId() const { return m_settingsId; }

    // The document the frame was opened for (set by the doc/view manager); null once it is destroyed.
    ZCGuiDocument* GetDocument() const { return m_document; }
    void SetDocument(ZCGuiDocument* document) { m_document = document; }

    // Every view inside the frame, parents before their children.
    std::vector<ZCGuiView*> GetViews() const;

    // The view that has (or last had) the focus in this frame; commands go to it first. The frame follows
    // the keyboard focus; SetActiveView also makes a view active directly. Changing the active view calls
    // OnActivateView(false, ...) on the old view, then OnActivateView(true, ...) on the new one.
    ZCGuiView* GetActiveView() const { return m_activeView; }
    void SetActiveView(ZCGuiView* view);

    // After the views have been created: OnInitialUpdate on every view, parents first; the first view
    // becomes the active one unless a view is active already; then ActivateFrame(show).
    void InitialUpdateFrame(int show);

    // show not 0: shows the frame and makes it the MDI area's active sub-window. Without an MDI area the
    // frame stays hidden. show 0 changes nothing.
    virtual void ActivateFrame(int show);

    // The close message: closes the frame as if the user had closed it. Its layout is saved and its views
    // detach from their documents at once; the widgets are deleted once control returns to the event loop,
    // so that the view or button that asked may still finish its own handler.
    void CloseFrame();
    // True from the moment the frame starts closing.
    bool IsClosing() const { return m_closing; }

    // The layout of tool bars and docked windows, as SavePersistency stored it under the settings id.
    // False, and nothing changed, when nothing usable is stored.
    bool RestoreLayout();
    void SavePersistency() const;

    // Routes a command to the active view, then to the frame's document; true when one of them handled it.
    bool RouteCommand(unsigned id);
    bool RouteCommandUI(ZCGuiCmdUI& cmdUI);

    // The MDI sub-window around the frame, or null.
    QMdiSubWindow* GetMdiSubWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FollowFocus(QWidget* now);
    void DetachViews();

    long m_settingsId;
    QPointer<ZCGuiDocument> m_document;
    QPointer<ZCGuiView> m_activeView;
    bool m_closing = false;
    // The application-wide focus signal; cut in the destructor, before the child widgets go.
    QMetaObject::Connection m_focusConnection;
};
