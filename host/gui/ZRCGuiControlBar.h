#pragma once

#include <QString>
#include <QToolBar>

class QAction;

// A control bar of a frame: a tool bar whose buttons carry command ids. Triggering a button emits
// CommandTriggered with its id, which the frame routes like a menu command.
class ZRCGuiControlBar : public QToolBar
{
    Q_OBJECT

public:
    ZRCGuiControlBar(int barId, const QString& title, QWidget* parent = nullptr);

    int GetBarId() const { return m_barId; }
    // A button for command id; the command id is also the action's data.
    QAction* AddCommand(unsigned id, const QString& text, const QIcon& icon = QIcon());
    // The button of command id, or null.
    QAction* FindCommand(unsigned id) const;
    bool RemoveCommand(unsigned id);

signals:
    void CommandTriggered(unsigned id);

private:
    int m_barId;
};
