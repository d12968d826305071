#pragma once

#include <QFlags>
#include <QString>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

// Everything that waits for a person goes through here: modal dialogs, message boxes, task dialogs,
// switchable warnings and the file-open dialog; so do sound playback and opening a file with its default
// program. The built-in implementation (ZRCGuiQtInteraction) shows real windows; tests install a double
// that answers from a script, so no test enters a modal loop.
class ZRCGuiInteraction
{
public:
    // Results of message boxes and task dialogs. Cancel also ends a task dialog without a choice.
    enum Answer : int
    {
        Ok = 1,
        Cancel = 2,
        Yes = 6,
        No = 7,
    };
    enum class Buttons
    {
        Ok,    // answers Ok
        YesNo, // answers Yes or No
    };
    enum class Icon
    {
        Information,
        Question,
        Warning,
        Error,
    };

    struct MessageRequest
    {
        QString caption; // empty: the application's name
        QString text;
        QString details; // shown on request, e.g. where in the code an error was reported
        Icon icon = Icon::Information;
        Buttons buttons = Buttons::Ok;
        QWidget* parent = nullptr; // null: the active window
    };

    struct TaskButton
    {
        int id; // returned when clicked; not Cancel (2)
        QString label;
    };
    // A choice between a few commands; a Cancel button is always added.
    struct TaskRequest
    {
        QString title;
        QString instruction; // the main question, shown prominently
        QString content;     // explanation below it
        std::vector<TaskButton> buttons;
        int defaultButton = Cancel; // the id of one of the buttons, or Cancel
        QWidget* parent = nullptr;
    };

    // A warning that the user may switch off. The caller (ZRCGuiDlgWarning) keeps the answer.
    struct WarningRequest
    {
        int warning = 0;
        QString text;
        bool okOnly = false;            // a notice with OK alone instead of a Yes/No question
        bool offerDontAskAgain = false; // show the "do not ask again" choice
        QWidget* parent = nullptr;
    };
    struct WarningReply
    {
        bool accepted = false;     // Yes (or OK)
        bool dontAskAgain = false; // the user ticked "do not ask again"
    };

    enum FileOpenOption
    {
        HideReadOnly = 0x1, // no "open read-only" choice
        PathMustExist = 0x2,
        FileMustExist = 0x4,
    };
    Q_DECLARE_FLAGS(FileOpenOptions, FileOpenOption)
    struct FileOpenRequest
    {
        QString title;
        QString defaultExtension; // added to a typed name without extension ("wav" or ".wav")
        QString filter;           // Qt's "Sounds (*.wav);;All files (*)" or "Sounds|*.wav|All files|*.*||"
        QString initialName;      // file (with or without folder) the dialog starts on
        FileOpenOptions options;
        QWidget* parent = nullptr;
    };

    virtual ~ZRCGuiInteraction() = default;

    // Runs dialog modally; returns its result (QDialog::Accepted, QDialog::Rejected or what it was done
    // with).
    virtual int RunModal(QDialog& dialog) = 0;
    // Returns Ok, Yes or No.
    virtual int Message(const MessageRequest& request) = 0;
    // Returns the id of the clicked button, or Cancel.
    virtual int Task(const TaskRequest& request) = 0;
    virtual WarningReply Warning(const WarningRequest& request) = 0;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<QString> GetOpenFileName(const FileOpenRequest& request) = 0;
    // The file to save to, or nothing when the user cancelled; the dialog itself asks before an existing file
    // is replaced. The request's options do not apply.
    virtual std::optional<QString> GetSaveFileName(const FileOpenRequest& request) = 0;
    // Starts playing the sound file and returns at once. False, with the reason in error (when not null),
    // when it cannot start; trouble found while playing goes to the log.
    virtual bool PlaySound(const QString& fileName, QString* error) = 0;
    // Opens the file with the program the desktop associates with it. False, with the reason in error (when
    // not null), when the file is missing, would itself run as a program, or no program could be started.
    virtual bool OpenWithDefaultProgram(const QString& fileName, QString* error) = 0;

    // An OK message box.
    void Inform(const QString& text, const QString& caption = {}, Icon icon = Icon::Information);
    // A Yes/No message box; true for Yes.
    bool AskYesNo(const QString& text, const QString& caption = {});

    // What is wrong with request (duplicate ids, an id equal to Cancel, a default button that is not
    // there), or empty when it can be shown.
    static QString CheckTaskRequest(const TaskRequest& request);

    static ZRCGuiInteraction& Instance();
    // Installs interaction (not owned; it must outlive its installation), or the built-in one for nullptr.
    // Returns what was installed before, never null.
    static ZRCGuiInteraction* Install(ZRCGuiInteraction* interaction);
};
Q_DECLARE_OPERATORS_FOR_FLAGS(ZRCGuiInteraction::FileOpenOptions)
