#pragma once

#include "CdsFileState.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <vector>

class CssCodingScheme;
class QLockFile;
class QTimer;

// The recovery copy of the window's scheme while it has unsaved changes, so that a crash loses at most the
// last half minute of work. Every kIntervalMs the scheme, when it changed since the last copy, is written to
// a copy in the user's data folder: serialised on the main thread once the user has paused for kIdleMs (a
// scheme of 100 000 elements takes about half a second), written and flushed on a thread of its own,
// atomically (a temporary file renamed over the copy). The copy goes when the scheme is saved, closed
// without saving or discarded (Remove). A lock file beside each copy marks it as in use by a running
// editor; copies whose editor is gone are offered at the next start (Leftovers).
//
// A copy is one file: a first line of JSON naming the scheme's file, the copy's time and what the scheme's
// file was when it was read (for the change check when the copy is saved there), then the scheme file.
class CdsRecovery : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 30000;
    static constexpr int kIdleMs = 2000;

    // What the copy is made of; scheme is null when the window has none.
    struct Source
    {
        const CssCodingScheme* scheme = nullptr;
        QString originalPath; // empty for a scheme never saved
        CdsFileState originalState;
    };
    // A copy left by an editor that ended without removing it.
    struct Copy
    {
        QString copyPath;
        QString originalPath;
        QDateTime written;
        CdsFileState originalState;
    };

    // The folder of the copies: "recovery" in the user's data folder, or what SetFolder set (tests).
    // SetFolder returns the folder set before (empty: the default).
    static QString Folder();
    static QString SetFolder(const QString& folder);

    // The copies in the folder that no running editor holds, newest first.
    static std::vector<Copy> Leftovers();
    // The scheme file held in a copy (its first line left out); empty when it cannot be read.
    static QByteArray SchemeBytes(const QString& copyPath);
    // Deletes a left-over copy.
    static void Discard(const Copy& copy);

    explicit CdsRecovery(std::function<Source()> source, QObject* parent = nullptr);
    ~CdsRecovery() override;

    // Writes a copy when the scheme has changes that the last copy does not hold; removes the copy when the
    // scheme has no unsaved changes any more. The timer calls it.
    void Update();
    // Removes this window's copy (the scheme was saved, closed or discarded), after any write in progress.
    void Remove();
    // Makes a left-over copy this window's copy (its scheme was opened as unsaved); false when another
    // editor took it meanwhile.
    bool Adopt(const Copy& copy);
    // The copy file, or empty while there is none.
    QString GetCopyPath() const { return m_copyPath; }
    // Waits for the write in progress (tests, and before the copy is removed).
    void WaitForWrites();

protected:
    // Notes the time of the user's key presses and clicks.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Lock(const QString& copyPath);
    // The timer: a copy now, or a little later while the user is at work.
    void OnTimer();

    std::function<Source()> m_source;
    QTimer* m_timer;
    QElapsedTimer m_sinceInput;
    QThreadPool m_writer;
    QString m_copyPath;
    std::unique_ptr<QLockFile> m_lock;
    std::size_t m_writtenHash = 0;
};
