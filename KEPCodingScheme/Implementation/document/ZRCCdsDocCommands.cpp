// ZRCCdsDoc: the commands of the coding-scheme menus and tool bars, adding next to the selection of the
// active pane, the check commands and the help window.
#include "ZRCCdsCommandIds.h"
#include "ZRCCdsComponentNotices.h"
#include "ZRCCdsDoc.h"
#include "ZRCCdsErrorsWindowFactory.h"
#include "ZRCCdsTextIds.h"
#include "ZRICdsElementView.h"
#include "ZRICdsErrorsWindow.h"
#include "ZRICdsPropertiesExpander.h"
#include "ZRICssSReadInterface.h"
#include "framework/ZCGuiCmdUI.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZCGuiDlgInformation.h"
#include "services/Txts.h"
#include "services/ZRCRmSService.h"
#include "views/ZRCCdsDialogLauncher.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

constexpr double kHelpSizeFactor = 1.1;

// A step's text as a menu item: its first letter the mnemonic, ampersands of element names kept as they are.
QString MenuText(QString text)
{
    // The doubling comes before the mnemonic is added, because the other order would double the
    // mnemonic's own ampersand too. "Paste R&D" first becomes "Paste R&&D" and then "&Paste R&&D",
    // which a menu shows as "Paste R&D" with P as the mnemonic.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + text;
}

ZRCGuiDocViewManager& Manager()
{
    return ZRCGuiDocViewManager::Instance();
}

// The application's main window: the window around the MDI area; null without one.
QWidget* MainWindow()
{
    QMdiArea* area = Manager().GetMdiArea();
    return area ? area->window() : nullptr;
}

// The document's element view of kind, or null.
ZRICdsElementView* ElementView(const ZCGuiDocument& document, Css::ZRCssElemType kind)
{
    // The views are tried in the order the document lists them, and the first match wins. A view
    // that does not implement the element view interface fails the cast and is skipped, so the
    // list may hold views of other types.
    for (ZCGuiView* view : document.GetViews()) {
        if (auto* elementView = dynamic_cast<ZRICdsElementView*>(view);
            elementView && elementView->GetElementKind() == kind) {
            return elementView;
        }
    }
    return nullptr;
}

// The kind of the element view that is the active view of the main window's active frame (without an
// MDI area: of the document's frame), or None when the active view is no element view of document.
Css::ZRCssElemType ActivePaneKind(const ZCGuiDocument& document)
{
    // The frame stays null when there is an MDI area without a current subwindow, or when the
    // subwindow's widget is of another class. Both cases end as None; the document's own frame is
    // no fallback for them.
    const ZRCGuiComponentFrameWnd* frame = nullptr;
    if (const QMdiArea* area = Manager().GetMdiArea()) {
        // The current subwindow is asked for, not the active one: Qt still reports it while the
        // application itself is not active.
        if (const QMdiSubWindow* subWindow = area->currentSubWindow()) {
            frame = qobject_cast<const ZRCGuiComponentFrameWnd*>(subWindow->widget());
        }
    } else {
        frame = Manager().GetFrame(&document);
    }
    const ZCGuiView* active = frame ? frame->GetActiveView() : nullptr;
    const auto* pane = dynamic_cast<const ZRICdsElementView*>(active);
    // A non-null pane implies a non-null active view, so the test of pane also guards the call to
    // GetDocument. The comparison matters because the active frame can show another document;
    // without it, a command sent to this document would act on the kind of a pane that is not its
    // own.
    return pane && active->GetDocument() == &document ? pane->GetElementKind() : Css::None;
}

// The column commands use the same texts as the pane toggles; the dots tell them apart and show
// that a further choice follows.
QString WithEllipsis(unsigned textId)
{
    return Txts::GetString(textId) + QStringLiteral("...");
}

// The explanations shown for instantaneous sampling (2) and for both methods (3); continuous sampling
// takes its texts from the text table.
QString ModifiersHelp()
{
    return QStringLiteral(
        "Modifiers describe behaviors in more detail. They must be defined in groups. Modifier groups can "
        "either be nominal or numerical. For instance, a modifier group ‘Direction’ (with modifiers ‘North’, "
        "‘South’, ‘West’ and ‘East’) linked to the behaviors ‘Walk’ and ‘Run’ or a numerical modifier group "
        "‘Loudness’ (with values ‘1’, ‘2’ and ‘3’) linked to the behaviors ‘Talk’ and ‘Cry’.");
}

// In the help texts, the second argument true goes with the short titles, and the explanations
// under them are added without it. Items are added in reading order, so a new paragraph must
// follow the title it belongs to.
void AddInstantaneousHelp(ZCGuiDlgInformation& help)
{
    help.AddTextItem(QStringLiteral("Subjects"), true);
    help.AddTextItem(QStringLiteral(
        "Subjects are the persons, animals or roles you are going to observe. For instance, ‘child 1’, "
        "‘child 2’ and ‘child 3’ or ‘Bird 1’, ‘Bird 2’, ‘Bird 3’ and ‘Bird 4’. One subject is pre-defined."));
    help.AddTextItem(QStringLiteral("Behaviors/samples"), true);
    help.AddTextItem(QStringLiteral(
        "Behaviors (samples) must be organized in groups. Samples in a group exclude each other."));
    help.AddTextItem(QStringLiteral("Modifiers"), true);
    help.AddTextItem(ModifiersHelp());
}

void AddMixedSamplingHelp(ZCGuiDlgInformation& help)
{
    help.AddTextItem(QStringLiteral("Subjects"), true);
    help.AddTextItem(
        QStringLiteral("Subjects are the persons, animals or roles you are going to observe. Click "
                       "‘Continuous Sampling’ and then ‘Add subject’ to define the subjects you are going to "
                       "observe in detail. Under ‘Instantaneous Sampling’ define the subjects you are going "
                       "to observe at regular time intervals. One instantaneous subject is pre-defined."));
    help.AddTextItem(QStringLiteral("Behaviors"), true);
    help.AddTextItem(QStringLiteral(
        "Behaviors are the actions you are going to record. For the Continuous subjects you can either "
        "define state events or point events. State events (like, for instance ‘Walking’) have a distinct "
        "start and end, point events are behaviors without a measurable or relevant duration (for instance, "
        "‘Nod’ or ‘Say yes’). Instantaneous samples, by definition, do not have a duration."));
    help.AddTextItem(QStringLiteral(
        "For the instantaneous subjects you must define mutually-exclusive groups of behaviors (samples). "
        "All the behaviors within a group should exclude each other. For the Continuous subjects you can "
        "either define mutually-exclusive groups or start-stop groups."));
    help.AddTextItem(QStringLiteral(
        "After you have defined your subjects and behaviors, you must link each subject to a behavior "
        "group. Click a subject name: its properties appear below the panes (when they are hidden, click the "
        "bar below the panes or choose View > Properties). Tick the behavior groups under ‘Behavior groups "
        "per subject’."));
    help.AddTextItem(QStringLiteral("Modifiers"), true);
    help.AddTextItem(ModifiersHelp());
}

// These titles and explanations are looked up when the window is filled, unlike the literals of
// the other two variants, so changes to them belong in the text table.
void AddContinuousHelp(ZCGuiDlgInformation& help)
{
    help.AddTextItem(Txts::GetString(TextSubjects), true);
    help.AddTextItem(Txts::GetString(TextHelpSubjects));
    help.AddTextItem(Txts::GetString(TextBehaviors), true);
    help.AddTextItem(Txts::GetString(TextHelpBehaviors));
    help.AddTextItem(Txts::GetString(TextHelpGroups));
    help.AddTextItem(Txts::GetString(TextHelpLinks));
    help.AddTextItem(Txts::GetString(TextModifiers), true);
    help.AddTextItem(Txts::GetString(TextHelpModifiers));
}

} // namespace

// Runs a menu or tool bar command. The result tells whether the id was handled here, not whether
// anything changed: a column command for a hidden pane does nothing and still returns true.
// Conditions that enable a command in OnCommandUI are partly tested again here, so a command that
// arrives by another way is still held back.
bool ZRCCdsDoc::OnCommand(unsigned id)
{
    switch (id) {
    case CmdOpenCodingScheme:
        // Cleared before OnOpenCds, so that whatever the call sets off already sees zero.
        m_activationSuppressed = 0;
        OnOpenCds();
        return true;
    case CmdToggleSubjects:
        // The present hidden state is passed as the wanted shown state, which makes this a toggle:
        // a hidden pane gives true and is shown, a visible one gives false and is hidden.
        OnShowSubjects(IsPaneHidden(Css::Subject));
        return true;
    case CmdToggleModifiers:
        OnShowAttributes(IsPaneHidden(Css::Modifier));
        return true;
    case CmdToggleProperties:
        if (ZRICdsPropertiesExpander* expander = PropertiesExpander()) {
            expander->SetPropertiesExpanded(!expander->IsPropertiesExpanded());
        }
        return true;
    case CmdSubjectColumns:
    case CmdBehaviorColumns:
    case CmdModifierColumns: {
        // Modifier is the fallback of this choice, which holds as long as the three labels above
        // are the ones leading here. A fourth column command would need its own branch.
        const Css::ZRCssElemType kind = id == CmdSubjectColumns    ? Css::Subject
                                        : id == CmdBehaviorColumns ? Css::Behavior
                                                                   : Css::Modifier;
        // A hidden pane offers no column chooser (see OnCommandUI).
        if (kind == Css::Behavior || !IsPaneHidden(kind)) {
            if (ZRICdsElementView* view = ElementView(*this, kind)) {
                view->OnChooseColumns();
            }
        }
        return true;
    }
    case CmdSettings:
    case CmdSettingsToolBar:
        OnShowCodingSchemeSettings();
        return true;
    case CmdCheck:
    case CmdCheckToolBar:
        OnCheckCodingScheme();
        return true;
    case CmdUndo:
        Undo();
        return true;
    case CmdRedo:
        Redo();
        return true;
    case CmdHelp:
        ShowHelpDlg();
        return true;
    case CmdNewElementWizard:
        NewElementWizard();
        return true;
    case CmdAssignRestrictions: {
        // Nothing to restrict, or no dialog for it: the command is disabled and does nothing.
        ZRCCdsDialogLauncher* launcher = RestrictionsLauncher();
        if (!launcher) {
            return false;
        }
        launcher->AssignRestrictions(*this, MainWindow());
        return true;
    }
    default:
        // 33403, 33408, 33409 and 11676 do nothing here.
        return false;
    }
}

// Sets the state of one menu or tool bar item from the document's present state. Ids not listed
// return false and leave cmdUI untouched. A condition changed here usually has a counterpart in
// OnCommand that must change with it.
bool ZRCCdsDoc::OnCommandUI(ZCGuiCmdUI& cmdUI)
{
    switch (cmdUI.GetID()) {
    case CmdOpenCodingScheme:
    case CmdReservedA:
    case CmdReservedB:
    case CmdSettings:
    case CmdSettingsToolBar:
    case CmdCheckToolBar:
    case CmdHelp:
        cmdUI.Enable(true);
        return true;
    case CmdToggleSubjects:
        cmdUI.Enable(true);
        // The check mark means that the pane is visible, so the hidden state is inverted.
        cmdUI.SetCheck(IsPaneHidden(Css::Subject) ? 0 : 1);
        cmdUI.SetText(Txts::GetString(TextSubjects));
        return true;
    case CmdToggleBehaviors:
        // The behaviors pane cannot be switched off by this command, which is why the behavior
        // column command below is enabled without asking whether its pane is hidden.
        cmdUI.Enable(false);
        cmdUI.SetText(Txts::GetString(TextBehaviors));
        return true;
    case CmdToggleModifiers:
        cmdUI.Enable(true);
        cmdUI.SetCheck(IsPaneHidden(Css::Modifier) ? 0 : 1);
        cmdUI.SetText(Txts::GetString(TextModifiers));
        return true;
    case CmdToggleProperties:
        cmdUI.Enable(true);
        // Without an expander there is no state to show, so the check mark is left as it was while
        // the item stays enabled.
        if (const ZRICdsPropertiesExpander* expander = PropertiesExpander()) {
            cmdUI.SetCheck(expander->IsPropertiesExpanded() ? 1 : 0);
        }
        return true;
    case CmdAssignRestrictions:
        // Uses the same helper as OnCommand, so the item is enabled under the conditions in which
        // the command finds a dialog to run.
        cmdUI.Enable(RestrictionsLauncher() != nullptr);
        return true;
    case CmdSubjectColumns:
        cmdUI.Enable(!IsPaneHidden(Css::Subject));
        cmdUI.SetText(WithEllipsis(TextSubjects));
        return true;
    case CmdBehaviorColumns:
        cmdUI.Enable(true);
        cmdUI.SetText(WithEllipsis(TextBehaviors));
        return true;
    case CmdModifierColumns:
        cmdUI.Enable(!IsPaneHidden(Css::Modifier));
        cmdUI.SetText(WithEllipsis(TextModifiers));
        return true;
    // The menu command depends on the active component, while its tool bar twin is enabled above
    // without a condition; both run the same check.
    case CmdCheck:
        cmdUI.Enable(IsActiveComponent());
        return true;
    case CmdUndo:
        cmdUI.Enable(CanUndo());
        // The text is set even when there is nothing to undo, so a disabled item does not keep the
        // name of an earlier step.
        cmdUI.SetText(MenuText(GetUndoText()));
        return true;
    case CmdRedo:
        cmdUI.Enable(CanRedo());
        cmdUI.SetText(MenuText(GetRedoText()));
        return true;
    case CmdNewElementWizard:
        cmdUI.Enable(!IsEditingLocked() &&
                     ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::NewElementWizard) != nullptr);
        return true;
    case CmdShowToolBar:
        cmdUI.SetCheck(GetShowToolbar());
        cmdUI.Enable(IsActiveComponent());
        return true;
    default:
        return false;
    }
}

// Gives null when there is no read interface, when no element can be restricted, or when no
// launcher exists for the dialog. The interface is tested first because the candidates are read
// through it.
ZRCCdsDialogLauncher* ZRCCdsDoc::RestrictionsLauncher() const
{
    if (!m_readInterface || m_readInterface->GetRestrictionCandidates().empty()) {
        return nullptr;
    }
    return ZRCCdsDialogLauncher::For(ZRCCdsDialogLauncher::Dialog::AssignRestrictions);
}

int ZRCCdsDoc::GetShowToolbar() const
{
    QWidget* mainWindow = MainWindow();
    const QWidget* toolBar = mainWindow ? mainWindow->findChild<QWidget*>(kMainToolBarName) : nullptr;
    // Visibility is asked relative to the main window, so a tool bar that is switched on counts as
    // shown even while the main window itself is hidden. A found tool bar implies a main window,
    // so the pointer passed here is not null.
    return toolBar && toolBar->isVisibleTo(mainWindow) ? 1 : 0;
}

// Opens nothing itself: it sends the aspect and leaves the reaction to the receivers. The menu,
// tool bar and rebar commands all end here.
void ZRCCdsDoc::OnShowCodingSchemeSettings()
{
    SendAspect(kAspectShowSettings);
}

void ZRCCdsDoc::OnClickedRebarSettings()
{
    OnShowCodingSchemeSettings();
}

void ZRCCdsDoc::OnCheckCodingScheme()
{
    // The errors window is made on first use and kept in the member for later checks. The member
    // is tested again afterwards because the factory may yield no window.
    if (!m_errorsDlg) {
        SetErrorsWindow(ZRCCdsErrorsWindowFactory::Make(*this));
    }
    if (!m_errorsDlg) {
        // No window to show the errors in: the check still runs, so the panes' marks are current.
        CheckAllElem();
        return;
    }
    m_errorsDlg->ShowWindow();
    // Refreshed on every request, not just after creation, so a window that was already open does
    // not keep showing the results of an earlier check.
    m_errorsDlg->Refresh();
}

void ZRCCdsDoc::OnClickedRebarCheckCds()
{
    OnCheckCodingScheme();
}

void ZRCCdsDoc::OnAddElementBelow()
{
    if (IsEditingLocked()) {
        return;
    }
    // The active pane decides what is added: with the subjects pane active a subject is inserted,
    // and with no element view of this document active nothing happens.
    const Css::ZRCssElemType kind = ActivePaneKind(*this);
    if (kind == Css::None) {
        return;
    }
    InsertNewElement(kind);
}

void ZRCCdsDoc::OnAddGroupBelow()
{
    // Behavior and modifier groups are added from their panes; the subjects pane takes none.
    if (IsEditingLocked()) {
        return;
    }
    switch (ActivePaneKind(*this)) {
    case Css::Behavior:
        AddNewBehaviorGroup(false, false, false);
        break;
    case Css::Modifier:
        AddNewAttributeGroup(false, DialogTypeNewGroup, -1);
        break;
    default:
        break;
    }
}

// Keeps at most one help window per document. The texts are chosen when the window is built, so
// while it stays open a further request shows it again with the same texts, even if the sampling
// method has changed since.
void ZRCCdsDoc::ShowHelpDlg()
{
    if (m_helpDlg) {
        m_helpDlg->ShowWindow();
        return;
    }
    m_helpDlg = new ZCGuiDlgInformation(MainWindow(), Txts::GetString(TextHelp), kHelpSizeFactor);
    // The window deletes itself soon after it is closed; from the close on, a request builds a new one.
    connect(m_helpDlg.data(), &ZCGuiDlgInformation::Closed, this, [this] { m_helpDlg = nullptr; });
    switch (m_readInterface->GetSamplingMethod()) {
    case Css::SamplingContinuous:
        AddContinuousHelp(*m_helpDlg);
        break;
    case Css::SamplingInstantaneous:
        AddInstantaneousHelp(*m_helpDlg);
        break;
    case Css::SamplingBoth:
        AddMixedSamplingHelp(*m_helpDlg);
        break;
    // For any other sampling method the window appears with its title but without explanations,
    // and the closing empty line is left out too.
    default:
        m_helpDlg->ShowWindow();
        return;
    }
    m_helpDlg->AddEmptyLine();
    m_helpDlg->ShowWindow();
}
