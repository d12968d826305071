#pragma once

#include "CssTypes.h"

#include <QObject>
#include <vector>

// What an update hint is about, passed as the hint's object argument: the ids of the elements it names
// and their kinds (known also for elements that the change deleted). A hint without it names no element:
// the views refresh the whole of what the hint concerns.
class ZRCCdsHintElements : public QObject
{
public:
    ZRCCdsHintElements(std::vector<long> ids, std::vector<Css::ZRCssElemType> kinds);

    const std::vector<long>& GetIds() const { return m_ids; }
    // Whether one of the named elements is of kind.
    bool HasKind(Css::ZRCssElemType kind) const;

    // The elements a hint's object names; null when it names none.
    static const ZRCCdsHintElements* Of(const QObject* object);

private:
    std::vector<long> m_ids;
    std::vector<Css::ZRCssElemType> m_kinds;
};
