#pragma once

#include "ZRCCdsAttribValuesDlg.h"

class QComboBox;

// The numeric modifier group dialog: the group's name, its key code, predefined values or a range with a
// number of decimals, and the behaviors it is linked to. Dialog types and the back link as in
// ZRCCdsAddNewNominalModGroupDlg. A numeric group is always required; an empty key code gets the service's
// proposal at OK. The choice between values and range is fixed once the group or a value has been scored.
class ZRCCdsAddNewNumericModGroupDlg : public ZRCCdsAttribValuesDlg
{
    Q_OBJECT

public:
    ZRCCdsAddNewNumericModGroupDlg(ZRCCdsDoc& document, long groupId, bool showBackLink, bool blockOnErrors,
                                   int dialogType, long behaviorId, QWidget* parent = nullptr);

    void OnOK() override;
    // Index 1 of the values-or-range list: the range controls instead of the values.
    bool IsRangeMode() const;

private:
    void OnValuesOrRangeChanged(int index);

    QLineEdit* m_keyCode = nullptr;
    QComboBox* m_valuesOrRange = nullptr;
};
