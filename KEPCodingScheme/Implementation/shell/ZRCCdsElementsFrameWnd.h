#pragma once

#include "framework/ZCGuiDocument.h"
#include "framework/ZRCGuiComponentFrameWnd.h"

class QLabel;
class QMenu;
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
    static constexpr int kModuleMenuId = 11761;
    // The restricted function that removes the modifiers from the module menu.
    static constexpr int kHiddenModifiersFunction = 6;

    explicit ZRCCdsElementsFrameWnd(QWidget* parent = nullptr);

    // The title: text 11733, followed by the locked marker while the configuration is locked.
    QString GetTitle() const;
    void UpdateTitle();
    void ActivateFrame(int show) override;

    ZRCGuiControlBar* GetLeftBar() const { return m_leftBar; }
    ZRCGuiControlBar* GetRightBar() const { return m_rightBar; }
    // The module menu of the tool bar: the pane toggles, then a sub-menu with the column choosers. Without
    // the modifiers while the rights hide them.
    QMenu* GetModuleMenu() const { return m_moduleMenu; }

private:
    // Enables the tool-bar buttons as their handlers answer.
    void UpdateBarCommands();
    void BuildModuleMenu();
    // Enables, checks and names the entries of menu as their handlers answer.
    void UpdateMenuCommands(QMenu* menu);

    ZRCGuiControlBar* m_leftBar;
    ZRCGuiControlBar* m_rightBar;
    QLabel* m_captionBar;
    QMenu* m_moduleMenu;
    QTimer* m_commandTimer;
};
