#pragma once

#include "framework/ZCGuiDocument.h"
#include "framework/ZRCGuiComponentFrameWnd.h"

class QLabel;
class QTimer;
class ZRCGuiControlBar;

// The frame of the coding-scheme editor: its tool bars, the caption bar and the main split view. Its title
// says when the configuration is locked; it always opens maximised in the application's MDI area.
class ZRCCdsElementsFrameWnd : public ZRCGuiComponentFrameWnd
{
    Q_OBJECT

public:
    static constexpr long kSettingsId = 11684;
    static constexpr int kLeftBarId = 11753;
    static constexpr int kRightBarId = 11759;
    static constexpr unsigned kCmdCheck = 33415;
    static constexpr unsigned kCmdSettings = 33414;

    explicit ZRCCdsElementsFrameWnd(QWidget* parent = nullptr);

    // The title: text 11733, followed by the locked marker while the configuration is locked.
    QString GetTitle() const;
    void UpdateTitle();
    void ActivateFrame(int show) override;

    ZRCGuiControlBar* GetLeftBar() const { return m_leftBar; }

private:
    // Enables the tool-bar buttons as their handlers answer.
    void UpdateBarCommands();

    ZRCGuiControlBar* m_leftBar;
    QLabel* m_captionBar;
    QTimer* m_commandTimer;
};
