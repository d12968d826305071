#pragma once

#include <QString>

class QWidget;
class ZRCApStSettings;

// Switchable warnings: a question (or notice) that the user may ask not to see again. Once the user has
// answered Yes with "do not ask again" ticked, the answer is kept in the application settings and the
// warning is no longer shown. A No is never kept: it would silently refuse the operation from then on, with
// no way for the user to see why.
class ZRCGuiDlgWarning
{
public:
    // Asks warning (a warning number) with text through the interaction seam, unless settings holds an
    // answer for it; returns true when the operation may go on. okOnly shows a notice with OK alone (the
    // result is then true). settings may be null: the warning is then always asked, without the choice.
    static bool WarningMessage(ZRCApStSettings* settings, int warning, const QString& text, bool okOnly,
                               QWidget* parent = nullptr);
    // The same with the text of a text id.
    static bool WarningMessage(ZRCApStSettings* settings, int warning, unsigned textId, bool okOnly,
                               QWidget* parent = nullptr);
};
