/*
 * Plays a parsed WAV file through a QAudioSink that pulls its samples from a QBuffer. Play does
 * every check that can fail beforehand, then stops the old sound, builds the new pair and starts
 * it. The pair goes away either through the state handler, when the sound ends, or through Stop.
 * The QPointer members become null when their objects are deleted, so neither way leaves a
 * dangling pointer.
 */
#include "ZRCOsSoundPlayer.h"

#include "ZRCOsWavFile.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>

namespace {

bool Fail(QString* error, const QString& text)
{
    if (error) {
        *error = text;
    }
    return false;
}

QAudioFormat FormatOf(const ZRCOsWavFile& sound)
{
    QAudioFormat format;
    format.setChannelCount(sound.GetChannels());
    format.setSampleRate(sound.GetSampleRate());
    switch (sound.GetSample()) {
    case ZRCOsWavFile::Sample::UInt8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case ZRCOsWavFile::Sample::Int16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    case ZRCOsWavFile::Sample::Int32:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    case ZRCOsWavFile::Sample::Float:
        format.setSampleFormat(QAudioFormat::Float);
        break;
    // Leaves the sample format unknown; a successful Read never yields None.
    case ZRCOsWavFile::Sample::None:
        break;
    }
    return format;
}

} // namespace

ZRCOsSoundPlayer::~ZRCOsSoundPlayer()
{
    Stop();
}

QString ZRCOsSoundPlayer::CheckFile(const QString& fileName)
{
    if (fileName.isEmpty()) {
        return QStringLiteral("no sound file is given.");
    }
    const QFileInfo info(fileName);
    if (!info.exists()) {
        return QStringLiteral("the file does not exist.");
    }
    if (!info.isFile() || !info.isReadable()) {
        return QStringLiteral("the file cannot be read.");
    }
    return {};
}

bool ZRCOsSoundPlayer::Play(const QString& fileName, QString* error)
{
    if (const QString problem = CheckFile(fileName); !problem.isEmpty()) {
        return Fail(error, problem);
    }
    ZRCOsWavFile sound;
    QString why;
    if (!sound.Read(fileName, &why)) {
        return Fail(error, why);
    }
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        return Fail(error, QStringLiteral("there is no sound output on this computer."));
    }
    const QAudioFormat format = FormatOf(sound);
    if (!output.isFormatSupported(format)) {
        return Fail(error,
                    QStringLiteral("the sound output \"%1\" cannot play its format (%2 channels, %3 Hz).")
                        .arg(output.description())
                        .arg(format.channelCount())
                        .arg(format.sampleRate()));
    }
    // Comes after the checks, so a file that cannot be played leaves the current sound running.
    Stop();
    auto* samples = new QBuffer(QCoreApplication::instance());
    // The buffer keeps its own reference to the bytes, as the local sound is gone when Play
    // returns.
    samples->setData(sound.GetSamples());
    samples->open(QIODevice::ReadOnly);
    auto* sink = new QAudioSink(output, format, QCoreApplication::instance());
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink, samples, fileName](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState) {
            // Running out of data is how a sound normally ends, so an underrun is not logged.
            if (sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError) {
                qWarning("Sound: playing %s stopped (error %d)", qUtf8Printable(fileName),
                         int(sink->error()));
            }
            // Played to the end or stopped: both go.
            sink->deleteLater();
            samples->deleteLater();
        }
    });
    m_sink = sink;
    m_samples = samples;
    sink->start(samples);
    // A start can fail at once, without an exception or return value, so error and state are both
    // looked at.
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        // Read before Stop, which deletes the sink.
        const int code = int(sink->error());
        Stop();
        return Fail(error, QStringLiteral("the sound output \"%1\" did not start (error %2).")
                               .arg(output.description())
                               .arg(code));
    }
    return true;
}

void ZRCOsSoundPlayer::Stop()
{
    if (m_sink) {
        QAudioSink* sink = m_sink.data();
        m_sink.clear();
        // Disconnected before stop(), whose state change would otherwise run the handler on a sink
        // about to be deleted.
        sink->disconnect();
        sink->stop();
        delete sink;
    }
    // Goes after the sink, which reads from it. Deleting null is harmless, so Stop may be called
    // when nothing was played.
    delete m_samples.data();
}

bool ZRCOsSoundPlayer::IsPlaying() const
{
    // A finished sound may still have its sink until the event loop deletes it, so the state is
    // tested too.
    return m_sink && m_sink->state() == QAudio::ActiveState;
}
