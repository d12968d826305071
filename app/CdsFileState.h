#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <future>

// What a file was when the editor last read or wrote it: its size, modification time and inode, and a hash of
// its content. Compared with the file as it is now, it tells whether another program changed or removed it
// meanwhile. A state made without a file knows nothing, and every file compares the same with it.
// The hash of the content just read or written is worked out on a thread of its own (a large scheme takes
// seconds), and only what needs it waits for it: a comparison whose stat differs, and a recovery header.
class CdsFileState
{
public:
    enum class Change
    {
        Same,
        Changed,
        Deleted,
    };

    CdsFileState() = default;
    // The file at path, which holds content (just read or written).
    static CdsFileState Of(const QString& path, const QByteArray& content);
    // The file at path as it is now (it is read to hash it); nothing known when it cannot be read.
    static CdsFileState Read(const QString& path);

    bool IsKnown() const { return m_known; }
    // The file now against this state. When size, time and inode are as they were it is the same; when not,
    // the content decides (a file touched or rewritten with the same bytes is the same).
    Change Compare(const QString& path) const;
    bool SameContent(const CdsFileState& other) const
    {
        return m_known && other.m_known && Hash() == other.Hash();
    }

    // For the header of a recovery copy.
    QJsonObject ToJson() const;
    static CdsFileState FromJson(const QJsonObject& json);

private:
    bool SameStat(const CdsFileState& other) const;
    const QByteArray& Hash() const { return m_hash.get(); }

    bool m_known = false;
    qint64 m_size = 0;
    qint64 m_timeNs = 0;
    quint64 m_inode = 0;
    std::shared_future<QByteArray> m_hash;
};
