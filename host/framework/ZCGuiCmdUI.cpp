/*
 * Stores a handler's menu text; even an empty text counts as set.
 */
#include "ZCGuiCmdUI.h"

void ZCGuiCmdUI::SetText(const QString& text)
{
    m_text = text;
    m_hasText = true;
}
