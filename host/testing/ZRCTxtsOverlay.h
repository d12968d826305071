#pragma once

#include "services/ZRCTxtsTable.h"

#include <map>

// Texts for tests: the compiled table, with single texts replaced or taken away.
class ZRCTxtsOverlay : public ZRITxtsSource
{
public:
    std::optional<QString> Find(unsigned id) const override;

    void Set(unsigned id, const QString& text) { m_overrides[id] = text; }
    // From now on id has no text.
    void Remove(unsigned id) { m_overrides[id] = std::nullopt; }

private:
    ZRCTxtsTable m_table;
    std::map<unsigned, std::optional<QString>> m_overrides;
};
