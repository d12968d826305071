/*
 * Hands out the installed colour generator, or a built-in one created on first use. The built-in
 * generator is one shared object, so its users advance the same sequence.
 */
#include "ZRCGenColorGenerator.h"

#include "ZRCGenDefaultColorGenerator.h"

namespace {

ZRCGenColorGenerator* g_installed = nullptr;

ZRCGenDefaultColorGenerator& BuiltIn()
{
    static ZRCGenDefaultColorGenerator generator;
    return generator;
}

} // namespace

ZRCGenColorGenerator& ZRCGenColorGenerator::Instance()
{
    return g_installed ? *g_installed : BuiltIn();
}

ZRCGenColorGenerator* ZRCGenColorGenerator::Install(ZRCGenColorGenerator* generator)
{
    ZRCGenColorGenerator* previous = &Instance();
    g_installed = generator;
    return previous;
}
