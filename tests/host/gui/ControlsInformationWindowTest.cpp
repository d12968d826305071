/*
 * Follows the help window from opening to destruction. Owner keeps a guarded pointer and builds
 * the window on request; closing emits a signal, hides the window and destroys it later through a
 * posted event, after which the pointer is null and the next request builds a new one. Tests
 * therefore call ProcessDeletions between closing a window and checking that it is gone. The last
 * test checks the text, the bold headings and the scaled size.
 */
#include "ControlsTestInput.h"
#include "gui/ZCGuiDlgInformation.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What an owner of the help window holds: a guarded pointer, filled on request.
struct Owner
{
    explicit Owner(QWidget* mainWindow) : main(mainWindow) {}
    // Builds just when the guarded pointer is null, but shows the window on each call. The
    // window's parent is the main window and not this owner, so it can outlive the owner.
    ZCGuiDlgInformation* Show()
    {
        if (!help) {
            help = new ZCGuiDlgInformation(main, QStringLiteral("Help"), 1.1);
            help->AddTextItem(QStringLiteral("Subjects"), true);
            help->AddTextItem(QStringLiteral("Persons you observe."));
            ++built;
        }
        help->ShowWindow();
        return help;
    }
    QWidget* main;
    // Turns null by itself when the window is destroyed; a plain pointer would dangle and Show()
    // would go on using it.
    QPointer<ZCGuiDlgInformation> help;
    int built = 0;
};

void ProcessDeletions()
{
    // A delayed deletion waits for an event loop, and none runs here. Sending the posted deletion
    // events by hand, for all receivers, carries it out at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(ControlsInformationWindow, ClosingDestroysItAndClearsTheOwnersReference)
{
    struct Way
    {
        const char* name;
        std::function<void(ZCGuiDlgInformation*)> close;
    };
    const std::vector<Way> ways = {
        {"OK",
         [](ZCGuiDlgInformation* w) {
             w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                 ->button(QDialogButtonBox::Ok)
                 ->click();
         }},
        {"Cancel",
         [](ZCGuiDlgInformation* w) {
             w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                 ->button(QDialogButtonBox::Cancel)
                 ->click();
         }},
        {"Escape", [](ZCGuiDlgInformation* w) { ControlsTestInput::Key(w, Qt::Key_Escape); }},
        {"title bar", [](ZCGuiDlgInformation* w) { w->close(); }},
    };
    QMainWindow main;
    main.show();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Owner owner(&main);
        ZCGuiDlgInformation* window = owner.Show();
        EXPECT_EQ(window->parentWidget(), &main);
        EXPECT_TRUE(window->isWindow());
        EXPECT_FALSE(window->isModal());
        EXPECT_TRUE(window->isVisible());
        // A second request while it exists shows the same window without building it again.
        EXPECT_EQ(owner.Show(), window);
        EXPECT_EQ(owner.built, 1);

        int closed = 0;
        // The connection ends with the window, which ProcessDeletions destroys before closed goes
        // out of scope. A count of one also rules out a way of closing that signals twice.
        QObject::connect(window, &ZCGuiDlgInformation::Closed, &main, [&closed] { ++closed; });
        way.close(window);
        EXPECT_EQ(closed, 1);
        // The window is hidden but not yet destroyed at this point, so it may still be asked.
        EXPECT_FALSE(window->isVisible());
        ProcessDeletions();
        EXPECT_TRUE(owner.help.isNull());

        // The next request builds it anew.
        owner.Show();
        EXPECT_EQ(owner.built, 2);
        owner.help->close();
        ProcessDeletions();
    }
}

TEST(ControlsInformationWindow, OwnerMayGoFirst)
{
    QMainWindow main;
    QPointer<ZCGuiDlgInformation> survivor;
    {
        // A dialog that opened the window ends while the window stays open.
        Owner owner(&main);
        survivor = owner.Show();
    }
    ASSERT_FALSE(survivor.isNull());
    survivor->close();
    ProcessDeletions();
    EXPECT_TRUE(survivor.isNull());

    // The main window going takes its open window with it.
    auto mainWindow = std::make_unique<QMainWindow>();
    Owner owner(mainWindow.get());
    owner.Show();
    // Deleting the parent deletes its children directly, so no ProcessDeletions is needed. From
    // here on owner.main dangles and Show() must not be called.
    mainWindow.reset();
    EXPECT_TRUE(owner.help.isNull());
}

TEST(ControlsInformationWindow, ItemsAppearInOrderWithHeadingsMarked)
{
    QMainWindow main;
    auto* window = new ZCGuiDlgInformation(&main, QStringLiteral("Help"), 1.5);
    window->AddTextItem(QStringLiteral("Behaviors"), true);
    window->AddTextItem(QStringLiteral("Actions you record."));
    window->AddEmptyLine();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    window->AddImageItem(picture);
    window->AddEmptyLine();
    window->AddTextItem(QStringLiteral("Modifiers"), true);

    // Six items joined by five line breaks; the picture counts as an empty line, which gives three
    // empty lines in a row.
    EXPECT_EQ(window->GetPlainText(), QStringLiteral("Behaviors\nActions you record.\n\n\n\nModifiers"));
    const QTextDocument* document =
        window->findChild<QTextBrowser*>(QStringLiteral("informationText"))->document();
    std::vector<bool> bold;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The document holds a picture as a replacement character. Removing it makes the picture's
        // block count as empty, so that just the three text blocks are compared.
        if (!block.text().remove(QChar::ObjectReplacementCharacter).isEmpty()) {
            bold.push_back(block.charFormat().fontWeight() == QFont::Bold);
        }
    }
    EXPECT_EQ(bold, (std::vector<bool>{true, false, true}));
    // The scale applies to both sides, and the cast cuts fractions off instead of rounding.
    EXPECT_EQ(window->size(), QSize(static_cast<int>(ZCGuiDlgInformation::kStandardWidth * 1.5),
                                    static_cast<int>(ZCGuiDlgInformation::kStandardHeight * 1.5)));
    // Never closed, so it is deleted by hand; this also removes it from its parent, which will not
    // delete it again.
    delete window;
}
