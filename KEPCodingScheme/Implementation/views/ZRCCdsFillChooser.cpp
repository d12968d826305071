/*
 * Copies the elements' fills into a modal dialog and, after OK, compares the dialog's rows with
 * the scheme and writes back the differences. Each row carries its element id as data, so row
 * numbers and positions in ids may differ when an id has no element. The document is not touched
 * before OK, so Cancel has nothing to undo.
 */
#include "ZRCCdsFillChooser.h"

#include "WideText.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "gui/ZCGuiDlgColorHatch.h"

#include <QDialog>

namespace {

QString ToQString(const std::wstring& text)
{
    return QString::fromStdU16String(WideText::ToUtf16(text));
}

} // namespace

bool ZRCCdsFillChooser::Run(ZRCCdsDoc& document, const std::vector<long>& ids, long editedId, QWidget* parent)
{
    const ZRICssSReadInterface* read = document.GetCSInterface();
    const ZRCCssElement* edited = read ? read->GetElement(editedId) : nullptr;
    if (!edited) {
        return false;
    }
    ZCGuiDlgColorHatch dialog(edited->GetFillColor(), static_cast<int>(edited->GetFillPattern()), parent);
    int current = -1;
    for (const long id : ids) {
        if (const ZRCCssElement* element = read->GetElement(id)) {
            const int index = dialog.AddElement(ToQString(element->GetName(true)), element->GetFillColor(),
                                                static_cast<int>(element->GetFillPattern()), id);
            if (id == editedId) {
                current = index;
            }
        }
    }
    dialog.SetCurrentIndex(current);
    if (dialog.DoModal() != QDialog::Accepted) {
        return false;
    }
    for (int index = 0; index < dialog.GetElementCount(); ++index) {
        const ZCGuiDlgColorHatch::Element row = dialog.GetElement(index);
        COLORREF color = row.color;
        int pattern = row.pattern;
        // The current row's choice is read from the dialog itself: with rows A and B and B
        // current, A's fill comes from its row record and B's from GetColor and GetPattern.
        if (index == dialog.GetCurrentIndex()) {
            color = dialog.GetColor();
            pattern = dialog.GetPattern();
        }
        // The scheme may have changed while the dialog was open: read the element again.
        const ZRCCssElement* element = read->GetElement(static_cast<long>(row.data));
        // An element that is gone by now is skipped, and an unchanged fill causes no document
        // call.
        if (element && (element->GetFillColor() != color || element->GetFillPattern() != pattern)) {
            document.SetElementFill(static_cast<long>(row.data), color, pattern);
        }
    }
    return true;
}
