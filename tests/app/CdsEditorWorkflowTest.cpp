// What a researcher meets in the first hour, in the real main window: the properties form at the window
// sizes in use, the key-code generation of the menu, key-code columns, paste without a selection and drops.
#include "CdsMainWindow.h"
#include "CdsWindowFixture.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "document/ZRCCdsDoc.h"
#include "framework/ZCGenModuleManager.h"
#include "framework/ZCGuiCmdUI.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZCGuiCtrlGraphicXPBtn.h"
#include "gui/ZCTgcTreeGridView.h"
#include "properties/ZRCCdsPropertiesView.h"
#include "shell/ZRCCdsCdsSplitView.h"
#include "shell/ZRCCdsFooterView.h"
#include "shell/ZRCCdsLibraryEntry.h"
#include "shell/ZRCCdsMainSplitView.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCGuiScriptedInteraction.h"
#include "views/ZRCCdsBehaviorsView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString kExample = QStringLiteral(CDS_SOURCE_DIR "/examples/parent-child-play.cds.json");

struct Element
{
    const char* kind;
    long id; // in the example
};

// One element of every kind the form shows differently.
constexpr Element kElements[] = {
    {"subject", 2}, {"behavior", 8}, {"behavior-group", 7}, {"modifier-group", 19}, {"value", 20},
};

constexpr QSize kWindowSizes[] = {{1024, 700}, {1280, 800}, {1920, 1200}};

// The form's own controls that the user reads and edits, each with its place in the form.
std::vector<std::pair<QWidget*, QRect>> VisibleControls(QWidget* form)
{
    std::vector<std::pair<QWidget*, QRect>> controls;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QLabel*>(widget) || qobject_cast<QTreeWidget*>(widget);
        if (!control || !widget->isVisibleTo(form) || widget->parentWidget() == nullptr) {
            continue;
        }
        // Only the form's own controls, not the parts of a control (a tree's header, say).
        if (!widget->objectName().isEmpty() || qobject_cast<QLabel*>(widget)) {
            controls.emplace_back(widget, QRect(widget->mapTo(form, QPoint(0, 0)), widget->size()));
        }
    }
    return controls;
}

} // namespace

class AppEditorWorkflowTest : public CdsWindowFixture<>
{
protected:
    // A new main window in place of the last one, at 1280 x 800 and shown.
    void ShowNewWindow()
    {
        m_window = std::make_unique<CdsMainWindow>();
        m_window->resize(1280, 800);
        m_window->show();
    }
};

TEST_F(AppEditorWorkflowTest, EveryElementKindKeepsItsFieldsReadableAtEveryWindowSize)
{
    // CDS_SCREENSHOT_DIR, when set, receives a picture of the window per case to look at.
    const QString shots = qEnvironmentVariable("CDS_SCREENSHOT_DIR");
    for (const QSize size : kWindowSizes) {
        m_window = std::make_unique<CdsMainWindow>();
        m_window->resize(size);
        m_window->show();
        ASSERT_TRUE(m_window->OpenFile(kExample));
        ZRCCdsDoc* document = m_window->GetDocument();
        auto& manager = ZRCGuiDocViewManager::Instance();
        auto* main = manager.GetView<ZRCCdsMainSplitView>(document);
        auto* properties = manager.GetView<ZRCCdsPropertiesView>(document);
        ASSERT_NE(main, nullptr);
        ASSERT_NE(properties, nullptr);
        main->SetPropertiesExpanded(true);
        QCoreApplication::processEvents();
        auto* area = properties->findChild<QScrollArea*>(QStringLiteral("propertiesScrollArea"));
        ASSERT_NE(area, nullptr);
        QWidget* form = area->widget();
        ASSERT_NE(form, nullptr);

        for (const Element& element : kElements) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " " << element.kind);
            document->UpdatePropertiesView(element.id);
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::processEvents();
            }
            ASSERT_EQ(properties->GetCurrentElement(), element.id);
            // The form scrolls inside the view rather than being squeezed into it.
            EXPECT_LE(area->height(), properties->height());
            // The form is as high as the view, or its own least height when that is more (then it scrolls).
            EXPECT_EQ(form->height(), std::max(area->viewport()->height(), form->minimumSizeHint().height()));

            const auto controls = VisibleControls(form);
            EXPECT_GE(controls.size(), 4u);
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const auto& [widget, place] = controls[i];
                const int wanted = qobject_cast<QTreeWidget*>(widget) ? widget->minimumHeight()
                                                                      : widget->sizeHint().height();
                EXPECT_GE(place.height(), wanted)
                    << widget->objectName().toStdString() << " " << widget->metaObject()->className();
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    EXPECT_FALSE(place.intersects(controls[j].second))
                        << widget->objectName().toStdString() << " overlaps "
                        << controls[j].first->objectName().toStdString();
                }
            }
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                m_window->grab().save(QStringLiteral("%1/properties-%2-%3x%4.png")
                                          .arg(shots, QString::fromLatin1(element.kind))
                                          .arg(size.width())
                                          .arg(size.height()));
                // And with the form scrolled to its end, where the link tree is.
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                QCoreApplication::processEvents();
                m_window->grab().save(QStringLiteral("%1/properties-%2-%3x%4-end.png")
                                          .arg(shots, QString::fromLatin1(element.kind))
                                          .arg(size.width())
                                          .arg(size.height()));
                area->verticalScrollBar()->setValue(0);
            }
        }
        CloseWindow();
    }
}

// "Generate Key Codes" of the Coding Scheme menu works on the active pane, whatever its current column:
// over the example and over a new scheme, every behavior gets a code, no group gets one, and a behavior
// gets the first letter of its name when that is free.
TEST_F(AppEditorWorkflowTest, CodingSchemeMenuGeneratesTheKeyCodesOfTheActivePane)
{
    const QString shots = qEnvironmentVariable("CDS_SCREENSHOT_DIR");
    for (const bool example : {true, false}) {
        SCOPED_TRACE(example ? "example" : "new scheme");
        ShowNewWindow();
        ASSERT_TRUE(example ? m_window->OpenFile(kExample) : m_window->NewScheme());
        ZRCCdsDoc* document = m_window->GetDocument();
        const ZRICssSReadInterface* read = document->GetCSInterface();
        long mount = -1;
        if (!example) {
            const long moves = document->AddNewGroup(Css::Behavior);
            document->SetElementName(moves, QStringLiteral("mount"), true);
            mount = document->AddNewElement(Css::Behavior, moves, QStringLiteral("mount"), false);
            document->SetElementStartCode(mount, QString(), true, true);
        }
        ASSERT_TRUE(document->ActivateCdsPane(Css::Behavior));
        QCoreApplication::processEvents();
        m_window->UpdateCommands();

        auto* menu = m_window->findChild<QMenu*>(QStringLiteral("generateKeyCodesMenu"));
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 4);
        for (QAction* action : menu->actions()) {
            EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        }
        m_ui.ExpectWarning(103).Accept();
        menu->actions().front()->trigger(); // all start codes
        EXPECT_TRUE(m_ui.Done());
        m_ui.ExpectWarning(103).Accept();
        menu->actions().at(2)->trigger(); // all stop codes
        EXPECT_TRUE(m_ui.Done());

        for (const long id : read->GetElementIds(Css::Behavior)) {
            const ZRCCssElement* element = read->GetElement(id);
            if (element->IsInactive()) {
                continue;
            }
            EXPECT_EQ(element->GetStartCode().empty(), element->IsGroup()) << id;
            if (read->IsStateBehavior(id)) {
                EXPECT_FALSE(read->GetBehaviorStopCode(id).empty()) << id;
            }
        }
        if (mount != -1) {
            EXPECT_EQ(read->GetElement(mount)->GetStartCode(), L"m");
        }
        if (!shots.isEmpty() && example) {
            QDir().mkpath(shots);
            auto* scheme = qobject_cast<QMenu*>(menu->parentWidget());
            if (scheme) {
                scheme->popup(QPoint(0, 0));
                menu->popup(QPoint(scheme->width(), 0));
                QCoreApplication::processEvents();
                scheme->grab().save(shots + QStringLiteral("/coding-scheme-menu.png"));
                menu->grab().save(shots + QStringLiteral("/generate-key-codes-menu.png"));
                menu->hide();
                scheme->hide();
            }
            m_window->grab().save(shots + QStringLiteral("/example-after-generate-key-codes.png"));
        }
        CloseWindow();
    }
}

// Key-code columns show three-character codes whole, and their picture headers say what they are.
TEST_F(AppEditorWorkflowTest, KeyCodeColumnsFitThreeWideCharactersAndNameThemselves)
{
    ShowNewWindow();
    ASSERT_TRUE(m_window->OpenFile(kExample));
    ZRCCdsDoc* document = m_window->GetDocument();
    QCoreApplication::processEvents();
    struct Column
    {
        Css::ZRCssElemType pane;
        int column;
        const char* name; // what a screen reader and the tip say
    };
    const Column columns[] = {
        {Css::Subject, ZRCCdsTreeGridView::ColumnStartCode, "Start key code"},
        {Css::Behavior, ZRCCdsTreeGridView::ColumnStartCode, "Start key code"},
        {Css::Behavior, ZRCCdsBehaviorsView::ColumnStopCode, "Stop key code"},
        {Css::Modifier, ZRCCdsTreeGridView::ColumnStartCode, "Start key code"},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(testing::Message() << "pane " << c.pane << " column " << c.column);
        auto* area = ZRCGuiDocViewManager::Instance().GetView<ZRCCdsCdsSplitView>(document);
        ASSERT_NE(area, nullptr);
        ZRCCdsTreeGridView* pane = area->GetElementView(c.pane);
        ASSERT_NE(pane, nullptr);
        QTreeWidget& grid = pane->GetTreeGrid();
        const QFontMetrics metrics(grid.font());
        EXPECT_GE(grid.columnWidth(c.column), metrics.horizontalAdvance(QStringLiteral("WWW")));
        EXPECT_EQ(grid.headerItem()->data(c.column, Qt::AccessibleTextRole).toString().toStdString(), c.name);
        EXPECT_EQ(grid.headerItem()->data(c.column, Qt::ToolTipRole).toString().toStdString(), c.name);
    }
}

// Text pasted with no row selected (a new scheme's empty behaviors and modifiers panes, the subjects pane)
// goes to the pane's top level; for subjects, into the sampling group of the method in use.
TEST_F(AppEditorWorkflowTest, PasteWithoutASelectedRowGoesToThePanesTopLevel)
{
    struct Case
    {
        Css::ZRCssElemType pane;
        int samplingMethod;
        Css::ECssSubjectGroup subjectGroup; // subjects only
    };
    const Case cases[] = {
        {Css::Behavior, Css::SamplingContinuous, Css::ContinuousSampling},
        {Css::Modifier, Css::SamplingContinuous, Css::ContinuousSampling},
        {Css::Subject, Css::SamplingContinuous, Css::ContinuousSampling},
        {Css::Subject, Css::SamplingInstantaneous, Css::InstantaneousSampling},
        {Css::Subject, Css::SamplingBoth, Css::ContinuousSampling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pane " << c.pane << " method " << c.samplingMethod);
        ShowNewWindow();
        ASSERT_TRUE(m_window->NewScheme());
        ZRCCdsDoc* document = m_window->GetDocument();
        document->GetCSWInterface()->SetSamplingMethod(c.samplingMethod);
        const ZRICssSReadInterface* read = document->GetCSInterface();
        auto* area = ZRCGuiDocViewManager::Instance().GetView<ZRCCdsCdsSplitView>(document);
        ASSERT_NE(area, nullptr);
        if (area->IsPaneHidden(c.pane)) {
            area->ShowPane(c.pane, true);
        }
        ASSERT_TRUE(document->ActivateCdsPane(c.pane));
        ZRCCdsTreeGridView* pane = area->GetElementView(c.pane);
        pane->GetTreeGrid().clearSelection();
        QCoreApplication::processEvents();
        QGuiApplication::clipboard()->setText(QStringLiteral("Walk\tgoing about\tw\nRun"));
        m_window->UpdateCommands();
        QAction* paste = m_window->GetCommandAction(57637);
        ASSERT_NE(paste, nullptr);
        EXPECT_TRUE(paste->isEnabled());
        paste->trigger();

        const long parent = c.pane == Css::Subject ? read->GetSubjectGroupId(c.subjectGroup) : -1;
        std::vector<std::wstring> names;
        if (parent == -1) {
            Css::OrderedIdMap top;
            read->GetTopLevelElements(c.pane, top, true);
            for (const auto& [position, id] : top) {
                names.push_back(read->GetElement(id)->GetName());
            }
        } else {
            for (const long id : read->GetChildIds(parent)) {
                names.push_back(read->GetElement(id)->GetName());
            }
        }
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names.at(names.size() - 2), L"Walk");
        EXPECT_EQ(names.back(), L"Run");
        const ZRCCssElement* walk = read->FindElementByKindAndName(c.pane, L"Walk");
        ASSERT_NE(walk, nullptr);
        EXPECT_EQ(walk->GetDescription(), L"going about");
        EXPECT_EQ(walk->GetStartCode(), L"w");
        CloseWindow();
    }
}

// After rows are moved by drag and drop they are still the selection: the properties show them and the
// footer's add buttons are enabled as for any selected row.
TEST_F(AppEditorWorkflowTest, AfterADropTheMovedRowsStaySelectedAndTheFooterFollows)
{
    ShowNewWindow();
    ASSERT_TRUE(m_window->OpenFile(kExample));
    ZRCCdsDoc* document = m_window->GetDocument();
    auto& manager = ZRCGuiDocViewManager::Instance();
    auto* area = manager.GetView<ZRCCdsCdsSplitView>(document);
    auto* properties = manager.GetView<ZRCCdsPropertiesView>(document);
    ASSERT_TRUE(area && properties);
    ZRCCdsTreeGridView* pane = area->GetElementView(Css::Behavior);
    ZCTgcTreeGridView& grid = pane->GetTreeGrid();
    auto* footer = dynamic_cast<ZRCCdsFooterView*>(pane->GetFooterBar());
    ASSERT_NE(footer, nullptr);
    QCoreApplication::processEvents();

    // Solitary play (8) goes after Cooperative play (10), within its group.
    QTreeWidgetItem* moved = grid.FindItemByData(qint32{8});
    QTreeWidgetItem* target = grid.FindItemByData(qint32{10});
    ASSERT_TRUE(moved && target);
    grid.SetCaretItem(moved, true);
    grid.SetDraggedItems({moved});
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-qt-windows-mime;value=\"%1\"")
                     .arg(static_cast<ZRCCdsBehaviorsView*>(pane)->GetClipboardFormatName()),
                 QByteArray("drag"));
    const QRect rect = grid.visualItemRect(target);
    const QPointF at(rect.center().x(), rect.bottom() - 2);
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &enter);
    QDragMoveEvent over(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &over);
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &drop);
    grid.SetDraggedItems({});
    QCoreApplication::processEvents();

    Css::OrderedIdMap order;
    document->GetCSInterface()->GetOrderedChildren(7, order, true);
    std::vector<long> ids;
    for (const auto& [position, id] : order) {
        ids.push_back(id);
    }
    ASSERT_EQ(ids, (std::vector<long>{9, 10, 8, 11})) << "the drop moved the row";
    EXPECT_EQ(grid.GetFirstSelectedItem(), grid.FindItemByData(qint32{8}));
    EXPECT_EQ(properties->GetCurrentElement(), 8);
    EXPECT_TRUE(footer->GetButton1()->isEnabled());
    EXPECT_TRUE(footer->GetButton2()->isEnabled());
}

// Tab at the end of a row moves to the next pane only where the panes allow it: from the behaviors to the
// modifiers when there are modifiers; never out of the modifiers pane.
TEST_F(AppEditorWorkflowTest, TabAtTheEndOfARowLeavesThePaneOnlyForAPaneWithElements)
{
    struct Case
    {
        bool example; // the example has modifiers; a new scheme has none
        Css::ZRCssElemType from;
        Css::ZRCssElemType activeAfter;
    };
    const Case cases[] = {
        {true, Css::Behavior, Css::Modifier},
        {false, Css::Behavior, Css::Behavior},
        {true, Css::Modifier, Css::Modifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.example ? "example" : "new scheme") << " from " << c.from);
        ShowNewWindow();
        ASSERT_TRUE(c.example ? m_window->OpenFile(kExample) : m_window->NewScheme());
        ZRCCdsDoc* document = m_window->GetDocument();
        long element = c.from == Css::Behavior ? 8 : 20; // Solitary play, Blocks
        if (!c.example) {
            // A behavior as the user may first make one: pasted into the empty pane.
            ASSERT_TRUE(document->Paste(QStringLiteral("Walk"), -1, Css::Behavior));
            element = document->GetCSInterface()->FindElementByKindAndName(Css::Behavior, L"Walk")->GetID();
        }
        auto& manager = ZRCGuiDocViewManager::Instance();
        auto* area = manager.GetView<ZRCCdsCdsSplitView>(document);
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(document->ActivateCdsPane(c.from));
        ZRCCdsTreeGridView* pane = area->GetElementView(c.from);
        ZCTgcTreeGridView& grid = pane->GetTreeGrid();
        QTreeWidgetItem* row = grid.FindItemByData(static_cast<qint32>(element));
        ASSERT_NE(row, nullptr);
        grid.SetCaretItem(row, true);
        int last = -1;
        for (int index = 0; index < grid.GetColumnCount(); ++index) {
            if (grid.IsColumnShown(grid.GetColumnAt(index))) {
                last = grid.GetColumnAt(index);
            }
        }
        grid.SetCurrentColumn(last);
        grid.setFocus();
        QCoreApplication::processEvents();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &tab);
        QCoreApplication::processEvents();
        ZRCGuiComponentFrameWnd* frame = manager.GetFrame(document);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetActiveView(), area->GetElementView(c.activeAfter));
        if (QWidget* focus = QApplication::focusWidget(); focus && c.activeAfter == c.from) {
            EXPECT_TRUE(focus == &grid || grid.isAncestorOf(focus)) << focus->metaObject()->className();
        }
        CloseWindow();
    }
}

// Command 40768 of a pane puts the focus on the properties' control of the pane's current column; it is
// enabled also while the configuration is locked.
TEST_F(AppEditorWorkflowTest, EditPropertyCommandFocusesThePropertiesControlOfTheCurrentColumn)
{
    ShowNewWindow();
    ASSERT_TRUE(m_window->OpenFile(kExample));
    ZRCCdsDoc* document = m_window->GetDocument();
    auto& manager = ZRCGuiDocViewManager::Instance();
    auto* area = manager.GetView<ZRCCdsCdsSplitView>(document);
    auto* main = manager.GetView<ZRCCdsMainSplitView>(document);
    auto* properties = manager.GetView<ZRCCdsPropertiesView>(document);
    ASSERT_TRUE(area && main && properties);
    main->SetPropertiesExpanded(true);
    ASSERT_TRUE(document->ActivateCdsPane(Css::Behavior));
    ZRCCdsTreeGridView* pane = area->GetElementView(Css::Behavior);
    ZCTgcTreeGridView& grid = pane->GetTreeGrid();
    grid.SetCaretItem(grid.FindItemByData(qint32{13}), true); // Smiling, a state event
    QCoreApplication::processEvents();
    ASSERT_EQ(properties->GetCurrentElement(), 13);
    struct Case
    {
        int column;
        const char* control;
    };
    const Case cases[] = {
        {ZRCCdsTreeGridView::ColumnStartCode, "startCodeEdit"},
        {ZRCCdsBehaviorsView::ColumnStopCode, "stopCodeEdit"},
        {ZRCCdsTreeGridView::ColumnDescription, "descriptionEdit"},
    };
    for (const bool locked : {false, true}) {
        m_rights->SetConfigLocked(locked);
        ZCGuiCmdUI state(40768);
        ASSERT_TRUE(pane->OnCommandUI(state));
        EXPECT_TRUE(state.IsEnabled()) << "locked " << locked;
    }
    m_rights->SetConfigLocked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        document->ActivateCdsPane(Css::Behavior);
        grid.SetCurrentColumn(c.column);
        EXPECT_TRUE(pane->OnCommand(40768));
        QCoreApplication::processEvents();
        auto* control = properties->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->hasFocus() || QApplication::focusWidget() == nullptr);
        EXPECT_EQ(manager.GetFrame(document)->GetActiveView(), properties);
    }
}
