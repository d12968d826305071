// The coding-scheme document as a host component: construction, activation, the aspect codes it handles,
// the lock and the full check.
#include "DocFixture.h"
#include "ZRCGuiUpdateNotice.h"
#include "services/Keprms.h"

#include <optional>
#include <ostream>

namespace {

using Events = EventLog;

class ZRCCdsDocLifecycle : public DocFixture
{
};

// The fixture already holds a document, so each construction is done afresh here. The pane state
// is read from the scheme rather than from a frame: the constructor writes a hidden modifiers pane
// there and leaves subjects and behaviors visible.
TEST_F(ZRCCdsDocLifecycle, ConstructionRunsTheFullCheckAndHidesTheModifiersPaneWhenItsFunctionIsHidden)
{
    // The hint recorder is attached to the document, so it goes first. The log is cleared after
    // both are gone, which leaves only what the constructor itself does.
    m_hints.reset();
    m_doc.reset();
    DocLog().clear();
    m_doc = std::make_unique<TestableDoc>(&m_read, &m_scheme, nullptr, nullptr);
    EXPECT_EQ(DocLog(), (Events{"check:all"}));
    EXPECT_TRUE(m_scheme.IsPaneVisible(Css::Modifier));
    EXPECT_TRUE(m_doc->CanDeleteElement());
    EXPECT_EQ(m_doc->GetCSInterface(), &m_read);
    EXPECT_EQ(m_doc->GetCSWInterface(), &m_scheme);
    EXPECT_EQ(m_doc->GetErrorManager(), &m_checks);

    m_doc.reset();
    // The right has to be set before construction, because the check below looks at the scheme
    // straight after the constructor has run.
    m_rights->SetHidden(Keprms::ModifiersPane, true);
    m_doc = std::make_unique<TestableDoc>(&m_read, &m_scheme, nullptr, nullptr);
    EXPECT_FALSE(m_scheme.IsPaneVisible(Css::Modifier));
    EXPECT_TRUE(m_scheme.IsPaneVisible(Css::Subject));
    EXPECT_TRUE(m_scheme.IsPaneVisible(Css::Behavior));
}

// A first activation announces itself with aspect 311 and then checks everything. Repeating it
// through either entry point must log nothing, otherwise each further activation would run the
// full check again.
TEST_F(ZRCCdsDocLifecycle, ActivationMakesTheDocumentActiveOnce)
{
    m_doc->OnActivateComponent();
    EXPECT_EQ(Manager().GetActiveComponent(), m_doc.get());
    EXPECT_EQ(DocLog(), (Events{"aspect:311", "check:all"}));

    DocLog().clear();
    m_doc->OnActivateComponent();
    m_doc->ActivateComponent();
    EXPECT_TRUE(DocLog().empty()) << "already the active component";
}

TEST_F(ZRCCdsDocLifecycle, ActivationWhileSuppressedChangesNothing)
{
    // Another component is made active first, so that a suppressed activation can be told from a
    // completed one: m_other must stay active and count no deactivation.
    Manager().SetActiveComponent(&m_other);
    m_doc->UpdateGUIComponent(ZRCGuiUpdateAspect(36)); // a pane request suppresses activation
    DocLog().clear();

    m_doc->OnActivateComponent();

    EXPECT_EQ(Manager().GetActiveComponent(), &m_other);
    EXPECT_TRUE(DocLog().empty());
    EXPECT_EQ(m_other.Deactivations(), 0);

    // The same call both ends the suppression and activates the document, so no separate
    // OnActivateComponent is needed afterwards.
    m_doc->OnOpenCds(); // reopening the panes lifts the suppression
    EXPECT_EQ(Manager().GetActiveComponent(), m_doc.get());
}

TEST_F(ZRCCdsDocLifecycle, SwitchingToAnotherComponentStoresThePanesAndClosesTheFrame)
{
    TestElementsArea* area = OpenFrame();
    // Three distinct widths and one hidden pane differ from what a new frame shows, so matching
    // values in the scheme must come from this area. The width 0.1 of the hidden subject pane is
    // stored as well, not dropped.
    area->SetWidths(0.1, 0.6, 0.3);
    area->ShowPane(Css::Subject, false);
    m_doc->OnActivateComponent();
    DocLog().clear();

    Manager().SetActiveComponent(&m_other);

    EXPECT_FALSE(Manager().HasFrame(m_doc.get()));
    EXPECT_FALSE(m_scheme.IsPaneVisible(Css::Subject));
    EXPECT_TRUE(m_scheme.IsPaneVisible(Css::Behavior));
    EXPECT_DOUBLE_EQ(m_scheme.GetPaneWidth(Css::Subject), 0.1);
    EXPECT_DOUBLE_EQ(m_scheme.GetPaneWidth(Css::Behavior), 0.6);

    // Told again while no longer active: nothing to store or close.
    OpenFrame();
    // The frame is opened again while m_other is active. The document must see that it is not the
    // active component and leave this frame alone.
    m_doc->OnDeactivateComponent(&m_other);
    EXPECT_TRUE(Manager().HasFrame(m_doc.get()));
}

TEST_F(ZRCCdsDocLifecycle, ClosingAllWindowsClosesTheFrameAndHidesTheErrorsWindow)
{
    OpenFrame();
    m_doc->SetErrorsWindow(std::make_unique<TestErrorsWindow>(true));

    m_doc->OnCloseAllWindows();

    EXPECT_FALSE(Manager().HasFrame(m_doc.get()));
    // Closing the frame writes no event of its own, so hiding the errors window is the single
    // entry.
    EXPECT_EQ(DocLog(), (Events{"errors:hide"}));
}

// The full check goes through the errors window only while it is visible.
TEST_F(ZRCCdsDocLifecycle, TheFullCheckUsesTheErrorsWindowOnlyWhileItIsVisible)
{
    struct Row
    {
        // An empty optional means that no window was ever set, which must act like a hidden one.
        std::optional<bool> window; // none, hidden, visible
        Events expected;
    };
    for (const Row& row :
         {Row{std::nullopt, {"check:all"}}, Row{false, {"check:all"}}, Row{true, {"errors:refresh"}}}) {
        // A window stays with the document for the rows that follow, so the row without one has to
        // come first.
        if (row.window) {
            m_doc->SetErrorsWindow(std::make_unique<TestErrorsWindow>(*row.window));
        }
        DocLog().clear();
        m_doc->CheckAllElem();
        EXPECT_EQ(DocLog(), row.expected)
            << "window " << (row.window ? (*row.window ? "visible" : "hidden") : "none");
    }

    // Inactivation and edited settings check through the error manager whatever the window shows.
    DocLog().clear();
    // The last row left a visible errors window in place, so "check:all" instead of
    // "errors:refresh" shows that these two calls bypass it. The first four events belong to the
    // inactivation, and the last four, from "hint:200" on, to the edited settings.
    m_doc->InactivateElement({}, true);
    m_doc->UpdateAfterEditSettings();
    EXPECT_EQ(DocLog(), (Events{"check:all", "hint:240", "hint:234", "aspect:118", "hint:200", "check:all",
                                "aspect:120", "hint:232"}));

    DocLog().clear();
    // The errors window is still visible here, yet a check of one element goes straight to that
    // element and does not refresh the window.
    m_doc->CheckOneElem(7);
    EXPECT_EQ(DocLog(), (Events{"check:7"}));
}

// With the automatic check off, "check:all" is missing between hint 200 and aspect 120. The frame
// is opened first because the lock events come from its panes and controls; with no frame, the
// same call logs neither lock nor unlock.
TEST_F(ZRCCdsDocLifecycle, EditedSettingsApplyTheLockOfTheRightsService)
{
    OpenFrame();
    SetAutomaticCheck(false);
    m_rights->SetConfigLocked(true);

    m_doc->UpdateAfterEditSettings();

    EXPECT_EQ(DocLog(),
              (Events{"hint:200", "aspect:120", "hint:232", "lock:1", "lock:2", "lock:3", "controls:off"}));
}

TEST_F(ZRCCdsDocLifecycle, CallbacksWithFixedAnswers)
{
    EXPECT_TRUE(m_doc->OnUpdateComponent(12, nullptr));
    m_doc->OnSaveComponent();
    EXPECT_TRUE(DocLog().empty());

    m_doc->EnableDelete(false);
    EXPECT_FALSE(m_doc->CanDeleteElement());
    m_doc->EnableDelete(true);
    EXPECT_TRUE(m_doc->CanDeleteElement());
}

TEST_F(ZRCCdsDocLifecycle, StartingTheComponentOpensThePanes)
{
    m_doc->OnStartComponent();

    EXPECT_EQ(Manager().GetActiveComponent(), m_doc.get());
    ASSERT_TRUE(Manager().HasFrame(m_doc.get()));
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Subject));
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Behavior));
    EXPECT_FALSE(m_doc->IsPaneHidden(Css::Modifier));
    // The last event is the empty properties form, the same end as when the panes are reopened by
    // aspect 119.
    EXPECT_EQ(DocLog().back(), "properties:-1");
}

// UpdateGUIComponent, one row per aspect code of the table.
enum class Active
{
    Nobody,
    Document,
    Other,
};

// One row gives the state before the aspect, the expected answer and log, and the state after it.
// The three defaulted fields let a row name only the effects it cares about.
struct AspectRow
{
    long code;
    Active active;
    bool frameOpen;
    bool handled;
    Events events;
    bool suppressesActivation = false;
    // Empty means that the row makes no claim, so the test skips the comparison; it does not mean
    // that the frame is closed. The same holds for deleteAllowedAfter.
    std::optional<bool> frameAfter = std::nullopt;
    std::optional<bool> deleteAllowedAfter = std::nullopt;

    // GoogleTest finds this friend through argument-dependent lookup and uses it to describe the
    // row in a failure message.
    friend void PrintTo(const AspectRow& row, std::ostream* os)
    {
        *os << "aspect " << row.code << (row.active == Active::Document ? " while active" : "")
            << (row.active == Active::Other ? " while another is active" : "")
            << (row.frameOpen ? " with the frame open" : "");
    }
};

// Each row runs on its own fixture object, so a suppression or a changed delete flag left by one
// aspect cannot reach the next row.
class ZRCCdsDocAspects : public DocFixture, public ::testing::WithParamInterface<AspectRow>
{
};

TEST_P(ZRCCdsDocAspects, Reaction)
{
    const AspectRow& row = GetParam();
    if (row.active == Active::Document) {
        Manager().SetActiveComponent(m_doc.get());
    } else if (row.active == Active::Other) {
        Manager().SetActiveComponent(&m_other);
    }
    if (row.frameOpen) {
        OpenFrame();
    }
    // The flag starts opposite to what aspects 4 and 5 must produce: code 5 starts with deleting
    // forbidden and expects it allowed, code 4 the reverse. An aspect that did nothing would fail.
    m_doc->EnableDelete(row.code != 5);
    DocLog().clear();

    EXPECT_EQ(m_doc->UpdateGUIComponent(ZRCGuiUpdateAspect(row.code)), row.handled);

    EXPECT_EQ(DocLog(), row.events);
    // The frame is examined before m_other is made active below, since that switch closes the
    // frame of an active document.
    if (row.frameAfter) {
        EXPECT_EQ(Manager().HasFrame(m_doc.get()), *row.frameAfter);
    }
    if (row.deleteAllowedAfter) {
        EXPECT_EQ(m_doc->CanDeleteElement(), *row.deleteAllowedAfter);
    }

    // Whether a following activation is suppressed.
    Manager().SetActiveComponent(&m_other);
    DocLog().clear();
    // An already active document ignores this call, so m_other was made active just before.
    // Activation then succeeds exactly when the aspect left no suppression behind.
    m_doc->OnActivateComponent();
    const bool activated = Manager().GetActiveComponent() == m_doc.get();
    EXPECT_EQ(activated, !row.suppressesActivation);
}

// Events of a frame that the request itself has to create, with the widths 0.3 and 0.4 of the
// stored state. Rows that start with an open frame show 0.2 and 0.5 instead, which tells a reused
// frame from a new one.
const Events kCreatedForSubjects{"show:2", "hide:3", "width:1=0.3", "width:2=0.4", "expanded:1"};
// Unlike edited settings, the lock aspects send no hint 200 and run no check. The order matters,
// as the logs are compared element by element: aspect and hint first, then the three panes, then
// the controls.
const Events kLocked{"aspect:120", "hint:232", "lock:1", "lock:2", "lock:3", "controls:off"};
const Events kUnlocked{"aspect:120", "hint:232", "unlock:1", "unlock:2", "unlock:3", "controls:on"};

// Values follow the field order of AspectRow. For example, code 31 starts with an open frame, is
// handled, logs nothing, suppresses the next activation and leaves no frame. Codes 110 and 311 are
// answered with false; 311 is the aspect the document sends on its own activation.
INSTANTIATE_TEST_SUITE_P(
    Table, ZRCCdsDocAspects,
    ::testing::Values(
        AspectRow{4, Active::Nobody, false, true, {}, false, std::nullopt, false},
        AspectRow{5, Active::Nobody, false, true, {}, false, std::nullopt, true},
        AspectRow{31, Active::Nobody, true, true, {}, true, false},
        AspectRow{32, Active::Nobody, false, true, kCreatedForSubjects, true, true},
        AspectRow{33, Active::Nobody, false, true, {"hide:1", "hide:3"}, true, true},
        AspectRow{34,
                  Active::Nobody,
                  false,
                  true,
                  {"hide:1", "show:2", "width:1=0.3", "width:2=0.4", "expanded:1"},
                  true,
                  true},
        // Hiding subjects with the modifiers shown stores the pane state first (then the pane as hidden), and
        // re-applies it.
        AspectRow{35,
                  Active::Nobody,
                  true,
                  true,
                  {"hide:1", "width:2=0.5", "expanded:0"},
                  true,
                  true},
        AspectRow{36, Active::Nobody, true, true, {"hide:2"}, true, true},
        AspectRow{37,
                  Active::Nobody,
                  true,
                  true,
                  {"hide:3", "width:1=0.2", "expanded:0", "hint:212"},
                  true,
                  true},
        AspectRow{38, Active::Nobody, false, true, {"hint:212"}},
        AspectRow{39, Active::Nobody, false, true, {"hint:212"}},
        AspectRow{40, Active::Nobody, false, true, {"hint:212"}},
        AspectRow{87, Active::Nobody, true, true, kLocked},
        AspectRow{88, Active::Nobody, true, true, kUnlocked},
        // Reopening: activation first, then the panes of the stored state, the stored widths, an empty form.
        AspectRow{119,
                  Active::Nobody,
                  false,
                  true,
                  {"aspect:311", "check:all", "show:2", "hide:3", "width:1=0.3", "width:2=0.4", "expanded:1",
                   "show:2", "show:3", "width:1=0.3", "width:2=0.4", "expanded:1", "width:1=0.3",
                   "width:2=0.4", "expanded:1", "properties:-1"},
                  false,
                  true},
        // Re-activation closes the frame (storing its state) and opens a new one from that state.
        AspectRow{120,
                  Active::Document,
                  true,
                  true,
                  {"show:2", "hide:3", "width:1=0.2", "width:2=0.5", "expanded:0", "show:2", "show:3",
                   "width:1=0.2", "width:2=0.5", "expanded:0", "width:1=0.2", "width:2=0.5", "expanded:0",
                   "properties:-1"},
                  false,
                  true},
        AspectRow{120, Active::Other, true, true, {}, false, true},
        AspectRow{120, Active::Nobody, true, true, {}, false, true},
        AspectRow{303, Active::Nobody, false, true, {"hint:241"}},
        AspectRow{309, Active::Document, false, true, {"hint:200", "check:all", "aspect:120", "hint:232"}},
        AspectRow{309, Active::Other, false, true, {}},
        AspectRow{110, Active::Nobody, true, false, {}, false, true},
        AspectRow{311, Active::Document, false, false, {}}),
    [](const ::testing::TestParamInfo<AspectRow>& param) {
        // Test names must be unique within the suite, and codes 120 and 309 occur more than once,
        // so the active component is added: Code120, Code120WhileActive,
        // Code120WhileAnotherIsActive. Two rows that differ only in frameOpen would clash.
        const AspectRow& row = param.param;
        std::string name = "Code" + std::to_string(row.code);
        if (row.active == Active::Document) {
            name += "WhileActive";
        } else if (row.active == Active::Other) {
            name += "WhileAnotherIsActive";
        }
        return name;
    });

} // namespace
