/*
 * Reads a WAV file into memory and extracts its samples and their format. Read limits the size and
 * passes the bytes to Parse, which walks the chunks after the RIFF header. The "fmt " chunk fills
 * local variables; the first "data" chunk is checked against them, converted and stored, which
 * ends the walk. The members are cleared at the start of Parse and set only on success, so a
 * failed parse leaves Sample::None and no samples.
 */
#include "ZRCOsWavFile.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

constexpr quint16 kFormatPcm = 0x0001;
constexpr quint16 kFormatFloat = 0x0003;
constexpr quint16 kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;

bool Fail(QString* error, const QString& text)
{
    if (error) {
        *error = text;
    }
    return false;
}

quint16 U16(const char* at)
{
    // Reads byte by byte in effect, so the address needs no alignment and the host's byte order
    // does not matter.
    return qFromLittleEndian<quint16>(at);
}

quint32 U32(const char* at)
{
    return qFromLittleEndian<quint32>(at);
}

// The samples in the form QAudioFormat has: 24-bit integers widened to 32, 64-bit floats narrowed to 32.
QByteArray Converted(const char* data, qsizetype bytes, int bits, bool isFloat)
{
    if (bits == 24) {
        QByteArray out(bytes / 3 * 4, Qt::Uninitialized);
        char* to = out.data();
        for (qsizetype i = 0; i + 3 <= bytes; i += 3, to += 4) {
            // The three bytes become the upper three of a little-endian 32-bit value, which
            // multiplies it by 256 and keeps the sign: 00 00 80 (-8388608) becomes 00 00 00 80
            // (-2147483648).
            to[0] = 0;
            std::memcpy(to + 1, data + i, 3);
        }
        return out;
    }
    if (isFloat && bits == 64) {
        QByteArray out(bytes / 8 * 4, Qt::Uninitialized);
        char* to = out.data();
        for (qsizetype i = 0; i + 8 <= bytes; i += 8, to += 4) {
            const float sample = static_cast<float>(qFromLittleEndian<double>(data + i));
            qToLittleEndian(sample, to);
        }
        return out;
    }
    return QByteArray(data, bytes);
}

} // namespace

bool ZRCOsWavFile::Read(const QString& fileName, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(error, QStringLiteral("the file cannot be read (%1).").arg(file.errorString()));
    }
    // Tested before readAll, so that an oversized file is not loaded into memory.
    if (file.size() > kMaxBytes) {
        return Fail(error, QStringLiteral("the file is too large for a sound (%1 bytes).").arg(file.size()));
    }
    return Parse(file.readAll(), error);
}

bool ZRCOsWavFile::Parse(const QByteArray& bytes, QString* error)
{
    m_sample = Sample::None;
    m_channels = 0;
    m_sampleRate = 0;
    m_samples.clear();
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    // Twelve bytes hold "RIFF", a length and "WAVE". The length is not used; the real number of
    // bytes sets the limit.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return Fail(error, QStringLiteral("it is not a WAV sound file."));
    }

    quint16 format = 0;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= size;) {
        const char* const chunk = data + at;
        const qsizetype length = U32(chunk + 4);
        const qsizetype body = at + 8;
        // The part of the chunk that is really there; the declared length may run past the end.
        const qsizetype available = std::min(length, size - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) {
                return Fail(error, QStringLiteral("its sound format is cut short."));
            }
            // Offsets count from the chunk's start, so the body begins at 8. The 16 bytes checked
            // above reach up to offset 24, the end of the last field read here.
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            // Capped so that the value fits an int: a rate of 3000000000 becomes 1073741824
            // instead of turning negative.
            rate = static_cast<int>(std::min<quint32>(U32(chunk + 12), 1u << 30));
            blockAlign = U16(chunk + 20);
            bits = U16(chunk + 22);
            // The extensible form keeps the real format in the first two bytes of its sub-format.
            if (format == kFormatExtensible && available >= 40) {
                format = U16(chunk + 32);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The samples cannot be interpreted without a format, and the walk does not go back.
            if (!haveFormat) {
                return Fail(error, QStringLiteral("its sound data comes before its sound format."));
            }
            if (format != kFormatPcm && format != kFormatFloat) {
                return Fail(error, QStringLiteral("it is compressed (format 0x%1), which cannot be played.")
                                       .arg(format, 4, 16, QLatin1Char('0')));
            }
            if (channels < 1 || channels > kMaxChannels) {
                return Fail(error, QStringLiteral("it has %1 channels (1 to %2 can be played).")
                                       .arg(channels)
                                       .arg(kMaxChannels));
            }
            const bool sampleSizeFits = format == kFormatPcm
                                            ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                            : (bits == 32 || bits == 64);
            // One frame must hold exactly one sample per channel: stereo at 16 bits needs 2 * 16 /
            // 8 = 4 bytes. Together with the checks above this also rules out a blockAlign of 0,
            // by which the next step divides.
            if (!sampleSizeFits || blockAlign != channels * bits / 8 || rate < 1) {
                return Fail(error, QStringLiteral("its sample format (%1 bits, %2 Hz) cannot be played.")
                                       .arg(bits)
                                       .arg(rate));
            }
            // A length of 0xFFFFFFFF (a stream that was never finished) or past the end: what is there.
            const qsizetype frames = available / blockAlign;
            if (frames == 0) {
                return Fail(error, QStringLiteral("it holds no sound."));
            }
            // Whole frames also mean whole samples, so Converted has no bytes left over.
            m_samples = Converted(data + body, frames * blockAlign, bits, format == kFormatFloat);
            m_channels = channels;
            m_sampleRate = rate;
            // Describes the converted samples: 24-bit input counts as Int32 and 64-bit float as
            // Float.
            m_sample = format == kFormatFloat ? Sample::Float
                       : bits == 8            ? Sample::UInt8
                       : bits == 16           ? Sample::Int16
                                              : Sample::Int32;
            return true;
        }
        // Chunks are padded to an even length.
        at = body + length + (length & 1);
    }
    // Reached when the chunks end without a "data" chunk; the text tells whether a format was
    // found.
    return Fail(error, haveFormat ? QStringLiteral("it holds no sound.")
                                  : QStringLiteral("it has no sound format."));
}
