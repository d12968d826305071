#pragma once

#include <QString>
#include <optional>
#include <span>

// The English message of every error id the editor reports, compiled in from ErrorTable.inc. Messages may
// hold %1, %2, ... for the text arguments of a report.
class ZRCFWEmsErrorTable
{
public:
    struct Entry
    {
        unsigned id;
        const char16_t* text;
    };

    static std::optional<QString> Find(unsigned errorId);
    // Every line of the table in file order, duplicates included (for checks of the table itself).
    static std::span<const Entry> Entries();
};
