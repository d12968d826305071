/*
 * Builds the bars, the caption strip and the module menu of the coding-scheme frame and keeps them
 * in step with the command handlers. Controls and handlers are tied together by command ids alone:
 * a click sends its id through RouteCommand, and the update methods ask RouteCommandUI about the
 * same id to learn the state to show. The left bar is polled by a timer, while a menu is refreshed
 * just before it opens. The title is worked out afresh from the lock state at each UpdateTitle and
 * copied to the MDI sub-window.
 */
#include "ZRCCdsElementsFrameWnd.h"

#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "framework/ZCGuiCmdUI.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZRCGuiControlBar.h"
#include "services/Txts.h"
#include "services/ZRCRmSService.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

ZRCCdsElementsFrameWnd::ZRCCdsElementsFrameWnd(QWidget* parent)
    : ZRCGuiComponentFrameWnd(kSettingsId, parent),
      m_leftBar(new ZRCGuiControlBar(kLeftBarId, Txts::GetString(TextCodingSchemeTitle), this)),
      m_rightBar(new ZRCGuiControlBar(kRightBarId, Txts::GetString(TextCodingSchemeTitle), this)),
      m_captionBar(new QLabel(this)), m_moduleMenu(new QMenu(Txts::GetString(TextCodingSchemeTitle), this)),
      m_commandTimer(new QTimer(this))
{
    m_leftBar->setIconSize(QSize(16, 16));
    m_leftBar->AddCommand(CmdCheckToolBar, Txts::GetString(TextCheck),
                          style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_leftBar->AddCommand(CmdSettingsToolBar, Txts::GetString(TextSettings),
                          style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // The bar reports just an id; the frame's routing decides who handles it.
    connect(m_leftBar, &ZRCGuiControlBar::CommandTriggered, this, [this](unsigned id) { RouteCommand(id); });
    // Needs both m_moduleMenu and m_rightBar, because it also puts the menu's button on the right
    // bar.
    BuildModuleMenu();
    for (ZRCGuiControlBar* bar : {m_leftBar, m_rightBar}) {
        bar->setMovable(false);
        addToolBar(Qt::TopToolBarArea, bar);
    }

    // The caption bar sits above the views, below the tool bar.
    m_captionBar->setText(Txts::GetString(TextCodingSchemeCaption));
    // The style sheet below selects the label by this object name, so the two strings must change
    // together or the colours are lost.
    m_captionBar->setObjectName(QStringLiteral("CdsCaptionBar"));
    m_captionBar->setContentsMargins(8, 3, 8, 3);
    QFont font = m_captionBar->font();
    font.setBold(true);
    m_captionBar->setFont(font);
    m_captionBar->setStyleSheet(QStringLiteral("#CdsCaptionBar { background: #4a6a8a; color: white; }"));
    // The label takes the main window's menu-bar slot, and the window takes ownership of it.
    setMenuWidget(m_captionBar);

    connect(m_commandTimer, &QTimer::timeout, this, &ZRCCdsElementsFrameWnd::UpdateBarCommands);
    // A change in a handler's answer reaches the buttons within about 300 ms. The direct call
    // below sets the first state without that wait.
    m_commandTimer->start(300);
    UpdateBarCommands();
    UpdateTitle();
}

QString ZRCCdsElementsFrameWnd::GetTitle() const
{
    QString title = Txts::GetString(TextCodingSchemeTitle);
    // The marker needs both conditions: with no coding-scheme document registered, the plain title
    // is returned even while the configuration is locked.
    if (dynamic_cast<ZRCCdsDoc*>(ZRCGuiDocViewManager::Instance().GetDocument(ZRCCdsDoc::kTemplateId)) &&
        ZRCRmSService::Instance().IsConfigLocked()) {
        title += QLatin1Char(' ') + Txts::GetString(TextReadOnly);
    }
    return title;
}

void ZRCCdsElementsFrameWnd::UpdateTitle()
{
    setWindowTitle(GetTitle());
    // The sub-window has a title of its own and is absent while the frame is not in an MDI area.
    if (QMdiSubWindow* sub = GetMdiSubWindow()) {
        sub->setWindowTitle(windowTitle());
    }
}

void ZRCCdsElementsFrameWnd::ActivateFrame(int show)
{
    UpdateTitle();
    ZRCGuiComponentFrameWnd::ActivateFrame(show);
    // The buttons follow their handlers from the first moment, not from the next tick of the timer.
    UpdateBarCommands();
    // With 0 the title and buttons are refreshed, but the sub-window keeps its flags and size.
    if (show == 0) {
        return;
    }
    if (QMdiSubWindow* sub = GetMdiSubWindow()) {
        // No system menu and so none of its buttons on the sub-window: the frame fills the MDI area, and it
        // closes when its last pane is hidden.
        constexpr Qt::WindowFlags kFlags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        // Repeated activations leave flags that already match alone.
        if (sub->windowFlags() != kFlags) {
            sub->setWindowFlags(kFlags);
        }
        sub->setSystemMenu(nullptr);
        sub->showMaximized();
    }
}

void ZRCCdsElementsFrameWnd::UpdateBarCommands()
{
    // A timer tick that arrives while the frame is closing must not route commands any more.
    if (IsClosing()) {
        return;
    }
    for (QAction* action : m_leftBar->actions()) {
        // An action without an id, such as a separator, has no handler to ask.
        if (!action->data().isValid()) {
            continue;
        }
        ZCGuiCmdUI cmdUI(action->data().toUInt());
        const bool answered = RouteCommandUI(cmdUI);
        // A command that nobody answers is disabled, whatever state cmdUI holds.
        action->setEnabled(answered && cmdUI.IsEnabled());
    }
}

void ZRCCdsElementsFrameWnd::BuildModuleMenu()
{
    // Gives the name "moduleMenu11761".
    m_moduleMenu->setObjectName(QStringLiteral("moduleMenu%1").arg(kModuleMenuId));
    // The captions until the handlers name the entries.
    const auto add = [this](QMenu* menu, unsigned id, const QString& text, bool checkable) {
        QAction* action = menu->addAction(text);
        action->setData(id);
        action->setCheckable(checkable);
        // Clicking a checkable entry flips its mark at once, but the next opening of the menu
        // overwrites it with the handler's answer.
        connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    };
    // An installation that hides the modifiers offers neither their pane nor their column chooser.
    const bool modifiers = !ZRCRmSService::Instance().GetIsHidden(kHiddenModifiersFunction);
    add(m_moduleMenu, CmdToggleSubjects, Txts::GetString(TextSubjects), true);
    add(m_moduleMenu, CmdToggleBehaviors, Txts::GetString(TextBehaviors), true);
    // The right is read once, during construction, so a later change does not alter this frame's
    // menu.
    if (modifiers) {
        add(m_moduleMenu, CmdToggleModifiers, Txts::GetString(TextModifiers), true);
    }
    add(m_moduleMenu, CmdToggleProperties, Txts::GetString(TextProperties), true);
    QMenu* columns = m_moduleMenu->addMenu(tr("&Columns"));
    add(columns, CmdSubjectColumns, Txts::GetString(TextSubjects), false);
    add(columns, CmdBehaviorColumns, Txts::GetString(TextBehaviors), false);
    if (modifiers) {
        add(columns, CmdModifierColumns, Txts::GetString(TextModifiers), false);
    }

    // The sub-menu needs a connection of its own, since UpdateMenuCommands does not descend into
    // sub-menus.
    connect(m_moduleMenu, &QMenu::aboutToShow, this, [this] { UpdateMenuCommands(m_moduleMenu); });
    connect(columns, &QMenu::aboutToShow, this, [this, columns] { UpdateMenuCommands(columns); });
    // The right bar's button opens the menu wherever it is pressed: the command has no action of its own.
    QAction* dropDown = m_moduleMenu->menuAction();
    // UpdateBarCommands walks the left bar only, so the state of this button is not polled.
    dropDown->setData(CmdModuleMenu);
    dropDown->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    dropDown->setToolTip(Txts::GetString(TextCodingSchemeTitle));
    m_rightBar->setIconSize(QSize(16, 16));
    m_rightBar->addAction(dropDown);
    // The tool button exists only once the action has been added to the bar.
    if (auto* button = qobject_cast<QToolButton*>(m_rightBar->widgetForAction(dropDown))) {
        button->setPopupMode(QToolButton::InstantPopup);
    }
}

void ZRCCdsElementsFrameWnd::UpdateMenuCommands(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->menu() || !action->data().isValid()) {
            continue;
        }
        ZCGuiCmdUI cmdUI(action->data().toUInt());
        const bool answered = RouteCommandUI(cmdUI);
        action->setEnabled(answered && cmdUI.IsEnabled());
        // Without a text from the handler the entry keeps its present caption.
        if (cmdUI.HasText()) {
            action->setText(cmdUI.GetText());
        }
        if (action->isCheckable()) {
            // Any value but 0 shows as checked. setChecked does not emit triggered, so the refresh
            // cannot run the command.
            action->setChecked(cmdUI.GetCheck() != 0);
        }
    }
}
