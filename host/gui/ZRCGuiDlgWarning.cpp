/*
 * Decides whether a warning has to be shown at all, and passes it to the current interaction when
 * it does. A stored answer ends the call at once; otherwise a ticked and accepted reply is written
 * back for later calls.
 */
#include "ZRCGuiDlgWarning.h"

#include "ZRCGuiInteraction.h"
#include "services/Txts.h"
#include "services/ZRCApStSettings.h"

bool ZRCGuiDlgWarning::WarningMessage(ZRCApStSettings* settings, int warning, const QString& text,
                                      bool okOnly, QWidget* parent)
{
    if (settings) {
        if (const std::optional<bool> stored = settings->GetWarning(warning)) {
            // A notice lets the operation go on whatever was stored; a stored false still refuses
            // a question.
            return okOnly || *stored;
        }
    }
    ZRCGuiInteraction::WarningRequest request;
    request.warning = warning;
    request.text = text;
    request.okOnly = okOnly;
    request.offerDontAskAgain = settings != nullptr;
    request.parent = parent;
    const ZRCGuiInteraction::WarningReply reply = ZRCGuiInteraction::Instance().Warning(request);
    const bool accepted = okOnly || reply.accepted;
    if (settings && reply.dontAskAgain && accepted) {
        settings->SetWarning(warning, true);
    }
    return accepted;
}

bool ZRCGuiDlgWarning::WarningMessage(ZRCApStSettings* settings, int warning, unsigned textId, bool okOnly,
                                      QWidget* parent)
{
    return WarningMessage(settings, warning, Txts::GetString(textId), okOnly, parent);
}
