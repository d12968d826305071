#pragma once

#include "CssTypes.h"
#include "services/Keprms.h"
#include "services/ZRCRmSService.h"

// The limits of the rights service that the document's operations check.
namespace ZRCCdsLimits {

// The restriction value that limits the number of elements of a kind; 0 for no kind.
inline long ElementLimitId(Css::ZRCssElemType kind)
{
    switch (kind) {
    case Css::Subject:
        return Keprms::MaxSubjects;
    case Css::Behavior:
        return Keprms::MaxBehaviors;
    case Css::Modifier:
        return Keprms::MaxModifiers;
    default:
        return 0;
    }
}

inline long Rights(long restrictionId)
{
    return ZRCRmSService::Instance().GetRestrictionValue(restrictionId);
}

} // namespace ZRCCdsLimits
