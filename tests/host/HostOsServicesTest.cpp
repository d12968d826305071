#include "os/ZRCOsDefaultProgram.h"
#include "os/ZRCOsFileFilter.h"
#include "os/ZRCOsSoundPlayer.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(HostOsServices, FileFiltersInPipeFormBecomeQtFilters)
{
    struct Case
    {
        QString filter;
        QString expected;
    };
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

TEST(HostOsServices, SoundThatCannotStartSaysWhy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("missing.wav"));
    struct Case
    {
        QString fileName;
        QString reasonPart;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("No sound file")},
        {missing, QStringLiteral("does not exist")},
        {folder.path(), QStringLiteral("cannot be read")},
    };
    ZRCOsSoundPlayer player;
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(player.Play(c.fileName, &error));
        EXPECT_TRUE(error.contains(c.reasonPart)) << error.toStdString();
        EXPECT_EQ(ZRCOsSoundPlayer::CheckFile(c.fileName), error);
    }
    QFile existing(folder.filePath(QStringLiteral("tone.wav")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("RIFF");
    existing.close();
    EXPECT_TRUE(ZRCOsSoundPlayer::CheckFile(existing.fileName()).isEmpty());
}

TEST(HostOsServices, PlaybackReturnsAtOnce)
{
    // Two seconds of silence: 16-bit mono PCM at 8 kHz.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile wav(folder.filePath(QStringLiteral("silence.wav")));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    const quint32 dataSize = 2 * 8000 * 2;
    QDataStream out(&wav);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    out.writeRawData(QByteArray(dataSize, '\0').constData(), dataSize);
    wav.close();

    ZRCOsSoundPlayer player;
    QElapsedTimer timer;
    timer.start();
    QString error;
    EXPECT_TRUE(player.Play(wav.fileName(), &error)) << error.toStdString();
    EXPECT_LT(timer.elapsed(), 1500);
    player.Stop();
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
        if (!c.content.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
            file.close();
            if (c.executable) {
                file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
            }
        }
        const QString problem = ZRCOsDefaultProgram::CheckFile(path);
        if (c.reasonPart.isEmpty()) {
            EXPECT_TRUE(problem.isEmpty()) << c.name.toStdString() << ": " << problem.toStdString();
        } else {
            EXPECT_TRUE(problem.contains(c.reasonPart))
                << c.name.toStdString() << ": " << problem.toStdString();
            QString error;
            EXPECT_FALSE(ZRCOsDefaultProgram::Open(path, &error));
            EXPECT_EQ(error, problem);
        }
    }
    EXPECT_FALSE(ZRCOsDefaultProgram::CheckFile(folder.path()).isEmpty());
}
