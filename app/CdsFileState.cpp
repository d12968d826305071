/*
 * Records a file's stat values and content hash, and later tells whether the file differs. Compare
 * goes from cheap to costly: only when the stat differs does it read the file and wait for the
 * hashes. m_known guards m_hash: an unknown state holds an empty future, so Hash() may be called
 * only on a known one.
 */
#include "CdsFileState.h"

#include <QCryptographicHash>
#include <QFile>
#include <sys/stat.h>

namespace {

// Size, time and inode of path; false when it does not exist (or is no file).
bool Stat(const QString& path, qint64& size, qint64& timeNs, quint64& inode)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    size = static_cast<qint64>(info.st_size);
    timeNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    inode = static_cast<quint64>(info.st_ino);
    return true;
}

// share() lets copies of a state read one result, more than once. As the future comes from
// std::async, dropping its last copy blocks until the hash is done.
std::shared_future<QByteArray> HashLater(const QByteArray& content)
{
    // The copy shares the bytes; nobody writes them while the hash is made.
    return std::async(std::launch::async,
                      [content] { return QCryptographicHash::hash(content, QCryptographicHash::Sha256); })
        .share();
}

std::shared_future<QByteArray> Known(const QByteArray& hash)
{
    std::promise<QByteArray> known;
    known.set_value(hash);
    return known.get_future().share();
}

} // namespace

CdsFileState CdsFileState::Of(const QString& path, const QByteArray& content)
{
    CdsFileState state;
    state.m_known = Stat(path, state.m_size, state.m_timeNs, state.m_inode);
    if (state.m_known) {
        state.m_hash = HashLater(content);
    }
    return state;
}

CdsFileState CdsFileState::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return Of(path, file.readAll());
}

bool CdsFileState::SameStat(const CdsFileState& other) const
{
    return m_size == other.m_size && m_timeNs == other.m_timeNs && m_inode == other.m_inode;
}

CdsFileState::Change CdsFileState::Compare(const QString& path) const
{
    if (!m_known) {
        return Change::Same;
    }
    CdsFileState now;
    if (!Stat(path, now.m_size, now.m_timeNs, now.m_inode)) {
        return Change::Deleted;
    }
    if (SameStat(now)) {
        return Change::Same;
    }
    now = Read(path);
    if (!now.m_known) {
        // Stat found the file but it could not be read; if it still exists it counts as changed,
        // as its content cannot be compared.
        return QFile::exists(path) ? Change::Changed : Change::Deleted;
    }
    return now.Hash() == Hash() ? Change::Same : Change::Changed;
}

QJsonObject CdsFileState::ToJson() const
{
    if (!m_known) {
        return {};
    }
    // A JSON number read as a double is exact for every integer only up to 2^53, about 9.0e15.
    // Nanosecond times since 1970 are above 1e18, so time and inode are kept as text.
    return {{"size", m_size},
            {"timeNs", QString::number(m_timeNs)},
            {"inode", QString::number(m_inode)},
            {"sha256", QString::fromLatin1(Hash().toHex())}};
}

CdsFileState CdsFileState::FromJson(const QJsonObject& json)
{
    CdsFileState state;
    const QByteArray hash = QByteArray::fromHex(json.value("sha256").toString().toLatin1());
    // A SHA-256 hash has 32 bytes; a missing or cut one gives an unknown state, as does the empty
    // object that ToJson writes for one.
    if (hash.size() != 32) {
        return state;
    }
    state.m_known = true;
    state.m_hash = Known(hash);
    state.m_size = static_cast<qint64>(json.value("size").toDouble());
    state.m_timeNs = json.value("timeNs").toString().toLongLong();
    state.m_inode = json.value("inode").toString().toULongLong();
    return state;
}
