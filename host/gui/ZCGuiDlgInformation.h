#pragma once

#include <QDialog>
#include <QString>

class QImage;
class QTextBrowser;

// A modeless window of explanations: headings, paragraphs, empty lines and pictures, one after another,
// scrolling when they do not fit, with OK and Cancel, both of which close it.
//
// Lifetime: the window deletes itself when it is closed (OK, Cancel, Escape or the title bar). An owner
// keeps it in a QPointer<ZCGuiDlgInformation>, which Qt clears when the window is destroyed, so the owner
// never holds a dangling pointer and builds the window anew on its next request; the window holds nothing
// of its owner, so either may go first. Closed goes out at once when the window is closed; the deletion
// follows when control returns to the event loop.
class ZCGuiDlgInformation : public QDialog
{
    Q_OBJECT

public:
    // parent: the main window, above which the window stays (and with which it goes). sizeFactor scales
    // the standard size of the window.
    ZCGuiDlgInformation(QWidget* parent, const QString& title, double sizeFactor = 1.0);
    ~ZCGuiDlgInformation() override;

    // A paragraph, or a heading when heading is true.
    void AddTextItem(const QString& text, bool heading = false);
    void AddEmptyLine();
    void AddImageItem(const QImage& image);

    // Shows the window (at its standard size the first time) and brings it to the front.
    void ShowWindow();

    // The text of the items, one line per item (empty lines included; pictures as empty lines).
    QString GetPlainText() const;

    static constexpr int kStandardWidth = 460;
    static constexpr int kStandardHeight = 380;

signals:
    // The window was closed; it is deleted soon after.
    void Closed();

public slots:
    void done(int result) override;

private:
    QTextBrowser* m_text = nullptr;
    int m_images = 0;
    bool m_firstItem = true;
    bool m_shownBefore = false;
    double m_sizeFactor = 1.0;
};
