#pragma once

#include <QString>
#include <QStringList>

class ZRITxtsSource;

// The text service: user texts by text id.
class Txts
{
public:
    // The text of id. An id without text (or with an empty one) gives MissingMarker(id), so that a missing
    // text shows up on screen instead of leaving an empty label.
    static QString GetString(unsigned id);
    static bool Contains(unsigned id);
    // The text of id with its %s and %d placeholders filled by arguments in order (%% is one %); an
    // argument is never read as a pattern itself.
    static QString Format(unsigned id, const QStringList& arguments);
    // "[text 12345]"
    static QString MissingMarker(unsigned id);

    // Installs source (not owned; it must outlive its installation), or the built-in table for nullptr.
    // Returns what was installed before, never null.
    static ZRITxtsSource* Install(ZRITxtsSource* source);
};
