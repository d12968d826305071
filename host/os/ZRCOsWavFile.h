#pragma once

#include <QByteArray>
#include <QString>

// A RIFF WAVE sound read whole, for a player that needs no media framework: uncompressed PCM (8, 16, 24 or
// 32 bits) and IEEE float (32 or 64 bits), also in the extensible form, with 1 to 8 channels. The samples
// come out in a form Qt's audio output takes (24-bit integers are widened to 32 bits, 64-bit floats are
// narrowed to 32). A data chunk that runs past the end of the file is taken as far as it goes.
class ZRCOsWavFile
{
public:
    // Files above this size are not read (a sound that long is no marker sound).
    static constexpr qint64 kMaxBytes = 256 * 1024 * 1024;

    // Reads the file; false, with why it cannot be played in error (when not null), when it cannot be
    // read or is no WAV file of the kinds above.
    bool Read(const QString& fileName, QString* error);
    // The same for the bytes of a file.
    bool Parse(const QByteArray& bytes, QString* error);

    // How the samples are stored, as Qt's audio format names them.
    enum class Sample
    {
        None,
        UInt8,
        Int16,
        Int32,
        Float,
    };
    Sample GetSample() const { return m_sample; }
    int GetChannels() const { return m_channels; }
    int GetSampleRate() const { return m_sampleRate; }
    // Interleaved, little-endian, whole frames.
    const QByteArray& GetSamples() const { return m_samples; }

private:
    Sample m_sample = Sample::None;
    int m_channels = 0;
    int m_sampleRate = 0;
    QByteArray m_samples;
};
