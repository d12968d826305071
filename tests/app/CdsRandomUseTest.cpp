// Random use of the real window, offscreen: thousands of user actions of every kind the editor offers, with
// every question answered at random. After each action every pane and the properties show exactly the
// scheme, the scheme keeps its invariants, a locked configuration has changed nothing, and every few hundred
// actions saving and reloading give the same document. A failure prints the seed and the actions so far.
//
// The suite runs a few fixed seeds. A longer run on demand:
//     CDS_RANDOM_USE_SEED=1234 CDS_RANDOM_USE_ACTIONS=20000 cds_app_tests --gtest_filter='AppRandomUse*'
#include "CdsMainWindow.h"
#include "CdsWindowFixture.h"
#include "CssSchemeInvariants.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"
#include "document/ZRCCdsCommandIds.h"
#include "document/ZRCCdsDoc.h"
#include "file/CssSchemeFile.h"
#include "framework/ZCGenModuleManager.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "gui/ZCTgcTreeGridView.h"
#include "model/CssCodingScheme.h"
#include "properties/ZRCCdsPropertiesView.h"
#include "services/Keprms.h"
#include "services/ZRCRmSService.h"
#include "shell/ZRCCdsLibraryEntry.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCGuiScriptedInteraction.h"
#include "views/ZRCCdsAttributesView.h"
#include "views/ZRCCdsBehaviorsView.h"
#include "views/ZRCCdsSubjectsView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace {

// The path is built from a directory fixed at compile time, so the source tree has to be present
// where the test runs.
const QString kExample = QStringLiteral(CDS_SOURCE_DIR "/examples/parent-child-play.cds.json");

// With the default 750 actions the reload falls due at steps 250, 500 and 750; a run of fewer than
// 250 actions never reloads.
constexpr int kSaveEvery = 250;

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0,
// since strtol reports no error here, and "12x" gives 12.
long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The document without what only the view keeps (pane state, expanded rows): what a lock must not change.
std::string Content(const CssCodingScheme& scheme, bool keepPanes = false)
{
    // Going through the file writer means two schemes count as equal exactly when what they would
    // save is equal; state that is not written cannot show up as a difference.
    nlohmann::json document = nlohmann::json::parse(CssSchemeFile::ToString(scheme));
    // The reload check keeps the panes, because the file must bring them back; the lock check
    // drops them, because the user may still resize a pane while locked.
    if (!keepPanes) {
        document.erase("panes");
    }
    for (nlohmann::json& element : document["elements"]) {
        element.erase("expanded");
    }
    // An indent of 1 puts each value on its own line, which is what lets FirstDifference point at
    // a single changed value.
    return document.dump(1);
}

// Plays the user: Act draws one action by weight, the action picks its target and input, notes
// them in the log and drives the real widgets or commands. All choices come from the one
// generator, so a seed repeats a run only while the number and order of draws stay the same;
// adding a Pick anywhere changes what every seed does afterwards. Widgets and rows are looked up
// anew in each action and never kept between actions.
class RandomUser
{
public:
    RandomUser(CdsMainWindow& window, ZRCGuiScriptedInteraction& ui, unsigned seed, const QString& folder)
        : m_window(window), m_random(seed), m_folder(folder)
    {
        // Answers to the editor's questions use the same generator as the actions, so they are
        // part of what a seed replays. The callback holds this object's address, so the object
        // must not be moved or destroyed while questions can still be asked.
        ui.AnswerAtRandom([this](int n) { return Pick(n); });
    }

    const std::vector<std::string>& Log() const { return m_log; }
    // The last action changed the host's settings (which the lock does not cover).
    bool ChangedSettings() const { return m_settingsChanged; }

    // One random action; its description goes to the log.
    void Act(int step)
    {
        // The numbers are relative weights, not percentages. They add up to 95, so a row click
        // comes up 20 times in 95. Changing a weight, or the order of the entries, changes what
        // each seed does.
        static const std::vector<std::pair<int, void (RandomUser::*)()>> kActions = {
            {20, &RandomUser::ClickRow},      {14, &RandomUser::PressKey},
            {10, &RandomUser::EditInPlace},   {10, &RandomUser::EditProperty},
            {8, &RandomUser::ClickButton},    {8, &RandomUser::RunMenuCommand},
            {8, &RandomUser::RunContextMenu}, {5, &RandomUser::PasteText},
            {3, &RandomUser::PasteBytes},     {4, &RandomUser::CopyAndPaste},
            {2, &RandomUser::ChangeSettings}, {3, &RandomUser::ToggleLock},
        };
        int total = 0;
        for (const auto& entry : kActions) {
            total += entry.first;
        }
        int roll = Pick(total);
        // Walks the weights, taking each off the roll until the rest falls inside an entry. A roll
        // of 36 passes ClickRow (16 left) and PressKey (2 left) and lands in EditInPlace, as 2 is
        // below 10.
        for (const auto& [weight, action] : kActions) {
            if (roll < weight) {
                // Set before the action runs, because Note puts this number in front of every
                // entry the action writes.
                m_step = step;
                // Toggling the lock goes through ApplySettings too, so it counts as a settings
                // change and Run leaves it out of the lock check.
                m_settingsChanged =
                    action == &RandomUser::ChangeSettings || action == &RandomUser::ToggleLock;
                (this->*action)();
                break;
            }
            roll -= weight;
        }
        // Lets queued updates and deletions finish, so the caller compares the panes in their
        // final state and not halfway through a refresh.
        Settle();
    }

    // Saves, reopens and compares; empty when the reopened document is the saved one (with names longer
    // than the current limit fitted, as opening does), else where they differ.
    std::string SaveAndReload()
    {
        // One fixed name in the test's folder, so each save after the first also covers writing
        // over an existing file.
        const QString path = m_folder + QStringLiteral("/random-use.cds.json");
        Note("save and reload");
        if (!m_window.SaveAs(path)) {
            return "saving failed";
        }
        // The expectation is the scheme passed through text and back, without the window. It has
        // to be taken before OpenFile, after which Scheme() refers to the reopened document.
        CssLoadResult expected = CssSchemeFile::FromString(CssSchemeFile::ToString(Scheme()));
        if (!expected.scheme) {
            return "the saved document does not load: " + expected.error.Text();
        }
        // The limit may have been lowered since a name was given, and the saved text still holds
        // the long name. The limit must be set before FitNamesAndCodes, which has no argument to
        // receive it.
        expected.scheme->SetMaxNameLength(
            ZRCRmSService::Instance().GetRestrictionValue(Keprms::MaxNameLength));
        expected.scheme->SetModified(false);
        expected.scheme->FitNamesAndCodes();
        if (!m_window.OpenFile(path)) {
            return "reopening failed";
        }
        Settle();
        // Pane widths are rounded to whole pixels when the reopened panes are laid out.
        return FirstDifference(Content(*expected.scheme, true), Content(Scheme(), true));
    }

    // The first line where two texts differ, with its neighbours; empty when they are equal.
    static std::string FirstDifference(const std::string& expected, const std::string& actual)
    {
        if (expected == actual) {
            return {};
        }
        std::istringstream a(expected);
        std::istringstream b(actual);
        std::vector<std::string> context;
        std::string lineA;
        std::string lineB;
        int line = 0;
        while (true) {
            // Both texts advance together, one line each per round, so a single inserted line is
            // reported at the place where it appears.
            const bool moreA = static_cast<bool>(std::getline(a, lineA));
            const bool moreB = static_cast<bool>(std::getline(b, lineB));
            ++line;
            // Reached when the texts are unequal but split into the same lines, which happens when
            // just one of them ends with a line break.
            if (!moreA && !moreB) {
                return "the texts differ";
            }
            // The second condition catches a text that is the beginning of the other, where no
            // common line differs.
            if (lineA != lineB || moreA != moreB) {
                std::string text = "line " + std::to_string(line) + ": saved\n";
                for (const std::string& before : context) {
                    text += "      " + before + "\n";
                }
                return text + "    - " + lineA + "\n    + " + lineB;
            }
            context.push_back(lineA);
            // Keeps the last eight equal lines. The JSON is deeply nested, so a differing value
            // alone would not tell which element it belongs to.
            if (context.size() > 8) {
                context.erase(context.begin());
            }
        }
    }

    // Asked from the window on each call and not stored, because SaveAndReload opens a document in
    // the middle of a run. A document holding a CssCodingScheme must be open, as the result is
    // dereferenced without a test. The cast removes the const that the document's interface
    // carries.
    CssCodingScheme& Scheme() const
    {
        return *const_cast<CssCodingScheme*>(
            dynamic_cast<const CssCodingScheme*>(m_window.GetDocument()->GetCSInterface()));
    }
    ZRCCdsDoc& Document() const { return *m_window.GetDocument(); }

    // Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing, so callers must rule out
    // an empty list themselves, as Any does. The standard fixes the output of mt19937 but not of
    // the distribution, so a seed may play differently with another standard library.
    int Pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // Handling one event can post others, hence several rounds. Objects given to deleteLater need
    // the explicit second call: processEvents called outside a running event loop does not deliver
    // their deletion, and dead editors or menus would still be found by findChildren.
    void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private:
    // Null for an empty list, so each caller tests the result instead of the list. No number is
    // drawn in that case.
    template <class T> T* Any(const std::vector<T*>& items)
    {
        return items.empty() ? nullptr
                             : items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }

    // Run takes an unchanged log as a sign that nothing was done and skips its checks, so an
    // action that reaches the editor has to note itself. Noting before acting also keeps the entry
    // in the log when the action makes a check fail.
    void Note(const std::string& text) { m_log.push_back(std::to_string(m_step) + ": " + text); }

    // Makes typed text fit on one log line: tabs and line breaks are written as escapes, and
    // beyond 40 characters the rest is replaced by the full length. A text of 300 letters shows 40
    // of them and then "... (300 characters)".
    static std::string Utf8(const QString& text)
    {
        QString shown = text.left(40);
        shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"))
            .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
        // Appended piece by piece: GCC 12's Release build mistakes a literal plus a temporary for an overlap.
        std::string quoted(1, '"');
        quoted += shown.toStdString();
        quoted += '"';
        if (text.size() > 40) {
            quoted += "... (";
            quoted += std::to_string(text.size());
            quoted += " characters)";
        }
        return quoted;
    }

    // Only panes that are open and visible, as a user could not reach the others. The fixed order
    // matters, since Any picks by position.
    std::vector<ZRCCdsTreeGridView*> Panes() const
    {
        std::vector<ZRCCdsTreeGridView*> panes;
        ZRCGuiDocViewManager& manager = ZRCGuiDocViewManager::Instance();
        for (ZRCCdsTreeGridView* pane :
             std::initializer_list<ZRCCdsTreeGridView*>{manager.GetView<ZRCCdsSubjectsView>(&Document()),
                                                        manager.GetView<ZRCCdsBehaviorsView>(&Document()),
                                                        manager.GetView<ZRCCdsAttributesView>(&Document())}) {
            if (pane && pane->isVisible()) {
                panes.push_back(pane);
            }
        }
        return panes;
    }

    // Every row in tree order, including those inside collapsed branches.
    static std::vector<QTreeWidgetItem*> Rows(ZCTgcTreeGridView& grid)
    {
        std::vector<QTreeWidgetItem*> rows;
        for (QTreeWidgetItemIterator it(&grid); *it; ++it) {
            rows.push_back(*it);
        }
        return rows;
    }

    // The number is the element kind, the same one Disagreements prints, so a reported problem can
    // be matched with the actions on that pane.
    static std::string PaneName(const ZRCCdsTreeGridView& pane)
    {
        return "pane " + std::to_string(static_cast<int>(pane.GetElementKind()));
    }

    // For a code only the first four kinds are drawn; names and descriptions can get all seven.
    // Among them are the empty text, which clears a field, and texts with tabs and line breaks,
    // which a pane could take for separate cells or rows.
    QString RandomText(bool code)
    {
        static const QStringList kWords = {QStringLiteral("Walk"),    QStringLiteral("Run"),
                                           QStringLiteral("Toy"),     QStringLiteral("Parent"),
                                           QStringLiteral("Smiling"), QString()};
        switch (Pick(code ? 4 : 7)) {
        case 0:
            return kWords[Pick(static_cast<int>(kWords.size()))];
        case 1: {
            QString text;
            // One to 4 letters for a code, one to 12 otherwise.
            const int length = Pick(code ? 4 : 12) + 1;
            for (int i = 0; i < length; ++i) {
                text += QChar(u'a' + Pick(26));
            }
            return text;
        }
        case 2:
            // Cuts the text to between 1 and 6 characters, so it may end right after a tab or a
            // line break: a length of 4 gives x, tab, y, newline.
            return QStringLiteral("x\ty\nz\r").left(Pick(6) + 1);
        case 3:
            return QString(QChar(u'0' + Pick(10)));
        case 4:
            return QStringLiteral("Child %1Behavior name\tDescription\tCode").arg(Pick(100));
        case 5:
            // Longer than every name limit ChangeSettings can set, the largest being 64, so it
            // exercises the handling of names that are too long.
            return QString(300, QChar(u'a' + Pick(26)));
        default:
            return QStringLiteral("Ünïcødé %1 ✓").arg(Pick(1000));
        }
    }

    // ---- Actions ---------------------------------------------------------------------------------------

    void ClickRow()
    {
        ZRCCdsTreeGridView* pane = Any(Panes());
        if (!pane) {
            return;
        }
        ZCTgcTreeGridView& grid = pane->GetTreeGrid();
        QTreeWidgetItem* row = Any(Rows(grid));
        const int column = Pick(grid.GetColumnCount());
        Qt::KeyboardModifiers keys = Qt::NoModifier;
        // Ctrl and Shift each come up once in five clicks; the other three are plain.
        switch (Pick(5)) {
        case 0:
            keys = Qt::ControlModifier;
            break;
        case 1:
            keys = Qt::ShiftModifier;
            break;
        default:
            break;
        }
        const bool twice = Pick(4) == 0;
        QPoint at(5, grid.viewport()->height() - 3); // the empty area below the rows
        if (row) {
            // Scrolling comes first, because visualRect answers in viewport coordinates for the
            // current scroll position. A cell that is not laid out, such as one in a hidden
            // column, has an invalid rectangle, and the click then goes to the empty area.
            grid.scrollToItem(row);
            const QRect cell = grid.visualRect(grid.indexFromItem(row, column));
            at = cell.isValid() ? cell.center() : at;
        }
        // The text is built before any event is sent, since the row item might not outlive what
        // the click sets off.
        Note("click " + PaneName(*pane) + " row " + std::to_string(ZCTgcTreeGridView::GetItemData(row)) +
             " column " + std::to_string(column) + (twice ? " twice" : "") +
             (keys == Qt::NoModifier        ? ""
              : keys == Qt::ControlModifier ? " +ctrl"
                                            : " +shift"));
        const QPoint global = grid.viewport()->mapToGlobal(at);
        // A double click follows the sequence Qt delivers: press, release, double-click, release.
        // The second press therefore has its own event type. The events go to the viewport, which
        // is where an item view receives the mouse.
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            QMouseEvent press(i == 1 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at, global,
                              Qt::LeftButton, Qt::LeftButton, keys);
            QApplication::sendEvent(grid.viewport(), &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, keys);
            QApplication::sendEvent(grid.viewport(), &release);
        }
    }

    void PressKey()
    {
        ZRCCdsTreeGridView* pane = Any(Panes());
        if (!pane) {
            return;
        }
        static const std::vector<std::pair<int, Qt::KeyboardModifiers>> kKeys = {
            {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier},
            {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_Home, Qt::NoModifier},   {Qt::Key_End, Qt::NoModifier},
            {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Insert, Qt::NoModifier},
            {Qt::Key_F2, Qt::NoModifier},     {Qt::Key_Space, Qt::NoModifier},
            {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier},
            {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Down, Qt::ShiftModifier},
            {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::NoModifier},
            {Qt::Key_Plus, Qt::NoModifier},   {Qt::Key_Minus, Qt::NoModifier},
        };
        const auto& [key, keys] = kKeys[static_cast<std::size_t>(Pick(static_cast<int>(kKeys.size())))];
        QWidget* target = QApplication::focusWidget();
        // Focus inside the pane can be in an open cell editor, so half of these keys go there and
        // the rest to the grid. The last test draws a number only when the focus is in this pane.
        if (!target || !pane->isAncestorOf(target) || Pick(2) == 0) {
            target = &pane->GetTreeGrid();
        }
        Note("key " + std::to_string(key) + " mods " + std::to_string(keys.toInt()) + " in " +
             PaneName(*pane));
        // Qt's editors insert the event's text and not its key code, so without this the X and
        // Space keys would type nothing. The other keys stay without text.
        const QString text = key == Qt::Key_X       ? QStringLiteral("x")
                             : key == Qt::Key_Space ? QStringLiteral(" ")
                                                    : QString();
        QKeyEvent press(QEvent::KeyPress, key, keys, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, keys, text);
        QApplication::sendEvent(target, &release);
    }

    void EditInPlace()
    {
        ZRCCdsTreeGridView* pane = Any(Panes());
        if (!pane) {
            return;
        }
        ZCTgcTreeGridView& grid = pane->GetTreeGrid();
        // An editor left open by an earlier action, for instance by F2, is used as it is;
        // otherwise a random cell is chosen. The command takes no position, so the caret row and
        // the column have to be set before it.
        if (!grid.IsEditing()) {
            QTreeWidgetItem* row = Any(Rows(grid));
            if (!row) {
                return;
            }
            grid.SetCaretItem(row, true);
            grid.SetCurrentColumn(Pick(3));
            pane->OnCommand(CmdEditCell);
        }
        // More than one line edit may exist below the grid, so only a visible one is taken.
        QLineEdit* editor = nullptr;
        for (QLineEdit* edit : grid.findChildren<QLineEdit*>()) {
            if (edit->isVisible()) {
                editor = edit;
            }
        }
        if (!editor) {
            // Noted although nothing was typed: the caret has already moved, and the entry makes
            // Run check the window after that.
            Note("edit in " + PaneName(*pane) + ": no editor");
            return;
        }
        const QString text = RandomText(grid.GetCurrentColumn() == ZRCCdsTreeGridView::ColumnStartCode);
        // Three ways to finish: Escape after typing, Return after typing, or Return after pasting
        // from the clipboard.
        const int end = Pick(3);
        Note("edit in " + PaneName(*pane) + " column " + std::to_string(grid.GetCurrentColumn()) + ": " +
             Utf8(text) +
             (end == 0   ? " Escape"
              : end == 1 ? " Return"
                         : " paste+Return"));
        // With everything selected, the typed or pasted text replaces the old content instead of
        // being added to it.
        editor->selectAll();
        if (end == 2) {
            QApplication::clipboard()->setText(text);
            editor->paste();
        } else {
            editor->insert(text);
        }
        QKeyEvent press(QEvent::KeyPress, end == 0 ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
    }

    void EditProperty()
    {
        auto* properties = ZRCGuiDocViewManager::Instance().GetView<ZRCCdsPropertiesView>(&Document());
        if (!properties || !properties->isVisible()) {
            return;
        }
        std::vector<QLineEdit*> fields;
        // The fields are found by object name, so renaming one in the view silently takes it out
        // of this test and out of Disagreements. Hidden or disabled fields are left out, as a user
        // could not type there.
        for (const char* name : {"nameEdit", "descriptionEdit", "startCodeEdit", "stopCodeEdit"}) {
            auto* field = properties->findChild<QLineEdit*>(QString::fromLatin1(name));
            if (field && field->isVisible() && field->isEnabled()) {
                fields.push_back(field);
            }
        }
        QLineEdit* field = Any(fields);
        if (!field) {
            return;
        }
        // Matches startCodeEdit and stopCodeEdit, which then get the short texts meant for codes.
        const QString text = RandomText(field->objectName().contains(QStringLiteral("Code")));
        const int end = Pick(3);
        Note("properties " + field->objectName().toStdString() + " of " +
             std::to_string(properties->GetCurrentElement()) + ": " + Utf8(text) +
             (end == 0   ? " Escape"
              : end == 1 ? " Return"
                         : " focus out"));
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        // Uses insert as typing does. A call to setText would clear the modified flag, by which
        // Disagreements recognises a field whose input is still pending.
        field->insert(text);
        if (end == 2) {
            // The event is sent directly, so the field reacts as if it had been left, without
            // depending on another widget taking the focus or on the window being active.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(field, &out);
        } else {
            QKeyEvent press(QEvent::KeyPress, end == 0 ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(field, &press);
        }
    }

    void ClickButton()
    {
        ZRCGuiComponentFrameWnd* frame = ZRCGuiDocViewManager::Instance().GetFrame(&Document());
        if (!frame) {
            return;
        }
        // Searches the whole frame and not just the panes, so buttons anywhere in it are covered.
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* button : frame->findChildren<QAbstractButton*>()) {
            // A box that only shows a state lets no mouse through.
            if (button->isVisible() && button->isEnabled() &&
                !button->testAttribute(Qt::WA_TransparentForMouseEvents)) {
                buttons.push_back(button);
            }
        }
        QAbstractButton* button = Any(buttons);
        if (!button) {
            return;
        }
        // A button with a menu would run the menu's own event loop: the menu is filled as for showing it and
        // one of its entries is chosen.
        auto* tool = qobject_cast<QToolButton*>(button);
        QMenu* menu = !tool                   ? nullptr
                      : tool->menu()          ? tool->menu()
                      : tool->defaultAction() ? tool->defaultAction()->menu()
                                              : nullptr;
        if (menu) {
            QAction* action = nullptr;
            // Goes down through submenus until an entry without one is chosen. Each level gets
            // aboutToShow first, so menus filled on demand have their entries. If a level has no
            // enabled entry, the action ends up null and nothing is triggered.
            while (menu) {
                emit menu->aboutToShow();
                std::vector<QAction*> actions;
                for (QAction* entry : menu->actions()) {
                    if (!entry->isSeparator() && entry->isEnabled()) {
                        actions.push_back(entry);
                    }
                }
                action = Any(actions);
                menu = action ? action->menu() : nullptr;
            }
            Note("menu button " + button->objectName().toStdString() + ": " +
                 (action ? action->text().toStdString() : "nothing"));
            if (action) {
                action->trigger();
            }
            return;
        }
        Note("button " + button->objectName().toStdString() + " \"" + button->text().toStdString() + "\"");
        button->click();
    }

    void RunMenuCommand()
    {
        // Brings the enabled states up to date first; otherwise the filter below would judge the
        // commands by an earlier selection or clipboard.
        m_window.UpdateCommands();
        std::vector<QAction*> actions;
        for (QAction* action : m_window.findChildren<QAction*>()) {
            // Only actions carrying a non-zero number as data count as commands. Others, such as
            // those that merely open a submenu without such data, read as 0 and are skipped.
            if (action->data().toUInt() != 0 && action->isEnabled()) {
                actions.push_back(action);
            }
        }
        QAction* action = Any(actions);
        if (!action) {
            return;
        }
        Note("menu " + std::to_string(action->data().toUInt()) + " " + action->text().toStdString());
        action->trigger();
    }

    void RunContextMenu()
    {
        ZRCCdsTreeGridView* pane = Any(Panes());
        if (!pane) {
            return;
        }
        ZCTgcTreeGridView& grid = pane->GetTreeGrid();
        // On a row's cell, on the header, or in the empty area with nothing selected.
        const int where = Pick(4);
        QTreeWidgetItem* row = Any(Rows(grid));
        const int column = Pick(grid.GetColumnCount());
        QWidget* target = grid.viewport();
        QPoint at(5, grid.viewport()->height() - 3);
        if (where == 0 || !row) {
            grid.clearSelection();
            grid.SetCurrentColumn(column);
        } else if (where == 1) {
            target = grid.header();
            // Three pixels inside the left edge of the section, so the point belongs to the chosen
            // column.
            at = QPoint(grid.header()->sectionViewportPosition(column) + 3, 3);
        } else {
            grid.scrollToItem(row);
            at = grid.visualRect(grid.indexFromItem(row, column)).center();
        }
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        // This relies on the pane opening its menu as a child widget without waiting for it:
        // sendEvent returns while the menu is still visible. A menu run with exec() would block
        // here with nobody to choose an entry.
        QMenu* menu = nullptr;
        for (QMenu* open : pane->findChildren<QMenu*>()) {
            if (open->isVisible()) {
                menu = open;
            }
        }
        if (!menu) {
            Note("context menu of " + PaneName(*pane) + " where " + std::to_string(where) + ": none");
            return;
        }
        std::vector<QAction*> actions;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled()) {
                actions.push_back(action);
            }
        }
        QAction* action = Any(actions);
        Note("context menu of " + PaneName(*pane) + " where " + std::to_string(where) + " column " +
             std::to_string(column) + ": " + (action ? action->text().toStdString() : "closed"));
        if (action) {
            action->trigger();
        }
        // Triggering an action from code does not close its menu. Left open, the menu would be
        // taken for the next one the search above looks for.
        menu->close();
    }

    // The pane's own clipboard format, as its copy writes it.
    static QString PaneFormat(const QMimeData* mime)
    {
        // Qt gives clipboard formats registered by Windows programs a MIME name containing this
        // text, which tells the pane's format from plain text. The first match wins; null data
        // gives an empty name.
        for (const QString& format : mime ? mime->formats() : QStringList()) {
            if (format.contains(QStringLiteral("x-qt-windows-mime"))) {
                return format;
            }
        }
        return {};
    }

    void PasteText()
    {
        ZRCCdsTreeGridView* pane = Any(Panes());
        if (!pane) {
            return;
        }
        QString text;
        const int lines = Pick(4) + 1;
        for (int i = 0; i < lines; ++i) {
            // Each line has three cells separated by tabs and ends as Windows text does. The
            // random cells can contain tabs and line breaks of their own, so the pasted block may
            // have more cells or rows than were put together here.
            text += RandomText(false) + QLatin1Char('\t') + RandomText(false) + QLatin1Char('\t') +
                    RandomText(true) + QStringLiteral("\r\n");
        }
        Note("paste text into " + PaneName(*pane) + ": " + Utf8(text));
        QApplication::clipboard()->setText(text);
        pane->OnCommand(CmdPaste);
    }

    void PasteBytes()
    {
        ZRCCdsTreeGridView* pane = Any(Panes());
        if (!pane) {
            return;
        }
        // A real block of the pane, damaged, or plain noise.
        ZCTgcTreeGridView& grid = pane->GetTreeGrid();
        // Copying needs something selected, so a random row gets the caret when nothing is. In a
        // pane without rows the copy is still tried.
        if (grid.GetSelectedItems().empty()) {
            if (QTreeWidgetItem* row = Any(Rows(grid))) {
                grid.SetCaretItem(row, true);
            }
        }
        // The command itself writes the block, so the format name and the bytes come from the
        // editor and the test needs no knowledge of their layout.
        pane->OnCommand(CmdCopy);
        const QString format = PaneFormat(QApplication::clipboard()->mimeData());
        if (format.isEmpty()) {
            return;
        }
        QByteArray bytes = QApplication::clipboard()->mimeData()->data(format);
        const bool noise = bytes.isEmpty() || Pick(2) == 0;
        if (noise) {
            bytes.resize(Pick(200));
        }
        // Overwrites one to eight bytes at random places. A place can be hit twice or get its old
        // value, so now and then a block stays as it was. The test for empty data keeps the index
        // valid.
        const int changes = Pick(8) + 1;
        for (int i = 0; i < changes && !bytes.isEmpty(); ++i) {
            bytes[Pick(static_cast<int>(bytes.size()))] = static_cast<char>(Pick(256));
        }
        Note("paste " + std::to_string(bytes.size()) + (noise ? " random bytes" : " damaged bytes") +
             " into " + PaneName(*pane));
        // The clipboard takes ownership of the object. It offers nothing but the pane's format, so
        // a paste cannot fall back to text from the earlier copy.
        auto* mime = new QMimeData;
        mime->setData(format, bytes);
        QApplication::clipboard()->setMimeData(mime);
        pane->OnCommand(CmdPaste);
    }

    void CopyAndPaste()
    {
        ZRCCdsTreeGridView* pane = Any(Panes());
        if (!pane) {
            return;
        }
        const bool cut = Pick(3) == 0;
        Note(std::string(cut ? "cut" : "copy") + " and paste in " + PaneName(*pane));
        pane->OnCommand(cut ? CmdCut : CmdCopy);
        // A cut removes rows, so the target row is looked up after the pane has settled; a row
        // fetched earlier might be gone by now.
        Settle();
        if (QTreeWidgetItem* row = Any(Rows(pane->GetTreeGrid()))) {
            pane->GetTreeGrid().SetCaretItem(row, true);
        }
        pane->OnCommand(CmdPaste);
    }

    void ChangeSettings()
    {
        // Starts from the current values and changes one of them, so the others, the lock
        // included, are applied unchanged.
        CdsSettingsDialog::Values values = m_window.CurrentSettings();
        const int what = Pick(4);
        if (what == 0) {
            values.settings.SetKeyCodeLength(Pick(3) + 1);
        } else if (what == 1) {
            values.settings.SetAutomaticCheck(Pick(2) == 0);
        } else if (what == 2) {
            values.samplingMethod = Pick(3) + 1;
        } else {
            // Either 64 or a tight limit from 8 to 27, which can be below the length of names
            // already in the scheme.
            values.limits[Keprms::MaxNameLength] = Pick(2) == 0 ? 64 : 8 + Pick(20);
        }
        Note("settings: key-code length " + std::to_string(values.settings.GetKeyCodeLength()) + ", check " +
             std::to_string(values.settings.GetAutomaticCheck()) + ", sampling " +
             std::to_string(values.samplingMethod) + ", name limit " +
             std::to_string(values.limits[Keprms::MaxNameLength]));
        m_window.ApplySettings(values);
    }

    void ToggleLock()
    {
        CdsSettingsDialog::Values values = m_window.CurrentSettings();
        values.locked = !values.locked;
        Note(values.locked ? "lock" : "unlock");
        m_window.ApplySettings(values);
    }

    CdsMainWindow& m_window;
    std::mt19937 m_random;
    QString m_folder;
    std::vector<std::string> m_log;
    // The step of the latest action. A save and reload writes its entry under the same number as
    // the action before it.
    int m_step = 0;
    bool m_settingsChanged = false;
};

// A copy by element id, taken before an action so that Disagreements can tell new and changed
// names from old ones.
std::map<long, std::wstring> Names(const CssCodingScheme& scheme)
{
    std::map<long, std::wstring> names;
    for (const auto& [id, element] : scheme.GetElementMap()) {
        names.emplace(id, element->GetName());
    }
    return names;
}

// What every pane and the properties show against the scheme, and names given since before that break the
// rules; empty when all agree.
std::vector<std::string> Disagreements(RandomUser& user, const std::map<long, std::wstring>& namesBefore)
{
    std::vector<std::string> found;
    const CssCodingScheme& scheme = user.Scheme();
    const std::size_t limit =
        static_cast<std::size_t>(ZRCRmSService::Instance().GetRestrictionValue(Keprms::MaxNameLength));
    for (const auto& [id, name] : Names(scheme)) {
        const auto before = namesBefore.find(id);
        // Only a name given by the last action is held to the limit. If the limit drops from 64 to
        // 10, an existing name of 20 characters passes as long as it is unchanged, while a new
        // name of 20 characters is reported.
        if ((before == namesBefore.end() || before->second != name) && name.size() > limit) {
            found.push_back("element " + std::to_string(id) + " was given a name of " +
                            std::to_string(name.size()) + " characters");
        }
    }
    ZRCGuiDocViewManager& manager = ZRCGuiDocViewManager::Instance();
    // Unlike Panes, this does not ask for visibility: a hidden pane has to follow the scheme as
    // well.
    for (ZRCCdsTreeGridView* pane : std::initializer_list<ZRCCdsTreeGridView*>{
             manager.GetView<ZRCCdsSubjectsView>(&user.Document()),
             manager.GetView<ZRCCdsBehaviorsView>(&user.Document()),
             manager.GetView<ZRCCdsAttributesView>(&user.Document())}) {
        if (!pane) {
            continue;
        }
        const Css::ZRCssElemType kind = pane->GetElementKind();
        const std::string where = "pane " + std::to_string(static_cast<int>(kind)) + ": ";
        std::set<long> shown;
        for (QTreeWidgetItemIterator it(&pane->GetTreeGrid()); *it; ++it) {
            const long id = ZCTgcTreeGridView::GetItemData(*it);
            // Rows with -1 stand for no element, so there is nothing to compare them with.
            if (id == -1) {
                continue;
            }
            const ZRCCssElement* element = scheme.GetElement(id);
            // First the rows are checked against the scheme, later the scheme against the rows. A
            // row of a wrong kind is not entered in the shown set, so it cannot hide a missing
            // row.
            if (!element || element->GetElemType() != kind) {
                found.push_back(where + "row of no such element " + std::to_string(id));
                continue;
            }
            if (!shown.insert(id).second) {
                found.push_back(where + "two rows for " + std::to_string(id));
            }
            const long parentRow = (*it)->parent() ? ZCTgcTreeGridView::GetItemData((*it)->parent()) : -1;
            // A row must sit under its element's parent, with -1 on both sides for the top level.
            // The one exception is an element of a fixed group shown at the top: with parent 5, a
            // row at the top passes if 5 is a fixed group, but a row under 7 is reported in any
            // case.
            if (parentRow != element->GetParentId() &&
                !(parentRow == -1 && scheme.IsFixedGroup(element->GetParentId()))) {
                found.push_back(where + "row " + std::to_string(id) + " under " + std::to_string(parentRow) +
                                ", element under " + std::to_string(element->GetParentId()));
            }
            if ((*it)->text(ZRCCdsTreeGridView::ColumnName).toStdWString() != element->GetName()) {
                found.push_back(where + "name of " + std::to_string(id) + " shown \"" +
                                (*it)->text(ZRCCdsTreeGridView::ColumnName).toStdString() + "\"");
            }
            // For numeric attribute values and attribute groups the start code cell is not
            // compared with the element's code.
            const bool codeShown =
                !(kind == Css::Modifier && (scheme.IsNumericAttribValue(id) || element->IsGroup()));
            if (codeShown &&
                (*it)->text(ZRCCdsTreeGridView::ColumnStartCode).toStdWString() != element->GetStartCode()) {
                found.push_back(where + "code of " + std::to_string(id) + " shown \"" +
                                (*it)->text(ZRCCdsTreeGridView::ColumnStartCode).toStdString() + "\"");
            }
        }
        // The subjects pane shows only the sampling groups the sampling method uses (a shown group may leave
        // out its own row and show its subjects at the top).
        const auto hiddenGroup = [&](long group) {
            if (shown.count(group)) {
                return false;
            }
            const std::vector<long> children = scheme.GetChildIds(group);
            return std::none_of(children.begin(), children.end(),
                                [&](long child) { return shown.count(child) != 0; });
        };
        // Climbs from the element itself towards the top, and the first fixed group met decides.
        // Only subjects can be excused this way; in the other panes a missing row is reported
        // every time.
        const auto underHiddenGroup = [&](long id) {
            for (long at = id; at != -1; at = scheme.GetParentId(at)) {
                if (kind == Css::Subject && scheme.IsFixedGroup(at)) {
                    return hiddenGroup(at);
                }
            }
            return false;
        };
        for (const long id : scheme.GetElementIds(kind)) {
            if (!shown.count(id) && !underHiddenGroup(id)) {
                found.push_back(where + "no row for " + std::to_string(id));
            }
        }
    }
    if (auto* properties = manager.GetView<ZRCCdsPropertiesView>(&user.Document())) {
        const long id = properties->GetCurrentElement();
        const ZRCCssElement* element = id == -1 ? nullptr : scheme.GetElement(id);
        // This happens if the properties keep an element that the last action deleted.
        if (id != -1 && !element) {
            found.push_back("properties show the missing element " + std::to_string(id));
        }
        const auto field = [&](const char* name) {
            return properties->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        if (element) {
            const std::string where = "properties of " + std::to_string(id) + ": ";
            const auto expect = [&](const char* name, const std::wstring& value) {
                QLineEdit* edit = field(name);
                // A modified field holds input that is not yet applied, so it may differ from the
                // scheme. Testing isHidden and not isVisible keeps the check going when the whole
                // view is out of sight but the field itself was not hidden.
                if (edit && !edit->isHidden() && !edit->isModified() &&
                    edit->text().toStdWString() != value) {
                    found.push_back(where + name + " shows \"" + edit->text().toStdString() + "\"");
                }
            };
            expect("nameEdit", element->GetName());
            expect("descriptionEdit", element->GetDescription());
            expect("startCodeEdit", element->GetStartCode());
            // The kind is tested first, because the cast below is unchecked and only a behavior
            // has a stop code.
            if (element->GetElemType() == Css::Behavior) {
                expect("stopCodeEdit", static_cast<const ZRCCssBehavior*>(element)->GetStopCode());
            }
            const auto* inactive = properties->findChild<QAbstractButton*>(QStringLiteral("inactiveCheck"));
            if (inactive && !inactive->isHidden() && inactive->isChecked() != element->IsInactive()) {
                found.push_back(where + "inactive box disagrees");
            }
        }
    }
    // Also checks the scheme by itself: panes that faithfully show a broken scheme would pass
    // everything above.
    for (const std::string& problem : CssSchemeProblems(scheme)) {
        found.push_back("scheme: " + problem);
    }
    return found;
}

} // namespace

// Each seed gets its own window and RandomUser. The loop in Run takes a snapshot, performs one
// action, then checks the lock, the panes and, at intervals, the file, and stops at the first
// failure so the log ends with the action that caused it.
class AppRandomUse : public CdsWindowFixture<::testing::TestWithParam<unsigned>>
{
protected:
    void Run(unsigned seed, int actions)
    {
        m_window = std::make_unique<CdsMainWindow>();
        // The window gets a fixed size and is shown before anything else, since clicks go by
        // coordinates and the actions pass over widgets that are not visible.
        m_window->resize(1200, 800);
        m_window->show();
        ASSERT_TRUE(m_window->OpenFile(kExample));
        RandomUser user(*m_window, m_ui, seed, m_dir.path());
        user.Settle();

        const auto fail = [&](const std::string& why) {
            std::ostringstream text;
            // The count is of log entries: steps that did nothing are missing from it, and each
            // save and reload adds one.
            text << "Random use, seed " << seed << ", failed after " << user.Log().size()
                 << " actions: " << why << "\nReplay with CDS_RANDOM_USE_SEED=" << seed << ". Actions:\n";
            for (const std::string& line : user.Log()) {
                text << "  " << line << "\n";
            }
            ADD_FAILURE() << text.str();
        };
        for (int step = 1; step <= actions; ++step) {
            // Read before the action, because the action itself may turn the lock on or off. The
            // content is only written out while locked, which spares that work on all other steps.
            const bool locked = ZRCRmSService::Instance().IsConfigLocked();
            const std::string before = locked ? Content(user.Scheme()) : std::string();
            const std::size_t logged = user.Log().size();
            const std::map<long, std::wstring> namesBefore = Names(user.Scheme());
            user.Act(step);
            // Catches failures recorded while the action ran, which would otherwise appear without
            // the seed and the list of actions.
            if (HasFailure()) {
                return fail("a check inside the editor failed");
            }
            // Comes before the test for an unchanged log, so even an action that noted nothing is
            // held to the lock.
            if (locked && !user.ChangedSettings() && Content(user.Scheme()) != before) {
                return fail("the locked configuration changed");
            }
            if (user.Log().size() == logged) {
                // This also passes over a reload due at the same step: if step 250 does nothing,
                // the next one comes at step 500.
                continue; // nothing was done
            }
            if (const std::vector<std::string> found = Disagreements(user, namesBefore); !found.empty()) {
                std::string why;
                for (const std::string& line : found) {
                    why += "\n    " + line;
                }
                return fail("the window and the scheme disagree:" + why);
            }
            if (step % kSaveEvery == 0) {
                if (const std::string difference = user.SaveAndReload(); !difference.empty()) {
                    return fail("save and reload gave another document: " + difference);
                }
            }
        }
    }
};

TEST_P(AppRandomUse, TheWindowFollowsTheSchemeThroughRandomUse)
{
    const long seed = EnvNumber("CDS_RANDOM_USE_SEED", -1);
    // When a seed is given, the instantiation below puts it in first place. With 1234 the test
    // runs for 1234 and is skipped for 2027, 90210 and 314159; without a seed, all four run.
    if (seed >= 0 && static_cast<unsigned>(seed) != GetParam()) {
        GTEST_SKIP() << "a seed was asked for; it runs once, as the first seed";
    }
    Run(GetParam(), static_cast<int>(EnvNumber("CDS_RANDOM_USE_ACTIONS", 750)));
}

// The variable is read here while the tests are being set up, so it has to be in the environment
// before the program starts. Without it the first seed is 11.
INSTANTIATE_TEST_SUITE_P(FixedSeeds, AppRandomUse,
                         ::testing::Values(static_cast<unsigned>(EnvNumber("CDS_RANDOM_USE_SEED", 11)), 2027u,
                                           90210u, 314159u));
