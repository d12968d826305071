#pragma once

#include <QString>
#include <QTextStream>

// The command-line conversion: reads IN and writes OUT, each a coding scheme (.cds.json, .json) or a file
// of another program, the formats taken from the extensions. The report goes to err (and to a file when
// asked).
class CdsConvertCommand
{
public:
    enum Result
    {
        Complete = 0,
        WithLosses = 1,
        Unreadable = 2,
    };

    // as: "behaviors" or "modifiers" (how ELAN vocabularies are read), or empty.
    static Result Run(const QString& in, const QString& out, const QString& as, const QString& reportPath,
                      QTextStream& err);
};
