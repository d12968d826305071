#pragma once

class QFont;

// The fonts of the host's numbered text styles, made from the application font so that they follow the
// desktop's font and size.
class ZRCGuiStyleManager
{
public:
    // Makes font the font of style: 6 a subtitle, 7 body text, 8 a page title. bold makes it bold. An
    // unknown style gives the application font.
    static void MakeFontStyle(QFont& font, int style, bool bold);
};
