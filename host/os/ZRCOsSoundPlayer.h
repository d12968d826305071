#pragma once

#include <QPointer>
#include <QString>

class QAudioSink;
class QBuffer;

// Plays WAV sound files in the background, one at a time: a new sound stops the one playing. It reads the
// file itself (ZRCOsWavFile) and hands the samples to the desktop's sound output, so it needs no media
// framework or its plug-ins. Problems found after the start (the output going away) go to the log.
class ZRCOsSoundPlayer
{
public:
    ZRCOsSoundPlayer() = default;
    ZRCOsSoundPlayer(const ZRCOsSoundPlayer&) = delete;
    ZRCOsSoundPlayer& operator=(const ZRCOsSoundPlayer&) = delete;
    ~ZRCOsSoundPlayer();

    // Starts fileName and returns at once. False, with the reason in error (when not null), when the name
    // is empty, the file is missing or unreadable, is no WAV file that can be played, or there is no sound
    // output. The reason does not repeat the file's name.
    bool Play(const QString& fileName, QString* error);
    void Stop();
    bool IsPlaying() const;

    // Why fileName cannot be played, or empty when it is a readable file.
    static QString CheckFile(const QString& fileName);

private:
    // Owned by the application object, so that they go before the multimedia library does.
    QPointer<QAudioSink> m_sink;
    QPointer<QBuffer> m_samples;
};
