/*
 * Exercises the errors window of a coding-scheme document: what it lists, what it describes and
 * where its push cells lead. The fixture's scheme has two deliberate faults, a start code shared
 * by Walk and Run and a group without behaviors. OpenDoc() puts a document over that scheme or
 * over scripted errors, and Check() runs the check command and finds the window it opened; both
 * Check() and OpenBehaviorsPane() need OpenDoc() first. Tests then read rows through GetError()
 * and RowOf(), activate cells and look at the selection in the behaviors pane.
 */
#include "dialogs/ZRCCdsErrorsDlg.h"

#include "ZRCCssElement.h"
#include "dialogs/ZRCCdsErrorsGrid.h"
#include "document/DocTestSupport.h"
#include "document/ZRCCdsErrorsWindowFactory.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "model/CssCodingScheme.h"
#include "services/Txts.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCRecordingComponent.h"
#include "views/ViewTestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Kind = ZCSgrCGXGridListCtrl::ECellKind;

// An error manager whose errors the test sets: a check makes the prepared errors the current ones.
class ScriptedErrorManager : public ZRCCssErrorManager
{
public:
    bool CheckAllElements() override
    {
        // Copied rather than moved, so a repeated check gives the same errors. Until the first
        // check, current is empty and neither GetAllErrors() nor ContainsError() knows the
        // prepared ones.
        current = prepared;
        return current.empty();
    }
    bool CheckElement(long) override { return true; }
    std::vector<ZRCCssError> GetErrorsForElement(long) const override { return {}; }
    const std::multimap<long, ZRCCssError>& GetAllErrors() const override { return current; }
    std::wstring GetErrorDescr(const ZRCCssError& error) const override
    {
        // The prefix makes the description differ from the error text, so a test can tell which of
        // the two the window shows.
        return L"About " + error.GetErrorStr();
    }
    bool ContainsError(const ZRCCssError& error) const override
    {
        const auto [first, last] = current.equal_range(error.GetElement());
        return std::any_of(first, last, [&error](const auto& entry) { return entry.second == error; });
    }

    // Files the error under its own element. The multimap orders by that id, and errors of one
    // element keep the order in which they were prepared.
    void Prepare(const ZRCCssError& error) { prepared.emplace(error.GetElement(), error); }

    std::multimap<long, ZRCCssError> prepared;
    std::multimap<long, ZRCCssError> current;
};

QString Name(const CssCodingScheme& scheme, long id)
{
    return QString::fromStdWString(scheme.GetElement(id)->GetName(true));
}

// The errors window of the document, when one exists.
ZRCCdsErrorsDlg* ErrorsWindow()
{
    // Qt lists hidden top-level widgets too, so a window that has only been hidden is still found.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<ZRCCdsErrorsDlg*>(widget)) {
            return window;
        }
    }
    return nullptr;
}

class ErrorsDlgFixture : public ::testing::Test
{
protected:
    // A behavior group with two behaviors that share a start code, and a behavior group without any.
    void SetUp() override
    {
        // The document gets its window through this factory, so the maker goes in before any
        // document exists; the previous one is kept for TearDown().
        m_previousMaker = ZRCCdsErrorsWindowFactory::Install(&ZRCCdsErrorsDlg::Make);
        m_group = m_scheme.AddNewGroup(Css::Behavior);
        m_scheme.SetElementName(m_group, L"Locomotion");
        m_walk = m_scheme.AddNewElement(Css::Behavior, m_group);
        m_scheme.SetElementName(m_walk, L"Walk");
        m_scheme.SetElementStartCode(m_walk, L"w");
        m_run = m_scheme.AddNewElement(Css::Behavior, m_group);
        m_scheme.SetElementName(m_run, L"Run");
        m_scheme.SetElementStartCode(m_run, L"w");
        m_empty = m_scheme.AddNewGroup(Css::Behavior);
        m_scheme.SetElementName(m_empty, L"Vocal");
    }
    void TearDown() override
    {
        // The pane holds a pointer to the document and goes first. Deferred deletions are run
        // while the test's maker is still installed; the global state, active component and maker,
        // is put back at the end.
        m_pane.reset();
        m_doc.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZRCGuiDocViewManager::Instance().SetActiveComponent(nullptr);
        ZRCCdsErrorsWindowFactory::Install(m_previousMaker);
    }

    // A document over the scheme itself, or over the scheme with the scripted error manager.
    ZRCCdsDoc& OpenDoc(bool scripted = false)
    {
        if (scripted) {
            // Only the read side changes: errors come from m_scripted, while the second argument
            // is still the scheme itself, whose names and ids the tests use.
            m_doc = std::make_unique<ZRCCdsDoc>(&m_scriptedRead, &m_scheme, nullptr, nullptr);
        } else {
            m_doc = std::make_unique<ZRCCdsDoc>(&m_scheme, &m_scheme, nullptr, nullptr);
        }
        return *m_doc;
    }
    // Runs the check command and returns the window it opened.
    ZRCCdsErrorsDlg& Check()
    {
        m_doc->OnCheckCodingScheme();
        ZRCCdsErrorsDlg* window = ErrorsWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // A behaviors pane of the document with a row per behavior.
    TestElementView& OpenBehaviorsPane()
    {
        m_pane = std::make_unique<TestElementView>(m_doc.get(), Css::Behavior);
        m_pane->OnInitialUpdate();
        return *m_pane;
    }
    long SelectedInPane() const
    {
        const QTreeWidgetItem* row = m_pane->GetTreeGrid().GetFirstSelectedItem();
        return row ? ZCTgcTreeGridView::GetItemData(row) : -1;
    }
    // An element can have a conflict and other errors at once, so both the id and the kind are
    // matched. The first hit wins and -1 means none, which spares the tests from assuming an order
    // of ids.
    int RowOf(const ZRCCdsErrorsDlg& window, long element, bool conflict) const
    {
        for (int row = 0; row < window.GetGrid().rowCount(); ++row) {
            const std::optional<ZRCCssError> error = window.GetGrid().GetError(row);
            if (error && error->GetElement() == element && error->IsConflict() == conflict) {
                return row;
            }
        }
        return -1;
    }

    ScopedSettingsStore m_store;
    ScopedRmSService m_rights;
    ScopedErrorService m_errors;
    ScopedObsSettings m_observation;
    ZRCCdsErrorsWindowFactory::Maker m_previousMaker = nullptr;
    CssCodingScheme m_scheme;
    // Declaration order matters: m_scriptedRead is built from m_scheme and m_scripted, so it must
    // follow them, and m_doc comes later so that it is destroyed before what it reads from.
    ScriptedErrorManager m_scripted;
    ReadSpy m_scriptedRead{m_scheme, m_scripted};
    std::unique_ptr<ZRCCdsDoc> m_doc;
    std::unique_ptr<TestElementView> m_pane;
    long m_group = -1;
    long m_walk = -1;
    long m_run = -1;
    long m_empty = -1;
};

} // namespace

TEST_F(ErrorsDlgFixture, RefreshListsTheErrorsOfABrokenSchemeByElement)
{
    OpenDoc();
    ZRCCdsErrorsDlg& window = Check();
    EXPECT_TRUE(window.isVisible());
    const ZRCCdsErrorsGrid& grid = window.GetGrid();
    const std::multimap<long, ZRCCssError>& errors = m_scheme.GetErrorManager()->GetAllErrors();
    ASSERT_EQ(grid.rowCount(), static_cast<int>(errors.size()));

    std::vector<long> elements;
    for (int row = 0; row < grid.rowCount(); ++row) {
        const std::optional<ZRCCssError> error = grid.GetError(row);
        ASSERT_TRUE(error);
        elements.push_back(error->GetElement());
        EXPECT_EQ(grid.GetCellText(row, 0), QString::fromStdWString(error->GetErrorStr()));
        EXPECT_EQ(grid.GetCellKind(row, 1), Kind::Push);
        EXPECT_EQ(grid.GetCellText(row, 1), Name(m_scheme, error->GetElement()));
        EXPECT_EQ(grid.rowHeight(row), ZRCCdsErrorsGrid::kRowHeight);
    }
    EXPECT_TRUE(std::is_sorted(elements.begin(), elements.end()));

    const int conflict = RowOf(window, m_run, true);
    ASSERT_GE(conflict, 0) << "the shared start code is reported for Run";
    EXPECT_EQ(grid.GetCellText(conflict, 1), Name(m_scheme, m_run));
    // A conflict row has a second push cell, for the other element; the row of an error without a
    // conflict has plain empty text there.
    EXPECT_EQ(grid.GetCellKind(conflict, 2), Kind::Push);
    EXPECT_EQ(grid.GetCellText(conflict, 2), Name(m_scheme, m_walk));
    const int empty = RowOf(window, m_empty, false);
    ASSERT_GE(empty, 0) << "the group without behaviors is reported";
    EXPECT_EQ(grid.GetCellText(empty, 1), Name(m_scheme, m_empty));
    EXPECT_EQ(grid.GetCellKind(empty, 2), Kind::Text);
    EXPECT_TRUE(grid.GetCellText(empty, 2).isEmpty());

    // The first error is selected and described.
    ASSERT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(grid.selectionModel()->selectedRows().front().row(), 0);
    const ZRCCssError first = *grid.GetError(0);
    // Error number and description: id 5 with the text Empty group gives E5: Empty group.
    EXPECT_EQ(window.GetDescription(),
              QStringLiteral("E%1: %2")
                  .arg(first.GetErrorID())
                  .arg(QString::fromStdWString(m_scheme.GetErrorManager()->GetErrorDescr(first))));
}

TEST_F(ErrorsDlgFixture, SchemeWithoutErrorsShowsAnEmptyList)
{
    // These two lines undo the two faults from SetUp(): Walk no longer shares w with Run, and
    // Vocal gets a behavior.
    m_scheme.SetElementStartCode(m_walk, L"k");
    m_scheme.AddNewElement(Css::Behavior, m_empty);
    OpenDoc();
    ZRCCdsErrorsDlg& window = Check();
    EXPECT_EQ(window.GetGrid().rowCount(), 0);
    EXPECT_EQ(window.GetDescription(), Txts::GetString(11558));
}

TEST_F(ErrorsDlgFixture, ErrorsWithoutElementComeFirstWithADisabledEmptyElementCell)
{
    m_scripted.Prepare(ZRCCssError(4, L"Walk and Run share a name", m_walk, m_run));
    m_scripted.Prepare(ZRCCssError(5, L"Vocal has no behaviors", m_empty));
    // Prepared last but expected in row 0, because -1 sorts below the element ids.
    m_scripted.Prepare(ZRCCssError(9, L"The scheme has no subjects", -1));
    OpenDoc(true);
    OpenBehaviorsPane();
    ZRCCdsErrorsDlg& window = Check();
    const ZRCCdsErrorsGrid& grid = window.GetGrid();

    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.GetError(0)->GetElement(), -1);
    EXPECT_EQ(grid.GetError(1)->GetElement(), std::min(m_walk, m_empty));
    EXPECT_EQ(grid.GetError(2)->GetElement(), std::max(m_walk, m_empty));
    EXPECT_EQ(grid.GetCellKind(0, 1), Kind::Text);
    EXPECT_TRUE(grid.GetCellText(0, 1).isEmpty());
    EXPECT_FALSE(grid.IsCellEnabled(0, 1));

    m_pane->SelectElement(m_run);
    EXPECT_FALSE(window.GetGrid().ActivateCell(0, 1));
    EXPECT_EQ(SelectedInPane(), m_run);
}

TEST_F(ErrorsDlgFixture, DescriptionOfTheSelectedError)
{
    // Descriptions are shown as they are, also when they hold placeholders.
    m_scripted.Prepare(ZRCCssError(7, L"D", m_walk));
    // This text would be altered if it went through a further QString::arg() call: arg(3) would
    // turn %1 into 3. The window has to show E3: About %1 and %2 too long.
    m_scripted.Prepare(ZRCCssError(3, L"%1 and %2 too long", m_run));
    OpenDoc(true);
    ZRCCdsErrorsDlg& window = Check();
    ZRCCdsErrorsGrid& grid = window.GetGrid();
    ASSERT_EQ(grid.rowCount(), 2);

    struct Case
    {
        long element;
        QString description;
    };
    for (const Case& expected : {Case{m_walk, QStringLiteral("E7: About D")},
                                 Case{m_run, QStringLiteral("E3: About %1 and %2 too long")}}) {
        const int row = RowOf(window, expected.element, false);
        ASSERT_GE(row, 0);
        grid.selectRow(row);
        EXPECT_EQ(window.GetDescription(), expected.description);
    }
}

TEST_F(ErrorsDlgFixture, ErrorRemovedByALaterCheckIsToldAsGoneAndLeadsNowhere)
{
    OpenDoc();
    OpenBehaviorsPane();
    ZRCCdsErrorsDlg& window = Check();
    const int conflict = RowOf(window, m_run, true);
    const int empty = RowOf(window, m_empty, false);
    ASSERT_GE(conflict, 0);
    ASSERT_GE(empty, 0);

    // Walk gets a code of its own and the service checks again; the list still shows the old state.
    m_scheme.SetElementStartCode(m_walk, L"k");
    // Goes straight to the error manager rather than through the document, so the window is not
    // refilled and its rows go stale.
    m_scheme.GetErrorManager()->CheckAllElements();
    ASSERT_EQ(window.GetGrid().GetError(conflict)->GetConflictElement(), m_walk);

    // An error that is still there is described as before.
    window.GetGrid().selectRow(empty);
    const ZRCCssError still = *window.GetGrid().GetError(empty);
    EXPECT_EQ(window.GetDescription(),
              QStringLiteral("E%1: ").arg(still.GetErrorID()) +
                  QString::fromStdWString(m_scheme.GetErrorManager()->GetErrorDescr(still)));

    window.GetGrid().selectRow(conflict);
    EXPECT_EQ(window.GetDescription(), Txts::GetString(40775));
    m_pane->SelectElement(m_group);
    // The cell is still a push cell, so the activation counts and gives true, but as the error is
    // gone the selection stays on the group.
    EXPECT_TRUE(window.GetGrid().ActivateCell(conflict, 2));
    EXPECT_EQ(SelectedInPane(), m_group);
}

TEST_F(ErrorsDlgFixture, PushCellsSelectTheElementOrTheConflictingElementInItsPane)
{
    OpenDoc();
    OpenBehaviorsPane();
    ZRCCdsErrorsDlg& window = Check();
    const int conflict = RowOf(window, m_run, true);
    const int empty = RowOf(window, m_empty, false);
    ASSERT_GE(conflict, 0);
    ASSERT_GE(empty, 0);

    struct Case
    {
        int row;
        int column;
        long selected;
    };
    for (const Case& click : {Case{conflict, 1, m_run}, Case{conflict, 2, m_walk}, Case{empty, 1, m_empty}}) {
        SCOPED_TRACE("row " + std::to_string(click.row) + " column " + std::to_string(click.column));
        // Set back to the group before each click, so that a selection left by the previous case
        // can't pass for the result.
        m_pane->SelectElement(m_group);
        EXPECT_TRUE(window.GetGrid().ActivateCell(click.row, click.column));
        EXPECT_EQ(SelectedInPane(), click.selected);
    }
    // The plain cells of the list only select.
    m_pane->SelectElement(m_group);
    EXPECT_FALSE(window.GetGrid().ActivateCell(empty, 2));
    EXPECT_FALSE(window.GetGrid().ActivateCell(conflict, 0));
    EXPECT_EQ(SelectedInPane(), m_group);
}

TEST_F(ErrorsDlgFixture, CheckButtonRefreshesTheList)
{
    OpenDoc();
    ZRCCdsErrorsDlg& window = Check();
    const int before = window.GetGrid().rowCount();
    m_scheme.SetElementStartCode(m_walk, L"k");
    auto* check = window.findChild<QPushButton*>(QStringLiteral("checkButton"));
    ASSERT_NE(check, nullptr);
    check->click();
    EXPECT_LT(window.GetGrid().rowCount(), before);
    EXPECT_EQ(RowOf(window, m_run, true), -1);
}

TEST_F(ErrorsDlgFixture, FullCheckRefreshesTheVisibleWindowOnly)
{
    OpenDoc();
    ZRCCdsErrorsDlg& window = Check();
    const int before = window.GetGrid().rowCount();

    // A second empty group; the document's full check refills the visible window.
    const long another = m_scheme.AddNewGroup(Css::Behavior);
    m_doc->CheckAllElem();
    EXPECT_EQ(window.GetGrid().rowCount(), before + 1);
    EXPECT_GE(RowOf(window, another, false), 0);

    // Hidden, the window keeps its list; the check goes to the error manager alone.
    window.HideWindow();
    m_scheme.SetElementStartCode(m_walk, L"k");
    m_doc->CheckAllElem();
    EXPECT_EQ(window.GetGrid().rowCount(), before + 1);
    // The row for Run's conflict is still in the list while the manager no longer has that error,
    // which shows that the check ran without touching the hidden window.
    EXPECT_FALSE(
        m_scheme.GetErrorManager()->ContainsError(*window.GetGrid().GetError(RowOf(window, m_run, true))));
}

TEST_F(ErrorsDlgFixture, WindowBelongsToTheDocument)
{
    ZRCRecordingComponent other;
    OpenDoc();
    m_doc->OnActivateComponent();
    ASSERT_EQ(ZRCGuiDocViewManager::Instance().GetActiveComponent(), m_doc.get());
    ZRCCdsErrorsDlg& window = Check();
    // QPointer turns null when the window is destroyed, which lets the test tell a hidden window
    // from a deleted one.
    const QPointer<ZRCCdsErrorsDlg> created = &window;
    EXPECT_EQ(window.parentWidget(), nullptr);
    EXPECT_FALSE(window.isModal());

    // Deactivation hides it; the next check shows the same window again.
    ZRCGuiDocViewManager::Instance().SetActiveComponent(&other);
    EXPECT_FALSE(window.isVisible());
    m_doc->OnClickedRebarCheckCds();
    EXPECT_EQ(ErrorsWindow(), created.data());
    EXPECT_TRUE(window.isVisible());

    // Closing only hides it.
    window.close();
    // A window that deleted itself on close would go here, so the check below covers that too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(created.isNull());
    EXPECT_FALSE(created->isVisible());

    // The window has no parent widget, so its end comes from the document, and it comes at once:
    // no deferred deletions are run before the check.
    m_doc.reset();
    EXPECT_TRUE(created.isNull());
    // The other component is a local of this test, so the manager must let go of it before it is
    // destroyed.
    ZRCGuiDocViewManager::Instance().SetActiveComponent(nullptr);
}

TEST_F(ErrorsDlgFixture, ColumnsFillTheWidthOfTheList)
{
    OpenDoc();
    ZRCCdsErrorsDlg& window = Check();
    window.resize(700, 400);
    QCoreApplication::processEvents();
    ZRCCdsErrorsGrid& grid = window.GetGrid();
    const int client = grid.viewport()->width();
    EXPECT_EQ(grid.columnWidth(2), 150);
    // The error column takes what is left but at least 100: a viewport of 680 with an element
    // column of 150 gives 680 - 150 - 150 - 1 = 379.
    EXPECT_EQ(grid.columnWidth(0), std::max(100, client - grid.columnWidth(1) - grid.columnWidth(2) - 1));

    // The user narrows the element column: the conflict column takes the rest.
    grid.horizontalHeader()->resizeSection(1, 100);
    // With the same numbers and the element column now at 100, 680 - 379 - 100 - 1 = 200 goes to
    // the conflict column.
    EXPECT_EQ(grid.columnWidth(2), std::max(80, client - grid.columnWidth(0) - grid.columnWidth(1) - 1));

    // Widened by the user, the element column leaves the least widths to the others.
    grid.horizontalHeader()->resizeSection(1, 2000);
    // A width of 2000 leaves a negative rest, so the least width of 80 applies. After the resize
    // below, the error column is at its own least width, 100.
    EXPECT_EQ(grid.columnWidth(2), 80);
    window.resize(690, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(0), 100);
}

TEST_F(ErrorsDlgFixture, WindowRendersOffscreen)
{
    OpenDoc();
    ZRCCdsErrorsDlg& window = Check();
    window.resize(680, 420);
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // For a look at the window: CDS_TEST_RENDER_DIR names a folder for the picture.
    if (const QString folder = qEnvironmentVariable("CDS_TEST_RENDER_DIR"); !folder.isEmpty()) {
        // With the variable unset or empty nothing is saved; otherwise the folder has to exist,
        // since QImage::save() does not create it.
        EXPECT_TRUE(image.save(folder + QStringLiteral("/errors_dlg.png")));
    }
}
