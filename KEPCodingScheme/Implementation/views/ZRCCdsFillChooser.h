#pragma once

#include <vector>

class QWidget;
class ZRCCdsDoc;

// Lets the user choose the fills of elements in the colour-and-pattern dialog. Each row of the dialog
// carries its element's id, so that what the user chose goes to that element and to no other, whatever the
// names and the order of the rows.
class ZRCCdsFillChooser
{
public:
    // Opens the dialog on the elements of ids (in that order) with editedId's row current. On OK every row
    // whose fill the user changed is written to its element, and the current row's chosen fill to its
    // element; Cancel writes nothing. True for OK.
    static bool Run(ZRCCdsDoc& document, const std::vector<long>& ids, long editedId, QWidget* parent);
};
