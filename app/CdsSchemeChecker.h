#pragma once

#include <QString>
#include <QTextStream>

// The command-line consistency check: loads a coding scheme, runs the full check and prints the errors
// one per line.
class CdsSchemeChecker
{
public:
    enum Result
    {
        NoErrors = 0,
        HasErrors = 1,
        Unreadable = 2,
    };

    // Errors go to out ("E<number>: <text>", in the error manager's order); why a file cannot be read goes
    // to err, naming the file as path gives it. Paths in any script work in any locale.
    static Result Check(const QString& path, QTextStream& out, QTextStream& err);
};
