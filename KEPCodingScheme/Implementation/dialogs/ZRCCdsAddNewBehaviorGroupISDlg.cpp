/*
 * Opens the behavior group dialog in its instantaneous form, with false as the initial exhaustive
 * flag; building the controls, start-up and saving all run in the base class.
 */
#include "ZRCCdsAddNewBehaviorGroupISDlg.h"

ZRCCdsAddNewBehaviorGroupISDlg::ZRCCdsAddNewBehaviorGroupISDlg(ZRCCdsDoc& document, long groupId,
                                                               bool offerExhaustive, bool allowDuplicates,
                                                               bool editExisting, QWidget* parent)
    : ZRCCdsAddNewBehaviorGroupNewDlg(Form::Instantaneous, document, groupId, offerExhaustive,
                                      allowDuplicates, false, editExisting, parent)
{
}
