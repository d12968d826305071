/*
 * Checks how the document answers its commands: the state it gives through OnCommandUI, what
 * OnCommand carries out, and the help window it opens. AskState() reads a state into a plain
 * struct, while actions are recognised by the entries that the document, panes and frame leave in
 * the shared DocLog(). Tests therefore clear that log after their setup, just before the step they
 * measure. Commands are given by number, as are the texts looked up through Txts.
 */
#include "CommandTestSupport.h"
#include "ZRCGuiUpdateNotice.h"
#include "services/Keprms.h"
#include "services/Txts.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <utility>

namespace {

// The expected answer for one command. A text of nullopt means the document set none at all, which
// differs from setting an empty one.
struct UiCase
{
    unsigned id;
    bool enabled;
    int check;
    std::optional<QString> text;
};

// Each case is asked through AskState(), which builds a new command object, so no state carries
// over from one case to the next. As every case must be answered, commands the document doesn't
// know can't be listed here.
void ExpectStates(ZRCCdsDoc& doc, const std::vector<UiCase>& cases)
{
    for (const UiCase& expected : cases) {
        SCOPED_TRACE("command " + std::to_string(expected.id));
        const CommandState state = AskState(doc, expected.id);
        EXPECT_TRUE(state.answered);
        EXPECT_EQ(state.enabled, expected.enabled);
        EXPECT_EQ(state.check, expected.check);
        EXPECT_EQ(state.text, expected.text);
    }
}

QString Text(unsigned id)
{
    return Txts::GetString(id);
}

// Appends three separate dots, not the single ellipsis character; the comparison in ExpectStates()
// is exact.
QString Ellipsis(unsigned id)
{
    return Txts::GetString(id) + QStringLiteral("...");
}

} // namespace

// ---- OnCommandUI ------------------------------------------------------------------------------------------

TEST_F(CommandFixture, CommandStatesWithAllPanesShownWhileActive)
{
    OpenFrameWithPanes();
    m_doc->OnActivateComponent();
    // The expanded header is what gives 33405 its check of 1 in the table below.
    Manager().GetView<TestPropertiesHeader>(m_doc.get())->SetPropertiesExpanded(true);
    ASSERT_EQ(Manager().GetActiveComponent(), m_doc.get());

    // 33402 and 33404 are checked because their panes are shown. 33403 stays disabled and
    // unchecked although the behaviors pane is shown as well.
    ExpectStates(*m_doc, {
                             {33401, true, 0, std::nullopt},
                             {33402, true, 1, Text(10337)},
                             {33403, false, 0, Text(10338)},
                             {33404, true, 1, Text(10341)},
                             {33405, true, 1, std::nullopt},
                             {33406, false, 0, std::nullopt},
                             {33407, true, 0, Ellipsis(10337)},
                             {33408, true, 0, std::nullopt},
                             {33409, true, 0, std::nullopt},
                             {33410, true, 0, std::nullopt},
                             {33411, true, 0, std::nullopt},
                             {33412, true, 0, Ellipsis(10338)},
                             {33413, true, 0, Ellipsis(10341)},
                             {33414, true, 0, std::nullopt},
                             {33415, true, 0, std::nullopt},
                             {33416, true, 0, std::nullopt},
                             {11676, true, 0, std::nullopt},
                         });
}

TEST_F(CommandFixture, CommandStatesWithPanesHiddenWhileAnotherComponentIsActive)
{
    // Another component is made active before the frame opens, so the document answers as an
    // inactive one; 11676, enabled in the test above, is disabled here.
    Manager().SetActiveComponent(&m_other);
    OpenFrame();
    m_doc->OnShowSubjects(false);
    m_doc->OnShowAttributes(false);
    ASSERT_TRUE(m_doc->IsPaneHidden(Css::Subject));
    ASSERT_TRUE(m_doc->IsPaneHidden(Css::Modifier));
    ASSERT_FALSE(m_doc->IsPaneHidden(Css::Behavior));

    // The toggles 33402 and 33404 stay enabled while their panes are hidden, since they are the
    // way to bring them back. The column choosers 33407 and 33413 are disabled with their panes,
    // while 33412, for the visible behaviors pane, is not. 33411 and 33415 differ here too,
    // although both log "check:all" when carried out.
    ExpectStates(*m_doc, {
                             {33402, true, 0, Text(10337)},
                             {33403, false, 0, Text(10338)},
                             {33404, true, 0, Text(10341)},
                             {33407, false, 0, Ellipsis(10337)},
                             {33411, false, 0, std::nullopt},
                             {33412, true, 0, Ellipsis(10338)},
                             {33413, false, 0, Ellipsis(10341)},
                             {33415, true, 0, std::nullopt},
                             {11676, false, 0, std::nullopt},
                         });
}

TEST_F(CommandFixture, PropertiesToggleKeepsItsCheckWithoutFrameAndOtherCommandsAreNotAnswered)
{
    ASSERT_EQ(Manager().GetFrame(m_doc.get()), nullptr);
    // The check is set beforehand to show that, without a frame, the document enables the command
    // but leaves the check as it found it. AskState() can't be used for this because it makes its
    // own command object.
    ZCGuiCmdUI properties(33405);
    properties.SetCheck(1);
    EXPECT_TRUE(m_doc->OnCommandUI(properties));
    EXPECT_TRUE(properties.IsEnabled());
    EXPECT_EQ(properties.GetCheck(), 1);

    // 33400 and 33417 lie directly outside the range 33401 to 33416, and 11675 directly below
    // 11676, so an off-by-one in the handled range would show up here.
    for (const unsigned id : {57634u, 33400u, 33417u, 11675u}) {
        SCOPED_TRACE("command " + std::to_string(id));
        const CommandState state = AskState(*m_doc, id);
        EXPECT_FALSE(state.answered);
        EXPECT_FALSE(state.enabled);
    }
}

TEST_F(CommandFixture, ToolBarCommandIsCheckedWhileTheMainToolBarIsShown)
{
    QMainWindow mainWindow;
    auto* area = new QMdiArea(&mainWindow);
    mainWindow.setCentralWidget(area);
    auto* toolBar = mainWindow.addToolBar(QStringLiteral("Main"));
    // The document finds the main tool bar by this object name, as the renaming further down
    // shows.
    toolBar->setObjectName(ZRCCdsDoc::kMainToolBarName);
    Manager().SetMdiArea(area);
    m_doc->OnActivateComponent();

    // The test never shows mainWindow, and QWidget::isVisible() is false for children of a window
    // that isn't shown. The expected 1 therefore depends on the bar not being hidden itself, not
    // on its being on screen.
    EXPECT_EQ(m_doc->GetShowToolbar(), 1);
    EXPECT_EQ(AskState(*m_doc, 11676).check, 1);
    toolBar->hide();
    EXPECT_EQ(m_doc->GetShowToolbar(), 0);
    EXPECT_EQ(AskState(*m_doc, 11676).check, 0);
    // Under another name the bar no longer counts, even when shown again, so the answer goes back
    // to 0 rather than 1.
    toolBar->setObjectName(QStringLiteral("another bar"));
    toolBar->show();
    EXPECT_EQ(m_doc->GetShowToolbar(), 0);

    // The area belongs to the local mainWindow and dies with it, so the manager must let go of it
    // before the test returns.
    Manager().SetMdiArea(nullptr);
}

// ---- OnCommand --------------------------------------------------------------------------------------------

struct ActionCase
{
    unsigned id;
    std::vector<std::string> events; // each must be logged; none at all when empty
    bool handled;
};

// Combines the command fixture with a parameter, so that each table row runs as a test of its own
// with a new document.
class CommandActionTest : public CommandFixture, public ::testing::WithParamInterface<ActionCase>
{
};

TEST_P(CommandActionTest, CarriesOutTheCommand)
{
    const ActionCase& action = GetParam();
    OpenFrameWithPanes();
    // Starting from a collapsed header makes the toggle 33405 expand it, which gives the expected
    // "expanded:1". The log is cleared afterwards so that entries from this setup don't count.
    Manager().GetView<TestPropertiesHeader>(m_doc.get())->SetPropertiesExpanded(false);
    DocLog().clear();

    EXPECT_EQ(m_doc->OnCommand(action.id), action.handled);
    // The failure message is evaluated only when the expectation fails, so front() is never called
    // on an empty log.
    if (action.events.empty()) {
        EXPECT_TRUE(DocLog().empty()) << "first event: " << DocLog().front();
    }
    // Logged() searches the whole log, so neither the order nor additional entries matter for
    // commands that list events.
    for (const std::string& event : action.events) {
        EXPECT_TRUE(Logged(event)) << event;
    }
}

// The number in an event is the pane's kind: Subject is 1, Behavior 2 and Modifier 3, so 33404 on
// a visible modifiers pane logs "hide:3". An enabled state doesn't imply that OnCommand() handles
// the command: 33408, 33409 and 11676 are enabled in the state table above, yet return false here
// and log nothing.
INSTANTIATE_TEST_SUITE_P(
    CommandTable, CommandActionTest,
    ::testing::Values(ActionCase{33402, {"hide:1"}, true}, ActionCase{33404, {"hide:3"}, true},
                      ActionCase{33405, {"expanded:1"}, true}, ActionCase{33407, {"columns:1"}, true},
                      ActionCase{33412, {"columns:2"}, true}, ActionCase{33413, {"columns:3"}, true},
                      ActionCase{33410, {"aspect:305"}, true}, ActionCase{33414, {"aspect:305"}, true},
                      ActionCase{33411, {"check:all"}, true}, ActionCase{33415, {"check:all"}, true},
                      ActionCase{33403, {}, false}, ActionCase{33406, {}, false},
                      ActionCase{33408, {}, false}, ActionCase{33409, {}, false},
                      ActionCase{11676, {}, false}, ActionCase{57634, {}, false}),
    [](const ::testing::TestParamInfo<ActionCase>& param) {
        // GoogleTest needs unique test names made of letters and digits. The row for 33402 becomes
        // "Command33402", so an id may appear only once in the table.
        return "Command" + std::to_string(param.param.id);
    });

TEST_F(CommandFixture, PaneTogglesFollowThePaneState)
{
    OpenFrameWithPanes();
    // Each toggle is carried out twice, first hiding and then showing its pane, and the check must
    // follow both times. The round ends with the pane shown again.
    for (const auto& [id, kind] : {std::pair{33402u, Css::Subject}, std::pair{33404u, Css::Modifier}}) {
        SCOPED_TRACE("command " + std::to_string(id));
        ASSERT_TRUE(m_doc->OnCommand(id));
        EXPECT_TRUE(m_doc->IsPaneHidden(kind));
        EXPECT_EQ(AskState(*m_doc, id).check, 0);
        ASSERT_TRUE(m_doc->OnCommand(id));
        EXPECT_FALSE(m_doc->IsPaneHidden(kind));
        EXPECT_EQ(AskState(*m_doc, id).check, 1);
    }
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Behavior));
}

TEST_F(CommandFixture, ModifiersToggleKeepsTheHiddenModifiersPaneHidden)
{
    // The right is set before the frame opens. From then on the toggle still reports the command
    // as handled, but the pane stays hidden, no "show:3" is logged and its column chooser stays
    // disabled.
    m_rights->SetHidden(Keprms::ModifiersPane, true);
    OpenFrameWithPanes();
    m_doc->OnShowAttributes(false);
    ASSERT_TRUE(m_doc->IsPaneHidden(Css::Modifier));

    EXPECT_TRUE(m_doc->OnCommand(33404));
    EXPECT_TRUE(m_doc->IsPaneHidden(Css::Modifier));
    EXPECT_FALSE(Logged("show:3"));
    EXPECT_EQ(AskState(*m_doc, 33404).check, 0);
    EXPECT_FALSE(AskState(*m_doc, 33413).enabled);
}

TEST_F(CommandFixture, BehaviorsToggleIsAlwaysDisabledAndDoesNothing)
{
    // The pass without a frame has to come first, because the frame opened in the second pass
    // stays open.
    for (const bool withFrame : {false, true}) {
        SCOPED_TRACE(withFrame ? "frame open" : "no frame");
        if (withFrame) {
            OpenFrameWithPanes();
            m_doc->OnActivateComponent();
        }
        DocLog().clear();
        EXPECT_FALSE(AskState(*m_doc, 33403).enabled);
        EXPECT_FALSE(m_doc->OnCommand(33403));
        EXPECT_TRUE(DocLog().empty());
        // Without a frame the pane counts as hidden; with one it is shown, and the command has
        // changed neither.
        EXPECT_EQ(withFrame, !m_doc->IsPaneHidden(Css::Behavior));
    }
}

TEST_F(CommandFixture, ColumnChooserOfAHiddenPaneIsNotOpened)
{
    OpenFrameWithPanes();
    m_doc->OnShowSubjects(false);
    m_doc->OnShowAttributes(false);
    DocLog().clear();

    // For the two hidden panes the command still returns true, but no chooser is opened. Only
    // 33412, whose pane is visible, leaves an entry, and comparing the whole log rules out others.
    EXPECT_TRUE(m_doc->OnCommand(33407));
    EXPECT_TRUE(m_doc->OnCommand(33413));
    EXPECT_TRUE(m_doc->OnCommand(33412));
    EXPECT_EQ(DocLog(), EventLog{"columns:2"});
}

TEST_F(CommandFixture, OpenCommandEndsSuppressedActivation)
{
    // After this update an ordinary OnActivateComponent() no longer makes the document active,
    // which the next check confirms. Command 33401 lifts that block, activates the document and
    // leaves it with a frame.
    m_doc->UpdateGUIComponent(ZRCGuiUpdateAspect(35));
    m_doc->OnActivateComponent();
    ASSERT_NE(Manager().GetActiveComponent(), m_doc.get());
    DocLog().clear();

    EXPECT_TRUE(m_doc->OnCommand(33401));
    EXPECT_EQ(Manager().GetActiveComponent(), m_doc.get());
    EXPECT_TRUE(Logged("aspect:311"));
    EXPECT_NE(Manager().GetFrame(m_doc.get()), nullptr);
}

TEST_F(CommandFixture, SettingsCommandsAskTheHostForTheSettings)
{
    m_doc->OnShowCodingSchemeSettings();
    m_doc->OnClickedRebarSettings();
    // The requests arrive at the other component, not at the document itself: one 305 for each of
    // the two calls.
    EXPECT_EQ(m_other.Aspects(), (std::vector<long>{305, 305}));
}

// ---- Adding next to the selection -------------------------------------------------------------------------

TEST_F(CommandFixture, AddElementBelowGoesToTheActivePane)
{
    OpenFrameWithPanes();
    for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // The frame's active view decides which pane receives the new element. The whole log is
        // compared, so an insertion in a second pane would fail the test.
        Frame()->SetActiveView(Pane(kind));
        DocLog().clear();
        m_doc->OnAddElementBelow();
        EXPECT_EQ(DocLog(), EventLog{"insert:" + std::to_string(kind)});
    }
}

TEST_F(CommandFixture, AddElementBelowDoesNothingWhileLockedOrWithoutActivePane)
{
    OpenFrameWithPanes();
    // The elements area is a valid active view but not an element pane, so there is no selection
    // to insert at.
    Frame()->SetActiveView(Manager().GetView<TestElementsArea>(m_doc.get()));
    DocLog().clear();
    m_doc->OnAddElementBelow();
    EXPECT_TRUE(DocLog().empty());

    // A pane that would accept the element is active again, so the lock alone explains why nothing
    // is logged.
    Frame()->SetActiveView(Pane(Css::Behavior));
    m_rights->SetConfigLocked(true);
    DocLog().clear();
    m_doc->OnAddElementBelow();
    m_doc->OnAddGroupBelow();
    EXPECT_TRUE(DocLog().empty());
}

// ---- Help window ------------------------------------------------------------------------------------------

namespace {

using HelpItems = std::vector<std::pair<QString, bool>>; // text, heading

// The items of the help window: each paragraph with whether it is drawn as a heading.
HelpItems ItemsOf(const ZCGuiDlgInformation& help)
{
    HelpItems items;
    // The browser is found by its object name. If it is missing, the empty list returned fails the
    // comparison, since ExpectedHelp() never returns an empty one.
    const auto* browser = help.findChild<QTextBrowser*>(QStringLiteral("informationText"));
    if (!browser) {
        return items;
    }
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        // A paragraph counts as a heading only if its block format has exactly the weight Bold; a
        // heading set in another weight would be reported as plain text.
        items.emplace_back(block.text(), block.charFormat().fontWeight() == QFont::Bold);
    }
    return items;
}

// Shared by the texts for method 2 and for the default case, so a change of wording in one must
// hold for the other. The curly quotes are part of the comparison.
const QString kModifiers = QStringLiteral(
    "Modifiers describe behaviors in more detail. They must be defined in groups. Modifier groups can "
    "either be nominal or numerical. For instance, a modifier group ‘Direction’ (with modifiers ‘North’, "
    "‘South’, ‘West’ and ‘East’) linked to the behaviors ‘Walk’ and ‘Run’ or a numerical modifier group "
    "‘Loudness’ (with values ‘1’, ‘2’ and ‘3’) linked to the behaviors ‘Talk’ and ‘Cry’.");

// The complete list of paragraphs for a sampling method, in window order, with nine, seven and
// nine items for methods 1, 2 and 3. Each list ends with an empty plain paragraph, which ItemsOf()
// reports like any other block.
HelpItems ExpectedHelp(int method)
{
    switch (method) {
    case 1:
        // These paragraphs are read from the text table, so this case checks their choice and
        // order. The other two cases spell the wording out and so check the text itself.
        return {{Text(10337), true}, {Text(130), false}, {Text(10338), true},
                {Text(131), false},  {Text(132), false}, {Text(133), false},
                {Text(10341), true}, {Text(134), false}, {QString(), false}};
    case 2:
        return {
            {QStringLiteral("Subjects"), true},
            {QStringLiteral("Subjects are the persons, animals or roles you are going to observe. For "
                            "instance, ‘child 1’, ‘child 2’ and ‘child 3’ or ‘Bird 1’, ‘Bird 2’, ‘Bird 3’ "
                            "and ‘Bird 4’. One subject is pre-defined."),
             false},
            {QStringLiteral("Behaviors/samples"), true},
            {QStringLiteral("Behaviors (samples) must be organized in groups. Samples in a group exclude "
                            "each other."),
             false},
            {QStringLiteral("Modifiers"), true},
            {kModifiers, false},
            {QString(), false}};
    // Method 3 arrives here, as would any value other than 1 and 2.
    default:
        return {
            {QStringLiteral("Subjects"), true},
            {QStringLiteral("Subjects are the persons, animals or roles you are going to observe. Click "
                            "‘Continuous Sampling’ and then ‘Add subject’ to define the subjects you are "
                            "going to observe in detail. Under ‘Instantaneous Sampling’ define the "
                            "subjects you are going to observe at regular time intervals. One "
                            "instantaneous subject is pre-defined."),
             false},
            {QStringLiteral("Behaviors"), true},
            {QStringLiteral("Behaviors are the actions you are going to record. For the Continuous "
                            "subjects you can either define state events or point events. State events "
                            "(like, for instance ‘Walking’) have a distinct start and end, point events "
                            "are behaviors without a measurable or relevant duration (for instance, ‘Nod’ "
                            "or ‘Say yes’). Instantaneous samples, by definition, do not have a "
                            "duration."),
             false},
            {QStringLiteral("For the instantaneous subjects you must define mutually-exclusive groups of "
                            "behaviors (samples). All the behaviors within a group should exclude each "
                            "other. For the Continuous subjects you can either define mutually-exclusive "
                            "groups or start-stop groups."),
             false},
            {QStringLiteral("After you have defined your subjects and behaviors, you must link each "
                            "subject to a behavior group. Click a subject name: its properties appear "
                            "below the panes (when they are hidden, click the bar below the panes or "
                            "choose View > Properties). Tick the behavior groups under ‘Behavior groups "
                            "per subject’."),
             false},
            {QStringLiteral("Modifiers"), true},
            {kModifiers, false},
            {QString(), false}};
    }
}

} // namespace

TEST_F(CommandFixture, HelpWindowExplainsTheSamplingMethod)
{
    for (const int method : {1, 2, 3}) {
        SCOPED_TRACE("sampling method " + std::to_string(method));
        // The method is set before the command runs, because the text is chosen when the window is
        // built.
        m_scheme.SetSamplingMethod(method);
        ASSERT_TRUE(m_doc->OnCommand(33416));
        const std::vector<ZCGuiDlgInformation*> windows = OpenHelpWindows();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows.front()->windowTitle(), Text(10323));
        EXPECT_EQ(ItemsOf(*windows.front()), ExpectedHelp(method));
        // An open window would be reused by the next round, with the text of the previous method.
        // Closing it and processing the pending deletes leaves exactly one new window for the size
        // check above.
        windows.front()->reject();
        ProcessDeletes();
    }
}

TEST_F(CommandFixture, HelpWindowIsShownAgainWhileOpenAndBuiltAnewAfterClosing)
{
    ASSERT_TRUE(m_doc->OnCommand(33416));
    std::vector<ZCGuiDlgInformation*> windows = OpenHelpWindows();
    ASSERT_EQ(windows.size(), 1u);
    // QPointer turns null when the window is deleted, so the end of the test can check for that
    // without touching a dangling pointer.
    const QPointer<ZCGuiDlgInformation> first = windows.front();
    const QString text = first->GetPlainText();

    // Hiding is not closing: the command must bring back the same window object with its text
    // unchanged.
    first->hide();
    ASSERT_TRUE(m_doc->OnCommand(33416));
    EXPECT_EQ(OpenHelpWindows(), windows);
    EXPECT_EQ(first->GetPlainText(), text);

    // Closed with OK: the next request, even before the window is gone, builds a new one.
    first->accept();
    ASSERT_TRUE(m_doc->OnCommand(33416));
    windows = OpenHelpWindows();
    ASSERT_EQ(windows.size(), 1u);
    // The pointers are compared before ProcessDeletes() runs, so the old window's memory can't
    // have been reused for the new one and the difference is meaningful.
    EXPECT_NE(windows.front(), first.data());
    EXPECT_EQ(windows.front()->GetPlainText(), text);
    ProcessDeletes();
    EXPECT_TRUE(first.isNull());
    // The deferred delete of the first window must not take its replacement along.
    EXPECT_EQ(OpenHelpWindows().size(), 1u);
}

TEST_F(CommandFixture, HelpWindowGoesWithTheDocument)
{
    ASSERT_TRUE(m_doc->OnCommand(33416));
    ASSERT_EQ(OpenHelpWindows().size(), 1u);
    const QPointer<ZCGuiDlgInformation> help = OpenHelpWindows().front();
    m_hints.reset();
    m_doc.reset();
    // ProcessDeletes() is not called in between, so the window has to go while the document is
    // destroyed rather than wait for a deferred delete.
    EXPECT_TRUE(help.isNull());
}

TEST_F(CommandFixture, HelpWindowRendersOffscreen)
{
    m_scheme.SetSamplingMethod(3);
    ASSERT_TRUE(m_doc->OnCommand(33416));
    ASSERT_EQ(OpenHelpWindows().size(), 1u);
    ZCGuiDlgInformation* help = OpenHelpWindows().front();
    // Lets the pending show and layout events run before the window is drawn into the picture.
    QCoreApplication::processEvents();
    const QImage image = help->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The picture is measured in device pixels, the window in logical ones: a window of 400 x 300
    // at a ratio of 2 gives 800 x 600.
    EXPECT_EQ(image.size(), help->size() * image.devicePixelRatio());
    // For a look at the window: CDS_TEST_RENDER_DIR names a folder for the picture.
    if (const QString folder = qEnvironmentVariable("CDS_TEST_RENDER_DIR"); !folder.isEmpty()) {
        EXPECT_TRUE(image.save(folder + QStringLiteral("/help.png")));
    }
}
