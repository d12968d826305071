/*
 * Covers the services that touch the operating system: turning file filters into Qt's form,
 * reading WAV files, playing sounds and opening files with their default program. Helpers build
 * WAV files byte by byte and write them to temporary folders, so the same builder feeds both the
 * parser and the player. Refusals are checked by a part of their reason, and the checks on sound
 * output allow for a machine without any.
 */
#include "os/ZRCOsDefaultProgram.h"
#include "os/ZRCOsFileFilter.h"
#include "os/ZRCOsSoundPlayer.h"
#include "os/ZRCOsWavFile.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

TEST(HostOsServices, FileFiltersInPipeFormBecomeQtFilters)
{
    struct Case
    {
        QString filter;
        QString expected;
    };
    // The pipe form alternates label and patterns. Patterns already in the label are not doubled
    // but replaced by those after the pipe: "Sounds (*.wav)|*.wav; *.ogg" gives "Sounds (*.wav
    // *.ogg)". A filter already in Qt's form and an empty one pass through unchanged.
    const Case cases[] = {
        {QStringLiteral("Sound files (*.wav)|*.wav|All files (*.*)|*.*||"),
         QStringLiteral("Sound files (*.wav);;All files (*.*)")},
        {QStringLiteral("Sounds|*.wav;*.mp3|"), QStringLiteral("Sounds (*.wav *.mp3)")},
        {QStringLiteral("Sounds (*.wav)|*.wav; *.ogg"), QStringLiteral("Sounds (*.wav *.ogg)")},
        {QStringLiteral("Sounds (*.wav);;All files (*)"), QStringLiteral("Sounds (*.wav);;All files (*)")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZRCOsFileFilter::ToQtFilter(c.filter), c.expected) << c.filter.toStdString();
    }
}

namespace {

// A RIFF WAVE file: a format chunk (the extensible form when subFormat is not 0), optionally a LIST chunk of
// odd length before the data, then dataBytes of sound (the header may claim more than there is).
QByteArray Wav(quint16 format, quint16 channels, quint32 rate, quint16 bits, const QByteArray& dataBytes,
               quint16 subFormat = 0, bool listChunk = false, quint32 claimedData = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, while RIFF numbers are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    // Bytes of one frame, that is one sample for each channel: 2 channels of 16 bits give 4.
    const quint16 blockAlign = static_cast<quint16>(channels * bits / 8);
    out.writeRawData("RIFF", 4);
    // The RIFF size is left at 0, so the cases that are read also show that the reader does not
    // depend on it.
    out << quint32(0);
    out.writeRawData("WAVEfmt ", 8);
    // The extensible form has 40 bytes: the basic 16, a 2-byte length and the 22 bytes it
    // announces. Its format tag is 0xFFFE, and the real format moves to the subformat.
    out << quint32(subFormat ? 40 : 16) << (subFormat ? quint16(0xFFFE) : format) << channels << rate
        << quint32(rate * blockAlign) << blockAlign << bits;
    if (subFormat) {
        // The 22 bytes are 2 for the valid bits, 4 for the channel mask and 16 for the subformat,
        // whose first 2 are written here and the other 14 below.
        out << quint16(22) << bits << quint32(0) << subFormat;
        out.writeRawData("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    if (listChunk) {
        out.writeRawData("LIST", 4);
        // The size says 3 but 4 bytes follow: RIFF pads odd chunks to an even length without
        // counting the pad. A reader that skips just 3 bytes misses the data chunk.
        out << quint32(3);
        out.writeRawData("abc\0", 4);
    }
    out.writeRawData("data", 4);
    // A claimed size of 0 means the true size is written.
    out << (claimedData ? claimedData : quint32(dataBytes.size()));
    out.writeRawData(dataBytes.constData(), static_cast<int>(dataBytes.size()));
    return bytes;
}

QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
{
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // The file is flushed and closed when it goes out of scope here, so the caller gets the path
    // of a finished file.
    return file.fileName();
}

} // namespace

TEST(HostOsServices, WavFilesAreReadAsTheAudioOutputTakesThem)
{
    struct Case
    {
        const char* what;
        QByteArray file;
        ZRCOsWavFile::Sample sample; // None: refused
        int channels;
        QByteArray samples;  // expected samples when read
        const char* refusal; // part of the reason when refused
    };
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    const QByteArray stereo16("\x01\x00\x02\x00\x03\x00\x04\x00", 8);
    const QByteArray mono24("\x01\x02\x03\x04\x05\x06", 6);
    // 0.5 is exact in both 64 and 32 bits, so the narrowed sample can be compared byte for byte.
    const QByteArray float64 = [] {
        QByteArray bytes(8, Qt::Uninitialized);
        qToLittleEndian(0.5, bytes.data());
        return bytes;
    }();
    const QByteArray float32 = [] {
        QByteArray bytes(4, Qt::Uninitialized);
        qToLittleEndian(0.5f, bytes.data());
        return bytes;
    }();
    // Widening 24 to 32 bits puts a zero in front as the lowest byte: 01 02 03 becomes 00 01 02
    // 03. In the case claiming 4000 bytes there are 9, and with 4-byte frames the last one is
    // dropped, leaving 8.
    const Case cases[] = {
        {"8-bit mono", Wav(1, 1, 8000, 8, "\x80\x81"), ZRCOsWavFile::Sample::UInt8, 1, "\x80\x81", nullptr},
        {"16-bit stereo", Wav(1, 2, 44100, 16, stereo16), ZRCOsWavFile::Sample::Int16, 2, stereo16, nullptr},
        {"24-bit widened to 32", Wav(1, 1, 48000, 24, mono24), ZRCOsWavFile::Sample::Int32, 1,
         QByteArray("\x00\x01\x02\x03\x00\x04\x05\x06", 8), nullptr},
        {"64-bit float narrowed to 32", Wav(3, 1, 8000, 64, float64), ZRCOsWavFile::Sample::Float, 1, float32,
         nullptr},
        {"extensible PCM after an odd chunk", Wav(0, 2, 44100, 16, stereo16, 1, true),
         ZRCOsWavFile::Sample::Int16, 2, stereo16, nullptr},
        {"data claimed past the end: whole frames", Wav(1, 2, 8000, 16, stereo16 + "\x05", 0, false, 4000),
         ZRCOsWavFile::Sample::Int16, 2, stereo16, nullptr},
        {"text", "observe the tail", ZRCOsWavFile::Sample::None, 0, {}, "not a WAV"},
        {"RIFF but no WAVE",
         QByteArray("RIFF\0\0\0\0AVI LIST", 16),
         ZRCOsWavFile::Sample::None,
         0,
         {},
         "not a WAV"},
        {"compressed", Wav(0x55, 1, 8000, 16, stereo16), ZRCOsWavFile::Sample::None, 0, {}, "compressed"},
        {"12 channels",
         Wav(1, 12, 8000, 16, QByteArray(24, '\0')),
         ZRCOsWavFile::Sample::None,
         0,
         {},
         "12 channels"},
        {"12-bit samples", Wav(1, 1, 8000, 12, stereo16), ZRCOsWavFile::Sample::None, 0, {}, "12 bits"},
        {"no data", Wav(1, 1, 8000, 16, {}), ZRCOsWavFile::Sample::None, 0, {}, "no sound"},
        {"format cut short",
         QByteArray("RIFF\0\0\0\0WAVEfmt \x04\0\0\0\x01\0\x01\0", 24),
         ZRCOsWavFile::Sample::None,
         0,
         {},
         "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZRCOsWavFile wav;
        QString error;
        const bool read = wav.Parse(c.file, &error);
        // A case without a refusal must be read, and one with a refusal must not.
        EXPECT_EQ(read, c.refusal == nullptr) << error.toStdString();
        if (read) {
            EXPECT_EQ(wav.GetSample(), c.sample);
            EXPECT_EQ(wav.GetChannels(), c.channels);
            EXPECT_EQ(wav.GetSamples(), c.samples);
        } else {
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.refusal))) << error.toStdString();
        }
    }
}

// Whatever the machine has (a sound server or none, media plug-ins or none), playing returns at once with
// an answer; a sound that cannot be played says why, without the file's name (the caller names it).
TEST(HostOsServices, SoundsThatCannotBePlayedSayWhyAndPlayableOnesReturnAtOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Two seconds of silence: 16-bit mono PCM at 8 kHz.
    const QString silence =
        WriteFile(folder, QStringLiteral("silence.wav"), Wav(1, 1, 8000, 16, QByteArray(32000, '\0')));
    struct Case
    {
        QString fileName;
        QString reasonPart; // empty: plays, or there is no sound output to play it on
    };
    // The folder itself exists but is no readable file, so its reason differs from that of the
    // missing one. The .mp3 is refused for its content.
    const Case cases[] = {
        {QString(), QStringLiteral("no sound file")},
        {folder.filePath(QStringLiteral("missing.wav")), QStringLiteral("does not exist")},
        {folder.path(), QStringLiteral("cannot be read")},
        {WriteFile(folder, QStringLiteral("notes.wav"), "observe the tail"), QStringLiteral("not a WAV")},
        {WriteFile(folder, QStringLiteral("tone.mp3"), QByteArray("ID3\x04\0\0\0\0\0\0", 10)),
         QStringLiteral("not a WAV")},
        {silence, QString()},
    };
    ZRCOsSoundPlayer player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        QElapsedTimer timer;
        timer.start();
        QString error;
        const bool started = player.Play(c.fileName, &error);
        // Less than the two seconds the silence lasts, so a Play that waited for the sound to end
        // would fail.
        EXPECT_LT(timer.elapsed(), 1500);
        if (c.reasonPart.isEmpty()) {
            EXPECT_TRUE(started || error.contains(QStringLiteral("sound output"))) << error.toStdString();
        } else {
            EXPECT_FALSE(started);
            EXPECT_TRUE(error.contains(c.reasonPart)) << error.toStdString();
            // The empty name is left out because each string contains the empty string, and the
            // check would then fail for any reason given.
            EXPECT_FALSE(!c.fileName.isEmpty() && error.contains(QFileInfo(c.fileName).fileName()))
                << error.toStdString();
        }
    }
    // A new sound, or Stop, ends the one playing.
    QString error;
    // Skipped on a machine without sound output, where there is nothing to replace or stop.
    if (player.Play(silence, &error)) {
        EXPECT_TRUE(player.Play(silence, &error));
        player.Stop();
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST(HostOsServices, FilesThatWouldRunAreNotOpened)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        QString name;
        QByteArray content;
        bool executable;
        QString reasonPart; // empty: may be opened
    };
    // The two .wav files have the same bytes and differ only in the execute permission, which
    // alone is enough for a refusal. The script and the desktop entry are refused even without
    // that permission.
    const Case cases[] = {
        {QStringLiteral("tone.wav"), QByteArray("RIFF\0\0\0\0WAVE", 12), false, {}},
        {QStringLiteral("notes.txt"), "observe the tail", false, {}},
        {QStringLiteral("tone2.wav"), QByteArray("RIFF\0\0\0\0WAVE", 12), true,
         QStringLiteral("program or script")},
        {QStringLiteral("run.sh"), "#!/bin/sh\necho hi\n", false, QStringLiteral("program or script")},
        {QStringLiteral("app.desktop"), "[Desktop Entry]\nType=Application\nExec=true\n", false,
         QStringLiteral("program or script")},
        {QStringLiteral("missing.wav"), {}, false, QStringLiteral("does not exist")},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(c.name);
        // A case without content is not created, which is how missing.wav comes to be missing.
        if (!c.content.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
            // Closed first, so that the content is on disk before the check reads the file.
            file.close();
            if (c.executable) {
                // Adds the owner's execute bit to the permissions the file already has.
                file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
            }
        }
        // An empty answer means the file may be opened; otherwise it is the reason why not.
        const QString problem = ZRCOsDefaultProgram::CheckFile(path);
        if (c.reasonPart.isEmpty()) {
            EXPECT_TRUE(problem.isEmpty()) << c.name.toStdString() << ": " << problem.toStdString();
        } else {
            EXPECT_TRUE(problem.contains(c.reasonPart))
                << c.name.toStdString() << ": " << problem.toStdString();
            QString error;
            // Open is tried on refused files only, so the test starts no program. It must give the
            // same reason as the check.
            EXPECT_FALSE(ZRCOsDefaultProgram::Open(path, &error));
            EXPECT_EQ(error, problem);
        }
    }
    // A folder is refused too, although it exists.
    EXPECT_FALSE(ZRCOsDefaultProgram::CheckFile(folder.path()).isEmpty());
}
