/*
 * Shows requests as real Qt message boxes and file dialogs and turns the outcome into the answers
 * of ZRCGuiInteraction. Those boxes and dialogs are local objects that block in exec, so they are
 * gone when a call returns. Open and save share RunFileDialog and differ in how the dialog is set
 * up before it and, for opening, in a check of the folder afterwards. Closing a box without a
 * choice counts as No or Cancel, except for a box with OK alone.
 */
#include "ZRCGuiQtInteraction.h"

#include "os/ZRCOsDefaultProgram.h"
#include "os/ZRCOsFileFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <map>

namespace {

QWidget* Owner(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

QString Caption(const QString& caption)
{
    return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

QMessageBox::Icon BoxIcon(ZRCGuiInteraction::Icon icon)
{
    switch (icon) {
    case ZRCGuiInteraction::Icon::Information:
        return QMessageBox::Information;
    case ZRCGuiInteraction::Icon::Question:
        return QMessageBox::Question;
    case ZRCGuiInteraction::Icon::Warning:
        return QMessageBox::Warning;
    case ZRCGuiInteraction::Icon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Sets up dialog from request (filter, default extension, initial file), runs it and returns the chosen file.
std::optional<QString> RunFileDialog(QFileDialog& dialog, const ZRCGuiInteraction::FileOpenRequest& request)
{
    const QString filter = ZRCOsFileFilter::ToQtFilter(request.filter);
    if (!filter.isEmpty()) {
        dialog.setNameFilter(filter);
    }
    // Both ".wav" and "wav" end up as "wav".
    QString extension = request.defaultExtension;
    if (extension.startsWith(u'.')) {
        extension.remove(0, 1);
    }
    dialog.setDefaultSuffix(extension);
    if (!request.initialName.isEmpty()) {
        const QFileInfo initial(request.initialName);
        // A bare name such as a.wav leaves the dialog's folder alone. sounds/a.wav is taken
        // relative to the current directory: the dialog opens in that sounds folder with a.wav
        // selected.
        if (initial.isAbsolute() || request.initialName.contains(u'/')) {
            dialog.setDirectory(initial.absolutePath());
        }
        dialog.selectFile(initial.fileName());
    }
    // The list is tested as well, because constFirst needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

int ZRCGuiQtInteraction::RunModal(QDialog& dialog)
{
    return dialog.exec();
}

int ZRCGuiQtInteraction::Message(const MessageRequest& request)
{
    QMessageBox box(BoxIcon(request.icon), Caption(request.caption), request.text, QMessageBox::NoButton,
                    Owner(request.parent));
    if (!request.details.isEmpty()) {
        box.setDetailedText(request.details);
    }
    if (request.buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape or closing the window then answers No, while Enter takes Yes.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Yes : No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Ok;
}

int ZRCGuiQtInteraction::Task(const TaskRequest& request)
{
    // A faulty request is logged and answered with Cancel, so the caller sees the same result as
    // from a user who cancelled.
    if (const QString problem = CheckTaskRequest(request); !problem.isEmpty()) {
        qWarning("Task dialog \"%s\" not shown: %s", qUtf8Printable(request.title), qUtf8Printable(problem));
        return Cancel;
    }
    QMessageBox box(QMessageBox::Question, Caption(request.title), request.instruction, QMessageBox::NoButton,
                    Owner(request.parent));
    box.setInformativeText(request.content);
    // These buttons have no standard value that exec could return, so the clicked one is looked up
    // by its pointer.
    std::map<QAbstractButton*, int> ids;
    for (const TaskButton& button : request.buttons) {
        QPushButton* pushButton = box.addButton(button.label, QMessageBox::AcceptRole);
        ids[pushButton] = button.id;
        if (button.id == request.defaultButton) {
            box.setDefaultButton(pushButton);
        }
    }
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(cancel);
    if (request.defaultButton == Cancel) {
        box.setDefaultButton(cancel);
    }
    box.exec();
    // The Cancel button was not put in the map, so clicking it or pressing Escape finds nothing
    // and gives Cancel.
    const auto clicked = ids.find(box.clickedButton());
    return clicked == ids.end() ? Cancel : clicked->second;
}

ZRCGuiInteraction::WarningReply ZRCGuiQtInteraction::Warning(const WarningRequest& request)
{
    QMessageBox box(request.okOnly ? QMessageBox::Information : QMessageBox::Warning, Caption({}),
                    request.text, QMessageBox::NoButton, Owner(request.parent));
    QCheckBox* dontAsk = nullptr;
    if (request.offerDontAskAgain) {
        // Only a Yes is remembered (see ZRCGuiDlgWarning), and the box says so.
        dontAsk = new QCheckBox(
            request.okOnly
                ? QApplication::translate("ZRCGuiQtInteraction", "Do not show this message again")
                : QApplication::translate("ZRCGuiQtInteraction", "Do not ask again when I answer Yes"));
        // The box takes ownership, so dontAsk must not be read once box is gone.
        box.setCheckBox(dontAsk);
    }
    WarningReply reply;
    if (request.okOnly) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        // A notice cannot be refused; however it is closed, it counts as accepted.
        reply.accepted = true;
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        reply.accepted = box.exec() == QMessageBox::Yes;
    }
    // May be true together with a No; leaving that case out is up to the caller.
    reply.dontAskAgain = dontAsk && dontAsk->isChecked();
    return reply;
}

std::optional<QString> ZRCGuiQtInteraction::GetOpenFileName(const FileOpenRequest& request)
{
    QFileDialog dialog(Owner(request.parent), request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // With ExistingFile the dialog itself insists on a file that exists. AnyFile also accepts a
    // new name, which is why the folder is checked afterwards.
    dialog.setFileMode(request.options.testFlag(FileMustExist) ? QFileDialog::ExistingFile
                                                               : QFileDialog::AnyFile);
    const std::optional<QString> chosen = RunFileDialog(dialog, request);
    if (chosen && request.options.testFlag(PathMustExist) && !QFileInfo(*chosen).absoluteDir().exists()) {
        Inform(QApplication::translate("ZRCGuiQtInteraction", "The folder of \"%1\" does not exist.")
                   .arg(*chosen),
               request.title, Icon::Warning);
        // Looks like a cancelled dialog to the caller; the user has already been told why.
        return std::nullopt;
    }
    return chosen;
}

std::optional<QString> ZRCGuiQtInteraction::GetSaveFileName(const FileOpenRequest& request)
{
    QFileDialog dialog(Owner(request.parent), request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The file to save to may not exist yet, so a new name must be accepted.
    dialog.setFileMode(QFileDialog::AnyFile);
    return RunFileDialog(dialog, request);
}

bool ZRCGuiQtInteraction::PlaySound(const QString& fileName, QString* error)
{
    // m_sound is a member, not a local, so it outlives this call while the sound goes on playing.
    return m_sound.Play(fileName, error);
}

bool ZRCGuiQtInteraction::OpenWithDefaultProgram(const QString& fileName, QString* error)
{
    return ZRCOsDefaultProgram::Open(fileName, error);
}
