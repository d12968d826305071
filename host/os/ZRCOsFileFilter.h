#pragma once

#include <QString>

// File-type filters of the file dialogs. Texts may give them in the pipe form "Sounds (*.wav)|*.wav;*.mp3|
// All files|*.*||" (pairs of description and patterns); Qt's dialogs want "Sounds (*.wav *.mp3);;All
// files (*.*)".
class ZRCOsFileFilter
{
public:
    // A filter without '|' is taken to be in Qt's form already and returned as it is.
    static QString ToQtFilter(const QString& filter);
};
