#include "ZRCCdsModGroupDlgTexts.h"

#include "ZRCCssBehavior.h"
#include "ZRICssSReadInterface.h"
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
        return Txts::Format(11653, {Txts::GetString(10340)});
    case 1:
        return Txts::Format(11715, {Txts::GetString(10340)});
    case 2:
        return Txts::Format(11654, {name});
    default:
        return Txts::Format(11657, {name});
    }
}

QString OkCaption(int dialogType)
{
    return Txts::GetString(IsEditType(dialogType) ? 11652 : 11651);
}

} // namespace ZRCCdsModGroupDlgTexts
