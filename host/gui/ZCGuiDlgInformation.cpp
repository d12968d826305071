/*
 * Shows a read-only page of headings, text and pictures in a modeless window. The Add methods
 * append to the end of the text browser's document, each starting a paragraph through AddTextItem.
 * ShowWindow brings the window up, and closing it by any button sends Closed and then deletes the
 * dialog.
 */
#include "ZCGuiDlgInformation.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Headings take the colour of the editor's section titles.
QColor HeadingColor()
{
    return QColor(53, 110, 170);
}

} // namespace

ZCGuiDlgInformation::ZCGuiDlgInformation(QWidget* parent, const QString& title, double sizeFactor)
    : QDialog(parent), m_sizeFactor(sizeFactor > 0 ? sizeFactor : 1.0)
{
    setObjectName(QStringLiteral("ZCGuiDlgInformation"));
    setWindowTitle(title);
    setModal(false);
    setSizeGripEnabled(true);

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("informationText"));
    // A clicked link must not make the browser load another page in place of the added text.
    m_text->setOpenLinks(false);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->document()->setDocumentMargin(14);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, Qt::white);
    m_text->setPalette(palette);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(m_text, 1);
    auto* buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(10, 0, 10, 0);
    buttonRow->addWidget(buttons);
    layout->addLayout(buttonRow);

    resize(static_cast<int>(kStandardWidth * m_sizeFactor), static_cast<int>(kStandardHeight * m_sizeFactor));
}

ZCGuiDlgInformation::~ZCGuiDlgInformation() = default;

void ZCGuiDlgInformation::AddTextItem(const QString& text, bool heading)
{
    QTextCursor cursor(m_text->document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setTopMargin(heading && !m_firstItem ? 6 : 0);
    block.setBottomMargin(heading ? 3 : 2);
    QTextCharFormat characters;
    if (heading) {
        characters.setFontWeight(QFont::Bold);
        characters.setFontPointSize(m_text->font().pointSizeF() * 1.12);
        characters.setForeground(HeadingColor());
    }
    // A new document already holds one empty block. The first item formats and fills that block;
    // inserting another would leave a blank line at the top.
    if (m_firstItem) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(characters);
    } else {
        cursor.insertBlock(block, characters);
    }
    cursor.insertText(text, characters);
    m_firstItem = false;
}

void ZCGuiDlgInformation::AddEmptyLine()
{
    AddTextItem(QString());
}

void ZCGuiDlgInformation::AddImageItem(const QImage& image)
{
    // Opens a paragraph for the picture. A null image stops after this and leaves an empty line.
    AddTextItem(QString());
    if (image.isNull()) {
        return;
    }
    // The counter gives each picture its own resource name; with a shared name, a later picture
    // would replace an earlier one.
    const QUrl name(QStringLiteral("information-image:%1").arg(++m_images));
    m_text->document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    // Converts device pixels to layout units: an image 200 pixels wide with ratio 2 is shown 100
    // wide.
    format.setWidth(image.width() / image.devicePixelRatio());
    format.setHeight(image.height() / image.devicePixelRatio());
    QTextCursor cursor(m_text->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertImage(format);
}

void ZCGuiDlgInformation::ShowWindow()
{
    // Scrolls to the top on the first show only, so bringing the window up again keeps the
    // reader's place.
    if (!m_shownBefore) {
        m_shownBefore = true;
        m_text->moveCursor(QTextCursor::Start);
    }
    show();
    raise();
    activateWindow();
}

QString ZCGuiDlgInformation::GetPlainText() const
{
    // Pictures are object replacement characters in the document; they read as empty lines.
    QString text = m_text->document()->toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

void ZCGuiDlgInformation::done(int result)
{
    QDialog::done(result);
    emit Closed();
    // Deletion waits for the event loop, so slots of Closed can still read the dialog, but owners
    // must drop their pointers then. The dialog has to be created with new.
    deleteLater();
}
