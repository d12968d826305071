/*
 * Keeps each button's command id in two places: as the action's data, by which buttons are found
 * and removed, and in the lambda that emits CommandTriggered.
 */
#include "ZRCGuiControlBar.h"

#include <QAction>

ZRCGuiControlBar::ZRCGuiControlBar(int barId, const QString& title, QWidget* parent)
    : QToolBar(title, parent), m_barId(barId)
{
    setObjectName(QStringLiteral("ControlBar%1").arg(barId));
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

QAction* ZRCGuiControlBar::AddCommand(unsigned id, const QString& text, const QIcon& icon)
{
    QAction* action = addAction(icon, text);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { emit CommandTriggered(id); });
    return action;
}

QAction* ZRCGuiControlBar::FindCommand(unsigned id) const
{
    for (QAction* action : actions()) {
        // A separator has no data and toUInt() would give 0, so without isValid() it would pass
        // for command 0.
        if (action->data().isValid() && action->data().toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}

bool ZRCGuiControlBar::RemoveCommand(unsigned id)
{
    QAction* action = FindCommand(id);
    if (!action) {
        return false;
    }
    removeAction(action);
    // removeAction() does not free the action. Pointers obtained from AddCommand or FindCommand
    // end here.
    delete action;
    return true;
}
