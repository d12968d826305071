#pragma once

#include "CdsFileWatch.h"
#include "CdsSettingsDialog.h"

#include <QMainWindow>
#include <map>
#include <memory>

class CdsHostComponent;
class CdsRecovery;
class CdsSession;
class QAction;
class QMdiArea;
class ZRCCdsDoc;

// The host application's main window: the MDI area that holds the editor's frame, the menus and tool
// bars that issue the commands, and the file commands.
class CdsMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit CdsMainWindow(QWidget* parent = nullptr);
    ~CdsMainWindow() override;

    // A new, empty coding scheme (after asking to save unsaved changes); false when the user cancelled.
    bool NewScheme();
    // For a new scheme: runs the behavior wizard once the editor shows, unless the user switched the offer
    // off (warning 108 stored false), the configuration is locked or the window is not interactive.
    void OfferWizard();
    // Opens a coding scheme; false (after telling the user why, with where the problem is) when it cannot
    // be read, and the scheme open before stays.
    bool OpenFile(const QString& path);
    // Saves to the scheme's file, or asks for one; false when not saved (the user was told why). A file that
    // another program changed since it was read or written is not overwritten without asking.
    bool Save();
    bool SaveAs(const QString& path);
    // Asks for a file and saves there; false when cancelled or not saved.
    bool AskAndSaveAs();
    // Asks for another program's file (and, for ELAN vocabularies, what they become) and imports it.
    bool AskAndImport();
    // Asks for a file of another program's format and exports the scheme there.
    bool AskAndExport();
    // Reads another program's file (BORIS, sheet, ELAN, JWatcher) into a new, unsaved scheme and shows the
    // report; false (after telling why) when it cannot be read or the user cancelled, and nothing changes.
    // ELAN vocabularies become modifier groups with asModifiers, else behavior groups.
    bool ImportFile(const QString& path, bool asModifiers = false);
    // Writes the scheme in another program's format and shows the report; false when nothing was written.
    bool ExportFile(const QString& path);
    // The file-dialog filters of Import and Export.
    static QString ImportFilter();
    static QString ExportFilter();
    // Asks whether to save unsaved changes; false when the user cancels.
    bool MaybeSave();

    // Applies the settings the dialog returns: the scheme's settings and sampling method, the lock.
    void ApplySettings(const CdsSettingsDialog::Values& values);
    CdsSettingsDialog::Values CurrentSettings() const;
    void EditSettings();
    // The program's name, version and purpose.
    void ShowAbout();
    // Puts the window where it was when last closed; false when nothing was stored.
    bool RestoreWindowGeometry();

    ZRCCdsDoc* GetDocument() const;
    bool HasScheme() const { return m_session != nullptr; }
    bool IsModified() const;
    QString GetFilePath() const;
    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    QAction* GetCommandAction(unsigned id) const;
    // Without interaction (rendering a screenshot) errors go to the standard error stream instead of a
    // message box.
    void SetInteractive(bool interactive) { m_interactive = interactive; }

    // Offers each recovery copy that an editor left when it ended without saving: open it as an unsaved
    // scheme, or discard it (Cancel keeps it for the next start).
    void OfferRecoveryCopies();
    // When the scheme's file changed on disk and the scheme has no unsaved changes, offers to reload it. The
    // window calls it when it is activated.
    void CheckFileOnDisk();
    CdsRecovery& GetRecovery() const { return *m_recovery; }

    // Routes a command id to the active frame (its active view, then the document), else the document.
    bool RouteCommand(unsigned id);
    // Enables the command actions as their handlers answer. The window does so whenever the document
    // tells it that its state may have changed, and when the focus moves.
    void UpdateCommands();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A coding-scheme file dropped on the window is opened, as File Open would.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    QAction* AddCommand(QMenu* menu, unsigned id, const QString& text, const QKeySequence& shortcut = {});
    void ReplaceSession(std::unique_ptr<CdsSession> session);
    void UpdateTitle();
    // After a notice of the document: the unsaved mark at once, the title and the command states once the
    // events are handled (a batch of changes sends many notices).
    void OnDocumentChanged();
    void ShowError(const QString& text, const QString& details);
    void ShowReport(const QString& text, const std::string& report);
    // A failed save: why, with Save As offered; true when saved elsewhere then.
    bool OfferSaveAsAfter(const QString& error, const QString& path);

    QMdiArea* m_mdiArea;
    std::unique_ptr<CdsSession> m_session;
    CdsFileWatch m_fileWatch;
    std::unique_ptr<CdsRecovery> m_recovery;
    std::unique_ptr<CdsHostComponent> m_host;
    std::map<unsigned, QAction*> m_commands;
    bool m_commandsPending = false;
    bool m_interactive = true;
};
