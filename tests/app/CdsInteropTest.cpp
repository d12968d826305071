/*
 * Checks how coding schemes move between the native format and foreign ones, through the main
 * window and through the convert command. The window tests write small projects into the fixture's
 * directory, import or export them by path or by menu command, then look for the result in the
 * open scheme or on disk. Dialogs are scripted in m_ui before the call that raises them, since
 * that call needs its answer before it returns, and Done() is checked afterwards. The convert test
 * uses no window and runs a table of conversions whose order matters.
 */
#include "CdsConvertCommand.h"
#include "CdsMainWindow.h"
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

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The tests look up "walk", "Ann" and "Play" by name, so a change here has to be matched there.
// The convert test also relies on this project converting without losses.
const char* const kProject = R"x({"project_format_version": "7.0", "project_name": "Play",
  "behaviors_conf": {"0": {"type": "State event", "key": "w", "code": "walk", "description": "", "color": "",
                           "category": "Move", "modifiers": "", "excluded": "", "coding map": ""}},
  "subjects_conf": {"0": {"key": "1", "name": "Ann", "description": ""}}, "observations": {}})x";

// A project large enough that the import reports its progress more than once.
std::string LargeProject()
{
    std::string behaviors;
    for (int i = 0; i < 3000; ++i) {
        // The comma goes before each entry but the first, which keeps the JSON valid: entry 0
        // starts with "0": and has code b0, entry 1 starts with ,"1": and has code b1.
        behaviors += std::string(i == 0 ? "" : ",") + "\"" + std::to_string(i) +
                     "\": {\"type\": \"Point event\", \"key\": \"\", \"code\": \"b" + std::to_string(i) +
                     "\", \"description\": \"\", \"modifiers\": \"\", \"excluded\": \"\"}";
    }
    return "{\"behaviors_conf\": {" + behaviors + "}, \"observations\": {}}";
}

void Write(const QString& path, const std::string& text)
{
    // A failed ASSERT returns from this helper only, so the calling test goes on. The size is
    // passed explicitly so that zero bytes in the text are written too, and the file is closed on
    // return, before the caller reads it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

const CssCodingScheme& Scheme(const CdsMainWindow& window)
{
    // Needs an open document whose interface is a CssCodingScheme, as the cast is not checked. The
    // tests call this anew after each import, because the window may then hold another document.
    return *dynamic_cast<const CssCodingScheme*>(window.GetDocument()->GetCSInterface());
}

} // namespace

class AppInteropTest : public CdsWindowFixture<>
{
};

TEST_F(AppInteropTest, ImportOpensAnUnsavedSchemeAndExportWritesTheOtherFormats)
{
    const QString project = m_dir.filePath("play.boris");
    Write(project, kProject);
    ASSERT_TRUE(Window().ImportFile(project));
    EXPECT_TRUE(m_ui.Done());
    // Imported content has not been stored as a native scheme yet, so it counts as modified and
    // the window has no path for it.
    EXPECT_TRUE(Window().IsModified());
    EXPECT_TRUE(Window().GetFilePath().isEmpty());
    EXPECT_NE(Scheme(Window()).FindElementByKindAndName(Css::Behavior, L"walk"), nullptr);

    const QString boris = m_dir.filePath("out.boris.gz");
    const QString sheet = m_dir.filePath("out.tsv");
    const QString ecv = m_dir.filePath("out.ecv");
    for (const QString& path : {boris, sheet}) {
        ASSERT_TRUE(Window().ExportFile(path)) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    // Subjects go to a companion file whose name is derived from the sheet's: out.tsv gives
    // out.subjects.tsv.
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath("out.subjects.tsv")));
    // The vocabulary file has no place for the subject: the report says so.
    m_ui.ExpectMessage(QStringLiteral("Exported out.ecv"));
    ASSERT_TRUE(Window().ExportFile(ecv));
    EXPECT_TRUE(m_ui.Done());

    // The compressed project comes back as it went out.
    ASSERT_TRUE(Window().ImportFile(boris));
    EXPECT_NE(Scheme(Window()).FindElementByKindAndName(Css::Subject, L"Ann"), nullptr);
}

TEST_F(AppInteropTest, AFileThatCannotBeImportedChangesNothing)
{
    ASSERT_TRUE(Window().NewScheme());
    const ZRCCdsDoc* before = Window().GetDocument();
    const QString path = m_dir.filePath("broken.boris");
    // This is well-formed JSON without "behaviors_conf", so the import has to refuse it for its
    // content and not for its syntax.
    Write(path, "{\"project_name\": \"no ethogram\"}");
    m_ui.ExpectMessage(QStringLiteral("cannot be imported"));
    EXPECT_FALSE(Window().ImportFile(path));
    EXPECT_TRUE(m_ui.Done());
    EXPECT_EQ(Window().GetDocument(), before);
}

TEST_F(AppInteropTest, ProgressShowsAndCancelLeavesTheOpenScheme)
{
    ASSERT_TRUE(Window().NewScheme());
    const ZRCCdsDoc* before = Window().GetDocument();
    const QString path = m_dir.filePath("large.boris");
    Write(path, LargeProject());
    bool seen = false;
    // The timer can fire only while events are processed, which here happens inside ImportFile. It
    // is therefore queued first, and it finds the dialog by object name. If the import processed
    // no events, or had no dialog by the first time it did, seen would stay false.
    QTimer::singleShot(0, &Window(), [this, &seen] {
        if (auto* progress = Window().findChild<QProgressDialog*>("importProgress")) {
            seen = true;
            progress->cancel();
        }
    });
    EXPECT_FALSE(Window().ImportFile(path));
    EXPECT_TRUE(seen);
    EXPECT_EQ(Window().GetDocument(), before);
    EXPECT_TRUE(m_ui.Done());
}

TEST_F(AppInteropTest, TheMenuCommandsAskForTheFileAndWhatVocabulariesBecome)
{
    const QString ecv = m_dir.filePath("moods.ecv");
    Write(ecv, R"x(<CV_RESOURCE VERSION="0.2"><LANGUAGE LANG_ID="und"/><CONTROLLED_VOCABULARY CV_ID="moods">
        <CV_ENTRY_ML CVE_ID="c1"><CVE_VALUE LANG_REF="und" DESCRIPTION="">happy</CVE_VALUE></CV_ENTRY_ML>
        </CONTROLLED_VOCABULARY></CV_RESOURCE>)x");
    m_ui.ExpectFileOpen(QStringLiteral("Import")).Select(ecv);
    // Answer 21 turns the vocabulary "moods" into a modifier group, which is why "happy" is looked
    // up as a modifier below.
    m_ui.ExpectTask(QStringLiteral("vocabularies")).Answer(21); // Modifier groups
    ASSERT_TRUE(Window().AskAndImport());
    EXPECT_NE(Scheme(Window()).FindElementByKindAndName(Css::Modifier, L"happy"), nullptr);

    const QString out = m_dir.filePath("moods.boris");
    m_ui.ExpectFileSave(QStringLiteral("Export")).Select(out);
    ASSERT_TRUE(Window().AskAndExport());
    EXPECT_TRUE(QFileInfo::exists(out));
    // A cancelled file dialog does nothing.
    m_ui.ExpectFileSave(QStringLiteral("Export"));
    EXPECT_FALSE(Window().AskAndExport());
    EXPECT_TRUE(m_ui.Done());
}

TEST(AppConvertCommand, ExitCodesAndReport)
{
    QTemporaryDir dir;
    const QString complete = dir.filePath("complete.boris");
    Write(complete, kProject);
    const QString lossy = dir.filePath("lossy.boris");
    Write(lossy,
          R"x({"behaviors_conf": {"0": {"type": "Point event", "key": "p", "code": "p", "description": "",
        "modifiers": {"0": {"name": "from data", "type": 3, "values": []}}, "excluded": ""}}, "observations": {}})x");
    const QString broken = dir.filePath("broken.boris.gz");
    // The length is given because the literal ends in a zero byte, at which a plain conversion
    // would stop after 3 bytes. The result is only the beginning of a gzip header, hence
    // "truncated" below.
    Write(broken, std::string("\x1f\x8b\x08\x00", 4));

    const struct
    {
        QString in;
        QString out;
        CdsConvertCommand::Result result;
        const char* errPart;
    } rows[] = {
        {complete, dir.filePath("a.cds.json"), CdsConvertCommand::Complete, ""},
        {dir.filePath("a.cds.json"), dir.filePath("a.boris"), CdsConvertCommand::Complete, ""},
        {lossy, dir.filePath("b.cds.json"), CdsConvertCommand::WithLosses, "changed"},
        {broken, dir.filePath("c.cds.json"), CdsConvertCommand::Unreadable, "truncated"},
        {dir.filePath("missing.boris"), dir.filePath("d.cds.json"), CdsConvertCommand::Unreadable,
         "missing.boris"},
        {complete, dir.filePath("e.xyz"), CdsConvertCommand::Unreadable, "unknown output type"},
    };
    // The rows must run in this order: the second reads the a.cds.json that the first wrote, and
    // its own output a.boris is examined after the loop.
    for (const auto& row : rows) {
        QString err;
        QTextStream stream(&err);
        const QString report = dir.filePath("report.txt");
        EXPECT_EQ(CdsConvertCommand::Run(row.in, row.out, {}, report, stream), row.result)
            << row.in.toStdString();
        stream.flush();
        EXPECT_TRUE(err.contains(QString::fromLatin1(row.errPart))) << err.toStdString();
        // All rows share one report path, so the report is compared right after the lossy run,
        // before another row can write to it.
        if (row.result == CdsConvertCommand::WithLosses) {
            QFile file(report);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(file.readAll()), err);
        }
    }
    // The scheme made from the project goes back to BORIS with the project's own fields.
    QFile file(dir.filePath("a.boris"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto written = nlohmann::json::parse(file.readAll().toStdString());
    EXPECT_EQ(written["behaviors_conf"]["0"]["code"], "walk");
    // The name went from complete.boris through a.cds.json to a.boris, so the native file has to
    // carry it for this to hold.
    EXPECT_EQ(written["project_name"], "Play");
}
