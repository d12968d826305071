#pragma once

#include <QString>
#include <QStringList>

// One reported error: its id, the text arguments for its message and where in the code it was reported
// (the reporting function's full signature and its source file).
struct ZRCFWEmsReport
{
    unsigned m_errorId = 0;
    QStringList m_arguments;
    QString m_function;
    QString m_file;

    // The message of the error table with %1, %2, ... replaced by the arguments; for an id the table does
    // not know, a generic message naming the id and listing the arguments.
    QString Text() const;
    // "0xA02B2E1C"
    QString HexId() const;

    // Replaces %1 .. %99 of pattern by the arguments in one pass (an argument that itself holds "%2" stays
    // as it is); a placeholder without an argument stays visible.
    static QString FillArguments(const QString& pattern, const QStringList& arguments);

    bool operator==(const ZRCFWEmsReport&) const = default;
};
