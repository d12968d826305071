/*
 * Runs the new-element wizard through the document and checks what reaches the scheme, the event
 * log, the error list and the stored settings. A test that needs the sheet first queues a driver
 * with ExpectWizard and then starts the wizard; the driver works the modal sheet before that call
 * returns. The checks afterwards read the scheme through TopGroups, the log through Count and the
 * stored answer through Warning. Each run adds to what the fixture's scheme already holds, so
 * sizes are compared with a value taken before the run.
 */
#include "../document/DocFixture.h"
#include "ScopedLibraryLauncher.h"
#include "WizardTestSupport.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsWarningIds.h"
#include "file/CssSchemeFile.h"
#include "framework/ZCGuiCmdUI.h"
#include "services/ZRCApStStorage.h"
#include "wizard/ZRCCdsNewElementPage4.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <algorithm>

using namespace WizardTest;

namespace {

// The document with application storage, and the wizard through the scripted interaction seam.
class DocWizardTest : public DocFixture
{
protected:
    // The recorder is built on the document's pointer, so it is dropped before the document is
    // replaced and made again on the new one. The log is cleared last, because events from
    // building the fixture would spoil the exact counts in the tests.
    void SetUp() override
    {
        DocFixture::SetUp();
        m_hints.reset();
        m_doc = std::make_unique<TestableDoc>(&m_read, &m_scheme, nullptr, &m_storage);
        m_hints = std::make_unique<HintRecorder>(m_doc.get());
        DocLog().clear();
    }

    // Expects the wizard; drive works the sheet and says whether to finish.
    void ExpectWizard(const std::function<bool(Sheet&)>& drive)
    {
        // The handler keeps its own copy of the driver, since it runs only when the document opens
        // the sheet, after this function has returned.
        ui.ExpectModal(QStringLiteral("ZRCCdsNewElementWizardSheet"), [drive](QDialog& dialog) {
            auto& sheet = static_cast<Sheet&>(dialog);
            if (drive(sheet)) {
                // Goes on from whatever page the driver stopped at to the last one, index 4, where
                // Finish is pressed. Nothing else ends the loop, so a driver that returns true has
                // to leave a sheet that can go forward, with at least one name added.
                while (sheet.GetActiveIndex() < 4) {
                    sheet.PressNext();
                }
                sheet.PressFinish();
            } else {
                sheet.reject();
            }
            return sheet.result();
        });
    }

    // The ids come in position order. The tests take the size before a run and expect new groups
    // at the end, so groups[before] is the first group that the run added.
    std::vector<long> TopGroups() const
    {
        Css::OrderedIdMap top;
        m_scheme.GetTopLevelElements(Css::Behavior, top, true);
        std::vector<long> ids;
        for (const auto& [position, id] : top) {
            ids.push_back(id);
        }
        return ids;
    }
    long Count(const std::string& event) const { return std::count(DocLog().begin(), DocLog().end(), event); }
    // Empty as long as no answer is stored, which the tests tell apart from a stored false.
    std::optional<bool> Warning() { return m_storage.GetSettings()->GetWarning(kWarningWizard); }

    ZRCApStStorage m_storage;
    ZRCGuiScriptedInteraction ui;
    ScopedLibraryLauncher m_launcher;
};

TEST_F(DocWizardTest, FinishWithEveryBehaviorInAGroupMakesOnlyThatGroupExclusiveAndOpenToAllSubjects)
{
    const std::size_t before = TopGroups().size();
    ExpectWizard([](Sheet& sheet) {
        AddNames(sheet, {"Walk", "Run"});
        sheet.PressNext();
        sheet.PressNext();
        sheet.Page4().OnNewGroup();
        ZRCCdsWizardDragAndDropTreeCtrl* tree = Control<ZRCCdsWizardDragAndDropTreeCtrl>(sheet, 11859);
        // The new group starts with an editor open on its name. Committing it unchanged keeps the
        // proposed "New group".
        tree->CommitOpenEdit();
        // Walk and Run down into the new group.
        Select(*tree, QStringLiteral("Run"));
        // Run is last in the default group, so one step down crosses into the new group. Walk is
        // then last, crosses as well and lands in front of Run. Moving Walk first would only swap
        // it with Run.
        sheet.Page4().OnMoveDown();
        Select(*tree, QStringLiteral("Walk"));
        sheet.Page4().OnMoveDown();
        EXPECT_EQ(Describe(*tree), QStringLiteral("Default group{} New group{Walk, Run}"));
        return true;
    });
    m_doc->NewElementWizard();
    EXPECT_TRUE(ui.Done());
    const std::vector<long> groups = TopGroups();
    ASSERT_EQ(groups.size(), before + 1) << "no default group without behaviors";
    const long group = groups.back();
    EXPECT_EQ(m_scheme.GetElement(group)->GetName(), L"New group");
    EXPECT_TRUE(m_scheme.IsMutExclusiveGroup(group));
    ASSERT_EQ(m_scheme.GetChildIds(group).size(), 2u);
    for (long subject : m_scheme.GetElementIds(Css::Subject)) {
        if (!m_scheme.IsGroup(subject)) {
            EXPECT_TRUE(m_scheme.HasRestriction(subject, group));
        }
    }
    // The run adds one group and two behaviors, yet each of these events is logged once: the
    // additions are announced together, not one by one.
    EXPECT_EQ(Count("hint:212"), 1);
    EXPECT_EQ(Count("aspect:111"), 1);
    EXPECT_EQ(Count("aspect:114"), 1);
    EXPECT_EQ(Count("check:all"), 1);
    EXPECT_EQ(Warning(), true);
}

TEST_F(DocWizardTest, FinishRefreshesAVisibleErrorsWindowInsteadOfThePlainCheck)
{
    m_doc->SetErrorsWindow(std::make_unique<TestErrorsWindow>(true));
    ExpectWizard([](Sheet& sheet) {
        AddNames(sheet, {"Walk"});
        return true;
    });
    m_doc->NewElementWizard();
    // The two events are alternatives. The same kind of run without this window logs check:all
    // once.
    EXPECT_EQ(Count("errors:refresh"), 1);
    EXPECT_EQ(Count("check:all"), 0);
}

TEST_F(DocWizardTest, CancelWritesNothingAndStoresTheBox)
{
    // In each row the stored value is the opposite of the tick, whether the wizard is finished or
    // cancelled. Only the added behaviors depend on finishing.
    const struct
    {
        bool tick;
        bool finish;
        bool stored;
    } cases[] = {{true, false, false}, {false, false, true}, {false, true, true}, {true, true, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.tick) + std::to_string(row.finish));
        // The scheme is kept between the rows, so the size is read anew each time. The last row
        // adds Walk to a scheme that already has one from the third row.
        const std::size_t before = m_scheme.GetElementIds(Css::Behavior).size();
        ExpectWizard([row](Sheet& sheet) {
            Control<QCheckBox>(sheet, 11887)->setChecked(row.tick);
            AddNames(sheet, {"Walk"});
            return row.finish;
        });
        m_doc->NewElementWizard();
        EXPECT_EQ(m_scheme.GetElementIds(Css::Behavior).size() > before, row.finish);
        EXPECT_EQ(Warning(), row.stored);
        // A value left behind could hide a missing store in the next row, as the second and third
        // rows both expect true.
        m_storage.GetSettings()->ResetWarning(kWarningWizard);
    }
}

TEST_F(DocWizardTest, NothingRunsWhileLockedOrWithoutRoom)
{
    m_rights->SetConfigLocked(true);
    m_doc->NewElementWizard();
    EXPECT_TRUE(ui.Asked().empty());
    // The locked call returns before the sheet opens and also before an answer is stored.
    EXPECT_FALSE(Warning().has_value());
    m_rights->SetConfigLocked(false);

    const long behaviors = m_scheme.GetNrOfElements(Css::Behavior, false);
    // The limit leaves one free place, and that is already refused with an error report: the
    // smallest result of the wizard is a group with one behavior.
    m_rights->SetRestrictionValue(10004, behaviors + 1);
    m_doc->NewElementWizard();
    EXPECT_TRUE(ui.Asked().empty());
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{0xA02B2E1Cu}));
}

TEST_F(DocWizardTest, TheCommandRunsTheWizardAndIsOffWhileLocked)
{
    ZCGuiCmdUI state(CmdNewElementWizard);
    EXPECT_TRUE(m_doc->OnCommandUI(state));
    EXPECT_TRUE(state.IsEnabled());
    ExpectWizard([](Sheet&) { return false; });
    EXPECT_TRUE(m_doc->OnCommand(CmdNewElementWizard));
    EXPECT_TRUE(ui.Done());
    m_rights->SetConfigLocked(true);
    // The same state object is used again, so the handler has to switch off a command that it had
    // switched on before.
    m_doc->OnCommandUI(state);
    EXPECT_FALSE(state.IsEnabled());
}

} // namespace

namespace {

TEST_F(DocWizardTest, ThreeNamesAPointEventAndAGroupBecomeTwoGroupsWithCodes)
{
    const std::size_t before = TopGroups().size();
    ExpectWizard([](Sheet& sheet) {
        AddNames(sheet, {"Walk", "Run", "Nod"});
        sheet.PressNext();
        auto* states = Control<ZCTgcCheckedTreeGridCtrl>(sheet, 14834);
        // The rows follow the order of the names, so row 2 is Nod. Rows start ticked as states,
        // and the click makes Nod a point event.
        states->ClickCheck(states->topLevelItem(2), 1);
        sheet.PressNext();
        sheet.Page4().OnNewGroup();
        auto* tree = Control<ZRCCdsWizardDragAndDropTreeCtrl>(sheet, 11859);
        tree->CommitOpenEdit();
        Select(*tree, QStringLiteral("Nod"));
        sheet.Page4().OnMoveDown();
        return true;
    });
    m_doc->NewElementWizard();
    const std::vector<long> groups = TopGroups();
    ASSERT_EQ(groups.size(), before + 2);
    // The default group still holds Walk and Run, so it is written this time, and ahead of the new
    // group.
    const long defaultGroup = groups[before];
    const long group = groups[before + 1];
    EXPECT_EQ(m_scheme.GetElement(defaultGroup)->GetName(), L"Default group");
    EXPECT_FALSE(m_scheme.IsMutExclusiveGroup(defaultGroup));
    EXPECT_TRUE(m_scheme.IsMutExclusiveGroup(group));
    ASSERT_EQ(m_scheme.GetChildIds(defaultGroup).size(), 2u);
    ASSERT_EQ(m_scheme.GetChildIds(group).size(), 1u);
    const long nod = m_scheme.GetChildIds(group).front();
    EXPECT_EQ(m_scheme.GetElement(nod)->GetName(), L"Nod");
    EXPECT_FALSE(m_scheme.IsStateBehavior(nod));
    for (long id : m_scheme.GetChildIds(defaultGroup)) {
        EXPECT_TRUE(m_scheme.IsStateBehavior(id));
        EXPECT_FALSE(m_scheme.GetElement(id)->GetStartCode().empty());
    }
    EXPECT_FALSE(m_scheme.GetElement(nod)->GetStartCode().empty());

    // A second run does not repeat the default group's name.
    ExpectWizard([](Sheet& sheet) {
        AddNames(sheet, {"Jump"});
        return true;
    });
    m_doc->NewElementWizard();
    EXPECT_EQ(m_scheme.GetElement(TopGroups().back())->GetName(), L"Default group 2");
}

} // namespace

namespace {

TEST_F(DocWizardTest, TheBoxStartsTickedWhileTheOfferIsSwitchedOff)
{
    for (const bool off : {false, true}) {
        if (off) {
            m_storage.GetSettings()->SetWarning(kWarningWizard, false);
        }
        // Starts as the opposite of the expected value, so the check fails if the driver never
        // runs.
        bool ticked = !off;
        ExpectWizard([&ticked](Sheet& sheet) {
            ticked = Control<QCheckBox>(sheet, 11887)->isChecked();
            return false;
        });
        m_doc->NewElementWizard();
        EXPECT_EQ(ticked, off);
        // Cancelling with the box untouched writes back the same setting that the box was started
        // from.
        EXPECT_EQ(Warning(), !off);
    }
}

} // namespace

TEST_F(DocWizardTest, WhatTheWizardAddsIsOneUndoStep)
{
    // With an empty history, CanUndo being false after a single Undo shows that the run made
    // exactly one step.
    m_scheme.ClearUndoHistory();
    const std::string before = CssSchemeFile::ToString(m_scheme);
    ExpectWizard([](Sheet& sheet) {
        AddNames(sheet, {"Walk", "Run", "Sit"});
        return true;
    });
    m_doc->NewElementWizard();
    EXPECT_TRUE(ui.Done());
    const std::string after = CssSchemeFile::ToString(m_scheme);
    // Without a change in the text, the comparisons after Undo and Redo would hold even if both
    // did nothing.
    ASSERT_TRUE(after != before);
    EXPECT_TRUE(m_doc->GetUndoText().startsWith(QStringLiteral("Undo Add "))) << m_doc->GetUndoText().toStdString();
    EXPECT_TRUE(m_doc->GetUndoText().endsWith(QStringLiteral(" from the wizard")));
    ASSERT_TRUE(m_doc->Undo());
    EXPECT_TRUE(CssSchemeFile::ToString(m_scheme) == before);
    EXPECT_FALSE(m_doc->CanUndo());
    ASSERT_TRUE(m_doc->Redo());
    EXPECT_TRUE(CssSchemeFile::ToString(m_scheme) == after);
}
