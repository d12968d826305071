/*
 * Draws numbers from one process-wide, replaceable source.
 */
#include "ZRCOsRandom.h"

#include <cstdlib>

namespace {

ZRCOsRandom::Source& Installed()
{
    static ZRCOsRandom::Source source;
    return source;
}

} // namespace

int ZRCOsRandom::Next()
{
    const Source& source = Installed();
    if (!source) {
        return std::rand();
    }
    const int value = source();
    // Maps -1 to 0 and INT_MIN to INT_MAX; plain negation would overflow on INT_MIN.
    return value < 0 ? -(value + 1) : value;
}

ZRCOsRandom::Source ZRCOsRandom::Install(Source source)
{
    Source previous = std::move(Installed());
    Installed() = std::move(source);
    return previous;
}
