#pragma once

// Test support for the new-element wizard: a sheet shown offscreen with its own rights, error reporting
// and texts, and the few actions a person takes on its pages.
#include "../../host/gui/ControlsTestInput.h"
#include "testing/ScopedService.h"
#include "testing/ZRCGuiScriptedInteraction.h"
#include "wizard/ZRCCdsNewElementWizardSheet.h"
#include "wizard/ZRCCdsWizardDragAndDropTreeCtrl.h"

#include <QLineEdit>
#include <QString>
#include <QTreeWidget>
#include <initializer_list>

namespace WizardTest {

using Sheet = ZRCCdsNewElementWizardSheet;

// A record for the store.
inline WizardElementRecord Record(std::int32_t id, const wchar_t* name, bool group, std::int32_t parent = -1,
                                  std::uint32_t colour = 0x0000FF)
{
    WizardElementRecord record;
    record.m_id = id;
    record.m_name = name;
    record.m_isGroup = group;
    record.m_isState = !group;
    record.m_parentId = parent;
    record.m_colour = colour;
    return record;
}

// The rows of a tree as "Group{A, B} H{}" (children in braces).
inline QString Describe(const QTreeWidget& tree)
{
    QStringList groups;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* group = tree.topLevelItem(i);
        QStringList children;
        for (int j = 0; j < group->childCount(); ++j) {
            children << group->child(j)->text(0);
        }
        groups << group->text(0) + QStringLiteral("{") + children.join(QStringLiteral(", ")) +
                      QStringLiteral("}");
    }
    return groups.join(QLatin1Char(' '));
}

// The store as the same text: each group of the order followed by the behaviors whose parent it is.
inline QString DescribeStore(const Sheet& sheet)
{
    QStringList groups;
    QStringList children;
    QString group;
    const auto flush = [&] {
        if (!group.isNull()) {
            groups << group + QStringLiteral("{") + children.join(QStringLiteral(", ")) + QStringLiteral("}");
        }
        children.clear();
    };
    std::int32_t groupId = -1;
    for (int i = 0; i < sheet.OrderCount(); ++i) {
        const WizardElementRecord* record = sheet.GetRecordAt(i);
        if (record->m_isGroup) {
            flush();
            group = QString::fromStdWString(record->m_name);
            groupId = record->m_id;
        } else {
            children << QString::fromStdWString(record->m_name) +
                            (record->m_parentId == groupId ? QString() : QStringLiteral("(!)"));
        }
    }
    flush();
    return groups.join(QLatin1Char(' '));
}

inline QTreeWidgetItem* FindRow(QTreeWidget& tree, const QString& text)
{
    const QList<QTreeWidgetItem*> rows = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return rows.isEmpty() ? nullptr : rows.front();
}

inline void Select(QTreeWidget& tree, const QString& text)
{
    QTreeWidgetItem* row = FindRow(tree, text);
    tree.setCurrentItem(row);
    if (row) {
        row->setSelected(true);
    }
}

template <class T> T* Control(const QWidget& sheet, int id)
{
    return sheet.findChild<T*>(QString::number(id));
}

// Types text into the name edit of page 2 and presses Enter there.
inline void TypeName(Sheet& sheet, const QString& text)
{
    QLineEdit* edit = Control<QLineEdit>(sheet, 11829);
    edit->setText(text);
    ControlsTestInput::Key(edit, Qt::Key_Return);
}

// Walks from page 1 to page 2 and adds names there.
inline void AddNames(Sheet& sheet, std::initializer_list<const char*> names)
{
    if (sheet.GetActiveIndex() == 0) {
        sheet.PressNext();
    }
    for (const char* name : names) {
        TypeName(sheet, QString::fromUtf8(name));
    }
}

// Runs drags of the group tree at once: each plays enter, move and drop at the centre of the row named
// target (or at `at` when target is empty) and answers what the drop took.
class DragPlayer
{
public:
    DragPlayer()
    {
        m_previous = ZCTgcCheckedTreeGridCtrl::InstallDragRunner(
            [this](ZCTgcCheckedTreeGridCtrl& source, QMimeData* mime, Qt::DropActions actions,
                   Qt::DropAction) {
                ++runs;
                if (foreign) {
                    mime = foreign;
                }
                QPoint pos = at;
                if (!target.isEmpty()) {
                    QTreeWidgetItem* row = FindRow(source, target);
                    pos = source.visualItemRect(row).center();
                }
                QDragEnterEvent enter(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(source.viewport(), &enter);
                QDragMoveEvent move(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(source.viewport(), &move);
                overAccepted = move.isAccepted();
                highlighted = source.GetDropHilightItem() ? source.GetDropHilightItem()->text(0) : QString();
                if (!overAccepted) {
                    QDragLeaveEvent leave;
                    QApplication::sendEvent(source.viewport(), &leave);
                    return Qt::IgnoreAction;
                }
                QDropEvent drop(QPointF(pos), move.dropAction(), mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(source.viewport(), &drop);
                return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
            });
    }
    ~DragPlayer() { ZCTgcCheckedTreeGridCtrl::InstallDragRunner(m_previous); }

    QString target;
    QPoint at;
    QMimeData* foreign = nullptr; // played instead of the tree's own data
    int runs = 0;
    bool overAccepted = false;
    QString highlighted;

private:
    ZCTgcCheckedTreeGridCtrl::DragRunner m_previous;
};

} // namespace WizardTest
