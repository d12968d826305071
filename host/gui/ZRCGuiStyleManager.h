#pragma once

#include <QFont>

// The fonts of the host's numbered text styles, made from the application font (QApplication::font at
// the time of the call) so that they follow the desktop's font and size:
//   3  the standard control font: grid header cells, bar buttons, explanations beside the controls
//   5  small print: explanations under a choice (one point smaller)
//   6  a subtitle (one point larger)
//   7  body text (the application font's size)
//   8  a page title or a dialog's heading (five points larger)
// An unknown style gives the application font. Bold is the caller's choice.
class ZRCGuiStyleManager
{
public:
    // Makes font the font of style; bold makes it bold.
    static void MakeFontStyle(QFont& font, int style, bool bold);
    // The font of style.
    static QFont MakeFontStyle(int style, bool bold = false);
};
