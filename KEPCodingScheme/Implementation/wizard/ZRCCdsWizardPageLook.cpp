/*
 * Builds the wizard pages' text labels: the three public makers share MakeLabel and differ in
 * style and weight, and Title then adds its colour.
 */
#include "ZRCCdsWizardPageLook.h"

#include "gui/ZRCGuiStyleManager.h"
#include "services/Txts.h"
#include "services/ZRCGuiColorRef.h"

#include <QLabel>

namespace {

QLabel* MakeLabel(QWidget* page, int controlId, unsigned textId, int style, bool bold)
{
    auto* label = new QLabel(Txts::GetString(textId), page);
    label->setObjectName(ZRCCdsWizardPageLook::Name(controlId));
    label->setWordWrap(true);
    label->setAutoFillBackground(false);
    // As plain text, markup characters in the loaded string are shown as they are.
    label->setTextFormat(Qt::PlainText);
    QFont font;
    ZRCGuiStyleManager::MakeFontStyle(font, style, bold);
    label->setFont(font);
    return label;
}

} // namespace

QLabel* ZRCCdsWizardPageLook::Title(QWidget* page, int controlId, unsigned textId)
{
    QLabel* label = MakeLabel(page, controlId, textId, 8, true);
    UseTitleColour(label);
    return label;
}

QLabel* ZRCCdsWizardPageLook::Subtitle(QWidget* page, int controlId, unsigned textId)
{
    return MakeLabel(page, controlId, textId, 6, true);
}

QLabel* ZRCCdsWizardPageLook::Body(QWidget* page, int controlId, unsigned textId)
{
    return MakeLabel(page, controlId, textId, 7, false);
}

void ZRCCdsWizardPageLook::UseTitleColour(QLabel* label)
{
    // The label's own palette is copied and only WindowText replaced, so its other colours stay.
    // Read as a COLORREF, 0x00AA6E35 is red 0x35, green 0x6E, blue 0xAA.
    QPalette look = label->palette();
    look.setColor(QPalette::WindowText, ZRCGuiColorRef::ToQColor(kTitleColour));
    label->setPalette(look);
}
