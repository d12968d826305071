#pragma once

#include "ZCGuiCtrlGraphicBtn.h"

// A graphic button drawn by the application's style, so that it matches the desktop's own buttons; its
// theme is the widget's QStyle. With the tool-bar look it is drawn as a tool-bar button: the panel shows
// while hovered, pressed or checked (or always, with a border), as on tool bars. Content, colours and
// sizing are the base's.
class ZCGuiCtrlGraphicXPBtn : public ZCGuiCtrlGraphicBtn
{
    Q_OBJECT

public:
    explicit ZCGuiCtrlGraphicXPBtn(QWidget* parent = nullptr);

    void SetToolBarLook(bool toolBarLook);
    bool HasToolBarLook() const { return m_toolBarLook; }

protected:
    void DrawFace(QPainter& painter, const QRect& rect) const override;

private:
    bool m_toolBarLook = false;
};
