/*
 * Holds the one interaction in use and the helpers that build on its virtual calls. Instance gives
 * the installed object or, when none is set, a built-in one made on first use; Inform and AskYesNo
 * only fill a request and pass it to Message.
 */
#include "ZRCGuiInteraction.h"

#include "ZRCGuiQtInteraction.h"

#include <set>

namespace {

ZRCGuiInteraction* g_installed = nullptr;

ZRCGuiQtInteraction& BuiltIn()
{
    static ZRCGuiQtInteraction interaction;
    return interaction;
}

} // namespace

void ZRCGuiInteraction::Inform(const QString& text, const QString& caption, Icon icon)
{
    MessageRequest request;
    request.caption = caption;
    request.text = text;
    request.icon = icon;
    Message(request);
}

bool ZRCGuiInteraction::AskYesNo(const QString& text, const QString& caption)
{
    MessageRequest request;
    request.caption = caption;
    request.text = text;
    request.icon = Icon::Question;
    request.buttons = Buttons::YesNo;
    return Message(request) == Yes;
}

QString ZRCGuiInteraction::CheckTaskRequest(const TaskRequest& request)
{
    std::set<int> ids;
    for (const TaskButton& button : request.buttons) {
        if (button.id == Cancel) {
            return QStringLiteral("task button \"%1\" uses the id of Cancel (2)").arg(button.label);
        }
        if (!ids.insert(button.id).second) {
            return QStringLiteral("task button id %1 is used twice").arg(button.id);
        }
    }
    // Cancel needs no entry in buttons to be the default. With buttons 10 and 11, a default of 12
    // is reported here.
    if (request.defaultButton != Cancel && !ids.contains(request.defaultButton)) {
        return QStringLiteral("default task button %1 is not one of the buttons").arg(request.defaultButton);
    }
    return {};
}

ZRCGuiInteraction& ZRCGuiInteraction::Instance()
{
    return g_installed ? *g_installed : BuiltIn();
}

ZRCGuiInteraction* ZRCGuiInteraction::Install(ZRCGuiInteraction* interaction)
{
    // Read before the switch. With nothing installed this is the built-in object, so the result
    // can be passed to Install later to restore the state.
    ZRCGuiInteraction* previous = &Instance();
    g_installed = interaction;
    return previous;
}
