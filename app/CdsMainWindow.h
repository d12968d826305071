#pragma once

#include <QMainWindow>

class QMdiArea;

// The host application's main window: the MDI area that holds the editor's frame, and the menus and
// tool bars that issue the commands.
class CdsMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit CdsMainWindow(QWidget* parent = nullptr);

    // Opens a coding scheme; returns false (after telling the user why) when it cannot be read.
    bool OpenFile(const QString& path);

private:
    void BuildMenus();

    QMdiArea* m_mdiArea = nullptr;
    QString m_currentFile;
};
