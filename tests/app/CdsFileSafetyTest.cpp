// The window's file safety: saving over a file that changed on disk, reloading it, recovery copies,
// names in any script and messages about files that are no coding schemes.
#include "CdsFileState.h"
#include "CdsMainWindow.h"
#include "CdsRecentFiles.h"
#include "CdsRecovery.h"
#include "CdsSchemeChecker.h"
#include "CdsSchemeStorage.h"
#include "CdsWindowFixture.h"
#include "document/ZRCCdsDoc.h"
#include "file/CssSchemeFile.h"
#include "framework/ZCGenModuleManager.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "model/CssCodingScheme.h"
#include "shell/ZRCCdsLibraryEntry.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCGuiScriptedInteraction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// The tests copy or read this file and open only the copies, so a save cannot alter the example
// itself.
const QString kExample = QStringLiteral(CDS_SOURCE_DIR "/examples/parent-child-play.cds.json");
// The task buttons of the window's questions.
constexpr int kOverwrite = 20;
constexpr int kSaveAs = 21;
constexpr int kReload = 30;
constexpr int kKeep = 31;
// Answers the question about unsaved changes that a new scheme or closing the window brings up.
constexpr int kDontSave = 11;
// The save-as button of the "not saved" question; kSaveAs belongs to the question about a file
// changed by another program.
constexpr int kSaveAsAfterFailure = 12;
constexpr int kOpenCopy = 40;
constexpr int kDiscardCopy = 41;
// A name in several scripts, with a character outside the basic plane.
const QString kWorldName = QStringLiteral("Größe 日本 🐭.cds.json");

// Gives an empty array both for an empty file and for one that cannot be opened.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rewrites the file in place. The QFile closes on return, so the content is complete before the
// window looks at it. A failed ASSERT leaves only this helper, not the calling test.
void WriteAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// Points the recovery copies at a temporary folder for the guard's lifetime.
class ScopedRecoveryFolder
{
public:
    // m_folder is declared before m_previous, so the temporary folder exists when this initializer
    // asks for its path. SetFolder hands back the folder used before, which the destructor needs.
    ScopedRecoveryFolder() : m_previous(CdsRecovery::SetFolder(m_folder.filePath(QStringLiteral("recovery"))))
    {
    }
    // Runs before the members are destroyed, so the recovery code no longer points at the
    // temporary folder when that is removed.
    ~ScopedRecoveryFolder() { CdsRecovery::SetFolder(m_previous); }
    ScopedRecoveryFolder(const ScopedRecoveryFolder&) = delete;
    ScopedRecoveryFolder& operator=(const ScopedRecoveryFolder&) = delete;

    // The pattern matches the whole file name, so a lock file such as "held.cds-recovery.lock" is
    // not counted as a copy.
    QStringList Copies() const
    {
        return QDir(CdsRecovery::Folder()).entryList({QStringLiteral("*.cds-recovery")}, QDir::Files);
    }

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

} // namespace

class AppFileSafetyTest : public CdsWindowFixture<>
{
protected:
    // A copy of the example in the test folder, opened.
    QString OpenCopy(const QString& name = QStringLiteral("scheme.cds.json"))
    {
        const QString path = m_dir.filePath(name);
        // QFile::copy does not overwrite, and a test that loops over cases may ask for the same
        // name again.
        QFile::remove(path);
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_TRUE(QFile::copy(kExample, path));
        EXPECT_TRUE(Window().OpenFile(path));
        return path;
    }

    void Change()
    {
        // The counter runs on through the whole test, giving "Teacher 1", "Teacher 2" and so on,
        // so a second change after a save adds a subject with a new name.
        const QString name = QStringLiteral("Teacher %1").arg(++m_changes);
        ASSERT_GE(Window().GetDocument()->AddNewElement(Css::Subject, -1, name, false), 0);
        ASSERT_TRUE(Window().IsModified());
    }

    // The scheme in the form its file takes. Comparing it with a file's bytes shows that the whole
    // scheme was written, not merely that a file exists.
    std::string SchemeText() const
    {
        return CssSchemeFile::ToString(
            *dynamic_cast<const CssCodingScheme*>(m_window->GetDocument()->GetCSInterface()));
    }

    // Sends the activation straight to the window, so the tests do not depend on a window manager
    // giving it the focus. Handling posted events afterwards lets work queued by the handler
    // finish before the checks.
    void Activate()
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&Window(), &activate);
        QCoreApplication::processEvents();
    }

    // A new fixture object is made for each test, so copies left by one test cannot be offered in
    // another.
    ScopedRecoveryFolder m_recovery;
    int m_changes = 0;
};

// Each case opens a fresh copy, makes an unsaved change and then treats the file on disk as
// another program might, before saving. The table gives the expected question, its answer and
// where the scheme ends up.
TEST_F(AppFileSafetyTest, SavingOverAFileChangedOnDiskAsksFirst)
{
    enum class Disk
    {
        Unchanged,
        SameBytesRewritten, // a new time, the same content
        Changed,
        Deleted,
    };
    struct Case
    {
        const char* what;
        Disk disk;
        int answer; // 0: no question expected
        bool saved; // the scheme went to its own file
        bool savedElsewhere;
    };
    const Case cases[] = {
        {"unchanged: no question", Disk::Unchanged, 0, true, false},
        {"rewritten with the same bytes: no question", Disk::SameBytesRewritten, 0, true, false},
        {"deleted: saved again without a question", Disk::Deleted, 0, true, false},
        {"changed, overwrite", Disk::Changed, kOverwrite, true, false},
        {"changed, save as", Disk::Changed, kSaveAs, false, true},
        {"changed, cancel", Disk::Changed, ZRCGuiInteraction::Cancel, false, false},
    };
    const QByteArray theirs = "{\"format\": \"cds-coding-scheme\", \"version\": 1, \"theirs\": true}";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = OpenCopy();
        const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.cds.json"));
        // An earlier case may have written this file, and its existence is checked below.
        QFile::remove(elsewhere);
        Change();
        switch (c.disk) {
        case Disk::Unchanged:
            break;
        case Disk::SameBytesRewritten:
            WriteAll(path, ReadAll(path));
            break;
        case Disk::Changed:
            WriteAll(path, theirs);
            break;
        case Disk::Deleted:
            ASSERT_TRUE(QFile::remove(path));
            break;
        }
        if (c.answer != 0) {
            // The answer has to be scripted before Save, because the question is asked during that
            // call.
            m_ui.ExpectTask(QStringLiteral("changed by another program")).Answer(c.answer);
        }
        if (c.answer == kSaveAs) {
            m_ui.ExpectFileSave().Select(elsewhere);
        }
        // Save succeeds when the scheme reached either file; of these cases only the cancelled one
        // returns false.
        EXPECT_EQ(Window().Save(), c.saved || c.savedElsewhere);
        EXPECT_TRUE(m_ui.Done());
        if (c.saved) {
            // EXPECT_TRUE on the comparison keeps two whole files out of the output when it fails.
            EXPECT_TRUE(ReadAll(path).toStdString() == SchemeText()) << "ours is saved";
        } else if (c.disk == Disk::Changed) {
            EXPECT_TRUE(ReadAll(path) == theirs) << "the other program's version is kept";
        }
        EXPECT_EQ(QFile::exists(elsewhere), c.savedElsewhere);
        EXPECT_EQ(Window().IsModified(), !c.saved && !c.savedElsewhere);
        if (c.saved || c.savedElsewhere) {
            // What was written is remembered: saving again asks nothing.
            Change();
            // No answer is scripted here. After the save-as case this save goes to the new file,
            // in the others to the original one.
            EXPECT_TRUE(Window().Save());
        }
        // Only the cancelled case is still modified here, so only there does NewScheme ask about
        // unsaved changes.
        if (Window().IsModified()) {
            m_ui.ExpectTask().Answer(kDontSave);
        }
        Window().NewScheme();
        EXPECT_TRUE(m_ui.Done());
    }
}

// Goes through one file's life in order: unchanged, changed and kept, changed again and reloaded,
// then changed while the window has unsaved changes. Asked() collects the questions of the whole
// test, so its size shows whether an activation added one.
TEST_F(AppFileSafetyTest, ActivatingTheWindowOffersToReloadAFileChangedOnDisk)
{
    const QString path = OpenCopy();
    const std::string before = SchemeText();
    Activate();
    EXPECT_TRUE(m_ui.Asked().empty()) << "unchanged: nothing to offer";

    // Another program renames a subject; the user keeps this version, and is not asked again for it.
    QByteArray theirs = ReadAll(path);
    // Without this name in the example the replacement would do nothing and the file would not
    // change.
    ASSERT_TRUE(theirs.contains("\"Parent\""));
    // "Mother1" is one character longer than "Parent", and "Father12" one longer again, so each
    // version differs in size even if two writes get the same time.
    theirs.replace("\"Parent\"", "\"Mother1\"");
    WriteAll(path, theirs);
    m_ui.ExpectTask(QStringLiteral("changed by another program")).Answer(kKeep);
    Activate();
    EXPECT_TRUE(m_ui.Done());
    EXPECT_TRUE(SchemeText() == before);
    Activate();
    EXPECT_EQ(m_ui.Asked().size(), 1u) << "the kept version is not offered again";

    // A further change is offered again; reloading shows it, unmodified.
    theirs.replace("\"Mother1\"", "\"Father12\"");
    WriteAll(path, theirs);
    m_ui.ExpectTask(QStringLiteral("changed by another program")).Answer(kReload);
    Activate();
    EXPECT_TRUE(m_ui.Done());
    EXPECT_NE(SchemeText().find("Father12"), std::string::npos);
    EXPECT_FALSE(Window().IsModified());

    // With unsaved changes nothing is offered; the save asks instead.
    Change();
    // The example's text differs from the reloaded version with "Father12", so the file on disk
    // has really changed.
    WriteAll(path, ReadAll(kExample));
    Activate();
    // Still the two questions answered with keep and reload; this activation added none.
    EXPECT_EQ(m_ui.Asked().size(), 2u);
    m_ui.ExpectTask(QStringLiteral("changed by another program")).Answer(ZRCGuiInteraction::Cancel);
    EXPECT_FALSE(Window().Save());
    m_ui.ExpectTask().Answer(kDontSave);
    Window().NewScheme();
    EXPECT_TRUE(m_ui.Done());
}

// Every case runs from an opened file through an unsaved change to one way of ending it, and
// expects the copy to appear with the change and to be gone at the end.
TEST_F(AppFileSafetyTest, RecoveryCopiesFollowTheUnsavedChanges)
{
    struct Case
    {
        const char* what;
        std::function<void()> end; // what ends the unsaved changes
    };
    const Case cases[] = {
        {"saved", [this] { EXPECT_TRUE(Window().Save()); }},
        {"discarded for a new scheme",
         [this] {
             m_ui.ExpectTask().Answer(kDontSave);
             EXPECT_TRUE(Window().NewScheme());
         }},
        {"closed without saving",
         [this] {
             m_ui.ExpectTask().Answer(kDontSave);
             EXPECT_TRUE(Window().close());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = OpenCopy(kWorldName);
        Window().GetRecovery().Update();
        EXPECT_TRUE(m_recovery.Copies().isEmpty()) << "no copy without unsaved changes";

        Change();
        Window().GetRecovery().Update();
        // The copy is looked for only after pending writes are finished; otherwise the count and
        // the bytes below could be read too early.
        Window().GetRecovery().WaitForWrites();
        ASSERT_EQ(m_recovery.Copies().size(), 1);
        const QString copyPath = Window().GetRecovery().GetCopyPath();
        // The copy names the scheme's file and holds the scheme with its changes.
        EXPECT_TRUE(QString::fromUtf8(ReadAll(copyPath)).section('\n', 0, 0).contains(kWorldName));
        EXPECT_TRUE(CdsRecovery::SchemeBytes(copyPath).toStdString() == SchemeText());
        EXPECT_TRUE(CdsRecovery::Leftovers().empty()) << "a running editor's copy is not offered";

        // Nothing new: nothing written.
        const QDateTime written = QFileInfo(copyPath).lastModified();
        Window().GetRecovery().Update();
        Window().GetRecovery().WaitForWrites();
        EXPECT_EQ(QFileInfo(copyPath).lastModified(), written);

        c.end();
        EXPECT_TRUE(m_ui.Done());
        EXPECT_TRUE(m_recovery.Copies().isEmpty());
        // The last case has closed its window, so each case starts with a new one.
        m_window.reset();
    }
}

TEST_F(AppFileSafetyTest, TheNextStartOffersTheCopiesAnEditorLeft)
{
    // An editor with unsaved changes to two schemes ends without removing its copies (as a crash would).
    const QString path = OpenCopy(kWorldName);
    Change();
    Window().GetRecovery().Update();
    Window().GetRecovery().WaitForWrites();
    // Taken now because the window that holds these changes is destroyed below.
    const std::string unsaved = SchemeText();
    const QString copyPath = Window().GetRecovery().GetCopyPath();
    const QByteArray copyBytes = ReadAll(copyPath);
    // Destroying the window without close() leaves the copy behind, whereas closing it and
    // declining to save removes the copy.
    m_window.reset();
    ASSERT_TRUE(QFile::exists(copyPath));
    const QString untitledCopy = QDir(CdsRecovery::Folder()).filePath(QStringLiteral("older.cds-recovery"));
    // Builds a copy by hand in the expected layout: a JSON header on the first line, then the
    // scheme's bytes. The old time puts it behind the copy just written, since the newest is
    // offered first.
    WriteAll(untitledCopy, "{\"original\": \"\", \"written\": \"2020-01-01T12:00:00.000Z\"}\n" +
                               CdsRecovery::SchemeBytes(copyPath));
    // A copy that a running editor holds is not offered.
    const QString heldCopy = QDir(CdsRecovery::Folder()).filePath(QStringLiteral("held.cds-recovery"));
    // Has the same header and scheme as the first copy, so only the lock keeps it from being
    // offered too.
    WriteAll(heldCopy, copyBytes);
    // The lock's name is the copy's path with ".lock" added. tryLock(0) does not wait, so a lock
    // that cannot be had fails the test at once.
    QLockFile held(heldCopy + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock(0));

    // Newest first: the scheme's copy is opened as unsaved, the untitled one discarded.
    Window().NewScheme();
    // The expectations are in the order of the questions: the scheme's own copy first, the one
    // from 2020 second.
    m_ui.ExpectTask(kWorldName).Answer(kOpenCopy);
    m_ui.ExpectTask(QStringLiteral("an untitled coding scheme")).Answer(kDiscardCopy);
    Window().OfferRecoveryCopies();
    EXPECT_TRUE(m_ui.Done());
    ASSERT_GE(m_ui.Asked().size(), 2u);
    EXPECT_TRUE(m_ui.Asked()[1].text.contains(QStringLiteral("2020-01"))) << "the copy's time is named";
    EXPECT_FALSE(QFile::exists(untitledCopy));
    EXPECT_TRUE(QFile::exists(heldCopy));
    EXPECT_TRUE(SchemeText() == unsaved);
    EXPECT_TRUE(Window().IsModified());
    // The window takes over the path of the original file, not that of the copy, so the save below
    // goes to the scheme's own file.
    EXPECT_EQ(Window().GetFilePath(), QFileInfo(path).absoluteFilePath());
    // The opened copy is this window's now, until the scheme is saved to its file.
    EXPECT_EQ(Window().GetRecovery().GetCopyPath(), copyPath);
    EXPECT_TRUE(Window().Save());
    EXPECT_TRUE(ReadAll(path).toStdString() == SchemeText());
    EXPECT_FALSE(QFile::exists(copyPath));

    // Cancel keeps a copy for the next start.
    held.unlock();
    // By now one copy has been discarded and the other removed by the save, so the unlocked one is
    // the only one left to offer.
    m_ui.ExpectTask().Answer(ZRCGuiInteraction::Cancel);
    Window().OfferRecoveryCopies();
    EXPECT_TRUE(QFile::exists(heldCopy));
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(AppFileSafetyTest, NamesInAnyScriptOpenSaveAndAreRemembered)
{
    struct Case
    {
        QString name;
    };
    const Case cases[] = {{kWorldName}, {QStringLiteral("ü.cds.json")}, {QStringLiteral("plain.cds.json")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = OpenCopy(c.name);
        EXPECT_EQ(Window().GetFilePath(), QFileInfo(path).absoluteFilePath());
        // Relative names in the scheme (its sounds) are found beside it.
        EXPECT_EQ(QFileInfo(QStringLiteral("sounds/cry.wav")).absolutePath(),
                  m_dir.filePath(QStringLiteral("sounds")));
        Change();
        const QString saved = m_dir.filePath(QStringLiteral("saved ") + c.name);
        ASSERT_TRUE(Window().SaveAs(saved));
        EXPECT_TRUE(ReadAll(saved).toStdString() == SchemeText());
        // The scheme was just saved, so opening the file replaces it without a question about
        // unsaved changes.
        ASSERT_TRUE(Window().OpenFile(saved));
        // The latest file comes first. value(0) gives an empty string for an empty list, so the
        // comparison fails instead of reading past the end.
        EXPECT_EQ(CdsRecentFiles::Files().value(0), QFileInfo(saved).absoluteFilePath());
        EXPECT_TRUE(Window().windowTitle().contains(QStringLiteral("saved ") + c.name));
    }
}

// Needs no window: the checker is called directly with a path and two text streams. The cases
// cover a scheme without errors, one with errors and a file that cannot be read as a scheme.
TEST(AppSchemeCheckerNames, ExitCodesForNamesInAnyScript)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CssCodingScheme broken;
    const long group = broken.GetSubjectGroupId(Css::ContinuousSampling);
    // Two subjects with the same name in one group are the error the checker has to find.
    for (int i = 0; i < 2; ++i) {
        broken.SetElementName(broken.AddNewElement(Css::Subject, group), L"Twin");
    }
    struct Case
    {
        QString name;
        QByteArray content; // empty: written from the broken scheme
        CdsSchemeChecker::Result result;
    };
    const Case cases[] = {
        {QStringLiteral("ü.cds.json"), ReadAll(kExample), CdsSchemeChecker::NoErrors},
        {kWorldName, {}, CdsSchemeChecker::HasErrors},
        {QStringLiteral("日本.cds.json"), "{ \"format\": ", CdsSchemeChecker::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = dir.filePath(c.name);
        if (c.content.isEmpty()) {
            // Saving succeeds although the scheme has errors, which is what lets the test produce
            // a readable but faulty file.
            ASSERT_TRUE(CdsSchemeStorage::Save(broken, path, c.name).saved);
        } else {
            WriteAll(path, c.content);
        }
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        EXPECT_EQ(CdsSchemeChecker::Check(path, outStream, errStream), c.result) << err.toStdString();
        if (c.result == CdsSchemeChecker::Unreadable) {
            // The file is named, once, as given.
            EXPECT_EQ(err.count(path), 1) << err.toStdString();
            EXPECT_TRUE(err.contains(QStringLiteral("line 1"))) << err.toStdString();
        }
    }
}

// Each file must fail to open with a single message that begins with its quoted name and stays
// printable, whatever bytes the file holds.
TEST_F(AppFileSafetyTest, FilesThatAreNoSchemesAreNamedWithoutTheirBytes)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        const char* reason;
    };
    // The picture's length is given because its content has zero bytes: 8 bytes come before the
    // first one, where a plain string would end, and 16 in all.
    const Case cases[] = {
        {"picture.cds.json", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "is not a coding-scheme file: line 1"},
        {"notes.cds.json", "Observe the tail.\nThen the ears.\n", "is not a coding-scheme file: line 1"},
        {"other.json", "{\"name\": \"something else\"}", "is not a coding-scheme file: /format"},
        {"control.cds.json", QByteArray("{\"format\x01\": 1", 13), "is not a coding-scheme file"},
        {"newer.cds.json", "{\"format\": \"cds-coding-scheme\", \"version\": 9}",
         "cannot be opened: /version"},
        {"missing.cds.json", {}, "does not exist"},
    };
    // Starts from an unmodified scheme, so opening a file brings no question about unsaved changes
    // before the expected message.
    Window().NewScheme();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(QString::fromLatin1(c.name));
        // The case without content writes no file, which is how "missing.cds.json" comes to be
        // missing.
        if (!c.content.isEmpty()) {
            WriteAll(path, c.content);
        }
        m_ui.ExpectMessage(QString::fromLatin1(c.reason));
        EXPECT_FALSE(Window().OpenFile(path));
        EXPECT_TRUE(m_ui.Done());
        ASSERT_FALSE(m_ui.Asked().empty());
        const QString text = m_ui.Asked().back().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.name))))
            << text.toStdString();
        EXPECT_EQ(text.count(QString::fromLatin1(c.name)), 1) << text.toStdString();
        // A replacement character would show that bytes which are not valid text had been decoded
        // into the message.
        EXPECT_FALSE(text.contains(QChar(QChar::ReplacementCharacter))) << text.toStdString();
        // Control characters and line breaks are not printable, so this also fails when a raw line
        // of the file is copied into the message.
        for (const QChar ch : text) {
            EXPECT_TRUE(ch.isPrint()) << text.toStdString();
        }
    }
    // Asked()[0] belongs to the first case, the picture, whose first byte must appear as the four
    // characters \x89.
    EXPECT_TRUE(m_ui.Asked()[0].text.contains(QStringLiteral("\\x89"))) << "the byte is written out";
}

TEST_F(AppFileSafetyTest, AFolderThatTakesNoNewFilesIsNamedAndSaveAsOffered)
{
    QTemporaryDir closedFolder;
    ASSERT_TRUE(closedFolder.isValid());
    const QString path = closedFolder.filePath(QStringLiteral("scheme.cds.json"));
    ASSERT_TRUE(QFile::copy(kExample, path));
    ASSERT_TRUE(Window().OpenFile(path));
    Change();
    // The file may be written, its folder may not; for root the file-system identity is dropped meanwhile.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOther | QFileDevice::WriteGroup);
    QFile::setPermissions(closedFolder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The save-as target is created in this folder under the same dropped identity, so others need
    // access here.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFileDevice::ExeOther |
                                            QFileDevice::WriteOther | QFileDevice::ReadOther);
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.cds.json"));
    m_ui.ExpectTask(QStringLiteral("not saved")).Answer(kSaveAsAfterFailure);
    m_ui.ExpectFileSave().Select(elsewhere);
    // Root passes permission checks that stop other users, so without the change of identity the
    // closed folder would still take new files.
    const bool root = ::geteuid() == 0;
    if (root) {
        ::setfsgid(65534);
        ::setfsuid(65534);
    }
    // The result is only stored here and checked after identity and permissions are back, so a
    // failing check cannot leave the test process or the folder in the changed state.
    const bool saved = Window().Save();
    if (root) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    // Without write permission the temporary folder's content could not be removed at the end of
    // the test.
    QFile::setPermissions(closedFolder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(m_ui.Done());
    ASSERT_FALSE(m_ui.Asked().empty());
    const QString content = m_ui.Asked().front().content;
    EXPECT_TRUE(content.contains(QStringLiteral("The folder \"%1\"").arg(closedFolder.path())))
        << content.toStdString();
    EXPECT_TRUE(ReadAll(path) == ReadAll(kExample)) << "the old file is intact";
    // After the save-as the window belongs to the new file, so later saves no longer go to the
    // closed folder.
    EXPECT_EQ(Window().GetFilePath(), QFileInfo(elsewhere).absoluteFilePath());
    EXPECT_FALSE(Window().IsModified());
}
