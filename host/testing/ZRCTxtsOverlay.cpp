/*
 * An override wins over the table, even one holding no text.
 */
#include "ZRCTxtsOverlay.h"

std::optional<QString> ZRCTxtsOverlay::Find(unsigned id) const
{
    const auto found = m_overrides.find(id);
    return found != m_overrides.end() ? found->second : m_table.Find(id);
}
