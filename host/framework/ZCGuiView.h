#pragma once

#include <QWidget>

class QObject;
class ZCGuiCmdUI;
class ZCGuiDocument;
class ZRCGuiComponentFrameWnd;

// A window that shows a document. It attaches itself to its document at construction and detaches when
// it is destroyed or when its frame closes. Views are found by class: each view class carries Q_OBJECT, so
// that the doc/view manager can find it by its class name and the class factory can create it by name.
class ZCGuiView : public QWidget
{
    Q_OBJECT

public:
    // document may be null (a view without document gets no hints).
    explicit ZCGuiView(ZCGuiDocument* document, QWidget* parent = nullptr);
    ~ZCGuiView() override;

    // Null once the view has been detached (its frame closed) or the document destroyed.
    ZCGuiDocument* GetDocument() const { return m_document; }
    // The frame that holds the view, or null.
    ZRCGuiComponentFrameWnd* GetParentFrame() const;

    // Called once by the frame after it has created all its views. The base refreshes the view as after
    // an update without hint.
    virtual void OnInitialUpdate();
    // The document changed: hint says what (the document's hint numbers), object what it concerns (may be
    // null). sender is the view that caused the change, or null. The base repaints the view.
    virtual void OnUpdate(ZCGuiView* sender, long hint, QObject* object);
    // The frame's active view changes from deactiveView to activateView; called on both views with
    // activate telling which of them this is. The base gives an activated view the keyboard focus when it
    // is shown and the focus is not already inside it.
    virtual void OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView* deactiveView);

    // Commands routed to the view by its frame (ZRCGuiComponentFrameWnd::RouteCommand); true when the view
    // handled the command or answered its state. The base handles none.
    virtual bool OnCommand(unsigned id);
    virtual bool OnCommandUI(ZCGuiCmdUI& cmdUI);

private:
    friend class ZCGuiDocument;
    ZCGuiDocument* m_document = nullptr;
};
