#include "testing/ZRCGuiScriptedInteraction.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using UI = ZRCGuiInteraction;

// A small dialog with a name field and OK/Cancel; on OK it asks a question of its own, as real dialogs
// do when they validate.
class NameDialog : public QDialog
{
public:
    NameDialog()
    {
        // Scripts find the dialog by this name and its widgets by theirs, so renaming one breaks
        // the scripts that look it up.
        setObjectName(QStringLiteral("NameDialog"));
        auto* layout = new QVBoxLayout(this);
        m_name = new QLineEdit(this);
        m_name->setObjectName(QStringLiteral("name"));
        layout->addWidget(m_name);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
        layout->addWidget(buttons);
        // Goes to the override below, so OK runs the check for an empty name before the dialog can
        // close.
        connect(buttons, &QDialogButtonBox::accepted, this, &NameDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    void accept() override
    {
        // An empty name needs a Yes to go on; with No the dialog stays open and nothing is stored.
        if (m_name->text().isEmpty() && !UI::Instance().AskYesNo(QStringLiteral("Keep the empty name?"))) {
            return;
        }
        m_accepted = m_name->text();
        QDialog::accept();
    }

    // Filled only when the dialog is accepted, so it stays empty after Cancel or a forced close.
    QString m_accepted;

private:
    QLineEdit* m_name = nullptr;
};

// A well-formed request that the tests use as it is or spoil in one place. The numbers are the
// button ids that Task returns.
UI::TaskRequest GroupKindTask()
{
    UI::TaskRequest task;
    task.title = QStringLiteral("New modifier group");
    task.instruction = QStringLiteral("Which kind of modifier group?");
    task.buttons = {{11783, QStringLiteral("Nominal")}, {11785, QStringLiteral("Numeric")}};
    task.defaultButton = 11783;
    return task;
}

} // namespace

TEST(HostInteractionDouble, AnswersFromTheScriptInOrder)
{
    ZRCGuiScriptedInteraction ui;
    ui.ExpectMessage(QStringLiteral("Delete")).Answer(UI::Yes);
    ui.ExpectTask(QStringLiteral("modifier group")).Answer(11785);
    // No answer is given, so the request's default button is taken.
    ui.ExpectTask(QStringLiteral("modifier group"));
    // Cancel is accepted as an answer although it is not among the request's buttons.
    ui.ExpectTask().Answer(UI::Cancel);
    ui.ExpectWarning(105).Decline();
    // Matches a part of the text: "Done" fits the "Done." asked below.
    ui.ExpectMessage(QStringLiteral("Done"));

    EXPECT_TRUE(UI::Instance().AskYesNo(QStringLiteral("Delete the group?")));
    EXPECT_EQ(UI::Instance().Task(GroupKindTask()), 11785);
    EXPECT_EQ(UI::Instance().Task(GroupKindTask()), 11783); // the default button
    EXPECT_EQ(UI::Instance().Task(GroupKindTask()), UI::Cancel);
    UI::WarningRequest warning;
    warning.warning = 105;
    EXPECT_FALSE(UI::Instance().Warning(warning).accepted);
    UI::Instance().Inform(QStringLiteral("Done."));

    EXPECT_TRUE(ui.Done());
    ASSERT_EQ(ui.Asked().size(), 6u);
    EXPECT_EQ(ui.Asked()[1].kind, ZRCGuiScriptedInteraction::Kind::Task);
    EXPECT_EQ(ui.Asked()[1].taskButtons.size(), 2u);
    EXPECT_TRUE(ui.Asked()[0].yesNo);
}

TEST(HostInteractionDouble, ModalDialogIsDrivenThroughItsWidgets)
{
    ZRCGuiScriptedInteraction ui;
    // The function runs while the dialog is shown and plays the user. The first click meets an
    // empty name, gets No and leaves the dialog open; the second click, with a name entered,
    // closes it as accepted.
    ui.ExpectModal(QStringLiteral("NameDialog"), [](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click(); // empty name: the dialog asks
        EXPECT_TRUE(dialog.isVisible());
        dialog.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Walking"));
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
        return dialog.result();
    });
    // Queued after the modal dialog, because the question is asked from inside it; it must still
    // be queued before RunModal starts.
    ui.ExpectMessage(QStringLiteral("empty name")).Answer(UI::No);

    NameDialog dialog;
    EXPECT_EQ(UI::Instance().RunModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.m_accepted, QStringLiteral("Walking"));
    EXPECT_FALSE(dialog.isVisible());
}

TEST(HostInteractionDouble, DialogLeftOpenIsClosedWithTheReturnedResult)
{
    ZRCGuiScriptedInteraction ui;
    // Neither button is clicked, so the double itself has to close the dialog, with the result
    // returned here.
    ui.ExpectModal(QStringLiteral("NameDialog"), [](QDialog&) { return QDialog::Rejected; });
    NameDialog dialog;
    EXPECT_EQ(UI::Instance().RunModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.m_accepted.isEmpty());
}

TEST(HostInteractionDouble, UnscriptedQuestionsFailTheTest)
{
    // The macro wants exactly one failure containing the given text. The inner check must
    // therefore hold: an unscripted question also has to get the declining answer, here false, or
    // a second failure would be counted.
    EXPECT_NONFATAL_FAILURE(
        {
            ZRCGuiScriptedInteraction ui;
            EXPECT_FALSE(UI::Instance().AskYesNo(QStringLiteral("Delete?")));
        },
        "Unscripted message box");
    EXPECT_NONFATAL_FAILURE(
        {
            ZRCGuiScriptedInteraction ui;
            EXPECT_EQ(UI::Instance().Task(GroupKindTask()), UI::Cancel);
        },
        "Unscripted task dialog");
    EXPECT_NONFATAL_FAILURE(
        {
            ZRCGuiScriptedInteraction ui;
            NameDialog dialog;
            EXPECT_EQ(UI::Instance().RunModal(dialog), QDialog::Rejected);
            EXPECT_FALSE(dialog.isVisible());
        },
        "Unscripted modal dialog \"NameDialog\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ZRCGuiScriptedInteraction ui;
            EXPECT_FALSE(UI::Instance().GetOpenFileName({}).has_value());
        },
        "Unscripted file-open dialog");
}

TEST(HostInteractionDouble, QuestionOtherThanTheScriptedOneFails)
{
    ZRCGuiScriptedInteraction ui;
    // Stays in the queue when a different warning comes, so the right one can still be answered at
    // the end.
    ui.ExpectWarning(100);
    UI::WarningRequest other;
    other.warning = 103;
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(UI::Instance().Warning(other).accepted),
                            "scripted next: warning 100");
    // The scripted question is still waiting for its turn.
    UI::WarningRequest expected;
    expected.warning = 100;
    EXPECT_TRUE(UI::Instance().Warning(expected).accepted);
}

TEST(HostInteractionDouble, LeftOverScriptFailsWhenTheDoubleEnds)
{
    // The double must be created inside the block, because the failure is raised when it is
    // destroyed.
    EXPECT_NONFATAL_FAILURE(
        {
            ZRCGuiScriptedInteraction ui;
            ui.ExpectWarning(104);
        },
        "warning 104 was never asked");
}

TEST(HostInteractionDouble, AnswersThatDoNotFitTheQuestionFail)
{
    ZRCGuiScriptedInteraction ui;
    // Ok is no answer to a yes/no question, 999 is not a button of the task, and the file does not
    // exist. Each such answer is used up by its question, so the next question meets the next
    // expectation.
    ui.ExpectMessage().Answer(UI::Ok);
    ui.ExpectTask().Answer(999);
    ui.ExpectFileOpen().Select(QStringLiteral("/nonexistent/sound.wav"));
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(UI::Instance().AskYesNo(QStringLiteral("Sure?"))),
                            "needs Answer(Yes)");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(UI::Instance().Task(GroupKindTask()), UI::Cancel), "not a button");
    UI::FileOpenRequest open;
    // It is this option that makes the missing file an error.
    open.options = UI::FileMustExist | UI::PathMustExist;
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(UI::Instance().GetOpenFileName(open).has_value()), "does not exist");
}

TEST(HostInteractionDouble, MalformedTaskRequestIsCaught)
{
    // Each spoiled request starts from a fresh copy, so that one fault alone is tested: a button
    // using the Cancel id, an id used twice, and a default that is no button. An empty result
    // means the request is well formed, as the unchanged one shows.
    UI::TaskRequest task = GroupKindTask();
    task.buttons.push_back({UI::Cancel, QStringLiteral("Stop")});
    EXPECT_FALSE(UI::CheckTaskRequest(task).isEmpty());
    task = GroupKindTask();
    task.buttons.push_back({11785, QStringLiteral("Again")});
    EXPECT_FALSE(UI::CheckTaskRequest(task).isEmpty());
    task = GroupKindTask();
    task.defaultButton = 1;
    EXPECT_FALSE(UI::CheckTaskRequest(task).isEmpty());
    EXPECT_TRUE(UI::CheckTaskRequest(GroupKindTask()).isEmpty());
}

TEST(HostInteractionDouble, FileChoiceSoundsAndOpenedFilesAreRecorded)
{
    QTemporaryFile sound;
    // The file gets its name and exists on disk only once it is opened.
    ASSERT_TRUE(sound.open());
    ZRCGuiScriptedInteraction ui;
    ui.ExpectFileOpen(QStringLiteral("sound")).Select(sound.fileName());
    // Without Select the dialog counts as dismissed and gives no file name.
    ui.ExpectFileOpen();

    UI::FileOpenRequest open;
    open.title = QStringLiteral("Choose a sound");
    open.options = UI::FileMustExist;
    EXPECT_EQ(UI::Instance().GetOpenFileName(open), sound.fileName());
    EXPECT_EQ(UI::Instance().GetOpenFileName(open), std::nullopt);
    // A file to save to need not exist.
    const QString target = QStringLiteral("/tmp/new scheme.cds.json");
    ui.ExpectFileSave(QStringLiteral("Save")).Select(target);
    // The request still carries FileMustExist from above, which must not stop a save.
    open.title = QStringLiteral("Save Coding Scheme");
    EXPECT_EQ(UI::Instance().GetSaveFileName(open), target);
    EXPECT_EQ(ui.Asked().back().kind, ZRCGuiScriptedInteraction::Kind::FileSave);

    QString error;
    EXPECT_TRUE(UI::Instance().PlaySound(QStringLiteral("a.wav"), &error));
    // Applies to later sounds; the failed one is still listed among the played sounds below.
    ui.FailSoundsWith(QStringLiteral("no audio"));
    EXPECT_FALSE(UI::Instance().PlaySound(QStringLiteral("b.wav"), &error));
    EXPECT_EQ(error, QStringLiteral("no audio"));
    EXPECT_TRUE(UI::Instance().OpenWithDefaultProgram(QStringLiteral("c.wav"), nullptr));
    EXPECT_EQ(ui.PlayedSounds(), (QStringList{QStringLiteral("a.wav"), QStringLiteral("b.wav")}));
    EXPECT_EQ(ui.OpenedFiles(), QStringList{QStringLiteral("c.wav")});
}

TEST(HostInteractionDouble, InstallsItselfAndPutsBackThePrevious)
{
    // Keeps the address of whatever is installed now, to compare after both doubles are gone. The
    // inner double must end first, since each puts back the one it replaced.
    UI* before = &UI::Instance();
    {
        ZRCGuiScriptedInteraction outer;
        EXPECT_EQ(&UI::Instance(), &outer);
        {
            ZRCGuiScriptedInteraction inner;
            EXPECT_EQ(&UI::Instance(), &inner);
        }
        EXPECT_EQ(&UI::Instance(), &outer);
    }
    EXPECT_EQ(&UI::Instance(), before);
}
