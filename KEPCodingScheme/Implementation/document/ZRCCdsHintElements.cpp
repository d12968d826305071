/*
 * Carries element ids and kinds through a plain QObject pointer; Of recovers them by dynamic_cast,
 * which gives null for a null or differently typed object.
 */
#include "ZRCCdsHintElements.h"

#include <algorithm>

ZRCCdsHintElements::ZRCCdsHintElements(std::vector<long> ids, std::vector<Css::ZRCssElemType> kinds)
    : m_ids(std::move(ids)), m_kinds(std::move(kinds))
{
}

bool ZRCCdsHintElements::HasKind(Css::ZRCssElemType kind) const
{
    return std::find(m_kinds.begin(), m_kinds.end(), kind) != m_kinds.end();
}

const ZRCCdsHintElements* ZRCCdsHintElements::Of(const QObject* object)
{
    return dynamic_cast<const ZRCCdsHintElements*>(object);
}
