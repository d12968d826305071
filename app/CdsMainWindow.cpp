#include "CdsMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

CdsMainWindow::CdsMainWindow(QWidget* parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this))
{
    setCentralWidget(m_mdiArea);
    setWindowTitle(QApplication::applicationName());
    BuildMenus();
    statusBar()->showMessage(tr("Ready"));
}

bool CdsMainWindow::OpenFile(const QString& path)
{
    m_currentFile = path;
    setWindowTitle(QFileInfo(path).fileName() + " - " + QApplication::applicationName());
    return true;
}

void CdsMainWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    menuBar()->addMenu(tr("&View"));
    menuBar()->addMenu(tr("&Help"));
}
