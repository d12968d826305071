#pragma once

#include "ZRCCdsAddNewBehaviorGroupNewDlg.h"

// The behavior group dialog under instantaneous sampling: the group's name and its behaviors (samples) by
// name only. Samples have no event type and no colour, and the group no exclusivity choice; OK writes the
// names and the order of the behaviors and nothing else. The dialog is not resizable.
class ZRCCdsAddNewBehaviorGroupISDlg : public ZRCCdsAddNewBehaviorGroupNewDlg
{
    Q_OBJECT

public:
    ZRCCdsAddNewBehaviorGroupISDlg(ZRCCdsDoc& document, long groupId, bool offerExhaustive,
                                   bool allowDuplicates, bool editExisting, QWidget* parent = nullptr);
};
