#pragma once

#include <QPointer>
#include <QString>

class QMediaPlayer;

// Plays sound files in the background, one at a time: a new sound stops the one playing. Playback
// problems found after the start (a file that cannot be decoded, no audio device) go to the log.
class ZRCOsSoundPlayer
{
public:
    ZRCOsSoundPlayer() = default;
    ZRCOsSoundPlayer(const ZRCOsSoundPlayer&) = delete;
    ZRCOsSoundPlayer& operator=(const ZRCOsSoundPlayer&) = delete;
    ~ZRCOsSoundPlayer();

    // Starts fileName and returns at once. False, with the reason in error (when not null), when the name
    // is empty or the file is missing or unreadable.
    bool Play(const QString& fileName, QString* error);
    void Stop();

    // Why fileName cannot be played, or empty when it is a readable file.
    static QString CheckFile(const QString& fileName);

private:
    // Owned by the application object, so that it goes before the multimedia back end does.
    QPointer<QMediaPlayer> m_player;
};
