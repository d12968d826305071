/*
 * Checks the pane sizes, captions and button states of the shell's split views, headers and
 * footers. Some tests build a split view of their own over the fixture's document, so that its
 * size is known exactly; others go through the document, which opens the frame, and reach the
 * panes through Area(). Expected texts are fetched by id from Txts, so the checks compare with
 * whatever the text table holds. Sizes are read from the splitter only after show() and a round of
 * event processing.
 */
#include "ScopedLibraryLauncher.h"
#include "ShellFixture.h"
#include "gui/ZCGuiCtrlGraphicXPBtn.h"
#include "gui/ZCTgcTreeGridView.h"
#include "gui/ZRCGuiSplitterWnd.h"
#include "services/Txts.h"
#include "shell/ZRCCdsElementsSplitView.h"
#include "shell/ZRCCdsFooterView.h"
#include "shell/ZRCCdsHeaderView.h"
#include "shell/ZRCCdsMainSplitView.h"
#include "shell/ZRCCdsPropertiesHeaderView.h"
#include "shell/ZRCCdsPropertiesSplitView.h"
#include "testing/ZRCGuiScriptedInteraction.h"
#include "views/ZRCCdsTreeGridView.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace {

// The order matters: the hide-and-show test takes the first kind here that is not hidden as the
// one that must get a quarter of the width.
constexpr std::array<Css::ZRCssElemType, 3> kKinds = {Css::Subject, Css::Behavior, Css::Modifier};

} // namespace

class ShellLayoutTest : public ShellFixture
{
protected:
    // A main split view of its own, shown at the given size.
    std::unique_ptr<ZRCCdsMainSplitView> MakeMainView(int width, int height)
    {
        auto view = std::make_unique<ZRCCdsMainSplitView>(m_doc.get());
        view->resize(width, height);
        view->show();
        // The pending show and resize events have to run before a caller reads the splitter's
        // sizes. The view has no parent, so the returned pointer is its only owner.
        QCoreApplication::processEvents();
        return view;
    }

    ScopedLibraryLauncher m_launcher;
};

TEST_F(ShellLayoutTest, PropertiesAreaTakesItsHeightOnlyWhenTheViewIsTallEnough)
{
    struct Case
    {
        int height;
        bool expand;
        // Whether the splitter rows are expected to move. The expanded flag must follow the call
        // in either case.
        bool rowsChange;
    };
    const std::array<Case, 4> cases = {{
        {800, true, true},
        {800, false, true},
        {200, true, false}, // smaller than the expanded height (263)
        {60, false, false}, // smaller than the collapsed height (73)
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " expand " << c.expand);
        auto view = MakeMainView(900, c.height);
        // Starting from the opposite state makes the next call a real change. The sizes are
        // captured in between, so a view that is too short must show the same rows before and
        // after.
        view->SetPropertiesExpanded(!c.expand);
        const QList<int> before = view->GetSplitter()->sizes();
        view->SetPropertiesExpanded(c.expand);
        const QList<int> after = view->GetSplitter()->sizes();
        EXPECT_EQ(view->IsPropertiesExpanded(), c.expand);
        if (c.rowsChange) {
            // The upper row gets what the properties area leaves over: 800 - 263 = 537 when
            // expanded, 800 - 73 = 727 when collapsed.
            EXPECT_EQ(after.value(0), c.height - (c.expand ? 263 : 73));
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

TEST_F(ShellLayoutTest, HidingAndShowingAPaneGivesTheFixedShares)
{
    for (const Css::ZRCssElemType hidden : kKinds) {
        SCOPED_TRACE(testing::Message() << "hidden kind " << hidden);
        ZRCCdsCdsSplitView area(m_doc.get());
        area.resize(1000, 500);
        area.show();
        QCoreApplication::processEvents();
        const int client = area.GetClientWidth();

        area.ShowPane(hidden, false);
        EXPECT_TRUE(area.IsPaneHidden(hidden));
        // Finds the leftmost pane still visible: Behavior when Subject is hidden, otherwise
        // Subject.
        Css::ZRCssElemType first = Css::None;
        for (const Css::ZRCssElemType kind : kKinds) {
            if (kind != hidden && first == Css::None) {
                first = kind;
            }
        }
        // With one pane hidden, the first visible one gets a quarter of the client width,
        // whichever kind it is; a client width of 1000 gives 250.
        EXPECT_EQ(area.GetSplitter()->sizes().value(ZRCCdsCdsSplitView::ColumnOf(first)), client / 4);

        area.ShowPane(hidden, true);
        EXPECT_FALSE(area.IsPaneHidden(hidden));
        const QList<int> sizes = area.GetSplitter()->sizes();
        EXPECT_EQ(sizes.value(0), client / 4);
        // The cast cuts off the fraction of a pixel, so the expected width is rounded down.
        EXPECT_EQ(sizes.value(1), static_cast<int>(client * 0.45));
        // Widths are whole pixels, so the fraction read back can be slightly off; at a width near
        // 1000 the tolerance is about one pixel.
        EXPECT_NEAR(area.GetPaneWidth(Css::Subject), 0.25, 0.001);
        EXPECT_NEAR(area.GetPaneWidth(Css::Behavior), 0.45, 0.001);
        // The last column takes what is left.
        EXPECT_EQ(sizes.value(0) + sizes.value(1) + sizes.value(2), area.GetSplitter()->GetPaneSpace());
    }
}

TEST_F(ShellLayoutTest, PaneWidthsFollowFractionsAndUnknownKindsAddressNoColumn)
{
    ZRCCdsCdsSplitView area(m_doc.get());
    EXPECT_EQ(area.GetPaneWidth(Css::Subject), 0.0); // no width yet
    area.resize(800, 400);
    area.show();
    QCoreApplication::processEvents();
    area.SetPaneWidth(Css::Subject, 0.3);
    // 0.3 of the 800 pixels set above is 240.
    EXPECT_EQ(area.GetSplitter()->sizes().value(0), 240);
    EXPECT_TRUE(area.IsPaneHidden(Css::None));
    // A kind without a column counts as hidden, and setting its width must change nothing. Had the
    // call reached column 0, its size would have become 400 instead of staying 240.
    area.SetPaneWidth(Css::None, 0.5);
    EXPECT_EQ(area.GetSplitter()->sizes().value(0), 240);
}

TEST_F(ShellLayoutTest, OnlySubjectsAndModifiersHaveACloseButton)
{
    ZRCCdsCdsSplitView area(m_doc.get());
    const std::array<std::pair<Css::ZRCssElemType, bool>, 3> cases = {
        {{Css::Subject, true}, {Css::Behavior, false}, {Css::Modifier, true}}};
    for (const auto& [kind, shown] : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        EXPECT_EQ(area.GetPane(kind)->GetHeader()->IsCloseButtonShown(), shown);
    }
}

// The limit of 16 characters includes the marker: a name of 20 is cut to 16 minus the marker's
// length before the marker is added. With a three-character marker, 13 letters would remain.
TEST_F(ShellLayoutTest, PropertiesCaptionCutsLongNames)
{
    ZRCCdsMainSplitView view(m_doc.get());
    ZRCCdsPropertiesHeaderView* header = view.GetPropertiesArea()->GetHeader();
    const QString marker = Txts::GetString(11717);
    const QString kind = Txts::GetString(10339);
    struct Case
    {
        QString name;
        QString shown;
    };
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const std::array<Case, 3> cases = {{
        {twenty, twenty.left(16 - marker.size()) + marker},
        {twenty.left(16), twenty.left(16)}, // exactly the limit: kept whole
        {QString(), QString()},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        header->SetElementCaption(c.name, Css::Behavior);
        if (c.name.isEmpty()) {
            // Without a name the caption is a text of its own, with no kind and colon in front.
            EXPECT_EQ(header->GetCaption(), Txts::GetString(124));
        } else {
            EXPECT_EQ(header->GetCaption(), kind + QStringLiteral(": ") + c.shown);
        }
    }
}

TEST_F(ShellLayoutTest, ExpanderTogglesTheMainSplitView)
{
    auto view = MakeMainView(900, 700);
    ZRCCdsPropertiesHeaderView* header = view->GetPropertiesArea()->GetHeader();
    // Starts from the collapsed state, so the first click must expand and the second collapse. The
    // click is made on the header's button but checked on the main split view, which shows that
    // the request travels up from the header.
    header->SetPropertiesExpanded(false);
    header->GetExpander()->click();
    EXPECT_TRUE(view->IsPropertiesExpanded());
    EXPECT_EQ(header->GetExpander()->toolTip(), Txts::GetString(11699));
    header->GetExpander()->click();
    EXPECT_FALSE(view->IsPropertiesExpanded());
    EXPECT_EQ(header->GetExpander()->toolTip(), Txts::GetString(11698));
}

TEST_F(ShellLayoutTest, LockedConfigurationDisablesFooterAndMarksCaptionsAndTitle)
{
    m_doc->OnShowBehaviors(true);
    auto* frame = qobject_cast<ZRCCdsElementsFrameWnd*>(Frame());
    ASSERT_NE(frame, nullptr);
    ZRCCdsCdsSplitView* area = Area();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(frame->GetTitle(), Txts::GetString(11733));

    // The rights change first and the document announces it afterwards, so anything that reads the
    // rights during OnLockCds finds the new state. Unlocking below keeps the same order.
    m_rights->SetConfigLocked(true);
    m_doc->OnLockCds(true);
    EXPECT_EQ(frame->GetTitle(), Txts::GetString(11733) + QLatin1Char(' ') + Txts::GetString(10019));
    EXPECT_EQ(frame->windowTitle(), frame->GetTitle());
    for (const Css::ZRCssElemType kind : kKinds) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        ZRCCdsElementsSplitView* pane = area->GetPane(kind);
        EXPECT_TRUE(pane->GetHeader()->GetCaption().endsWith(Txts::GetString(11716)));
        // The element view asking for the buttons does not enable them while locked.
        pane->GetFooter()->EnableButtons(true, true);
        EXPECT_FALSE(pane->GetFooter()->GetButton1()->isEnabled());
        EXPECT_FALSE(pane->GetFooter()->GetButton2()->isEnabled());
    }

    m_rights->SetConfigLocked(false);
    m_doc->OnLockCds(false);
    EXPECT_EQ(frame->GetTitle(), Txts::GetString(11733));
    ZRCCdsElementsSplitView* subjects = area->GetPane(Css::Subject);
    EXPECT_FALSE(subjects->GetHeader()->GetCaption().endsWith(Txts::GetString(11716)));
    // The two arguments differ so that the checks show each one reaching its own button once the
    // lock is gone.
    subjects->GetFooter()->EnableButtons(true, false);
    EXPECT_TRUE(subjects->GetFooter()->GetButton1()->isEnabled());
    EXPECT_FALSE(subjects->GetFooter()->GetButton2()->isEnabled());
}

TEST_F(ShellLayoutTest, InstantaneousSamplingRenamesTheBehaviorButtons)
{
    const std::array<std::pair<int, unsigned>, 2> cases = {{{1, 11630u}, {2, 11749u}}};
    for (const auto& [method, text] : cases) {
        SCOPED_TRACE(testing::Message() << "sampling method " << method);
        // The method is set before the split view is built, and each pass builds a new one, so the
        // button text is the one chosen for that method at construction.
        m_scheme.SetSamplingMethod(method);
        ZRCCdsCdsSplitView area(m_doc.get());
        EXPECT_EQ(area.GetPane(Css::Behavior)->GetFooter()->GetButton1()->text(), Txts::GetString(text));
    }
}

// Runs each group button twice, once confirmed and once cancelled. Behaviors go straight to their
// dialog; modifiers first ask for a choice, and the first answer leads to the nominal group
// dialog.
TEST_F(ShellLayoutTest, GroupButtonsAddAGroupThroughItsDialogKeptOnOkAndGoneOnCancel)
{
    m_doc->OnOpenCds();
    m_doc->OnShowAttributes(true);
    ShowFrame();
    ZRCGuiScriptedInteraction ui;
    for (const Css::ZRCssElemType kind : {Css::Behavior, Css::Modifier}) {
        for (const bool accepted : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (accepted ? " OK" : " cancelled"));
            // Counted anew in each pass, because an accepted pass leaves its group in the scheme.
            const std::size_t groups = static_cast<std::size_t>(m_scheme.GetNrOfGroups(kind));
            // Plays the user inside the modal dialog. Cancelling returns Rejected without touching
            // a field; accepting enters a name, clicks the OK button and returns the result the
            // dialog itself arrived at.
            const auto drive = [accepted](QDialog& dialog) {
                if (!accepted) {
                    return static_cast<int>(QDialog::Rejected);
                }
                dialog.findChild<QLineEdit*>(QStringLiteral("groupName"))->setText(QStringLiteral("Group"));
                dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
                return dialog.result();
            };
            if (kind == Css::Behavior) {
                ui.ExpectModal(QStringLiteral("ZRCCdsAddNewBehaviorGroupNewDlg"), drive);
            } else {
                ui.ExpectTask(Txts::GetString(1105)).Answer(ZRCCdsDoc::kChoiceFirst);
                ui.ExpectModal(QStringLiteral("ZRCCdsAddNewNominalModGroupDlg"), drive);
            }
            // The expected dialogs must be registered before this line: click() runs the button's
            // handler synchronously, so the dialogs come up before it returns.
            Area()->GetPane(kind)->GetFooter()->GetButton1()->click();
            EXPECT_TRUE(ui.Done());
            EXPECT_EQ(static_cast<std::size_t>(m_scheme.GetNrOfGroups(kind)), groups + (accepted ? 1 : 0));
        }
    }
}
