/*
 * Turns a dialog type number into the window title and OK caption of a dialog. Types 1 and 3 count
 * as editing and get the save caption; other numbers get the create caption.
 */
#include "ZRCCdsModGroupDlgTexts.h"

#include "ZRCCssBehavior.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsTextIds.h"
#include "services/Txts.h"

namespace ZRCCdsModGroupDlgTexts {

bool IsEditType(int dialogType)
{
    return dialogType == 1 || dialogType == 3;
}

QString Title(int dialogType, const ZRICssSReadInterface& read, long behaviorId)
{
    const ZRCCssBehavior* behavior = read.GetBehavior(behaviorId);
    const QString name = behavior ? QString::fromStdWString(behavior->GetName()) : QString();
    switch (dialogType) {
    case 0:
        return Txts::Format(TextNewKindGroupTitle, {Txts::GetString(TextModifier)});
    case 1:
        return Txts::Format(TextEditKindGroupTitle, {Txts::GetString(TextModifier)});
    case 2:
        return Txts::Format(TextNewModifierGroupForTitle, {name});
    // Takes type 3 and also a number outside 0 to 3.
    default:
        return Txts::Format(TextEditModifierGroupForTitle, {name});
    }
}

QString OkCaption(int dialogType)
{
    return Txts::GetString(IsEditType(dialogType) ? TextSave : TextCreate);
}

} // namespace ZRCCdsModGroupDlgTexts
