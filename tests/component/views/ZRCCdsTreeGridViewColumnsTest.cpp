// The element view base: columns from their records, the persisted layout, fitting the tree column,
// resizing, and the column commands with the column chooser.
#include "ViewTestSupport.h"
#include "document/ZRCCdsCommandIds.h"
#include "gui/ZRCGuiDlgShowColumnImpl.h"
#include "services/WpeColumnInfo.h"
#include "services/ZCWPeBaseWndSettings.h"

#include <QCoreApplication>
#include <QHeaderView>

namespace {

// Each test opens an example scheme in a view pane, changes the column layout through the grid or
// a view command, and reads the result back from the grid or from the stored column records. The
// records are the shared state: the view writes them when its pane is deactivated or its frame
// closes, and reads them when it is next opened. That makes the order of calls matter, since a
// record stored by a test has to be there before OpenExample. For behaviors the record key is 200
// plus the column id, so column 3 is kept under 203.
class ZRCCdsTreeGridViewColumns : public ViewFixture
{
protected:
    // A missing record only marks the test as failed, because EXPECT_TRUE does not stop it; the
    // caller still gets a record and goes on.
    static Wpe::ColumnInfo Stored(long key)
    {
        Wpe::ColumnInfo record;
        EXPECT_TRUE(ZCWPeBaseWndSettings(QString::fromLatin1(ZRCCdsTreeGridView::kWindowSettingsName))
                        .GetColumnInfo(key, record))
            << "no record under " << key;
        return record;
    }
    static void Store(long key, int width, int position, bool visible)
    {
        ZCWPeBaseWndSettings(QString::fromLatin1(ZRCCdsTreeGridView::kWindowSettingsName))
            .SaveColumnInfo(key, Wpe::ColumnInfo{width, position, visible});
    }
    // Column ids in display order.
    std::vector<int> Order() const
    {
        // Walks the display positions and asks which column sits at each, the reverse of
        // GetColumnIndex, which turns a column id into its position.
        std::vector<int> ids;
        for (int index = 0; index < Grid().GetColumnCount(); ++index) {
            ids.push_back(Grid().GetColumnAt(index));
        }
        return ids;
    }
    // Deactivates the pane as the frame does when another view takes the focus.
    void Deactivate() { View().OnActivateView(false, First().properties, &View()); }
};

} // namespace

TEST_F(ZRCCdsTreeGridViewColumns, ALayoutStoredOnDeactivationComesBackWithTheNextPopulate)
{
    OpenExample(Css::Behavior);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4}));
    Grid().ShowColumn(3, false);
    Grid().header()->moveSection(Grid().GetColumnIndex(4), 2);
    Grid().SetColumnWidth(2, 55);
    // The hidden column 3 still counts in the order, and moving column 4 to position 2 pushes 2
    // and 3 one place to the right.
    ASSERT_EQ(Order(), (std::vector<int>{0, 1, 4, 2, 3}));
    Deactivate();

    const Wpe::ColumnInfo hidden = Stored(203);
    EXPECT_FALSE(hidden.m_visible);
    // Qt reports size 0 for a hidden header section, so the width saved for column 3 cannot come
    // from the header and has to be the one its record already had.
    EXPECT_EQ(hidden.m_width, 30) << "a hidden column keeps the width of its record";
    EXPECT_EQ(Stored(204).m_position, 2);
    EXPECT_EQ(Stored(202).m_width, 55);
    EXPECT_TRUE(Stored(202).m_visible);

    CloseAll();
    OpenExample(Css::Behavior);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 4, 2, 3}));
    EXPECT_FALSE(Grid().IsColumnShown(3));
    EXPECT_EQ(Grid().GetColumnInfo(3)->GetWidth(), 30);
    EXPECT_EQ(Grid().GetColumnWidth(2), 55);
    // Each kind keeps a layout of its own.
    CloseAll();
    OpenExample(Css::Modifier);
    // Had both kinds shared their keys, this pane would show 0, 1, 4, 2, 3 with column 3 hidden.
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(Grid().IsColumnShown(3));
}

TEST_F(ZRCCdsTreeGridViewColumns, ClosingTheFrameOfTheActivePaneKeepsItsLayout)
{
    OpenExample(Css::Behavior);
    Grid().ShowColumn(1, false);
    // No deactivation: the frame goes while this pane is its active view.
    CloseAll();
    OpenExample(Css::Behavior);
    EXPECT_FALSE(Grid().IsColumnShown(1));
}

TEST_F(ZRCCdsTreeGridViewColumns, StoredRecordsAreTakenWithinLimitsAndMissingOnesFallBack)
{
    Store(200, 900, 0, true); // tree column wider than allowed
    Store(201, -5, 1, true);  // a width nobody set
    Store(202, 70, 2, false);
    OpenExample(Css::Behavior);
    // The stored 900 is cut to the upper limit of 640. The value checked is the one noted after
    // set-up, because the later fitting may give the tree column another width.
    EXPECT_EQ(View().treeWidthAfterSetUp, 640);
    EXPECT_EQ(Grid().GetColumnInfo(1)->GetWidth(), 150) << "the default width replaces a broken one";
    EXPECT_FALSE(Grid().IsColumnShown(2));
    EXPECT_EQ(Grid().GetColumnInfo(2)->GetWidth(), 70);
    EXPECT_TRUE(Grid().IsColumnShown(4)) << "no record: the default";
    CloseAll();

    // Width 0 counts as unset as well: the tree column then starts at 170 rather than being pulled
    // to a limit.
    Store(200, 0, 0, true);
    OpenExample(Css::Behavior);
    EXPECT_EQ(View().treeWidthAfterSetUp, 170);
}

TEST_F(ZRCCdsTreeGridViewColumns, TheTreeColumnFillsTheWidthButKeepsItsMinimum)
{
    ViewTestDocument& document = OpenExample(Css::Behavior);
    int others = 0;
    for (int column = 1; column < Grid().GetColumnCount(); ++column) {
        others += Grid().GetColumnWidth(column);
    }
    EXPECT_EQ(Grid().GetColumnWidth(0), Grid().viewport()->width() - others);

    document.frame->resize(300, 300);
    QCoreApplication::processEvents();
    // Makes sure that the space left is really below 120; otherwise the next check could pass by
    // plain fitting without the minimum being used.
    ASSERT_LT(Grid().viewport()->width() - others, 120);
    EXPECT_EQ(Grid().GetColumnWidth(0), 120);
}

TEST_F(ZRCCdsTreeGridViewColumns, ResizingAColumnMovesTheDifferenceToTheLastShownColumn)
{
    OpenExample(Css::Behavior);
    struct Case
    {
        const char* what;
        int column;
        int delta;
        bool hideLast;
        int changed; // column that takes the difference, -1 none
        int expected;
    };
    // With columns 3 and 4 set to 60 and 70, widening column 1 by 10 leaves 70 - 10 = 60 for
    // column 4, and a delta of 30 would leave 40, which is raised to 45. With column 4 hidden,
    // column 3 pays instead: 60 - 5 = 55.
    const std::vector<Case> cases = {
        {"widening a middle column", 1, 10, false, 4, 60},
        {"never below 45", 2, 30, false, 4, 45},
        {"the last shown column when the last is hidden", 2, 5, true, 3, 55},
        {"the last column itself", 4, 10, false, -1, 0},
    };
    for (const Case& c : cases) {
        // The cases share one grid, so a column hidden by the previous case is shown again before
        // the widths are set.
        for (int column = 1; column < Grid().GetColumnCount(); ++column) {
            Grid().ShowColumn(column, true);
        }
        Grid().SetColumnWidth(3, 60);
        Grid().SetColumnWidth(4, 70);
        if (c.hideLast) {
            Grid().ShowColumn(4, false);
        }
        std::vector<int> before;
        for (int column = 0; column < Grid().GetColumnCount(); ++column) {
            before.push_back(Grid().GetColumnWidth(column));
        }
        View().TrackColumnResize(c.column, c.delta);
        // The tree column is left to the fitting.
        for (int column = 1; column < Grid().GetColumnCount(); ++column) {
            // The dragged column itself must keep its width here as well: the call only moves the
            // difference, it does not apply the delta to that column.
            const int expected = column == c.changed ? c.expected : before[static_cast<std::size_t>(column)];
            EXPECT_EQ(Grid().GetColumnWidth(column), expected) << c.what << ", column " << column;
        }
    }
}

TEST_F(ZRCCdsTreeGridViewColumns, HideAndShowAllWorkOnTheCurrentColumnAndAlsoWhileLocked)
{
    OpenExample(Css::Behavior);
    m_rights->SetConfigLocked(true);
    Grid().SetCurrentColumn(2);
    ASSERT_TRUE(Enabled(View(), CmdHideColumn));
    EXPECT_TRUE(View().OnCommand(CmdHideColumn));
    EXPECT_FALSE(Grid().IsColumnShown(2));
    Grid().SetCurrentColumn(0);
    View().OnCommand(CmdHideColumn);
    EXPECT_TRUE(Grid().IsColumnShown(0)) << "the tree column stays";
    Grid().ShowColumn(4, false);
    View().OnCommand(CmdShowAllColumns);
    for (int column = 0; column < Grid().GetColumnCount(); ++column) {
        EXPECT_TRUE(Grid().IsColumnShown(column)) << column;
    }
}

TEST_F(ZRCCdsTreeGridViewColumns, TheColumnChooserAppliesTheChoiceOnlyOnOk)
{
    OpenExample(Css::Behavior);
    Grid().ShowColumn(3, false);
    // The handler plays the user while the dialog is open, and its return value becomes the
    // dialog's result.
    m_ui.ExpectModal(QStringLiteral("ZRCGuiDlgShowColumn"), [](QDialog& dialog) {
        auto& chooser = static_cast<ZRCGuiDlgShowColumnImpl&>(dialog);
        EXPECT_FALSE(chooser.SetColumnChecked(0, false)) << "the tree column cannot be switched";
        EXPECT_TRUE(chooser.IsColumnChecked(0));
        EXPECT_FALSE(chooser.IsColumnChecked(3));
        EXPECT_TRUE(chooser.SetColumnChecked(1, false));
        EXPECT_TRUE(chooser.SetColumnChecked(3, true));
        return static_cast<int>(QDialog::Rejected);
    });
    View().OnCommand(CmdChooseColumns);
    EXPECT_TRUE(Grid().IsColumnShown(1)) << "cancelled";
    EXPECT_FALSE(Grid().IsColumnShown(3));

    m_ui.ExpectModal(QStringLiteral("ZRCGuiDlgShowColumn"), [](QDialog& dialog) {
        auto& chooser = static_cast<ZRCGuiDlgShowColumnImpl&>(dialog);
        chooser.SetColumnChecked(1, false);
        chooser.SetColumnChecked(3, true);
        return static_cast<int>(QDialog::Accepted);
    });
    View().OnCommand(CmdChooseColumns);
    EXPECT_FALSE(Grid().IsColumnShown(1));
    EXPECT_TRUE(Grid().IsColumnShown(3));
    EXPECT_EQ(Grid().GetColumnWidth(3), 30);
    EXPECT_TRUE(m_ui.Done());
}
