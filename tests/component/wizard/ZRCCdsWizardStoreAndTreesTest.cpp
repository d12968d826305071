/*
 * Checks the parts beneath the wizard pages: the sheet's record store, the drawing of example
 * bars, and the group tree with its dragging, renaming and selection. The store and drawing tests
 * work directly on records and an image. The tree tests share WizardGroupsTest, which fills the
 * store first and then opens the group page over it. Most tree checks compare rows and store
 * together, since an edit in the tree has to arrive in both.
 */
#include "WizardTestSupport.h"
#include "services/Txts.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCRecordingErrorService.h"
#include "wizard/ZRCCdsNewElementPage4.h"

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <gtest/gtest.h>

using namespace WizardTest;

namespace {

// Follows one sheet through a chain of changes, so each check depends on the steps before it. Id 1
// is set aside for the default group, and NextId counts up from 2.
TEST(ZRCCdsWizardStore, IdsOrderRemovalSwapsAndNames)
{
    Sheet sheet;
    EXPECT_EQ(sheet.DefaultGroupId(), 1);
    EXPECT_EQ(sheet.NextId(), 2);
    EXPECT_EQ(sheet.NextId(), 3);
    sheet.AddRecord(Record(1, L"Default group", true));
    sheet.AddRecord(Record(2, L"Walk", false, 1));
    sheet.AddRecord(Record(3, L"Run", false, 1));
    EXPECT_EQ(sheet.GetOrder(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(sheet.CountBehaviors(), 2);
    EXPECT_TRUE(sheet.GroupHasBehaviors(1));

    // The default group never leaves the first place.
    sheet.SwapOrder(1, 3);
    // The swap is ignored because one of the two ids is the default group's.
    EXPECT_EQ(sheet.GetOrder(), (std::vector<std::int32_t>{1, 2, 3}));
    sheet.SwapOrder(3, 2);
    EXPECT_EQ(sheet.GetOrder(), (std::vector<std::int32_t>{1, 3, 2}));

    // Exact names, through renames.
    EXPECT_TRUE(sheet.NameExists(L"Walk"));
    EXPECT_FALSE(sheet.NameExists(L"walk"));
    sheet.SetName(2, L"Stroll");
    EXPECT_FALSE(sheet.NameExists(L"Walk"));
    EXPECT_TRUE(sheet.NameExists(L"Stroll"));

    sheet.RemoveRecord(42);
    // Removing an id that does not exist changes nothing.
    EXPECT_EQ(sheet.OrderCount(), 3);
    sheet.RemoveRecord(2);
    EXPECT_EQ(sheet.GetOrder(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(sheet.GetRecord(2), nullptr);
    EXPECT_FALSE(sheet.NameExists(L"Stroll"));
    // No record has id 7, and the store takes the parent as given. Run no longer counts for group
    // 1 but is still counted as a behavior.
    sheet.SetParentId(3, 7);
    EXPECT_FALSE(sheet.GroupHasBehaviors(1));
    EXPECT_EQ(sheet.CountBehaviors(), 1);

    sheet.AddSegment(3, 10, 30);
    ASSERT_EQ(sheet.GetRecord(3)->m_exampleSegments.size(), 1u);
    // A segment is one 64-bit value with the start in the low 32 bits and the end in the high 32
    // bits.
    EXPECT_EQ(sheet.GetRecord(3)->m_exampleSegments[0], 10u | (30ull << 32));
    sheet.ClearSegments();
    EXPECT_TRUE(sheet.GetRecord(3)->m_exampleSegments.empty());
}

// One cell width with the segments of a record, in hundredths of that width, and the pixel columns
// they should colour.
struct ExampleCase
{
    int width;
    std::vector<std::pair<int, int>> segments;
    bool group;
    std::vector<std::pair<int, int>> filled; // pixel ranges, inclusive
};

TEST(ZRCCdsWizardTree, ExampleBarsFillTheirShareOfTheCellAndStopAtItsEdge)
{
    // At width 200 the segment 10 to 30 starts at pixel 20 and is 40 pixels long, so it ends at
    // 59. At width 150 the segment 1 to 2 has a start and a length of 1.5, both cut to 1, which
    // gives one pixel. The segment up to 128 stops at the cell's last pixel, 149. A group draws
    // nothing even if it has segments.
    const ExampleCase cases[] = {
        {200, {{10, 30}, {60, 61}}, false, {{20, 59}, {120, 121}}},
        {150, {{1, 2}}, false, {{1, 1}}},
        {150, {{90, 128}}, false, {{135, 149}}},
        {150, {{10, 30}}, true, {}},
        {150, {}, false, {}},
    };
    // The record holds the same colour as 0x563412, with red in the lowest byte, while QColor
    // takes red first.
    const QColor colour(0x12, 0x34, 0x56);
    for (const ExampleCase& row : cases) {
        WizardElementRecord record = Record(2, L"Walk", row.group, 1, 0x563412);
        for (const auto& [start, end] : row.segments) {
            record.m_exampleSegments.push_back(Sheet::PackSegment(start, end));
        }
        // The image is 20 pixels wider than the cell, so a bar that runs over the edge is seen.
        QImage image(row.width + 20, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter lives only in this block, so it has finished with the image before the
            // pixels are read.
            QPainter painter(&image);
            ZRCCdsWizardTreeCtrl::DrawExample(painter, QRect(0, 0, row.width, 10), record);
        }
        for (int x = 0; x < image.width(); ++x) {
            bool expected = false;
            for (const auto& [from, to] : row.filled) {
                expected = expected || (x >= from && x <= to);
            }
            EXPECT_EQ(image.pixelColor(x, 5) == colour, expected) << "width " << row.width << " x " << x;
        }
    }
}

// A sheet on page 4 over Default group{A, B} and G{C}.
class WizardGroupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.AddRecord(Record(sheet.DefaultGroupId(), L"Default group", true));
        // A parent of 0 stands for the record just before, and -1 for none. The ids are A 2, B 3,
        // G 4 and C 5, so C gets parent 4, which is G.
        for (const auto& [name, group, parent] : {std::tuple{L"A", false, 1}, std::tuple{L"B", false, 1},
                                                  std::tuple{L"G", true, -1}, std::tuple{L"C", false, 0}}) {
            const std::int32_t id = sheet.NextId();
            sheet.AddRecord(Record(id, name, group, parent == 0 ? id - 1 : parent));
        }
        // The records are in the store before the sheet is shown, and SetActivePage goes straight
        // to the group page, index 3.
        sheet.show();
        sheet.SetActivePage(3);
        tree = Control<ZRCCdsWizardDragAndDropTreeCtrl>(sheet, 11859);
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(Describe(*tree), QStringLiteral("Default group{A, B} G{C}"));
    }

    ScopedRmSService m_rights;
    ScopedErrorService m_errors;
    ZRCGuiScriptedInteraction ui;
    Sheet sheet;
    ZRCCdsWizardDragAndDropTreeCtrl* tree = nullptr;
};

// One drag of a row onto another. The flag dropped tells whether the target accepts the drag,
// which is not the same as a change: dropping A on itself is accepted and moves nothing.
struct DropCase
{
    const char* dragged;
    const char* target; // empty: below the last row
    const char* after;
    bool dropped;
};

class WizardDropTest : public WizardGroupsTest, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(WizardDropTest, ABehaviorGoesFirstIntoAGroupOrRightAfterABehavior)
{
    const DropCase& row = GetParam();
    DragPlayer player;
    player.target = QString::fromUtf8(row.target);
    // A point 20 pixels above the bottom of the view, below the few rows of this tree, for the
    // case without a target row.
    player.at = QPoint(20, tree->viewport()->height() - 20);
    Select(*tree, QString::fromUtf8(row.dragged));
    // The player stands in for the mouse, so the whole drag is over when this call returns and the
    // results can be read at once.
    tree->OnBeginDrag();
    EXPECT_EQ(player.runs, 1);
    EXPECT_EQ(player.overAccepted, row.dropped);
    EXPECT_EQ(Describe(*tree), QString::fromUtf8(row.after));
    EXPECT_EQ(DescribeStore(sheet), QString::fromUtf8(row.after));
    // The mark on the target row has to go after a refused drop as well.
    EXPECT_EQ(tree->GetDropHilightItem(), nullptr);
    if (row.dropped) {
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem()->text(0), QString::fromUtf8(row.dragged));
    }
}

// On a group the behavior goes first, so A lands before C in G; on a behavior it goes right after,
// so A follows C. The drag of G does start, but a group is accepted nowhere here, and the empty
// space below the rows takes nothing.
INSTANTIATE_TEST_SUITE_P(Drops, WizardDropTest,
                         ::testing::Values(DropCase{"A", "G", "Default group{B} G{A, C}", true},
                                           DropCase{"A", "C", "Default group{B} G{C, A}", true},
                                           DropCase{"A", "A", "Default group{A, B} G{C}", true},
                                           DropCase{"C", "Default group", "Default group{C, A, B} G{}", true},
                                           DropCase{"G", "Default group", "Default group{A, B} G{C}", false},
                                           DropCase{"A", "", "Default group{A, B} G{C}", false}));

TEST_F(WizardGroupsTest, NoDragWhileLockedAndNoDropOfAForeignDrag)
{
    DragPlayer player;
    player.target = QStringLiteral("G");
    Select(*tree, QStringLiteral("A"));
    m_rights->SetConfigLocked(true);
    tree->OnBeginDrag();
    // Locked, the drag does not even start. In the second half it starts and is refused at the
    // target.
    EXPECT_EQ(player.runs, 0);
    m_rights->SetConfigLocked(false);

    QMimeData foreign;
    // The data has the tree's own type but not its content, so a matching type alone must not be
    // enough for a drop.
    foreign.setData(QString::fromLatin1(ZRCCdsWizardDragAndDropTreeCtrl::kMimeType), "elsewhere");
    player.foreign = &foreign;
    tree->OnBeginDrag();
    EXPECT_EQ(player.runs, 1);
    EXPECT_FALSE(player.overAccepted);
    EXPECT_EQ(Describe(*tree), QStringLiteral("Default group{A, B} G{C}"));
}

TEST_F(WizardGroupsTest, AnInPlaceRenameIsTrimmedAndKeepsTheOldNameWhenEmptyOrTaken)
{
    // The rows build on each other: the first turns A into Run, and the others have to fall back
    // to Run. A blank name is dropped silently, while a name taken by a behavior or by a group
    // brings the message.
    const struct
    {
        const char* typed;
        const char* kept;
        bool message;
    } cases[] = {{" Run ", "Run", false}, {"   ", "Run", false}, {"B", "Run", true}, {"G", "Run", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.typed);
        if (row.message) {
            ui.ExpectMessage(Txts::GetString(11873));
        }
        QTreeWidgetItem* item = tree->topLevelItem(0)->child(0);
        ASSERT_TRUE(tree->EditLabel(item, 0, 64));
        auto* editor = qobject_cast<QLineEdit*>(tree->indexWidget(tree->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromUtf8(row.typed));
        tree->CommitOpenEdit();
        EXPECT_EQ(item->text(0), QString::fromUtf8(row.kept));
        // The record has to keep the old name too, not only the row.
        EXPECT_EQ(QString::fromStdWString(sheet.GetRecord(tree->GetRecordId(item))->m_name),
                  QString::fromUtf8(row.kept));
        EXPECT_TRUE(ui.Done());
    }
}

TEST_F(WizardGroupsTest, ExpandingOrCollapsingKeepsTheSelectionOnAGroup)
{
    Select(*tree, QStringLiteral("C"));
    tree->topLevelItem(0)->setExpanded(false);
    // C is not in the group being collapsed, yet the selection still moves from it to its own
    // group, G. Expanding again does not bring C back.
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("G"));
    tree->topLevelItem(0)->setExpanded(true);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("G"));
}

} // namespace
