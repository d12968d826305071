#pragma once

#include "ZRCCdsAttribValuesDlg.h"

class QCheckBox;

// The nominal modifier group dialog: the group's name, whether its values exclude each other and one is
// required, its values and the behaviors it is linked to. dialogType (ZRCCdsDoc::EDialogType) chooses the
// title, the OK caption and the heading: 0 new group, 1 edit group, 2 new group for the behavior
// behaviorId, 3 edit group for it. With showBackLink the back link closes the dialog as Cancel and marks
// it used (IsBackLinkUsed), so that the opener can offer the choice of kind again.
class ZRCCdsAddNewNominalModGroupDlg : public ZRCCdsAttribValuesDlg
{
    Q_OBJECT

public:
    ZRCCdsAddNewNominalModGroupDlg(ZRCCdsDoc& document, long groupId, bool showBackLink, bool blockOnErrors,
                                   int dialogType, long behaviorId, QWidget* parent = nullptr);

    // The common OK, then mutually exclusive and required (also when errors keep the dialog open).
    void OnOK() override;

private:
    QCheckBox* m_exclusive = nullptr;
    QCheckBox* m_required = nullptr;
};
