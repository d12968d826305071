/*
 * Works the wizard sheet page by page without a document, comparing what the controls show with
 * the records in the sheet's store. Open brings a sheet to the name page; WizardGroupPageTest goes
 * on from there to the group page and builds a fixed set of groups. The pages share the sheet's
 * store, so a change on one page has to show up after Next or Back on another. The last test
 * follows the groups to the review page, its random example bars and the final clean-up on Finish.
 */
#include "WizardTestSupport.h"
#include "os/ZRCOsRandom.h"
#include "services/Txts.h"
#include "testing/ZRCRecordingErrorService.h"
#include "wizard/ZRCCdsNewElementPage3.h"
#include "wizard/ZRCCdsNewElementPage4.h"
#include "wizard/ZRCCdsNewElementPage5.h"

#include <QAction>
#include <QPushButton>
#include <QToolBar>
#include <gtest/gtest.h>
#include <random>

using namespace WizardTest;

namespace {

class WizardPagesTest : public ::testing::Test
{
protected:
    // Has to run before the helpers below, which use the sheet it makes. The single Next goes from
    // the start page, index 0, to the name page, index 1.
    void Open(Sheet::Room room = {})
    {
        sheet = std::make_unique<Sheet>(std::move(room));
        sheet->show();
        sheet->PressNext();
    }
    QStringList Names() const
    {
        QStringList names;
        auto* tree = Control<QTreeWidget>(*sheet, 11832);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            names << tree->topLevelItem(i)->text(0);
        }
        return names;
    }
    int Buttons() const { return sheet->GetWizardButtons(); }
    QAction* DeleteAction() const { return Control<QToolBar>(*sheet, 11886)->actions().front(); }

    // The services are declared before the sheet and so are destroyed after it, which keeps them
    // in place for as long as the sheet lives.
    ScopedRmSService m_rights;
    ScopedErrorService m_errors;
    ZRCGuiScriptedInteraction ui;
    std::unique_ptr<Sheet> sheet;
};

constexpr int kBack = ZCGuiPropertySheet::WizBack;
constexpr int kBackNext = ZCGuiPropertySheet::WizBack | ZCGuiPropertySheet::WizNext;

TEST_F(WizardPagesTest, NamesAreTrimmedEnterAddsAndNeverPressesNext)
{
    Open();
    // Next is not offered until there is a behavior. The default group alone does not count.
    EXPECT_EQ(Buttons(), kBack);
    EXPECT_FALSE(DeleteAction()->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(*sheet, 11830)->isEnabled());
    TypeName(*sheet, QString());
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_EQ(Buttons(), kBack);

    TypeName(*sheet, QStringLiteral("  Walk  "));
    EXPECT_EQ(sheet->GetActiveIndex(), 1) << "Enter stays in the edit";
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Walk")});
    EXPECT_TRUE(Control<QLineEdit>(*sheet, 11829)->text().isEmpty());
    EXPECT_EQ(Buttons(), kBackNext);
    // Place 0 in the order belongs to the default group with id 1, so the first behavior is at
    // place 1 and gets id 2.
    const WizardElementRecord* walk = sheet->GetRecordAt(1);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->m_id, 2);
    EXPECT_TRUE(walk->m_isState);
    EXPECT_EQ(walk->m_parentId, sheet->DefaultGroupId());

    // Taken names, the default group's included, are refused with a message.
    ui.ExpectMessage(Txts::GetString(11873));
    TypeName(*sheet, QStringLiteral("Walk"));
    ui.ExpectMessage(Txts::GetString(11873));
    TypeName(*sheet, QStringLiteral("Default group"));
    EXPECT_TRUE(ui.Done());
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Walk")});

    // Deleting the last behavior leaves Back alone.
    Select(*Control<QTreeWidget>(*sheet, 11832), QStringLiteral("Walk"));
    DeleteAction()->trigger();
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_EQ(Buttons(), kBack);
    EXPECT_FALSE(DeleteAction()->isEnabled());
    // The one record left is the default group, which the name page does not list.
    EXPECT_EQ(sheet->OrderCount(), 1);
}

TEST_F(WizardPagesTest, APastedListAddsOneBehaviorPerLineAndNamesTheTakenOnesOnce)
{
    Open();
    ui.ExpectMessage(QStringLiteral("\na"));
    // Split at the line breaks and trimmed, this gives "a", "b", an empty line, "a" again and an
    // empty rest. The empty ones are skipped, and the second "a" is refused because the first one
    // from the same paste has already taken the name.
    Control<QLineEdit>(*sheet, 11829)->setText(QStringLiteral("a\n b \n\na\r\n"));
    Control<QPushButton>(*sheet, 11830)->click();
    EXPECT_TRUE(ui.Done());
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // A long list is taken whole, beyond a line edit's usual length.
    QStringList many;
    for (int i = 0; i < 4000; ++i) {
        many << QStringLiteral("behavior %1").arg(i);
    }
    // The joined text has 54,889 characters, while a QLineEdit cuts at 32,767 by default. A cut
    // would show in the count, which is 4000 plus the a and b from before.
    Control<QLineEdit>(*sheet, 11829)->setText(many.join(QLatin1Char('\n')));
    Control<QPushButton>(*sheet, 11830)->click();
    EXPECT_EQ(sheet->CountBehaviors(), 4002);
}

TEST_F(WizardPagesTest, TheLimitsStopAddingAndCutLongNames)
{
    Sheet::Room room;
    room.records = 2; // the default group and one behavior
    room.nameLength = 4;
    Open(room);
    // "Walking" is cut to the four characters allowed and fills the second and last record. "Run"
    // then finds no room, which is reported to the error service and not as a message box.
    TypeName(*sheet, QStringLiteral("Walking"));
    TypeName(*sheet, QStringLiteral("Run"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Walk")});
    EXPECT_EQ(m_errors->ReportedIds(), (std::vector<unsigned>{0xA02B2E1Cu}));
}

TEST_F(WizardPagesTest, StateChecksLiveInTheStoreAndNewBehaviorsStartChecked)
{
    Open();
    AddNames(*sheet, {"Walk", "Nod"});
    sheet->PressNext();
    auto* tree = Control<ZCTgcCheckedTreeGridCtrl>(*sheet, 14834);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_TRUE(tree->IsChecked(tree->topLevelItem(1)));
    // Unticks Nod, the second row. The later checks show that this survives going back, adding a
    // name and filling the rows again.
    ASSERT_TRUE(tree->ClickCheck(tree->topLevelItem(1), 1));
    sheet->PressBack();
    TypeName(*sheet, QStringLiteral("Run"));
    sheet->PressNext();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_TRUE(tree->IsChecked(tree->topLevelItem(0)));
    EXPECT_FALSE(tree->IsChecked(tree->topLevelItem(1)));
    EXPECT_TRUE(tree->IsChecked(tree->topLevelItem(2)));
    sheet->Page3().SetAllChecks(false);
    sheet->PressNext();
    // Ids 2 and 4 are Walk and Run, the two that were still ticked, so the change to all rows has
    // reached their records too.
    EXPECT_FALSE(sheet->GetRecord(2)->m_isState);
    EXPECT_FALSE(sheet->GetRecord(4)->m_isState);
}

// Page 4 over Default group{A, B}, G{C}, H{}.
class WizardGroupPageTest : public WizardPagesTest
{
protected:
    // New groups are added at the end, so G stands before H. C is the last behavior of the default
    // group, and one step down takes it into G. The ids are A 2, B 3 and C 4, which the example
    // test relies on.
    void SetUp() override
    {
        Open();
        AddNames(*sheet, {"A", "B", "C"});
        sheet->PressNext();
        sheet->PressNext();
        tree = Control<ZRCCdsWizardDragAndDropTreeCtrl>(*sheet, 11859);
        Page4().OnNewGroup();
        Rename(QStringLiteral("G"));
        Page4().OnNewGroup();
        Rename(QStringLiteral("H"));
        Select(*tree, QStringLiteral("C"));
        Page4().OnMoveDown();
        ASSERT_EQ(Describe(*tree), QStringLiteral("Default group{A, B} G{C} H{}"));
    }
    ZRCCdsNewElementPage4& Page4() { return sheet->Page4(); }
    void Rename(const QString& name)
    {
        // The editor is found through the current row, so this works only while the in-place edit
        // that OnNewGroup opened is still there.
        auto* editor = qobject_cast<QLineEdit*>(tree->indexWidget(tree->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(name);
        tree->CommitOpenEdit();
    }
    void Act(const char* row, void (ZRCCdsNewElementPage4::*action)())
    {
        Select(*tree, QString::fromUtf8(row));
        (Page4().*action)();
    }

    ZRCCdsWizardDragAndDropTreeCtrl* tree = nullptr;
};

TEST_F(WizardGroupPageTest, MovesFollowTheNeighbourRulesAndDeletingAGroupReturnsItsBehaviors)
{
    using Page = ZRCCdsNewElementPage4;
    // A step past the edge of a group enters the neighbouring one: downwards at its front, as B
    // before C, and upwards at its end, as C after B. A is already first in the first group and
    // stays. Deleting G hands C to the end of the default group, which itself cannot be deleted.
    const struct
    {
        const char* row;
        void (Page::*action)();
        const char* after;
    } cases[] = {
        {"B", &Page::OnMoveDown, "Default group{A} G{B, C} H{}"},
        {"C", &Page::OnMoveDown, "Default group{A, B} G{} H{C}"},
        {"C", &Page::OnMoveUp, "Default group{A, B, C} G{} H{}"},
        {"A", &Page::OnMoveUp, "Default group{A, B} G{C} H{}"},
        {"G", &Page::OnDeleteGroup, "Default group{A, B, C} H{}"},
        {"Default group", &Page::OnDeleteGroup, "Default group{A, B} G{C} H{}"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.row) + " -> " + row.after);
        Act(row.row, row.action);
        EXPECT_EQ(Describe(*tree), QString::fromUtf8(row.after));
        // The tree and the store are changed separately from the reader's view, so both have to
        // give the same order.
        EXPECT_EQ(DescribeStore(*sheet), QString::fromUtf8(row.after));
        // After a move the behavior has to stay selected, so that it can be moved again. Deleting
        // takes the selected row away, so those rows are left out.
        if (row.action != &Page::OnDeleteGroup) {
            ASSERT_NE(tree->currentItem(), nullptr);
            EXPECT_EQ(tree->currentItem()->text(0), QString::fromUtf8(row.row));
        }
        // Back to the start for the next case.
        TearDown();
        // The tree pointer refers to a control of the sheet destroyed here, and is stale until
        // SetUp looks it up again.
        sheet.reset();
        SetUp();
    }
}

TEST_F(WizardGroupPageTest, ButtonsFollowTheSelectionAndNewGroupsGetUniqueNames)
{
    // Id 11858 is an action in a toolbar and not a widget of its own, so it is reached by its
    // place there.
    const auto enabled = [this](int id) {
        if (id == 11858) {
            return Control<QToolBar>(*sheet, 11861)->actions().at(1)->isEnabled();
        }
        return Control<QWidget>(*sheet, id)->isEnabled();
    };
    const struct
    {
        const char* row;
        bool deleteGroup;
        // Both move buttons follow the kind of row, not its place: A has them enabled although a
        // step up leaves it where it is.
        bool moves;
    } cases[] = {{"Default group", false, false}, {"G", true, false}, {"A", false, true}};
    for (const auto& row : cases) {
        Select(*tree, QString::fromUtf8(row.row));
        EXPECT_EQ(enabled(11858), row.deleteGroup) << row.row;
        EXPECT_EQ(enabled(11864), row.moves) << row.row;
        EXPECT_EQ(enabled(11863), row.moves) << row.row;
    }
    Page4().OnNewGroup();
    tree->CommitOpenEdit();
    Page4().OnNewGroup();
    tree->CommitOpenEdit();
    EXPECT_EQ(Describe(*tree), QStringLiteral("Default group{A, B} G{C} H{} New group{} New group 2{}"));
}

TEST_F(WizardGroupPageTest, TheReviewDrawsExclusiveBarsTicksAndHidesAnEmptyDefaultGroup)
{
    // A and B into G: the default group is left empty.
    Act("B", &ZRCCdsNewElementPage4::OnMoveDown);
    // After B has moved, the groups are {A} and G{B, C}. The first step puts A in front, G{A, B,
    // C}, and the second swaps it with B, G{B, A, C}.
    Act("A", &ZRCCdsNewElementPage4::OnMoveDown);
    Act("A", &ZRCCdsNewElementPage4::OnMoveDown);
    sheet->PressBack();
    sheet->Page3().SetAllChecks(true);
    auto* states = Control<ZCTgcCheckedTreeGridCtrl>(*sheet, 14834);
    states->SetCheck(states->topLevelItem(2), ZCTgcCheckedTreeGridCtrl::ECheck::Unchecked); // C: a point
    sheet->PressNext();
    sheet->PressNext();
    auto* review = Control<ZRCCdsWizardTreeCtrl>(*sheet, 11786);
    const QString exclusive = Txts::GetString(11633).toLower();
    EXPECT_EQ(Describe(*review), QStringLiteral("G (%1){B, A, C} H (%1){}").arg(exclusive));
    EXPECT_EQ(Buttons(), ZCGuiPropertySheet::WizBack | ZCGuiPropertySheet::WizFinish);

    std::mt19937 numbers;
    // The mask keeps the numbers within 0 to 2^31 - 1, so the cast to int never gives a negative
    // one. Seeding with the loop counter makes a failing example repeatable from the seed in its
    // message.
    const ZRCOsRandom::Source previous =
        ZRCOsRandom::Install([&numbers] { return static_cast<int>(numbers() & 0x7FFFFFFF); });
    for (unsigned seed = 0; seed < 200; ++seed) {
        numbers.seed(seed);
        sheet->Page5().MakeExample();
        std::vector<std::pair<int, int>> bars;
        for (const std::int32_t id : {2, 3}) { // A and B, states of G
            for (const std::uint64_t segment : sheet->GetRecord(id)->m_exampleSegments) {
                bars.emplace_back(Sheet::SegmentStart(segment), Sheet::SegmentEnd(segment));
            }
        }
        // Sorted by start, bars that do not overlap need only be compared with the one before. The
        // strict comparison also asks for a gap between them.
        std::sort(bars.begin(), bars.end());
        for (std::size_t i = 1; i < bars.size(); ++i) {
            EXPECT_LT(bars[i - 1].second, bars[i].first) << "seed " << seed;
        }
        for (const std::uint64_t segment : sheet->GetRecord(4)->m_exampleSegments) { // C, a point
            EXPECT_EQ(Sheet::SegmentEnd(segment) - Sheet::SegmentStart(segment), 1);
            EXPECT_LT(Sheet::SegmentStart(segment), 99);
        }
    }
    // The installed source refers to the local generator, so it must not stay in place after this
    // test. The checks in the loop do not return on failure, so this line is still reached.
    ZRCOsRandom::Install(previous);

    sheet->PressFinish();
    EXPECT_EQ(sheet->result(), ZCGuiPropertySheet::kFinishResult);
    // Finish drops the default group because it is empty. H is empty too but was made by the user,
    // and stays.
    EXPECT_EQ(sheet->GetRecord(sheet->DefaultGroupId()), nullptr);
    EXPECT_EQ(DescribeStore(*sheet), QStringLiteral("G{B, A, C} H{}"));
}

} // namespace
