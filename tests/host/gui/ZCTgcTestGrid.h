/*
 * Gives the tree-grid tests an instrumented grid and the input to drive it. The overridden hooks
 * append their arguments to public vectors, and several of them then run a callback a test has set
 * or pass the call on to the base class. The tgctest helpers use sendEvent, which returns after
 * the event is handled, so a test can compare the vectors straight afterwards. Only the commit of
 * an in-place edit is queued, which is why Enter also runs the event loop.
 */
#pragma once

// A tree-grid control that records what its hooks are told, and helpers that drive it with real events.

#include "gui/ZCTgcTreeGridView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <functional>
#include <ostream>
#include <vector>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to stay in the
// global namespace with Qt's own types.
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

class ZCTgcTestGrid : public ZCTgcTreeGridView
{
public:
    struct Commit
    {
        QTreeWidgetItem* row;
        int column;
        QString text;
    };
    struct End
    {
        // Null when the edited row went away before the edit ended.
        QTreeWidgetItem* row;
        int column;
        bool cancelled;
    };
    struct Cell
    {
        QTreeWidgetItem* row;
        int column;
    };

    // Rows in these logs are borrowed: a row deleted later leaves a dangling pointer that must not
    // be dereferenced.
    std::vector<Commit> commits;
    std::vector<End> ends;
    std::vector<Cell> clicks;
    std::vector<Cell> doubleClicks;
    std::vector<QTreeWidgetItem*> selChanges;
    std::vector<std::pair<int, int>> resizes;
    std::vector<QPoint> drops;
    // When set, UserSetItemString returns false without calling the base, so the cell keeps its
    // text.
    bool refuseCommits = false;
    std::function<void()> onCommit;                 // runs inside UserSetItemString
    std::function<void(ZCTgcPaintContext&)> onPick; // runs after the base PickItemBkgnd
    std::function<void(int column, int delta)> onTrack;
    std::vector<Cell> deferredMade; // every call of MakeDeferredText

    using ZCTgcTreeGridView::ZCTgcTreeGridView;

    QString cellTip = QStringLiteral("%1 / %2"); // %1 row text, %2 column id
    QString headerTip = QStringLiteral("header %1");

    QString GetToolTipText(QTreeWidgetItem* row, int column) override
    {
        // The second arg works on the result of the first, so a row text must not itself hold a
        // marker such as %1. Row "row" and column 2 give "row / 2".
        return cellTip.arg(row->text(0)).arg(column);
    }
    QString GetHeaderToolTipText(int column) override { return headerTip.arg(column); }
    QString MakeDeferredText(QTreeWidgetItem* row, int column) override
    {
        deferredMade.push_back({row, column});
        // The size is read after the push, so numbering starts at 1. Every call gives a new
        // number, which shows a test whether a text was kept or made again.
        return QStringLiteral("made %1 for %2").arg(deferredMade.size()).arg(row->text(0));
    }

protected:
    bool UserSetItemString(QTreeWidgetItem* row, int column, const QString& text) override
    {
        // Logged before the callback, which may delete the row.
        commits.push_back({row, column, text});
        if (onCommit) {
            onCommit();
        }
        // Tested after onCommit: a callback that deletes the rows must go with refuseCommits, or
        // the base would be handed a row that no longer exists.
        if (refuseCommits) {
            return false;
        }
        return ZCTgcTreeGridView::UserSetItemString(row, column, text);
    }
    void OnEndInPlaceEdit(QTreeWidgetItem* row, int column, bool cancelled) override
    {
        ends.push_back({row, column, cancelled});
    }
    void OnSubItmClicked(QTreeWidgetItem* row, int column) override
    {
        clicks.push_back({row, column});
        ZCTgcTreeGridView::OnSubItmClicked(row, column);
    }
    void OnSubItmDblClicked(QTreeWidgetItem* row, int column) override
    {
        doubleClicks.push_back({row, column});
        ZCTgcTreeGridView::OnSubItmDblClicked(row, column);
    }
    void OnSelChanged(QTreeWidgetItem* caret) override { selChanges.push_back(caret); }
    void TrackColumnResize(int column, int delta) override
    {
        resizes.emplace_back(column, delta);
        if (onTrack) {
            onTrack(column, delta);
        }
    }
    void PickItemBkgnd(ZCTgcPaintContext& pc) override
    {
        ZCTgcTreeGridView::PickItemBkgnd(pc);
        if (onPick) {
            onPick(pc);
        }
    }
    // Accepts drags of the test format and highlights the row after which a drop would go: the row under
    // the point, or the one above it in the upper half of a row.
    Qt::DropAction OnDragOver(const QMimeData* mime, Qt::KeyboardModifiers, const QPoint& pos) override
    {
        if (!mime->hasFormat(QStringLiteral("application/x-tgc-test"))) {
            SetDropHilightItem(nullptr);
            return Qt::IgnoreAction;
        }
        QTreeWidgetItem* target = itemAt(pos);
        // For a row from y = 20 to 39 the centre is 29, so y = 22 picks the row above and y = 37
        // the row itself. In the upper half of the first row there is none above, so the highlight
        // is cleared while the move is still accepted.
        if (target && pos.y() < visualItemRect(target).center().y()) {
            target = itemAbove(target);
        }
        SetDropHilightItem(target);
        return Qt::MoveAction;
    }
    bool OnDrop(const QMimeData*, Qt::DropAction, const QPoint& pos) override
    {
        drops.push_back(pos);
        SetDropHilightItem(nullptr);
        return true;
    }
};

namespace tgctest {

// button is the one that caused the event and buttons are those still held after it: a release
// passes the left button with none held, a move passes no button with the left one held.
inline void SendMouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

inline void Click(QWidget* target, const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    SendMouse(target, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, modifiers);
    SendMouse(target, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, modifiers);
}

// Follows Qt's order for a double click: press, release, then a double-click event in place of the
// second press, and a last release.
inline void DoubleClick(QWidget* target, const QPoint& pos)
{
    Click(target, pos);
    SendMouse(target, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

inline void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

inline void Type(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        // Maps a letter to its key code, so 'c' becomes Key_A + 2, which is Key_C. The sum holds
        // for A to Z only; digits and blanks go as Key_unknown and reach the editor through the
        // event's text.
        Key(target, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_unknown,
            Qt::NoModifier, QString(c));
    }
}

// Enter commits an in-place edit through a queued call.
inline void Enter(QWidget* editor)
{
    Key(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace tgctest
