#pragma once

#include <QString>

// The state of one command as its handler answers it: enabled, check mark, menu text. The application fills
// its QAction from it after the active view or the document has answered (OnCommandUI). A command that no
// handler answers stays disabled, unchecked and keeps its own text.
class ZCGuiCmdUI
{
public:
    explicit ZCGuiCmdUI(unsigned id) : m_id(id) {}

    unsigned GetID() const { return m_id; }

    void Enable(bool enable = true) { m_enabled = enable; }
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1) { m_check = check; }
    void SetText(const QString& text);

    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }
    // Set by SetText; without it the command keeps the text it has.
    bool HasText() const { return m_hasText; }
    const QString& GetText() const { return m_text; }

private:
    unsigned m_id;
    bool m_enabled = false;
    int m_check = 0;
    bool m_hasText = false;
    QString m_text;
};
