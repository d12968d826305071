#pragma once

#include <QString>

class ZRITxtsSource;

// The text service: user texts by text id.
class Txts
{
public:
    // The text of id. An id without text (or with an empty one) gives MissingMarker(id), so that a missing
    // text shows up on screen instead of leaving an empty label.
    static QString GetString(unsigned id);
    static bool Contains(unsigned id);
    // "[text 12345]"
    static QString MissingMarker(unsigned id);

    // Installs source (not owned; it must outlive its installation), or the built-in table for nullptr.
    // Returns what was installed before, never null.
    static ZRITxtsSource* Install(ZRITxtsSource* source);
};
