/*
 * Keeps a copy of a changed scheme on disk and finds the copies that ended editors left behind. A
 * single-shot timer leads to Update, which serialises the scheme on the calling thread and queues
 * the write on a pool. m_copyPath, m_lock and m_writtenHash describe one copy and change together:
 * Lock sets the first two, Update or Adopt the hash, and Remove clears all three. The lock, not
 * the copy's age, decides whether a copy is free to be offered.
 */
#include "CdsRecovery.h"

#include "CdsSchemeStorage.h"
#include "file/CssAtomicFile.h"
#include "file/CssSchemeFile.h"
#include "model/CssCodingScheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>
#include <algorithm>

namespace {

const QString kSuffix = QStringLiteral(".cds-recovery");

QString& FolderOverride()
{
    static QString folder;
    return folder;
}

// A lock that only a dead editor leaves stale: its age never counts (a scheme may stay unsaved for hours).
std::unique_ptr<QLockFile> LockFor(const QString& copyPath)
{
    auto lock = std::make_unique<QLockFile>(copyPath + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    return lock;
}

// The path counts as well because the copy's header stores it: the same scheme under another
// original path needs a new copy. The shift keeps two equal hashes from cancelling out in the XOR.
std::size_t HashOf(const std::string& schemeText, const QString& originalPath)
{
    return std::hash<std::string>{}(schemeText) ^ (std::hash<std::string>{}(originalPath.toStdString()) << 1);
}

} // namespace

QString CdsRecovery::Folder()
{
    if (!FolderOverride().isEmpty()) {
        return FolderOverride();
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

QString CdsRecovery::SetFolder(const QString& folder)
{
    return std::exchange(FolderOverride(), folder);
}

std::vector<CdsRecovery::Copy> CdsRecovery::Leftovers()
{
    std::vector<Copy> copies;
    const QFileInfoList files = QDir(Folder()).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files);
    for (const QFileInfo& file : files) {
        // This lock is released at the end of each round, so a listed copy is not reserved; Adopt
        // has to take the lock again and may fail.
        const std::unique_ptr<QLockFile> lock = LockFor(file.filePath());
        if (!lock->tryLock(0)) {
            continue; // a running editor's copy
        }
        QFile copyFile(file.filePath());
        if (!copyFile.open(QIODevice::ReadOnly)) {
            continue;
        }
        // A damaged first line gives an empty object, and the copy is still listed: its original
        // path is empty and its time comes from the file.
        const QJsonObject header = QJsonDocument::fromJson(copyFile.readLine()).object();
        Copy copy;
        copy.copyPath = file.filePath();
        copy.originalPath = header.value("original").toString();
        copy.written = QDateTime::fromString(header.value("written").toString(), Qt::ISODateWithMs);
        if (!copy.written.isValid()) {
            copy.written = file.lastModified();
        }
        copy.originalState = CdsFileState::FromJson(header.value("state").toObject());
        copies.push_back(copy);
    }
    std::sort(copies.begin(), copies.end(),
              [](const Copy& a, const Copy& b) { return a.written > b.written; });
    return copies;
}

QByteArray CdsRecovery::SchemeBytes(const QString& copyPath)
{
    QFile file(copyPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Skips the header. Compact JSON contains no line breaks, so one readLine takes exactly that
    // part.
    file.readLine();
    return file.readAll();
}

void CdsRecovery::Discard(const Copy& copy)
{
    QFile::remove(copy.copyPath);
}

CdsRecovery::CdsRecovery(std::function<Source()> source, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_timer(new QTimer(this))
{
    // With a single thread the writes run in the order they were queued, so older content cannot
    // replace newer content.
    m_writer.setMaxThreadCount(1);
    m_sinceInput.start();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CdsRecovery::OnTimer);
    m_timer->start(kIntervalMs);
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // On the application object the filter sees the input to every window, dialogs included.
        app->installEventFilter(this);
    }
}

bool CdsRecovery::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        m_sinceInput.restart();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CdsRecovery::OnTimer()
{
    const qint64 since = m_sinceInput.elapsed();
    if (since < kIdleMs) {
        // Waits for the rest of the pause: with the last input 500 ms ago the timer fires again
        // after 1500 ms, and input in between postpones the copy once more.
        m_timer->start(static_cast<int>(kIdleMs - since));
        return;
    }
    Update();
    m_timer->start(kIntervalMs);
}

CdsRecovery::~CdsRecovery()
{
    // Only the writes are awaited. The copy stays on disk, and since m_lock goes with this object,
    // Leftovers can then list it; a caller that wants it gone calls Remove first.
    WaitForWrites();
}

void CdsRecovery::WaitForWrites()
{
    m_writer.waitForDone();
}

bool CdsRecovery::Lock(const QString& copyPath)
{
    std::unique_ptr<QLockFile> lock = LockFor(copyPath);
    if (!lock->tryLock(0)) {
        return false;
    }
    // The members change only once the lock is held, so a copy path is never set without its lock.
    m_lock = std::move(lock);
    m_copyPath = copyPath;
    return true;
}

void CdsRecovery::Update()
{
    const Source source = m_source();
    if (!source.scheme || !source.scheme->IsModified()) {
        Remove();
        return;
    }
    // Serialised here rather than in the queued job, because the scheme may be edited while the
    // job runs.
    const std::string text = CssSchemeFile::ToString(*source.scheme);
    const std::size_t hash = HashOf(text, source.originalPath);
    if (!m_copyPath.isEmpty() && hash == m_writtenHash) {
        return;
    }
    if (m_copyPath.isEmpty()) {
        const QString folder = Folder();
        if (!QDir().mkpath(folder)) {
            qWarning("Recovery: cannot make the folder %s", qUtf8Printable(folder));
            return;
        }
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A random name gives each window its own copy, even for schemes without a file or two
        // editors on the same file.
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix;
        if (!Lock(QDir(folder).filePath(name))) {
            return;
        }
    }
    const QJsonObject header{{"original", source.originalPath},
                             {"written", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                             {"state", source.originalState.ToJson()}};
    auto content =
        std::make_shared<std::string>(QJsonDocument(header).toJson(QJsonDocument::Compact).toStdString());
    content->append("\n").append(text);
    // The job owns its path and shares the content, so it reads no member that this thread may
    // change meanwhile.
    m_writer.start([path = m_copyPath, content] {
        const std::string why = CssAtomicFile::Write(CdsSchemeStorage::ToFsPath(path), *content);
        if (!why.empty()) {
            qWarning("Recovery: %s", why.c_str());
        }
    });
    m_writtenHash = hash;
}

void CdsRecovery::Remove()
{
    // A write still queued would bring the file back after its removal, so the writes must finish
    // first.
    WaitForWrites();
    if (m_copyPath.isEmpty()) {
        return;
    }
    // Deleted while the lock is still held; the other way round, another editor could list the
    // copy just before it disappears.
    QFile::remove(m_copyPath);
    m_lock.reset();
    m_copyPath.clear();
    m_writtenHash = 0;
}

bool CdsRecovery::Adopt(const Copy& copy)
{
    Remove();
    if (!Lock(copy.copyPath)) {
        return false;
    }
    // Stands for the content already on disk: while the scheme serialises to the same text, Update
    // finds an equal hash and writes nothing.
    m_writtenHash = HashOf(SchemeBytes(copy.copyPath).toStdString(), copy.originalPath);
    return true;
}
