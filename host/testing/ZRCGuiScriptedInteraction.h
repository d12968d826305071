#pragma once

#include "gui/ZRCGuiInteraction.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// The interaction seam for tests. While it exists it is the installed interaction; it answers from a script
// of expected questions, in order, and records everything it was asked. It fails the test (ADD_FAILURE)
// when it is asked something the script does not expect next, when a scripted answer does not fit the
// question, and, when it ends, for every scripted question that was never asked. An unexpected question gets
// the cautious answer: No, Cancel, a declined warning, no file, a rejected dialog.
//
//     ZRCGuiScriptedInteraction ui;
//     ui.ExpectWarning(100).Accept();
//     ui.ExpectMessage(Txts::GetString(11620)).Answer(ZRCGuiInteraction::Yes);
//     ui.ExpectModal("ZRCCdsAssignAttribDlg", [](QDialog& dialog) { ...; return QDialog::Accepted; });
//
// Sound playback and opening files are not questions: they are recorded and succeed unless told otherwise.
class ZRCGuiScriptedInteraction : public ZRCGuiInteraction
{
public:
    enum class Kind
    {
        Modal,
        Message,
        Task,
        Warning,
        FileOpen,
        FileSave,
    };

    // One question as it was asked.
    struct Question
    {
        Kind kind = Kind::Message;
        QString caption; // message caption, task title, file-open title
        QString text;    // message text, task instruction, warning text, dialog object name
        QString content; // task content, message details
        int warning = 0;
        bool yesNo = false;               // message: Yes/No box; warning: a question rather than an OK notice
        bool dontAskAgainOffered = false; // warning
        std::vector<TaskButton> taskButtons;
        int defaultButton = Cancel;
        FileOpenRequest fileOpen;
    };

    // A scripted question and the answer to give. Answers that a kind does not use are ignored.
    class Expectation
    {
    public:
        // Message boxes: Ok, Yes or No (an OK box needs none). Task dialogs: a button id or Cancel; without
        // one the default button is taken, as when the user presses Enter.
        Expectation& Answer(int answer);
        // Warnings: Yes (the default) or No; DontAskAgain ticks the box.
        Expectation& Accept(bool accepted = true);
        Expectation& Decline() { return Accept(false); }
        Expectation& DontAskAgain(bool ticked = true);
        // File-open dialogs: the file chosen; without one the dialog is cancelled.
        Expectation& Select(const QString& fileName);

        QString Describe() const;

    private:
        friend class ZRCGuiScriptedInteraction;

        Kind m_kind = Kind::Message;
        QString m_match; // object name (modal), part of the text (message, task, file open)
        int m_warning = 0;
        std::optional<int> m_answer;
        bool m_accepted = true;
        bool m_dontAskAgain = false;
        std::optional<QString> m_file;
        std::function<int(QDialog&)> m_drive;
    };

    ZRCGuiScriptedInteraction();
    ZRCGuiScriptedInteraction(const ZRCGuiScriptedInteraction&) = delete;
    ZRCGuiScriptedInteraction& operator=(const ZRCGuiScriptedInteraction&) = delete;
    ~ZRCGuiScriptedInteraction() override;

    // A modal run of the dialog whose objectName is objectName. The dialog is shown (not modally) and drive
    // works its widgets and returns the result; when drive leaves the dialog open, it is closed with that
    // result (done). Questions the dialog asks meanwhile take the next expectations.
    Expectation& ExpectModal(const QString& objectName, std::function<int(QDialog&)> drive);
    // A message box whose text contains textPart (any text when empty).
    Expectation& ExpectMessage(const QString& textPart = {});
    // A task dialog whose title or instruction contains textPart.
    Expectation& ExpectTask(const QString& textPart = {});
    Expectation& ExpectWarning(int warning);
    // A file-open dialog whose title contains titlePart.
    Expectation& ExpectFileOpen(const QString& titlePart = {});
    // A file-save dialog whose title contains titlePart; Select gives the file, without it the dialog is
    // cancelled.
    Expectation& ExpectFileSave(const QString& titlePart = {});

    // From now on a question the script does not hold is no failure: pick(n) (a number from 0 to n - 1)
    // chooses its answer among those the question offers (a dialog is accepted or rejected through its own
    // slots). For tests of random use; an empty function ends it.
    void AnswerAtRandom(std::function<int(int)> pick) { m_random = std::move(pick); }

    // Everything asked, in order, scripted or not.
    const std::vector<Question>& Asked() const { return m_asked; }
    // True when every scripted question has been asked.
    bool Done() const { return m_script.empty(); }

    QStringList PlayedSounds() const { return m_sounds; }
    QStringList OpenedFiles() const { return m_opened; }
    // From now on PlaySound / OpenWithDefaultProgram fail with error (an empty error: they succeed).
    void FailSoundsWith(const QString& error) { m_soundError = error; }
    void FailOpeningWith(const QString& error) { m_openError = error; }

    int RunModal(QDialog& dialog) override;
    int Message(const MessageRequest& request) override;
    int Task(const TaskRequest& request) override;
    WarningReply Warning(const WarningRequest& request) override;
    std::optional<QString> GetOpenFileName(const FileOpenRequest& request) override;
    std::optional<QString> GetSaveFileName(const FileOpenRequest& request) override;
    bool PlaySound(const QString& fileName, QString* error) override;
    bool OpenWithDefaultProgram(const QString& fileName, QString* error) override;

private:
    Expectation& Add(Kind kind, const QString& match);
    // The next expectation when it fits question (it is taken off the script); otherwise the test fails and
    // nothing is taken.
    std::optional<Expectation> Take(const Question& question);
    static bool Fits(const Expectation& expectation, const Question& question);

    std::deque<Expectation> m_script;
    std::vector<Question> m_asked;
    QStringList m_sounds;
    QStringList m_opened;
    QString m_soundError;
    QString m_openError;
    ZRCGuiInteraction* m_previous = nullptr;
    std::function<int(int)> m_random;
};
