/*
 * Runs a two-page wizard sheet and the checked tree that its pages hold. LoggingPage writes its
 * hook calls into a log shared by the pages, so one comparison shows which page was built,
 * entered, left or finished, and in what order. Wizard puts sheet and pages together, and the
 * tests press buttons or keys and read the log, the active page and the result. The last test
 * replaces the drag loop of the tree with a scripted one and then checks scrolling near the edges.
 */
#include "ControlsTestInput.h"
#include "gui/ZCGuiPropertyPage.h"
#include "gui/ZCGuiPropertySheet.h"
#include "gui/ZCTgcCheckedTreeGridCtrl.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A page that logs its life and asks for the buttons it is given.
class LoggingPage : public ZCGuiPropertyPage
{
public:
    // Keeps a reference to the log, so the log has to outlive the page.
    LoggingPage(std::string name, int buttons, Log& log)
        : m_name(std::move(name)), m_buttons(buttons), m_log(log)
    {
    }

    // Tree and edit stay null until OnInitPage runs, which for the second page is when it is first
    // entered.
    ZCTgcCheckedTreeGridCtrl* tree = nullptr;
    QLineEdit* edit = nullptr;
    bool refuseLeave = false;

protected:
    void OnInitPage() override
    {
        m_log.push_back("init:" + m_name);
        tree = new ZCTgcCheckedTreeGridCtrl(this);
        tree->InsertItem(QStringLiteral("Walk"), -1);
        edit = new QLineEdit(this);
    }
    bool OnSetActive() override
    {
        m_log.push_back("active:" + m_name);
        // Asks for its buttons on each entry, since the other page has set its own in between. The
        // page must belong to a sheet by then.
        GetSheet()->SetWizardButtons(m_buttons);
        return true;
    }
    bool OnKillActive() override
    {
        // Logs the tree's first label as it stands at the moment of leaving, which shows whether
        // an open edit was already committed.
        m_log.push_back("leave:" + m_name + ":" + tree->topLevelItem(0)->text(0).toStdString());
        return !refuseLeave;
    }
    bool OnWizardFinish() override
    {
        m_log.push_back("finish:" + m_name);
        return true;
    }

private:
    std::string m_name;
    int m_buttons;
    Log& m_log;
};

struct Wizard
{
    Wizard()
    {
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        sheet.show();
    }
    // Finds a button by its object name; an unknown name gives null, which the callers do not
    // expect.
    QPushButton* Button(const char* name) const
    {
        return sheet.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // The order matters: the log comes before the pages that refer to it. The pages are destroyed
    // before the sheet, and a destroyed widget leaves its parent, so the sheet does not delete
    // them a second time.
    Log log;
    ZCGuiPropertySheet sheet{QStringLiteral("Sheet")};
    LoggingPage first{"1", ZCGuiPropertySheet::WizNext, log};
    LoggingPage second{"2", ZCGuiPropertySheet::WizBack | ZCGuiPropertySheet::WizFinish, log};
};

TEST(ControlsPropertySheet, PagesAreBuiltOnceEnteredEveryTimeAndLeftOnBackAndNext)
{
    Wizard wizard;
    EXPECT_EQ(wizard.log, (Log{"init:1", "active:1"}));
    EXPECT_FALSE(wizard.Button("wizardBack")->isEnabled());
    wizard.Button("wizardNext")->click();
    wizard.Button("wizardBack")->click();
    wizard.Button("wizardNext")->click();
    // Init appears once for each page: the second Next goes from leave:1 straight to active:2. The
    // second page is not built until it is first entered.
    EXPECT_EQ(wizard.log, (Log{"init:1", "active:1", "leave:1:Walk", "init:2", "active:2", "leave:2:Walk",
                               "active:1", "leave:1:Walk", "active:2"}));
    // Finish takes Next's place.
    EXPECT_TRUE(wizard.Button("wizardNext")->isHidden());
    EXPECT_TRUE(wizard.Button("wizardFinish")->isVisible());
    wizard.Button("wizardFinish")->click();
    EXPECT_EQ(wizard.log.back(), "finish:2");
    EXPECT_EQ(wizard.sheet.result(), ZCGuiPropertySheet::kFinishResult);
}

TEST(ControlsPropertySheet, AnOpenInPlaceEditIsCommittedBeforeThePageIsLeft)
{
    Wizard wizard;
    ZCTgcCheckedTreeGridCtrl* tree = wizard.first.tree;
    ASSERT_TRUE(tree->EditLabel(tree->topLevelItem(0), 0, 0));
    auto* editor = qobject_cast<QLineEdit*>(tree->indexWidget(tree->currentIndex()));
    ASSERT_NE(editor, nullptr);
    // No Enter follows, so the new text is still just in the editor when the sheet is told to go
    // on.
    editor->setText(QStringLiteral("Run"));
    wizard.sheet.PressNext();
    EXPECT_EQ(wizard.log.back(), "active:2");
    // Leaving page 1 is followed by init:2 and active:2, so its entry is third from the end. It
    // must say Run and not Walk.
    EXPECT_EQ(wizard.log[wizard.log.size() - 3], "leave:1:Run");
}

TEST(ControlsPropertySheet, ARefusedLeaveKeepsThePage)
{
    Wizard wizard;
    wizard.first.refuseLeave = true;
    wizard.sheet.PressNext();
    EXPECT_EQ(wizard.sheet.GetActiveIndex(), 0);
}

TEST(ControlsPropertySheet, CancelEscapeAndClosingEndWithTwo)
{
    const std::vector<std::function<void(Wizard&)>> ways{
        [](Wizard& w) { w.Button("wizardCancel")->click(); },
        [](Wizard& w) { ControlsTestInput::Key(&w.sheet, Qt::Key_Escape); },
        [](Wizard& w) { w.sheet.close(); },
    };
    for (std::size_t i = 0; i < ways.size(); ++i) {
        // A new wizard for each way, as the one before has already ended.
        Wizard wizard;
        ways[i](wizard);
        EXPECT_FALSE(wizard.sheet.isVisible()) << i;
        EXPECT_EQ(wizard.sheet.result(), ZCGuiPropertySheet::kCancelResult) << i;
    }
}

TEST(ControlsPropertySheet, EnterPressesNextOnlyWhenTheFocusedControlLeavesIt)
{
    Wizard wizard;
    // The line edit passes Enter on: the sheet presses Next.
    ControlsTestInput::Key(wizard.first.edit, Qt::Key_Return);
    EXPECT_EQ(wizard.sheet.GetActiveIndex(), 1);
    // A control that takes Enter keeps it.
    QLineEdit* keeper = wizard.second.edit;
    struct Eater : QObject
    {
        // Returning true stops the key press before it reaches the edit or its parents, as if the
        // control had used it itself.
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::KeyPress; }
    } eater;
    keeper->installEventFilter(&eater);
    ControlsTestInput::Key(keeper, Qt::Key_Return);
    EXPECT_TRUE(wizard.sheet.isVisible());
    keeper->removeEventFilter(&eater);
    // The same key without the filter now reaches the sheet. The second page offers Finish instead
    // of Next, so Enter ends the wizard.
    ControlsTestInput::Key(keeper, Qt::Key_Return);
    EXPECT_EQ(wizard.sheet.result(), ZCGuiPropertySheet::kFinishResult);
}

TEST(ControlsPropertySheet, PagesOutliveTheirSheet)
{
    Log log;
    LoggingPage page{"1", ZCGuiPropertySheet::WizNext, log};
    {
        ZCGuiPropertySheet sheet{QString()};
        sheet.AddPage(&page);
        sheet.show();
    }
    // A widget deletes its children when it is destroyed. The page lives on the stack, so the
    // sheet has to release it first, clearing both the parent and the link back to itself.
    EXPECT_EQ(page.GetSheet(), nullptr);
    EXPECT_EQ(page.parentWidget(), nullptr);
}

// A tree that takes drops of its own format and logs what reaches it.
class DropTree : public ZCTgcCheckedTreeGridCtrl
{
public:
    Log log;

protected:
    Qt::DropAction OnDragOver(const QMimeData* mime, const QPoint& pos) override
    {
        // The row is highlighted before the format is looked at, so the returned action alone
        // decides whether a drop is taken.
        SetDropHilightItem(itemAt(pos));
        return mime->hasFormat(QStringLiteral("x/test")) ? Qt::MoveAction : Qt::IgnoreAction;
    }
    bool OnDrop(const QMimeData*, Qt::DropAction, const QPoint& pos) override
    {
        log.push_back("drop:" + itemAt(pos)->text(0).toStdString());
        return true;
    }
};

TEST(ControlsCheckedTreeDrag, TheDragRunnerPlaysTheDropAndTheTreeAnswersIt)
{
    DropTree tree;
    // Forty rows in a tree 120 pixels high give the scroll bar a range, which the scroll checks at
    // the end need.
    for (int i = 0; i < 40; ++i) {
        tree.InsertItem(QStringLiteral("Row %1").arg(i), -1);
    }
    tree.resize(200, 120);
    tree.SetDragEnabled(true);
    tree.show();
    const QPoint over = tree.visualItemRect(tree.topLevelItem(1)).center();
    // The runner stands in for the real drag loop, which would wait for the mouse. It is shared by
    // all trees and captures over by reference, so the previous one has to be put back before the
    // test ends.
    ZCTgcCheckedTreeGridCtrl::DragRunner previous = ZCTgcCheckedTreeGridCtrl::InstallDragRunner(
        [&](ZCTgcCheckedTreeGridCtrl& source, QMimeData* mime, Qt::DropActions actions, Qt::DropAction) {
            QDragEnterEvent enter(over, actions, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(source.viewport(), &enter);
            QDragMoveEvent move(over, actions, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(source.viewport(), &move);
            EXPECT_TRUE(move.isAccepted());
            EXPECT_EQ(source.GetDropHilightItem(), source.topLevelItem(1));
            // Passes on the action the tree chose during the move, as a real drag would; the value
            // returned below becomes the result of DoDragDrop.
            QDropEvent drop(QPointF(over), move.dropAction(), mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(source.viewport(), &drop);
            return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        });
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("x/test"), "1");
    EXPECT_EQ(tree.DoDragDrop(mime, Qt::MoveAction, Qt::MoveAction), Qt::MoveAction);
    EXPECT_EQ(tree.log, (Log{"drop:Row 1"}));
    ZCTgcCheckedTreeGridCtrl::InstallDragRunner(previous);

    // Near the bottom edge the tree scrolls one line, near the top one line back.
    const int top = tree.verticalScrollBar()->value();
    tree.ScrollForDrag(QPoint(50, tree.viewport()->height() - 3), 10);
    EXPECT_EQ(tree.verticalScrollBar()->value(), top + tree.verticalScrollBar()->singleStep());
    tree.ScrollForDrag(QPoint(50, 3), 10);
    EXPECT_EQ(tree.verticalScrollBar()->value(), top);
    // Y 50 is more than the margin of 10 away from both edges, so the tree stays where it is.
    tree.ScrollForDrag(QPoint(50, 50), 10);
    EXPECT_EQ(tree.verticalScrollBar()->value(), top);
}

} // namespace
