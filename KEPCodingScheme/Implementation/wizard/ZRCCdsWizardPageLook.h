#pragma once

#include <QString>

class QLabel;
class QWidget;

// The look that every wizard page shares: white, texts without a background of their own, the title in
// the title colour and font (style 8, bold), subtitles in style 6 (bold), body text in style 7.
class ZRCCdsWizardPageLook
{
public:
    static constexpr unsigned kTitleColour = 0x00AA6E35; // COLORREF

    // A label named by its control id, with the text of textId.
    static QLabel* Title(QWidget* page, int controlId, unsigned textId);
    static QLabel* Subtitle(QWidget* page, int controlId, unsigned textId);
    static QLabel* Body(QWidget* page, int controlId, unsigned textId);
    // Draws label in the title colour, keeping its font.
    static void UseTitleColour(QLabel* label);
    // The object name of a control: its id.
    static QString Name(int controlId) { return QString::number(controlId); }
};
