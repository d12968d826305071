#pragma once

#include <QObject>
#include <vector>

class ZCGuiView;

// A document with the views that show it. A view attaches itself when it is constructed with the document
// and detaches when it is destroyed or its frame closes; the document never owns its views (their frames
// do). Destroying the document first leaves its views without a document.
class ZCGuiDocument : public QObject
{
    Q_OBJECT

public:
    ZCGuiDocument();
    ~ZCGuiDocument() override;
    ZCGuiDocument(const ZCGuiDocument&) = delete;
    ZCGuiDocument& operator=(const ZCGuiDocument&) = delete;

    // Calls OnUpdate(sender, hint, object) on every attached view except sender, in the order they
    // attached. Safe while views are created, detached or destroyed by the views it calls: it walks the
    // views attached when it started and skips those that have gone meanwhile; views attached during the
    // broadcast do not get this hint. Stops when a view destroys the document.
    void UpdateAllViews(ZCGuiView* sender, long hint, QObject* object);

    // Tells whoever shows the document's state beside its views (a window title, command states) that it
    // may have changed: after every UpdateAllViews, and when a view's selection changed.
    void NotifyStateChanged() { emit StateChanged(); }

signals:
    void StateChanged();

public:

    // The attached views in the order they attached.
    const std::vector<ZCGuiView*>& GetViews() const { return m_views; }
    bool HasView(const ZCGuiView* view) const;

    // Attaches and detaches views; ZCGuiView calls these itself. Attaching twice or detaching a view that
    // is not attached does nothing.
    void AddView(ZCGuiView* view);
    void RemoveView(ZCGuiView* view);

private:
    std::vector<ZCGuiView*> m_views;
};
