/*
 * Takes over a sampling method only when it is one of the three known values; another value is
 * logged and the current method stays.
 */
#include "ZRCApStGeneralObsSettings.h"

#include "CssTypes.h"

#include <QtGlobal>

bool ZRCApStGeneralObsSettings::SetSamplingMethod(int method)
{
    if (method != Css::SamplingContinuous && method != Css::SamplingInstantaneous &&
        method != Css::SamplingBoth) {
        qWarning("Observation settings: unknown sampling method %d (1, 2 or 3 expected)", method);
        return false;
    }
    m_samplingMethod = method;
    return true;
}
