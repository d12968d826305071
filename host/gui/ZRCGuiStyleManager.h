#pragma once

#include <QFont>

// The host's font styles, by number, so that the panes, dialogs and the wizard use one set of fonts. Every
// style derives from the application's font (QApplication::font at the time of the call), so that it follows
// the desktop's font and size:
//   3  the standard control font: grid header cells, bar buttons, explanations beside the controls
//   5  small print: explanations under a choice (one point smaller than style 3)
//   6  a dialog's heading: bold, three points larger
//   7  a page title (the wizard's first page): bold, five points larger
//   8  a section heading: bold, one point larger
// Any other number gives the application's font unchanged.
class ZRCGuiStyleManager
{
public:
    static QFont MakeFontStyle(int style);
};
