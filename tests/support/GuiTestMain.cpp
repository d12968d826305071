// Entry point of the GUI test programs: one QApplication for the whole run, on the offscreen platform,
// with Qt's test paths so that no test touches a person's settings or files.
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setOrganizationName("cds-editor-tests");
    QApplication::setApplicationName("cds-editor-tests");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
