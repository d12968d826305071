#include "ZRCOsSoundPlayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

ZRCOsSoundPlayer::~ZRCOsSoundPlayer()
{
    delete m_player.data();
}

QString ZRCOsSoundPlayer::CheckFile(const QString& fileName)
{
    if (fileName.isEmpty()) {
        return QStringLiteral("No sound file is given.");
    }
    const QFileInfo info(fileName);
    if (!info.exists()) {
        return QStringLiteral("The sound file \"%1\" does not exist.").arg(fileName);
    }
    if (!info.isFile() || !info.isReadable()) {
        return QStringLiteral("The sound file \"%1\" cannot be read.").arg(fileName);
    }
    return {};
}

bool ZRCOsSoundPlayer::Play(const QString& fileName, QString* error)
{
    const QString problem = CheckFile(fileName);
    if (!problem.isEmpty()) {
        if (error) {
            *error = problem;
        }
        return false;
    }
    if (!m_player) {
        m_player = new QMediaPlayer(QCoreApplication::instance());
        m_player->setAudioOutput(new QAudioOutput(m_player));
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player,
                         [player = m_player.data()](QMediaPlayer::Error, const QString& message) {
                             qWarning("Sound: cannot play %s: %s",
                                      qUtf8Printable(player->source().toString()), qUtf8Printable(message));
                         });
    }
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    m_player->play();
    return true;
}

void ZRCOsSoundPlayer::Stop()
{
    if (m_player) {
        m_player->stop();
    }
}
