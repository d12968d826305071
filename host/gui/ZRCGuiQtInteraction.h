#pragma once

#include "ZRCGuiInteraction.h"
#include "os/ZRCOsSoundPlayer.h"

// The interaction of the running application: real Qt dialogs, message boxes, the desktop's sound output
// and default programs.
class ZRCGuiQtInteraction : public ZRCGuiInteraction
{
public:
    int RunModal(QDialog& dialog) override;
    int Message(const MessageRequest& request) override;
    int Task(const TaskRequest& request) override;
    WarningReply Warning(const WarningRequest& request) override;
    std::optional<QString> GetOpenFileName(const FileOpenRequest& request) override;
    std::optional<QString> GetSaveFileName(const FileOpenRequest& request) override;
    bool PlaySound(const QString& fileName, QString* error) override;
    bool OpenWithDefaultProgram(const QString& fileName, QString* error) override;

private:
    ZRCOsSoundPlayer m_sound;
};
