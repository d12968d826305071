// The coding-scheme frame and its panes as the document opens, shows, hides and stores them.
#include "DocFixture.h"
#include "services/Keprms.h"

namespace {

using Events = EventLog;

// Tests here drive the document and then look at three places: the panes of the open frame, the
// layout stored in m_scheme, and the order of events in DocLog().
class ZRCCdsDocPanes : public DocFixture
{
protected:
    // Turns IsPaneHidden around so that expected values read as what the user sees. The area must
    // not be null.
    bool Visible(TestElementsArea* area, Css::ZRCssElemType kind) const { return !area->IsPaneHidden(kind); }
};

TEST_F(ZRCCdsDocPanes, EveryPaneCountsAsHiddenWhileTheFrameIsClosed)
{
    for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
        EXPECT_TRUE(m_doc->IsPaneHidden(kind));
    }
    OpenFrame();
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Subject));
    // No deferred deletion is processed before the next check, so the document may not go on
    // asking an area that is merely waiting to be deleted.
    m_doc->OnShowCodingScheme(false);
    EXPECT_TRUE(m_doc->IsPaneHidden(Css::Subject)) << "closing detaches the panes at once";
}

TEST_F(ZRCCdsDocPanes, ShowingAPaneOpensTheFrameWithTheRightNeighbours)
{
    // A show method and the panes expected after it, in the order subjects, behaviors, modifiers.
    struct Row
    {
        void (ZRCCdsDoc::*show)(bool);
        std::array<bool, 3> visible;
    };
    // The behaviors are visible in all three rows: subjects and modifiers each open together with
    // them, but not with one another.
    for (const Row& row : {Row{&ZRCCdsDoc::OnShowSubjects, {true, true, false}},
                           Row{&ZRCCdsDoc::OnShowBehaviors, {false, true, false}},
                           Row{&ZRCCdsDoc::OnShowAttributes, {false, true, true}}}) {
        // Each row has to start from a closed frame. With a frame still open, the method would
        // show its own pane and leave the neighbours as they were.
        Manager().CloseFrames(m_doc.get());
        (m_doc.get()->*row.show)(true);
        TestElementsArea* area = Area();
        // Ends the test here, since the lines below dereference the area.
        ASSERT_NE(area, nullptr);
        EXPECT_EQ((std::array<bool, 3>{Visible(area, Css::Subject), Visible(area, Css::Behavior),
                                       Visible(area, Css::Modifier)}),
                  row.visible);
    }
}

TEST_F(ZRCCdsDocPanes, ShowingAPaneOfAnOpenFrameShowsThatPaneAlone)
{
    TestElementsArea* area = OpenFrame();
    // Both outer panes are hidden through the area itself, so the subjects pane can prove that
    // showing the modifiers does not bring it back.
    area->ShowPane(Css::Subject, false);
    area->ShowPane(Css::Modifier, false);
    DocLog().clear();

    m_doc->OnShowAttributes(true);

    EXPECT_EQ(Area(), area) << "the open frame is reused";
    EXPECT_TRUE(area->IsPaneHidden(Css::Subject));
    EXPECT_FALSE(area->IsPaneHidden(Css::Modifier));
    EXPECT_EQ(DocLog().front(), "show:3");
}

TEST_F(ZRCCdsDocPanes, ModifiersStayHiddenWhileTheirFunctionIsHidden)
{
    // The function is hidden before the frame opens, so the pane is hidden from the start and the
    // request below must not change that.
    m_rights->SetHidden(Keprms::ModifiersPane, true);
    TestElementsArea* area = OpenFrame();

    m_doc->OnShowAttributes(true);

    EXPECT_TRUE(area->IsPaneHidden(Css::Modifier));
    // The refused request leaves the frame open.
    EXPECT_TRUE(Manager().HasFrame(m_doc.get()));
}

TEST_F(ZRCCdsDocPanes, HidingTheLastVisiblePaneClosesTheFrame)
{
    OpenFrame();

    // Two of the three panes go first and the frame has to survive both. Hiding the third is what
    // closes it.
    m_doc->OnShowBehaviors(false);
    m_doc->OnShowAttributes(false);
    EXPECT_TRUE(Manager().HasFrame(m_doc.get()));
    m_doc->OnShowSubjects(false);

    EXPECT_FALSE(Manager().HasFrame(m_doc.get()));
    // The manager forgets the frame at once, but its widgets are deleted later. Pending deletions
    // must run before the area can be expected to be gone.
    ProcessDeletes();
    EXPECT_EQ(Area(), nullptr);
}

TEST_F(ZRCCdsDocPanes, HidingAPaneStoresTheLayoutFirstThenThePaneAsHidden)
{
    TestElementsArea* area = OpenFrame();
    // The three shares add up to 1, and they differ from each other so that a mixed-up pane would
    // show.
    area->SetWidths(0.15, 0.55, 0.3);

    // With the other outer pane shown the whole layout is stored, before the pane goes.
    m_doc->OnShowSubjects(false);
    EXPECT_DOUBLE_EQ(m_scheme.GetPaneWidth(Css::Subject), 0.15);
    // The width of the behaviors is stored although the subjects were hidden, because the
    // modifiers were still shown and the whole layout was saved.
    EXPECT_DOUBLE_EQ(m_scheme.GetPaneWidth(Css::Behavior), 0.55);
    EXPECT_FALSE(m_scheme.IsPaneVisible(Css::Subject));
    EXPECT_TRUE(m_scheme.IsPaneVisible(Css::Modifier));

    // Without it only the hidden pane's width is stored.
    area->SetWidths(0.15, 0.6, 0.25);
    m_scheme.SetPaneVisible(Css::Subject, false);
    m_doc->OnShowAttributes(false);
    EXPECT_DOUBLE_EQ(m_scheme.GetPaneWidth(Css::Modifier), 0.25);
    // The area now has 0.6 for the behaviors, but the stored value is still 0.55 from the first
    // save. This is what tells storing one pane from storing the whole layout.
    EXPECT_DOUBLE_EQ(m_scheme.GetPaneWidth(Css::Behavior), 0.55);
    EXPECT_FALSE(m_scheme.IsPaneVisible(Css::Modifier));
}

TEST_F(ZRCCdsDocPanes, SavingWithoutFrameStoresEveryPaneAsHidden)
{
    // Set beforehand to show that saving without a frame leaves the state of the properties pane
    // alone.
    m_scheme.SetPropertiesPaneState(true);

    m_doc->SavePanesInfo();

    EXPECT_FALSE(m_scheme.IsPaneVisible(Css::Subject));
    EXPECT_FALSE(m_scheme.IsPaneVisible(Css::Behavior));
    EXPECT_FALSE(m_scheme.IsPaneVisible(Css::Modifier));
    EXPECT_DOUBLE_EQ(m_scheme.GetPaneWidth(Css::Behavior), 0.4) << "no widths without the frame";
    EXPECT_TRUE(m_scheme.GetPropertiesPaneState());
}

TEST_F(ZRCCdsDocPanes, InitPanesAppliesTheStoredWidthsOfTheVisiblePanes)
{
    OpenFrame();
    // Two widths are enough for three panes: with 0.1 and 0.7 applied, the remaining 0.2 falls to
    // the modifiers, and no width event is expected for them.
    m_scheme.SetPaneWidth(Css::Subject, 0.1);
    m_scheme.SetPaneWidth(Css::Behavior, 0.7);
    m_scheme.SetPropertiesPaneState(false);

    m_doc->InitPanes();
    // Widths come first, from left to right, then the state of the properties pane.
    EXPECT_EQ(DocLog(), (Events{"width:1=0.1", "width:2=0.7", "expanded:0"}));

    // The behaviors width fixes the layout only while the modifiers are shown after it.
    m_scheme.SetPaneVisible(Css::Subject, false);
    // With both outer panes hidden the behaviors stand alone, so even their stored 0.7 is not
    // applied.
    m_scheme.SetPaneVisible(Css::Modifier, false);
    DocLog().clear();
    m_doc->InitPanes();
    EXPECT_EQ(DocLog(), (Events{"expanded:0"}));
}

TEST_F(ZRCCdsDocPanes, ReopeningFollowsTheStoredVisibility)
{
    // The two outer panes get different values, so the result cannot come from one default used
    // for both.
    m_scheme.SetPaneVisible(Css::Subject, false);
    m_scheme.SetPaneVisible(Css::Modifier, true);

    m_doc->OnOpenCds();

    TestElementsArea* area = Area();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsPaneHidden(Css::Subject));
    EXPECT_FALSE(area->IsPaneHidden(Css::Behavior));
    EXPECT_FALSE(area->IsPaneHidden(Css::Modifier));
    // The properties view is addressed last, after the panes have been arranged.
    EXPECT_EQ(DocLog().back(), "properties:-1");
}

TEST_F(ZRCCdsDocPanes, ShowingTheCodingSchemeReusesAnOpenFrame)
{
    m_doc->OnShowCodingScheme(true);
    TestElementsArea* area = Area();
    ASSERT_NE(area, nullptr);
    // A second request must not build another frame. The same area pointer proves that the first
    // is still in use.
    m_doc->OnShowCodingScheme(true);
    EXPECT_EQ(Area(), area);

    m_doc->OnShowCodingScheme(false);
    EXPECT_FALSE(Manager().HasFrame(m_doc.get()));
    // Closing when nothing is open must be harmless. The test just has to get past this call.
    m_doc->OnShowCodingScheme(false);
}

} // namespace
