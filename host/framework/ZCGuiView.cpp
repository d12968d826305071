/*
 * Base behaviour of a view: it attaches at construction, detaches at destruction, repaints on
 * updates, takes focus on activation and declines commands.
 */
#include "ZCGuiView.h"

#include "ZCGuiDocument.h"
#include "ZRCGuiComponentFrameWnd.h"

#include <QApplication>

ZCGuiView::ZCGuiView(ZCGuiDocument* document, QWidget* parent) : QWidget(parent)
{
    if (document) {
        document->AddView(this);
    }
}

ZCGuiView::~ZCGuiView()
{
    // Null when the document was destroyed first or has already removed this view.
    if (m_document) {
        m_document->RemoveView(this);
    }
}

ZRCGuiComponentFrameWnd* ZCGuiView::GetParentFrame() const
{
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* frame = qobject_cast<ZRCGuiComponentFrameWnd*>(widget)) {
            return frame;
        }
    }
    return nullptr;
}

void ZCGuiView::OnInitialUpdate()
{
    // A virtual call, so a derived OnUpdate also does the first refresh, with hint 0 and no
    // sender.
    OnUpdate(nullptr, 0, nullptr);
}

void ZCGuiView::OnUpdate(ZCGuiView*, long, QObject*)
{
    update();
}

void ZCGuiView::OnActivateView(bool activate, ZCGuiView* activateView, ZCGuiView*)
{
    // isAncestorOf does not count the view itself, hence the separate test; focus already in a
    // child widget stays there.
    if (activate && activateView == this && isVisible() && !isAncestorOf(QApplication::focusWidget()) &&
        QApplication::focusWidget() != this) {
        setFocus(Qt::OtherFocusReason);
    }
}

bool ZCGuiView::OnCommand(unsigned)
{
    return false;
}

bool ZCGuiView::OnCommandUI(ZCGuiCmdUI&)
{
    return false;
}
