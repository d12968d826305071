#include "CdsApplication.h"

#include "CdsMainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int CdsApplication::Run(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("cds-editor");
    QApplication::setApplicationName("Coding Scheme Editor");
    QApplication::setApplicationVersion("0.1");

    QCommandLineParser parser;
    parser.setApplicationDescription("Edits the coding schemes of behavioural observations.");
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption screenshot("screenshot", "Render the main window to FILE (PNG) and quit.", "FILE");
    parser.addOption(screenshot);
    parser.addPositionalArgument("file", "The coding scheme to open.", "[file]");
    parser.process(app);

    CdsMainWindow window;
    window.resize(1280, 800);
    window.show();
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty()) {
        window.OpenFile(files.first());
    }

    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        int result = 0;
        QTimer::singleShot(300, &window, [&window, path, &result] {
            if (!window.grab().save(path, "PNG")) {
                result = 1;
            }
            QApplication::quit();
        });
        app.exec();
        return result;
    }
    return app.exec();
}
