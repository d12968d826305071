/*
 * Runs the editor's main window around at most one open scheme, held in m_session. New, open,
 * import and recovery all end in ReplaceSession, which drops the old session, its recovery copy
 * and the remembered file state; callers ask MaybeSave first and set the new file state
 * afterwards. Menu commands go by number to the document's frame, or to the document itself while
 * it has no frame, and the same route answers whether they are enabled. Changes in the document or
 * the focus lead to one queued refresh of the commands and the title.
 */
#include "CdsMainWindow.h"

#include "CdiConverter.h"
#include "CdsHostComponent.h"
#include "CdsRecentFiles.h"
#include "CdsRecovery.h"
#include "CdsRightsSettings.h"
#include "CdsSchemeStorage.h"
#include "CdsSession.h"
#include "ZRCGuiUpdateNotice.h"
#include "ZRIApStNonConstInterface.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsComponentNotices.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsTextIds.h"
#include "document/ZRCCdsWarningIds.h"
#include "framework/ZCGuiCmdUI.h"
#include "framework/ZCGuiDocument.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZRCGuiInteraction.h"
#include "model/CssCodingScheme.h"
#include "services/Keprms.h"
#include "services/Txts.h"
#include "services/ZRCApStSettings.h"
#include "services/ZRCRmSDefaultService.h"
#include "services/ZRCRmSService.h"
#include "services/ZRCSettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <cstdio>
#include <optional>

namespace {

// Button numbers of the questions asked here. An answer is compared only with the buttons of its
// own question, so CdsFileWatch.cpp can use some of the same numbers in its own unnamed namespace.
// They must differ within one question.
constexpr int kTaskSave = 10;
constexpr int kTaskDiscard = 11;
constexpr int kTaskSaveAs = 12;
constexpr int kTaskAsBehaviors = 20; // what imported ELAN vocabularies become
constexpr int kTaskAsModifiers = 21;
constexpr int kTaskOpenCopy = 40;
constexpr int kTaskDiscardCopy = 41;
// Where the window was when it was last closed.
const QString kGeometryKey = QStringLiteral("MainWindow/geometry");
const QString kFilter = QStringLiteral("Coding schemes (*.cds.json *.json);;All files (*)");

ZRCGuiInteraction::FileOpenRequest FileRequest(const QString& title, const QString& initialName,
                                               QWidget* parent)
{
    ZRCGuiInteraction::FileOpenRequest request;
    request.title = title;
    request.filter = kFilter;
    request.defaultExtension = QStringLiteral("cds.json");
    request.initialName = initialName;
    request.options = ZRCGuiInteraction::FileMustExist | ZRCGuiInteraction::PathMustExist;
    request.parent = parent;
    return request;
}

// The one local file a drag carries, or an empty text.
QString DroppedFile(const QMimeData* data)
{
    // Two dragged files, a web address or plain text all give the empty result, which both drag
    // handlers take as a refusal. The tests run from left to right, so front() is reached only
    // when the list holds exactly one entry.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) {
        return {};
    }
    return data->urls().front().toLocalFile();
}

} // namespace

// The order in the body matters: the area is handed to the manager before any session can exist,
// and BuildMenus fills m_commands before a focus change can lead to UpdateCommands, which looks up
// one entry without testing for it. No scheme is opened here, so the title is the application's
// name alone at first.
CdsMainWindow::CdsMainWindow(QWidget* parent)
    : QMainWindow(parent), m_mdiArea(new QMdiArea(this)), m_recovery(std::make_unique<CdsRecovery>([this] {
          // Asked for at a later time, when there may be no session; the scheme pointer is then
          // null and the path empty. The remembered file state goes along with the scheme, and
          // OfferRecoveryCopies takes such a state back from a copy it opens.
          return CdsRecovery::Source{m_session ? &m_session->GetScheme() : nullptr, GetFilePath(),
                                     m_fileWatch.GetState()};
      })),
      m_host(std::make_unique<CdsHostComponent>([this] { EditSettings(); }, [this] { OnDocumentChanged(); }))
{
    setObjectName(QStringLiteral("CdsMainWindow"));
    m_mdiArea->setViewMode(QMdiArea::SubWindowView);
    m_mdiArea->setBackground(QColor(0x5A, 0x6B, 0x7C));
    setCentralWidget(m_mdiArea);
    setAcceptDrops(true);
    ZRCGuiDocViewManager::Instance().SetMdiArea(m_mdiArea);
    BuildMenus();
    statusBar()->showMessage(tr("Ready"));
    // The commands route to the focused pane.
    connect(qApp, &QApplication::focusChanged, this, [this] { OnDocumentChanged(); });
    UpdateTitle();
}

CdsMainWindow::~CdsMainWindow()
{
    // The session goes first, while the manager still has the area and the other members are
    // alive. The area is then withdrawn only if it is still this window's own, so an area set by
    // another window stays in place.
    m_session.reset();
    if (ZRCGuiDocViewManager::Instance().GetMdiArea() == m_mdiArea) {
        ZRCGuiDocViewManager::Instance().SetMdiArea(nullptr);
    }
}

// Creates a menu item that carries only a command number. It starts disabled, and UpdateCommands
// enables it once a frame or document answers for the number. Each number may be added once: a
// second item would take the first one's place in m_commands, and the first would never be
// refreshed again.
QAction* CdsMainWindow::AddCommand(QMenu* menu, unsigned id, const QString& text,
                                   const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    action->setData(id);
    action->setEnabled(false);
    // The text the action goes back to when no handler names it (an Undo without a scheme).
    action->setProperty("defaultText", text);
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    m_commands[id] = action;
    return action;
}

// Two kinds of items are built. Those added directly to a menu call this window and work without a
// scheme as far as their methods allow; those made by AddCommand go through RouteCommand and
// follow the document's answers. The tool bar reuses the same QAction objects, so an item's
// enabled state, text and icon are shared by menu and bar.
void CdsMainWindow::BuildMenus()
{
    QStyle* look = style();
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* newAction =
        file->addAction(look->standardIcon(QStyle::SP_FileIcon), tr("&New"), QKeySequence::New, this, [this] {
            // A cancelled MaybeSave makes NewScheme return false, and the wizard is then not
            // offered for the scheme that stayed open.
            if (NewScheme()) {
                OfferWizard();
            }
        });
    QAction* openAction = file->addAction(
        look->standardIcon(QStyle::SP_DialogOpenButton), tr("&Open..."), QKeySequence::Open, this, [this] {
            // Asked before the file dialog because OpenFile replaces the session without a
            // question of its own.
            if (!MaybeSave()) {
                return;
            }
            const std::optional<QString> path = ZRCGuiInteraction::Instance().GetOpenFileName(
                FileRequest(tr("Open Coding Scheme"), {}, this));
            if (path) {
                OpenFile(*path);
            }
        });
    QAction* saveAction = file->addAction(look->standardIcon(QStyle::SP_DialogSaveButton), tr("&Save"),
                                          QKeySequence::Save, this, [this] { Save(); });
    // The platform's Save As key may be none (offscreen, some desktops): the usual one is given outright.
    file->addAction(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    [this] { AskAndSaveAs(); });
    file->addSeparator();
    file->addAction(tr("&Import..."), this, [this] { AskAndImport(); })->setObjectName("importAction");
    file->addAction(tr("&Export..."), this, [this] { AskAndExport(); })->setObjectName("exportAction");
    file->addSeparator();
    QMenu* recent = file->addMenu(tr("Open &Recent"));
    recent->setObjectName("recentFilesMenu");
    // The list is read again each time the menu is about to open, so files added or removed since
    // then show up without a signal from CdsRecentFiles.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        const QStringList files = CdsRecentFiles::Files();
        for (const QString& path : files) {
            recent->addAction(QFileInfo(path).fileName() + "  (" + QFileInfo(path).absolutePath() + ")", this,
                              [this, path] {
                                  // An entry is removed only when opening it failed and the file
                                  // no longer exists. A file that is there but cannot be loaded
                                  // keeps its entry, and so does one whose opening was cancelled
                                  // in MaybeSave.
                                  if (MaybeSave() && !OpenFile(path) && !QFileInfo::exists(path)) {
                                      CdsRecentFiles::Remove(path);
                                  }
                              });
        }
        recent->setEnabled(!files.isEmpty());
        if (files.isEmpty()) {
            recent->addAction(tr("No recent files"))->setEnabled(false);
        }
    });
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    AddCommand(edit, CmdUndo, tr("&Undo"), QKeySequence::Undo)->setObjectName(QStringLiteral("undoAction"));
    QAction* redo = AddCommand(edit, CmdRedo, tr("&Redo"));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    QAction* cut = AddCommand(edit, CmdCut, tr("Cu&t"), QKeySequence::Cut);
    QAction* copy = AddCommand(edit, CmdCopy, tr("&Copy"), QKeySequence::Copy);
    QAction* paste = AddCommand(edit, CmdPaste, tr("&Paste"), QKeySequence::Paste);
    AddCommand(edit, CmdDelete, tr("&Delete"), QKeySequence::Delete);
    edit->addSeparator();
    // F2 is the panes' own key (some of them give it a meaning of their own), so the menu only names it.
    AddCommand(edit, CmdEditCell, tr("&Edit Cell") + QStringLiteral("\tF2"));
    AddCommand(edit, CmdToggleActive, tr("Acti&vate or Inactivate"));
    edit->addSeparator();
    AddCommand(edit, CmdSelectAll, tr("Select &All"), QKeySequence::SelectAll);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // A click flips a checkable item by itself. UpdateCommands then sets the mark from the
    // command's answer, so the mark follows the pane and not the click.
    AddCommand(view, CmdToggleSubjects, tr("&Subjects"))->setCheckable(true);
    AddCommand(view, CmdToggleModifiers, tr("&Modifiers"))->setCheckable(true);
    AddCommand(view, CmdToggleProperties, tr("&Properties"))->setCheckable(true);

    QMenu* scheme = menuBar()->addMenu(tr("&Coding Scheme"));
    QAction* check = AddCommand(scheme, CmdCheck, tr("&Check"), QKeySequence(Qt::Key_F7));
    // Key codes for the active pane (the stop codes are the behaviors pane's).
    QMenu* keys = scheme->addMenu(tr("&Generate Key Codes"));
    keys->setObjectName(QStringLiteral("generateKeyCodesMenu"));
    AddCommand(keys, CmdGeneratePaneStartCodes, tr("&Start Codes..."));
    AddCommand(keys, CmdGeneratePaneMissingStartCodes, tr("&Missing Start Codes"));
    AddCommand(keys, CmdGeneratePaneStopCodes, tr("S&top Codes..."));
    AddCommand(keys, CmdGeneratePaneMissingStopCodes, tr("M&issing Stop Codes"));
    AddCommand(scheme, CmdAssignRestrictions, tr("&Behavior Groups per Subject..."));
    AddCommand(scheme, CmdSettings, tr("S&ettings..."));
    scheme->addSeparator();
    QAction* wizard = AddCommand(scheme, CmdNewElementWizard, tr("Behavior &Wizard..."));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    AddCommand(help, CmdHelp, tr("&Coding Scheme Help"), QKeySequence::HelpContents);
    help->addSeparator();
    QAction* about =
        help->addAction(tr("&About %1").arg(QApplication::applicationName()), this, [this] { ShowAbout(); });
    about->setObjectName(QStringLiteral("aboutAction"));

    QToolBar* bar = addToolBar(tr("Main"));
    // The name is a constant of ZRCCdsDoc, so code on the document's side can find the bar by it;
    // a literal here could drift away from that constant.
    bar->setObjectName(QString::fromLatin1(ZRCCdsDoc::kMainToolBarName));
    bar->setMovable(false);
    bar->setIconSize(QSize(18, 18));
    bar->addAction(newAction);
    bar->addAction(openAction);
    bar->addAction(saveAction);
    bar->addSeparator();
    cut->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
    copy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    paste->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
    check->setIcon(look->standardIcon(QStyle::SP_DialogApplyButton));
    bar->addAction(cut);
    bar->addAction(copy);
    bar->addAction(paste);
    bar->addSeparator();
    bar->addAction(check);
    wizard->setIcon(QIcon::fromTheme(QStringLiteral("tools-wizard"),
                                     look->standardIcon(QStyle::SP_FileDialogDetailedView)));
    bar->addAction(wizard);
}

void CdsMainWindow::OfferWizard()
{
    // Without a session the document is null, and so is storage; the tests below run in order, so
    // the settings are read only when storage exists. A window that is not interactive, a locked
    // configuration or a wizard warning that is switched off ends the offer.
    const ZRCCdsDoc* document = GetDocument();
    ZRIApStNonConstInterface* storage = document ? document->GetAppStWriteIF() : nullptr;
    if (!m_interactive || !storage || ZRCRmSService::Instance().IsConfigLocked() ||
        storage->GetSettings()->GetWarning(kWarningWizard) == false) {
        return;
    }
    // Once the editor shows, and only for the scheme it was offered for.
    const CdsSession* session = m_session.get();
    // The session may be replaced before the timer fires. The captured pointer is only compared,
    // never followed, and since it was not null here, a match also proves that m_session holds a
    // session.
    QTimer::singleShot(0, this, [this, session] {
        if (m_session.get() == session) {
            m_session->GetDocument().NewElementWizard();
        }
    });
}

ZRCCdsDoc* CdsMainWindow::GetDocument() const
{
    return m_session ? &m_session->GetDocument() : nullptr;
}

bool CdsMainWindow::IsModified() const
{
    return m_session && m_session->GetScheme().IsModified();
}

QString CdsMainWindow::GetFilePath() const
{
    return m_session ? m_session->GetFilePath() : QString();
}

QAction* CdsMainWindow::GetCommandAction(unsigned id) const
{
    // Uses find and not the index operator, which would insert a null action for an unknown
    // number; the loop in UpdateCommands would then follow that null.
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

// Returns false when no scheme is open; otherwise the result is that of the handler. The frame
// comes first because it can pass the command on to its panes. The document is the fallback when
// it has no frame, as after ApplySettings has closed the frames.
bool CdsMainWindow::RouteCommand(unsigned id)
{
    ZRCCdsDoc* document = GetDocument();
    if (!document) {
        return false;
    }
    if (ZRCGuiComponentFrameWnd* frame = ZRCGuiDocViewManager::Instance().GetFrame(document)) {
        return frame->RouteCommand(id);
    }
    return document->OnCommand(id);
}

// Asks the same target that RouteCommand would use, so an item is enabled only where a click would
// reach a handler. With neither frame nor document, answered stays false: the items are disabled,
// the checkable ones unchecked, and Undo and Redo go back to their default texts.
void CdsMainWindow::UpdateCommands()
{
    ZRCCdsDoc* document = GetDocument();
    ZRCGuiComponentFrameWnd* frame = document ? ZRCGuiDocViewManager::Instance().GetFrame(document) : nullptr;
    for (const auto& [id, action] : m_commands) {
        ZCGuiCmdUI cmdUI(id);
        bool answered = false;
        if (frame) {
            answered = frame->RouteCommandUI(cmdUI);
        } else if (document) {
            answered = document->OnCommandUI(cmdUI);
        }
        action->setEnabled(answered && cmdUI.IsEnabled());
        // Undo and Redo name their step; the other items keep the menu's own texts.
        if (id == CmdUndo || id == CmdRedo) {
            const QString text =
                answered && cmdUI.HasText() ? cmdUI.GetText() : action->property("defaultText").toString();
            // Setting a text makes the action signal a change to its menu and bar, so an unchanged
            // text is left alone.
            if (action->text() != text) {
                action->setText(text);
            }
        }
        if (action->isCheckable()) {
            action->setChecked(answered && cmdUI.GetCheck() == 1);
        }
    }
    // Where the modifiers are a hidden function the editor keeps their pane hidden, so it is not offered.
    m_commands[CmdToggleModifiers]->setVisible(!ZRCRmSService::Instance().GetIsHidden(Keprms::ModifiersPane));
    UpdateTitle();
}

void CdsMainWindow::ShowAbout()
{
    ZRCGuiInteraction::MessageRequest request;
    request.caption = tr("About %1").arg(QApplication::applicationName());
    request.text =
        tr("%1 %2\n\nDefines the coding schemes of behavioural observations: subjects, behaviors in "
           "groups, modifiers, key codes, links and restrictions.\n\nBuilt with Qt %3.")
            .arg(QApplication::applicationName(), QApplication::applicationVersion(),
                 QString::fromLatin1(qVersion()));
    request.parent = this;
    ZRCGuiInteraction::Instance().Message(request);
}

// May be called many times in a row. The modified mark is set at once, while the costlier command
// refresh is queued a single time: three changes before the event loop runs again lead to one
// UpdateCommands.
void CdsMainWindow::OnDocumentChanged()
{
    setWindowModified(IsModified());
    if (m_commandsPending) {
        return;
    }
    m_commandsPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refresh, so that a change reported during UpdateCommands queues
            // another pass and is not lost.
            m_commandsPending = false;
            UpdateCommands();
        },
        Qt::QueuedConnection);
}

// With a session for plan.cds.json the title is "plan.cds.json[*] - " and the application name,
// and Qt replaces the placeholder. Without a session the name part is dropped, placeholder and
// lock marker included; IsModified is false then, so Qt needs no placeholder.
void CdsMainWindow::UpdateTitle()
{
    QString name = tr("Untitled");
    if (m_session && !m_session->GetFilePath().isEmpty()) {
        name = QFileInfo(m_session->GetFilePath()).fileName();
    }
    // The unsaved mark: Qt shows " *" at the placeholder while the window is modified.
    name += QStringLiteral("[*]");
    // The editor's frame fills the window, so its title's lock marker is shown here.
    if (ZRCRmSService::Instance().IsConfigLocked()) {
        name += QLatin1Char(' ') + Txts::GetString(TextReadOnly);
    }
    const QString title = (m_session ? name + " - " : QString()) + QApplication::applicationName();
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
    setWindowModified(IsModified());
}

void CdsMainWindow::ShowError(const QString& text, const QString& details)
{
    // Without a user to answer, a dialog would block the program, so the text goes to the standard
    // error stream. The details are left out there; callers put what matters most into the text.
    if (!m_interactive) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    ZRCGuiInteraction::MessageRequest request;
    request.text = text;
    request.details = details;
    request.icon = ZRCGuiInteraction::Icon::Error;
    request.parent = this;
    ZRCGuiInteraction::Instance().Message(request);
}

// Takes ownership of the new session and never asks about unsaved changes, so callers need a yes
// from MaybeSave or an unmodified scheme. The argument is built before the call, so old and new
// session exist side by side for a moment. File state and recovery copy are cleared here; setting
// them for the new scheme has to come after this call.
void CdsMainWindow::ReplaceSession(std::unique_ptr<CdsSession> session)
{
    // The scheme that goes was saved or its changes were given up: its recovery copy goes with it.
    m_recovery->Remove();
    m_fileWatch.Remember({});
    m_session.reset();
    m_session = std::move(session);
    if (m_session) {
        connect(&m_session->GetDocument(), &ZCGuiDocument::StateChanged, this,
                &CdsMainWindow::OnDocumentChanged);
    }
    // Called directly and not through the queue, so the commands and title fit the new session
    // when this returns.
    UpdateCommands();
}

// True means that the caller may replace the scheme or close the window. Don't Save leaves the
// modified flag set, so a caller that then gives up, for example at a cancelled file dialog, still
// has a modified scheme. Closing the question counts as cancel.
bool CdsMainWindow::MaybeSave()
{
    if (!IsModified()) {
        return true;
    }
    ZRCGuiInteraction::TaskRequest request;
    request.title = QApplication::applicationName();
    request.instruction = tr("Do you want to save the changes to the coding scheme?");
    request.content = tr("Your changes are lost if you do not save them.");
    request.buttons = {{kTaskSave, tr("Save")}, {kTaskDiscard, tr("Don't Save")}};
    request.defaultButton = kTaskSave;
    request.parent = this;
    switch (ZRCGuiInteraction::Instance().Task(request)) {
    case kTaskSave:
        // Save may itself end in a cancelled Save As or a failed write. Its false is passed on, so
        // the scheme is not replaced while its changes are unsaved.
        return Save();
    case kTaskDiscard:
        return true;
    default:
        return false;
    }
}

bool CdsMainWindow::NewScheme()
{
    if (!MaybeSave()) {
        return false;
    }
    // The empty path marks a scheme without a file: the title shows Untitled and Save asks for a
    // name.
    ReplaceSession(std::make_unique<CdsSession>(std::make_unique<CssCodingScheme>(), QString()));
    return true;
}

// Loads first and replaces the session only when that worked, so a file that cannot be read leaves
// the open scheme untouched. Unsaved changes are not asked about here.
bool CdsMainWindow::OpenFile(const QString& path)
{
    const QFileInfo info(path);
    CdsSchemeStorage::Loaded loaded = CdsSchemeStorage::Load(path, info.fileName());
    if (!loaded.scheme) {
        ShowError(loaded.error, QDir::toNativeSeparators(info.absoluteFilePath()));
        return false;
    }
    // A file may hold names and codes the editors would not let in; they are fitted, kept as elements, and
    // the scheme stays modified until it is saved with them.
    loaded.scheme->SetMaxNameLength(ZRCRmSService::Instance().GetRestrictionValue(Keprms::MaxNameLength));
    QStringList fittedNames;
    // The display names are collected now because the scheme is moved into the session below,
    // which leaves loaded.scheme empty.
    for (const long id : loaded.scheme->FitNamesAndCodes()) {
        fittedNames << QString::fromStdWString(loaded.scheme->GetElementDisplayName(id, true));
    }
    ReplaceSession(std::make_unique<CdsSession>(std::move(loaded.scheme), info.absoluteFilePath()));
    // ReplaceSession has just cleared the watch. Without this state, later changes by other
    // programs would not be measured against the version loaded here.
    m_fileWatch.Remember(loaded.state);
    CdsRecentFiles::Add(info.absoluteFilePath());
    statusBar()->showMessage(tr("Opened %1").arg(info.fileName()), 5000);
    if (!fittedNames.isEmpty()) {
        // Qt puts the count in place of %n and uses it to choose a translation's plural form;
        // three fitted elements read "3 element(s)" without a translation. The message comes last,
        // when the scheme is already in place behind it.
        ShowError(
            tr("In \"%1\", %n element(s) had a name or key code with tabs, line breaks or more characters "
               "than allowed. They were corrected; save the coding scheme to keep the corrections.",
               nullptr, static_cast<int>(fittedNames.size()))
                .arg(info.fileName()),
            fittedNames.join(QLatin1Char('\n')));
    }
    return true;
}

bool CdsMainWindow::AskAndImport()
{
    if (!MaybeSave()) {
        return false;
    }
    ZRCGuiInteraction::FileOpenRequest request;
    request.title = tr("Import");
    request.filter = ImportFilter();
    request.options = ZRCGuiInteraction::FileMustExist | ZRCGuiInteraction::PathMustExist;
    request.parent = this;
    const std::optional<QString> path = ZRCGuiInteraction::Instance().GetOpenFileName(request);
    if (!path) {
        return false;
    }
    bool asModifiers = false;
    // Only these three extensions lead to the question, in upper or lower case, so Terms.EAF asks
    // as well. For other files asModifiers stays false.
    if (path->endsWith(".ecv", Qt::CaseInsensitive) || path->endsWith(".etf", Qt::CaseInsensitive) ||
        path->endsWith(".eaf", Qt::CaseInsensitive)) {
        ZRCGuiInteraction::TaskRequest task;
        task.title = tr("Import");
        task.instruction = tr("What should the vocabularies become?");
        task.buttons = {{kTaskAsBehaviors, tr("Behavior groups")}, {kTaskAsModifiers, tr("Modifier groups")}};
        task.defaultButton = kTaskAsBehaviors;
        task.parent = this;
        const int answer = ZRCGuiInteraction::Instance().Task(task);
        // Closing the question gives neither number and ends the import, with the current scheme
        // still open.
        if (answer != kTaskAsBehaviors && answer != kTaskAsModifiers) {
            return false;
        }
        asModifiers = answer == kTaskAsModifiers;
    }
    return ImportFile(*path, asModifiers);
}

bool CdsMainWindow::AskAndExport()
{
    if (!m_session) {
        return false;
    }
    ZRCGuiInteraction::FileOpenRequest request;
    request.title = tr("Export");
    request.filter = ExportFilter();
    request.options = ZRCGuiInteraction::PathMustExist;
    request.parent = this;
    const std::optional<QString> path = ZRCGuiInteraction::Instance().GetSaveFileName(request);
    return path && ExportFile(*path);
}

QString CdsMainWindow::ImportFilter()
{
    QStringList filters;
    QString all;
    for (const CdiConverter::Format& format : CdiConverter::Formats()) {
        filters << QString("%1 (%2)").arg(tr(format.name), format.extensions);
        // Gathers the patterns of all formats for the combined entry, with a space between them.
        // Patterns *.a and *.b give "*.a *.b", and the finished filter starts with "All importable
        // files (*.a *.b)", followed by one entry per format, joined by ";;".
        all += QString(all.isEmpty() ? "" : " ") + format.extensions;
    }
    filters.prepend(tr("All importable files (%1)").arg(all));
    return filters.join(";;");
}

QString CdsMainWindow::ExportFilter()
{
    QStringList filters;
    for (const CdiConverter::Format& format : CdiConverter::Formats()) {
        if (format.canExport) {
            filters << QString("%1 (%2)").arg(tr(format.name), format.extensions);
        }
    }
    return filters.join(";;");
}

// The status bar always gets the short text. An empty report means that there is nothing to
// explain, so no dialog follows. Unlike ShowError, the variant without dialogs prints the details
// too.
void CdsMainWindow::ShowReport(const QString& text, const std::string& report)
{
    statusBar()->showMessage(text, 5000);
    if (report.empty()) {
        return;
    }
    if (!m_interactive) {
        std::fprintf(stderr, "%s\n%s", qPrintable(text), report.c_str());
        return;
    }
    ZRCGuiInteraction::MessageRequest request;
    request.text = text + "\n" +
                   tr("Some fields were kept for the other program, changed or could not cross; "
                      "the details list each of them.");
    request.details = QString::fromStdString(report);
    request.icon = ZRCGuiInteraction::Icon::Information;
    request.parent = this;
    ZRCGuiInteraction::Instance().Message(request);
}

// Imports into a scheme of its own and replaces the session only on success, so a cancel or an
// error leaves the open scheme as it was. As with OpenFile, the caller has asked about unsaved
// changes.
bool CdsMainWindow::ImportFile(const QString& path, bool asModifiers)
{
    CdiImportOptions options;
    options.vocabulariesAsModifiers = asModifiers;
    std::unique_ptr<QProgressDialog> progress;
    if (m_interactive) {
        progress = std::make_unique<QProgressDialog>(tr("Importing %1...").arg(QFileInfo(path).fileName()),
                                                     tr("Cancel"), 0, 1000, this);
        progress->setObjectName("importProgress");
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
    }
    // The callback gets a plain pointer, valid while progress owns the dialog, which covers the
    // whole Import call. It is null when the window is not interactive, and the import then cannot
    // be cancelled.
    QProgressDialog* dialog = progress.get();
    options.progress = [dialog](double done) {
        if (dialog == nullptr) {
            return true;
        }
        // The range is 0 to 1000, so a share of 0.25 becomes 250; finer steps show than with
        // percentages.
        dialog->setValue(static_cast<int>(done * 1000));
        // The import runs in this thread, so events are handled here to let the dialog paint and
        // take the click on Cancel. The dialog is window modal, which keeps the user from editing
        // this window's scheme meanwhile.
        QApplication::processEvents();
        return !dialog->wasCanceled();
    };
    CdiImportResult result = CdiConverter::Import(std::filesystem::path(path.toStdString()), options);
    // The dialog is taken away before a result is shown, so it does not stand in front of the
    // error or the report.
    progress.reset();
    // Tested before the scheme, so that a cancelled import is not reported as a failed one.
    if (result.cancelled) {
        statusBar()->showMessage(tr("Import cancelled"), 5000);
        return false;
    }
    if (!result.scheme) {
        ShowError(tr("\"%1\" cannot be imported:\n%2")
                      .arg(QFileInfo(path).fileName(), QString::fromStdString(result.error)),
                  path);
        return false;
    }
    // The imported scheme has no file of its own yet. Marking it modified makes MaybeSave ask
    // before it is replaced, and the empty path below sends the first Save to AskAndSaveAs.
    result.scheme->SetModified(true);
    ReplaceSession(std::make_unique<CdsSession>(std::move(result.scheme), QString()));
    UpdateTitle();
    ShowReport(tr("Imported %1").arg(QFileInfo(path).fileName()), result.report.Text());
    return true;
}

// Writes a copy for other programs. The session's path, its modified flag, the watch and the
// recent files are not touched here, so an export does not take the place of a save.
bool CdsMainWindow::ExportFile(const QString& path)
{
    if (!m_session) {
        return false;
    }
    // Brings the panes' current layout into the scheme first, as SaveAs does.
    m_session->GetDocument().SavePanesInfo();
    const CdiExportResult result =
        CdiConverter::Export(m_session->GetScheme(), std::filesystem::path(path.toStdString()));
    if (!result.error.empty()) {
        // Both values go into one arg call, which fills the two places in a single pass. With
        // chained calls, a file named a%2.txt would have part of its name replaced by the error
        // text.
        ShowError(tr("The coding scheme cannot be exported as \"%1\":\n%2")
                      .arg(QFileInfo(path).fileName(), QString::fromStdString(result.error)),
                  path);
        return false;
    }
    ShowReport(tr("Exported %1").arg(QFileInfo(path).fileName()), result.report.Text());
    return true;
}

bool CdsMainWindow::Save()
{
    if (!m_session) {
        return false;
    }
    // A copy, because SaveAs sets the session's path while its own parameter still refers to this
    // text.
    const QString path = m_session->GetFilePath();
    if (path.isEmpty()) {
        return AskAndSaveAs();
    }
    // The watch only decides. Save includes the case that the user agreed to overwrite, so the
    // same path is written again without further questions.
    switch (m_fileWatch.BeforeSave(path, this)) {
    case CdsFileWatch::SaveChoice::Save:
        return SaveAs(path);
    case CdsFileWatch::SaveChoice::SaveAs:
        return AskAndSaveAs();
    case CdsFileWatch::SaveChoice::Cancel:
        break;
    }
    return false;
}

bool CdsMainWindow::AskAndSaveAs()
{
    if (!m_session) {
        return false;
    }
    const std::optional<QString> path = ZRCGuiInteraction::Instance().GetSaveFileName(
        FileRequest(tr("Save Coding Scheme"), GetFilePath(), this));
    return path && SaveAs(*path);
}

// Writes the scheme and, only once that has worked, moves everything that describes the saved
// version: modified flag, path, watch, recovery copy and recent files. After a failure they keep
// their values, so the scheme still counts as unsaved and its recovery copy remains.
bool CdsMainWindow::SaveAs(const QString& path)
{
    if (!m_session) {
        return false;
    }
    // The panes' widths and visibility are part of the file.
    m_session->GetDocument().SavePanesInfo();
    const QFileInfo info(path);
    const CdsSchemeStorage::Saved saved =
        CdsSchemeStorage::Save(m_session->GetScheme(), path, info.fileName());
    if (!saved.saved) {
        // The result may still be true, when the user picks another name there and that save
        // works.
        return OfferSaveAsAfter(saved.error, info.absoluteFilePath());
    }
    m_session->GetScheme().SetModified(false);
    m_session->SetFilePath(info.absoluteFilePath());
    // The state of the version just written becomes the new measure; otherwise the editor's own
    // save would look like a change by another program.
    m_fileWatch.Remember(saved.state);
    m_recovery->Remove();
    CdsRecentFiles::Add(info.absoluteFilePath());
    UpdateTitle();
    statusBar()->showMessage(tr("Saved %1").arg(info.fileName()), 5000);
    return true;
}

// AskAndSaveAs leads back to SaveAs, which comes here again if the new place fails too. The round
// ends when a save works or the user cancels, and MaybeSave receives that final result.
bool CdsMainWindow::OfferSaveAsAfter(const QString& error, const QString& path)
{
    if (!m_interactive) {
        ShowError(error, path);
        return false;
    }
    ZRCGuiInteraction::TaskRequest request;
    request.title = QApplication::applicationName();
    request.instruction = tr("The coding scheme was not saved.");
    request.content = error + QStringLiteral("\n\n") + tr("Save it under another name or in another folder?");
    request.buttons = {{kTaskSaveAs, tr("Save As...")}};
    request.defaultButton = kTaskSaveAs;
    request.parent = this;
    return ZRCGuiInteraction::Instance().Task(request) == kTaskSaveAs && AskAndSaveAs();
}

void CdsMainWindow::CheckFileOnDisk()
{
    // A modified scheme is not offered a reload, since that would drop its changes; BeforeSave
    // asks about the other version when it is saved. This test is also why OpenFile can be called
    // below without MaybeSave.
    if (!m_session || IsModified() || GetFilePath().isEmpty()) {
        return;
    }
    if (m_fileWatch.OfferReload(GetFilePath(), this)) {
        OpenFile(GetFilePath());
    }
}

// Goes through the copies one by one, and a later one can replace an earlier one. If copies A and
// B are both opened, A counts as modified, so MaybeSave asks about it before B takes its place; a
// cancel there leaves B for the next start.
void CdsMainWindow::OfferRecoveryCopies()
{
    for (const CdsRecovery::Copy& copy : CdsRecovery::Leftovers()) {
        const QString name = copy.originalPath.isEmpty()
                                 ? tr("an untitled coding scheme")
                                 : QStringLiteral("\"%1\"").arg(QFileInfo(copy.originalPath).fileName());
        ZRCGuiInteraction::TaskRequest request;
        request.title = QApplication::applicationName();
        request.instruction =
            tr("A recovery copy of %1 from %2 was found.")
                .arg(name, copy.written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        request.content = tr("The editor ended without saving these changes%1. Open the copy as an unsaved "
                             "scheme, or discard it? Cancel keeps it for the next start.")
                              .arg(copy.originalPath.isEmpty()
                                       ? QString()
                                       : tr(" to %1").arg(QDir::toNativeSeparators(copy.originalPath)));
        request.buttons = {{kTaskOpenCopy, tr("Open as Unsaved")}, {kTaskDiscardCopy, tr("Discard")}};
        request.defaultButton = kTaskOpenCopy;
        request.parent = this;
        const int answer = ZRCGuiInteraction::Instance().Task(request);
        if (answer == kTaskDiscardCopy) {
            CdsRecovery::Discard(copy);
            continue;
        }
        if (answer != kTaskOpenCopy || !MaybeSave()) {
            continue;
        }
        CdsSchemeStorage::Loaded loaded = CdsSchemeStorage::FromBytes(CdsRecovery::SchemeBytes(copy.copyPath),
                                                                      QFileInfo(copy.copyPath).fileName());
        // A copy that cannot be read is reported but not discarded, and the open scheme stays.
        if (!loaded.scheme) {
            ShowError(loaded.error, QDir::toNativeSeparators(copy.copyPath));
            continue;
        }
        // The session gets the path of the original file, not of the copy, so Save writes to the
        // original. For a scheme that never had a file the path is empty and Save asks for one.
        ReplaceSession(std::make_unique<CdsSession>(std::move(loaded.scheme), copy.originalPath));
        m_session->GetScheme().SetModified(true);
        // This is the original's state as kept with the copy, not its state today. If another
        // program changed the original after that, BeforeSave notices it and asks before
        // overwriting.
        m_fileWatch.Remember(copy.originalState);
        // Has to follow ReplaceSession, whose Remove would otherwise apply to the adopted copy.
        m_recovery->Adopt(copy);
        UpdateCommands();
    }
}

// The values have two sources: settings and sampling method come from the open scheme, while lock,
// limits and hidden functions come from the rights service and do not depend on the scheme.
// Without a session the first two keep their defaults.
CdsSettingsDialog::Values CdsMainWindow::CurrentSettings() const
{
    CdsSettingsDialog::Values values;
    if (m_session) {
        values.settings = m_session->GetScheme().GetSettings();
        values.samplingMethod = m_session->GetScheme().GetSamplingMethod();
    }
    const ZRCRmSService& rights = ZRCRmSService::Instance();
    values.locked = rights.IsConfigLocked();
    for (const long id : CdsSettingsDialog::LimitIds()) {
        values.limits[id] = rights.GetRestrictionValue(id);
    }
    values.modifiersHidden = rights.GetIsHidden(Keprms::ModifiersPane);
    values.instantaneousChoiceHidden = rights.GetIsHidden(Keprms::InstantaneousSampling);
    return values;
}

void CdsMainWindow::EditSettings()
{
    if (!m_session) {
        return;
    }
    CdsSettingsDialog dialog(CurrentSettings(), this);
    if (ZRCGuiInteraction::Instance().RunModal(dialog) == QDialog::Accepted) {
        ApplySettings(dialog.GetValues());
    }
}

// Scheme settings go through the document; rights go straight to the service and are stored by
// CdsRightsSettings. Frames are rebuilt only if the sampling method or a hidden function really
// changed.
void CdsMainWindow::ApplySettings(const CdsSettingsDialog::Values& values)
{
    if (!m_session) {
        return;
    }
    CssCodingScheme& scheme = m_session->GetScheme();
    ZRCCdsDoc& document = m_session->GetDocument();
    const int samplingBefore = scheme.GetSamplingMethod();
    document.SetCodingSchemeSettings(values.settings, values.samplingMethod);
    // Compared with what the scheme holds after the call, not with the requested value, so a
    // request that had no effect does not rebuild the panes.
    bool layoutChanged = scheme.GetSamplingMethod() != samplingBefore;

    // Only the default service offers the setters used here. With another implementation the cast
    // gives null and the limits, hidden functions and lock stay as they are.
    if (auto* rights = dynamic_cast<ZRCRmSDefaultService*>(&ZRCRmSService::Instance())) {
        for (const auto& [id, value] : values.limits) {
            rights->SetRestrictionValue(id, value);
        }
        if (rights->GetIsHidden(Keprms::ModifiersPane) != values.modifiersHidden ||
            rights->GetIsHidden(Keprms::InstantaneousSampling) != values.instantaneousChoiceHidden) {
            rights->SetHidden(Keprms::ModifiersPane, values.modifiersHidden);
            rights->SetHidden(Keprms::InstantaneousSampling, values.instantaneousChoiceHidden);
            // Hiding the function also switches the pane off in the scheme. Allowing it again does
            // not switch the pane back on here.
            if (values.modifiersHidden) {
                scheme.SetPaneVisible(Css::Modifier, false);
            }
            layoutChanged = true;
        }
        scheme.SetMaxNameLength(rights->GetRestrictionValue(Keprms::MaxNameLength));
        // The document is told only when the lock changes, and after the service holds the new
        // value, so code that reads the service during the notice finds it up to date.
        if (rights->IsConfigLocked() != values.locked) {
            rights->SetConfigLocked(values.locked);
            document.UpdateGUIComponent(ZRCGuiUpdateAspect(values.locked ? kAspectLock : kAspectUnlock));
        }
        CdsRightsSettings::Save(*rights);
    }
    if (layoutChanged) {
        // The footer buttons, the help and the modifiers pane follow the sampling method and the hidden
        // functions; the panes are rebuilt for them.
        ZRCGuiDocViewManager::Instance().CloseFrames(&document);
        // The document is looked up again when the timer fires, since the session may have been
        // closed or replaced by then and the reference above would no longer be valid.
        QTimer::singleShot(0, this, [this] {
            if (ZRCCdsDoc* open = GetDocument()) {
                open->OnOpenCds();
            }
        });
    }
    UpdateCommands();
}

void CdsMainWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open after a cancel or a failed save. Past this point
    // the changes are saved or given up, so the recovery copy can go.
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    m_recovery->Remove();
    ZRCSettingsStore::Open()->setValue(kGeometryKey, saveGeometry());
    event->accept();
}

bool CdsMainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // After the activation is done, so that a question does not open inside it.
        QTimer::singleShot(0, this, &CdsMainWindow::CheckFileOnDisk);
    }
    return QMainWindow::event(event);
}

void CdsMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends the drop only if the drag was accepted on entry, so anything but a single local
    // file is turned away here.
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CdsMainWindow::dropEvent(QDropEvent* event)
{
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // The path was copied out of the event before this, as the question may stay open for a while.
    // A cancel keeps the current scheme.
    if (MaybeSave()) {
        OpenFile(path);
    }
}

bool CdsMainWindow::RestoreWindowGeometry()
{
    const QByteArray geometry = ZRCSettingsStore::Open()->value(kGeometryKey).toByteArray();
    // False when nothing was stored yet, as at a first start, or when Qt does not accept the
    // stored bytes; the caller can then choose a size itself.
    return !geometry.isEmpty() && restoreGeometry(geometry);
}
