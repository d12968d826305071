/*
 * Plays the user's part in tests from a queue of expectations. The Expect methods append an entry
 * and return it, so that chained calls fill in its answer. Each question is packed into a Question
 * and passed to Take, which records it and compares it with the front of the queue only, so the
 * script must follow the order of asking. Without a fitting entry, dialogs, messages, tasks and
 * warnings use the random picker if one is set, and otherwise a fixed cautious answer; file
 * questions give no file. Sounds and opened files bypass the queue.
 */
#include "ZRCGuiScriptedInteraction.h"

#include <QDialog>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Kind = ZRCGuiScriptedInteraction::Kind;

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Modal:
        return "modal dialog";
    case Kind::Message:
        return "message box";
    case Kind::Task:
        return "task dialog";
    case Kind::Warning:
        return "warning";
    case Kind::FileOpen:
        return "file-open dialog";
    case Kind::FileSave:
        return "file-save dialog";
    }
    // Reached only for a value that is none of the enumerators.
    return "question";
}

std::string Describe(const ZRCGuiScriptedInteraction::Question& question)
{
    QString text = QString::fromLatin1(KindName(question.kind));
    switch (question.kind) {
    case Kind::Modal:
        text += QStringLiteral(" \"%1\"").arg(question.text);
        break;
    case Kind::Warning:
        // The number goes in first and the text last, so percent signs in the text are not taken
        // for placeholders.
        text += QStringLiteral(" %1: \"%2\"").arg(question.warning).arg(question.text);
        break;
    case Kind::FileOpen:
    case Kind::FileSave:
        text += QStringLiteral(" \"%1\"").arg(question.caption);
        break;
    case Kind::Message:
    case Kind::Task:
        // The two-argument form fills both places in one pass, so a "%2" inside the caption stays
        // as it is.
        text += QStringLiteral(" \"%1\": \"%2\"").arg(question.caption, question.text);
        break;
    }
    return text.toStdString();
}

// The question a file dialog of kind asks: its title, the name it starts with and the whole request.
ZRCGuiScriptedInteraction::Question FileQuestion(Kind kind, const ZRCGuiInteraction::FileOpenRequest& request)
{
    // Fits compares the caption of a file question; the initial name and the request are kept for
    // tests that inspect Asked().
    ZRCGuiScriptedInteraction::Question question;
    question.kind = kind;
    question.caption = request.title;
    question.text = request.initialName;
    question.fileOpen = request;
    return question;
}

} // namespace

ZRCGuiScriptedInteraction::Expectation& ZRCGuiScriptedInteraction::Expectation::Answer(int answer)
{
    m_answer = answer;
    return *this;
}

ZRCGuiScriptedInteraction::Expectation& ZRCGuiScriptedInteraction::Expectation::Accept(bool accepted)
{
    m_accepted = accepted;
    return *this;
}

ZRCGuiScriptedInteraction::Expectation& ZRCGuiScriptedInteraction::Expectation::DontAskAgain(bool ticked)
{
    m_dontAskAgain = ticked;
    return *this;
}

ZRCGuiScriptedInteraction::Expectation&
ZRCGuiScriptedInteraction::Expectation::Select(const QString& fileName)
{
    m_file = fileName;
    return *this;
}

QString ZRCGuiScriptedInteraction::Expectation::Describe() const
{
    QString text = QString::fromLatin1(KindName(m_kind));
    // A warning is matched by its number and has no match text to show.
    if (m_kind == Kind::Warning) {
        return text + QStringLiteral(" %1").arg(m_warning);
    }
    // An empty match accepts any text, so there is nothing to name.
    if (!m_match.isEmpty()) {
        text += QStringLiteral(" \"%1\"").arg(m_match);
    }
    return text;
}

// Install returns the interaction it replaces, which the destructor puts back.
ZRCGuiScriptedInteraction::ZRCGuiScriptedInteraction() : m_previous(ZRCGuiInteraction::Install(this)) {}

ZRCGuiScriptedInteraction::~ZRCGuiScriptedInteraction()
{
    for (const Expectation& left : m_script) {
        ADD_FAILURE() << "Scripted " << left.Describe().toStdString() << " was never asked";
    }
    // Putting the previous one back returns the one installed until now. Anything but this object
    // means that guards ended out of order.
    if (ZRCGuiInteraction::Install(m_previous) != this) {
        ADD_FAILURE() << "The scripted interaction was replaced by another installation that outlived it";
    }
}

ZRCGuiScriptedInteraction::Expectation& ZRCGuiScriptedInteraction::Add(Kind kind, const QString& match)
{
    // Appending to or popping from the ends of a deque leaves references to its other elements
    // valid, so the returned reference can be used until its own question is taken.
    Expectation& expectation = m_script.emplace_back();
    expectation.m_kind = kind;
    expectation.m_match = match;
    return expectation;
}

ZRCGuiScriptedInteraction::Expectation&
ZRCGuiScriptedInteraction::ExpectModal(const QString& objectName, std::function<int(QDialog&)> drive)
{
    Expectation& expectation = Add(Kind::Modal, objectName);
    // An empty function is accepted here and reported only when RunModal needs it.
    expectation.m_drive = std::move(drive);
    return expectation;
}

ZRCGuiScriptedInteraction::Expectation& ZRCGuiScriptedInteraction::ExpectMessage(const QString& textPart)
{
    return Add(Kind::Message, textPart);
}

ZRCGuiScriptedInteraction::Expectation& ZRCGuiScriptedInteraction::ExpectTask(const QString& textPart)
{
    return Add(Kind::Task, textPart);
}

ZRCGuiScriptedInteraction::Expectation& ZRCGuiScriptedInteraction::ExpectWarning(int warning)
{
    Expectation& expectation = Add(Kind::Warning, {});
    expectation.m_warning = warning;
    return expectation;
}

ZRCGuiScriptedInteraction::Expectation& ZRCGuiScriptedInteraction::ExpectFileOpen(const QString& titlePart)
{
    return Add(Kind::FileOpen, titlePart);
}

ZRCGuiScriptedInteraction::Expectation& ZRCGuiScriptedInteraction::ExpectFileSave(const QString& titlePart)
{
    return Add(Kind::FileSave, titlePart);
}

bool ZRCGuiScriptedInteraction::Fits(const Expectation& expectation, const Question& question)
{
    if (expectation.m_kind != question.kind) {
        return false;
    }
    switch (question.kind) {
    case Kind::Modal:
        // The object name must match in full, unlike the partial matches below.
        return expectation.m_match == question.text;
    case Kind::Warning:
        return expectation.m_warning == question.warning;
    case Kind::Message:
        // An empty match is contained in every text, which makes the default argument fit any
        // message.
        return question.text.contains(expectation.m_match);
    case Kind::Task:
        return question.caption.contains(expectation.m_match) || question.text.contains(expectation.m_match);
    case Kind::FileOpen:
    case Kind::FileSave:
        return question.caption.contains(expectation.m_match);
    }
    return false;
}

std::optional<ZRCGuiScriptedInteraction::Expectation>
ZRCGuiScriptedInteraction::Take(const Question& question)
{
    // Recorded before any check, so Asked() also holds questions that fail the test.
    m_asked.push_back(question);
    // The picker takes over only once the script is used up; while entries remain, a question that
    // does not fit the next one still fails.
    if (m_script.empty() && m_random) {
        return std::nullopt;
    }
    if (m_script.empty()) {
        ADD_FAILURE() << "Unscripted " << Describe(question) << " (nothing more is scripted)";
        return std::nullopt;
    }
    // The entry stays at the front after a mismatch. One surplus question therefore fails once,
    // but an entry that is never asked makes the later questions that do not fit it fail too.
    if (!Fits(m_script.front(), question)) {
        ADD_FAILURE() << "Unscripted " << Describe(question)
                      << " (scripted next: " << m_script.front().Describe().toStdString() << ")";
        return std::nullopt;
    }
    // Moved out before the pop destroys it. It must be off the queue before it is used, because
    // driving a modal dialog can ask further questions that come back to Take.
    Expectation expectation = std::move(m_script.front());
    m_script.pop_front();
    return expectation;
}

int ZRCGuiScriptedInteraction::RunModal(QDialog& dialog)
{
    Question question;
    question.kind = Kind::Modal;
    // The object name goes into text because that is what Fits compares for a modal dialog.
    question.text = dialog.objectName();
    question.caption = dialog.windowTitle();
    std::optional<Expectation> expectation = Take(question);
    // This also holds after a mismatch: the failure is already recorded, and the picker still
    // chooses how to go on.
    if (!expectation && m_random) {
        // The dialog's own slots decide what an accept does; one that stays open was not accepted.
        dialog.show();
        // The pick is 0 or 1; 0 tries to accept.
        if (m_random(2) == 0) {
            QMetaObject::invokeMethod(&dialog, "accept");
        }
        // Still visible after a pick of 1, or when the accept slot refused to close the dialog.
        if (dialog.isVisible()) {
            dialog.reject();
        }
        return dialog.result();
    }
    if (!expectation) {
        return QDialog::Rejected;
    }
    if (!expectation->m_drive) {
        ADD_FAILURE() << "Scripted modal dialog \"" << question.text.toStdString()
                      << "\" has nothing to drive it";
        return QDialog::Rejected;
    }
    // show() returns at once without running an event loop, so drive works the widgets directly
    // while this call is still active.
    dialog.show();
    const int result = expectation->m_drive(dialog);
    // If drive closed the dialog itself, done must not run a second time. The caller gets drive's
    // return value either way, not the dialog's own result.
    if (dialog.isVisible()) {
        dialog.done(result);
    }
    return result;
}

int ZRCGuiScriptedInteraction::Message(const MessageRequest& request)
{
    Question question;
    question.kind = Kind::Message;
    question.caption = request.caption;
    question.text = request.text;
    question.content = request.details;
    question.yesNo = request.buttons == Buttons::YesNo;
    const std::optional<Expectation> expectation = Take(question);
    // An OK box has one possible outcome, so a different scripted answer is reported but Ok is
    // still returned.
    if (!question.yesNo) {
        if (expectation && expectation->m_answer && *expectation->m_answer != Ok) {
            ADD_FAILURE() << "Scripted answer " << *expectation->m_answer << " for an OK "
                          << Describe(question);
        }
        return Ok;
    }
    if (!expectation) {
        // With a picker, 0 means Yes and 1 means No; without one the answer is No.
        return m_random && m_random(2) == 0 ? Yes : No;
    }
    // A Yes/No box has no default here: a script without an answer fails instead of passing by
    // chance.
    if (!expectation->m_answer || (*expectation->m_answer != Yes && *expectation->m_answer != No)) {
        ADD_FAILURE() << "A Yes/No " << Describe(question)
                      << " needs Answer(Yes) or Answer(No) in the script";
        return No;
    }
    return *expectation->m_answer;
}

int ZRCGuiScriptedInteraction::Task(const TaskRequest& request)
{
    Question question;
    question.kind = Kind::Task;
    question.caption = request.title;
    question.text = request.instruction;
    question.content = request.content;
    question.taskButtons = request.buttons;
    question.defaultButton = request.defaultButton;
    // A malformed request is reported but still goes through Take, so its expectation is used up
    // and does not cause a second failure at the end.
    if (const QString problem = CheckTaskRequest(request); !problem.isEmpty()) {
        ADD_FAILURE() << "Malformed " << Describe(question) << ": " << problem.toStdString();
    }
    const std::optional<Expectation> expectation = Take(question);
    if (!expectation && m_random) {
        // One more choice than there are buttons: with three buttons the pick is 0 to 3, and 3
        // stands for Cancel.
        const int pick = m_random(static_cast<int>(request.buttons.size()) + 1);
        return pick < static_cast<int>(request.buttons.size())
                   ? request.buttons[static_cast<std::size_t>(pick)].id
                   : Cancel;
    }
    if (!expectation) {
        return Cancel;
    }
    // A default button taken from the request passes through the same check below as a scripted
    // one.
    const int answer = expectation->m_answer.value_or(request.defaultButton);
    // Cancel is a valid answer even when the request lists no such button.
    if (answer == Cancel) {
        return Cancel;
    }
    for (const TaskButton& button : request.buttons) {
        if (button.id == answer) {
            return answer;
        }
    }
    ADD_FAILURE() << "Scripted button " << answer << " is not a button of " << Describe(question);
    return Cancel;
}

ZRCGuiInteraction::WarningReply ZRCGuiScriptedInteraction::Warning(const WarningRequest& request)
{
    Question question;
    question.kind = Kind::Warning;
    question.text = request.text;
    question.warning = request.warning;
    question.yesNo = !request.okOnly;
    question.dontAskAgainOffered = request.offerDontAskAgain;
    const std::optional<Expectation> expectation = Take(question);
    WarningReply reply;
    if (!expectation) {
        // An OK-only warning counts as accepted and does not call the picker; a question is
        // declined unless the picker gives 0.
        reply.accepted = request.okOnly || (m_random && m_random(2) == 0);
        return reply;
    }
    if (request.okOnly && !expectation->m_accepted) {
        ADD_FAILURE() << "Scripted No for an OK-only " << Describe(question);
    }
    if (expectation->m_dontAskAgain && !request.offerDontAskAgain) {
        ADD_FAILURE() << "Scripted \"do not ask again\" for " << Describe(question)
                      << ", which does not offer it";
    }
    // After a reported misfit the reply is still one the request allows: OK-only is accepted, and
    // a tick that was not offered is dropped.
    reply.accepted = request.okOnly || expectation->m_accepted;
    reply.dontAskAgain = expectation->m_dontAskAgain && request.offerDontAskAgain;
    return reply;
}

std::optional<QString> ZRCGuiScriptedInteraction::GetOpenFileName(const FileOpenRequest& request)
{
    const Question question = FileQuestion(Kind::FileOpen, request);
    const std::optional<Expectation> expectation = Take(question);
    // An expectation without Select means that the user cancelled. The picker is not consulted for
    // files, so random runs cancel too.
    if (!expectation || !expectation->m_file) {
        return std::nullopt;
    }
    // The real dialog would not let the user pick it.
    if (request.options.testFlag(FileMustExist) && !QFileInfo::exists(*expectation->m_file)) {
        ADD_FAILURE() << "Scripted file " << expectation->m_file->toStdString() << " does not exist, but "
                      << Describe(question) << " asks for an existing file";
        return std::nullopt;
    }
    return expectation->m_file;
}

std::optional<QString> ZRCGuiScriptedInteraction::GetSaveFileName(const FileOpenRequest& request)
{
    const Question question = FileQuestion(Kind::FileSave, request);
    const std::optional<Expectation> expectation = Take(question);
    // The file need not exist, since saving may create it; FileMustExist is not checked here.
    if (!expectation || !expectation->m_file) {
        return std::nullopt;
    }
    return expectation->m_file;
}

bool ZRCGuiScriptedInteraction::PlaySound(const QString& fileName, QString* error)
{
    // Recorded before the outcome is decided, so PlayedSounds() includes attempts that fail.
    m_sounds << fileName;
    if (!m_soundError.isEmpty()) {
        // The caller may pass null when it does not want the error text.
        if (error) {
            *error = m_soundError;
        }
        return false;
    }
    return true;
}

bool ZRCGuiScriptedInteraction::OpenWithDefaultProgram(const QString& fileName, QString* error)
{
    // As with sounds, the attempt is listed even when it is set to fail.
    m_opened << fileName;
    if (!m_openError.isEmpty()) {
        if (error) {
            *error = m_openError;
        }
        return false;
    }
    return true;
}
