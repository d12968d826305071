#pragma once

#include "ZRITxtsSource.h"

#include <span>

// The English user texts of every text id the editor uses, compiled in from TextTable.inc.
class ZRCTxtsTable : public ZRITxtsSource
{
public:
    struct Entry
    {
        unsigned id;
        const char16_t* text;
    };

    std::optional<QString> Find(unsigned id) const override;

    // Every line of the table in file order, duplicates included (for checks of the table itself).
    static std::span<const Entry> Entries();
};
