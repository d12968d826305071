/*
 * Starts the editor in one of two ways and returns the exit code. Run scans the raw arguments: a
 * check, a conversion, help or version goes to RunWithoutWindow with a QCoreApplication, and
 * everything else gets a QApplication and the main window. Both ways parse the same options, set
 * up by Describe. The window way attaches the module, starts the instances and loads the rights
 * before it makes the window, and it stops and detaches only after the window is destroyed.
 */
#include "CdsApplication.h"

#include "CdsConvertCommand.h"
#include "CdsMainWindow.h"
#include "CdsRightsSettings.h"
#include "CdsSchemeChecker.h"
#include "framework/ZCGenModuleManager.h"
#include "services/ZRCRmSDefaultService.h"
#include "services/ZRCRmSService.h"
#include "shell/ZRCCdsLibraryEntry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstring>

namespace {

// Each call builds the option anew; the parser looks options up by name, so a fresh one finds the
// parsed value too.
QCommandLineOption ScreenshotOption()
{
    return {"screenshot", "Render the main window to FILE (PNG) and quit.", "FILE"};
}

QCommandLineOption CheckOption()
{
    return {"check", "Print the consistency errors of FILE and exit: 0 none, 1 errors, 2 the file cannot be read.",
            "FILE"};
}

QCommandLineOption ConvertOption()
{
    return {"convert",
            "Convert IN to OUT (a coding scheme or a BORIS, sheet, ELAN or JWatcher file, by extension) and "
            "exit: 0 complete, 1 done with reported losses, 2 the input cannot be read.",
            "IN"};
}

QCommandLineOption AsOption()
{
    return {"as", "With --convert: read ELAN vocabularies as behaviors (default) or modifiers.",
            "behaviors|modifiers"};
}

QCommandLineOption ReportOption()
{
    return {"report", "With --convert: also write the report to FILE.", "FILE"};
}

void SetNames()
{
    QCoreApplication::setOrganizationName("cds-editor");
    QCoreApplication::setApplicationName("Coding Scheme Editor");
    QCoreApplication::setApplicationVersion("0.1");
}

// The whole command line, with and without a window.
void Describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription("Edits the coding schemes of behavioural observations.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(ScreenshotOption());
    parser.addOption(CheckOption());
    parser.addOption(ConvertOption());
    parser.addOption(AsOption());
    parser.addOption(ReportOption());
    parser.addPositionalArgument("file", "The coding scheme to open.", "[file]");
}

// --check, --help and --version print their text without a window, so they need no display.
bool NeedsNoWindow(int argc, char** argv)
{
    // The application class must be chosen before a parser can process the line, hence this scan
    // of the raw arguments. The nine-character prefix covers both --convert and --convert=IN;
    // --check is matched with its value here and as a whole word below.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--check=", 8) == 0 || std::strncmp(argv[i], "--convert", 9) == 0) {
            return true;
        }
        for (const char* option : {"--check", "--help", "-h", "-?", "--help-all", "--version", "-v"}) {
            if (std::strcmp(argv[i], option) == 0) {
                return true;
            }
        }
    }
    return false;
}

// Help and version print and exit while the line is read; what remains is the check or a conversion.
int RunWithoutWindow(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SetNames();
    QCommandLineParser parser;
    Describe(parser);
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (parser.isSet(ConvertOption())) {
        // IN is the value of --convert and OUT the first positional argument; value(0) gives an
        // empty string when it is missing, which CdsConvertCommand::Run refuses.
        const QStringList rest = parser.positionalArguments();
        return CdsConvertCommand::Run(parser.value(ConvertOption()), rest.value(0), parser.value(AsOption()),
                                      parser.value(ReportOption()), err);
    }
    return CdsSchemeChecker::Check(parser.value(CheckOption()), out, err);
}

} // namespace

int CdsApplication::Run(int argc, char** argv)
{
    if (NeedsNoWindow(argc, argv)) {
        return RunWithoutWindow(argc, argv);
    }
    QApplication app(argc, argv);
    SetNames();
    QApplication::setStyle(QStringLiteral("Fusion"));

    QCommandLineParser parser;
    Describe(parser);
    const QCommandLineOption screenshot = ScreenshotOption();
    parser.process(app);

    if (!KEPCodingSchemeAttach() || !ZCGenModuleManager::InitInstances()) {
        return 2;
    }
    // The rights settings are loaded only into the default service; for another one the pointer
    // cast gives null and the step is skipped.
    if (auto* rights = dynamic_cast<ZRCRmSDefaultService*>(&ZRCRmSService::Instance())) {
        CdsRightsSettings::Load(*rights);
    }

    int result = 0;
    {
        // The inner scope destroys the window before the instances are stopped and the module is
        // detached.
        CdsMainWindow window;
        // A screenshot always shows the same size; otherwise the window comes back where it was.
        if (parser.isSet(screenshot) || !window.RestoreWindowGeometry()) {
            window.resize(1280, 800);
        }
        window.SetInteractive(!parser.isSet(screenshot));
        window.show();
        // Opening a scheme enters its folder (for its relative file names): paths given here are taken first.
        const QString shotPath = QFileInfo(parser.value(screenshot)).absoluteFilePath();
        const QStringList files = parser.positionalArguments();
        const bool opened = !files.isEmpty() && window.OpenFile(files.first());
        if (!opened) {
            window.NewScheme();
            if (files.isEmpty()) {
                window.OfferWizard();
            }
        }
        // A file that could not be opened gives 3, though the PNG of the new scheme is still made;
        // a failed save turns only a 0 into 1.
        if (!files.isEmpty() && !opened && parser.isSet(screenshot)) {
            result = 3;
        }
        if (!parser.isSet(screenshot)) {
            // After a crash: the work that was not saved.
            QTimer::singleShot(0, &window, [&window] { window.OfferRecoveryCopies(); });
        }

        if (parser.isSet(screenshot)) {
            const QString path = shotPath;
            // The grab runs from the event loop after 600 ms, and its quit is what ends exec
            // without a user. Capturing result by reference works because exec returns while it is
            // still in scope.
            QTimer::singleShot(600, &window, [&window, path, &result] {
                if (!window.grab().save(path, "PNG") && result == 0) {
                    result = 1;
                }
                QApplication::quit();
            });
            app.exec();
        } else {
            result = app.exec();
        }
    }
    ZCGenModuleManager::ExitInstances();
    KEPCodingSchemeDetach();
    return result;
}
