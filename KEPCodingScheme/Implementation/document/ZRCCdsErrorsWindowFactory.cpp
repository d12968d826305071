/*
 * Keeps one process-wide maker pointer, which Install swaps and Make calls through; since Install
 * hands back the old pointer, a caller can restore it later.
 */
#include "ZRCCdsErrorsWindowFactory.h"

#include "ZRICdsErrorsWindow.h"

namespace {

ZRCCdsErrorsWindowFactory::Maker g_maker = nullptr;

} // namespace

ZRCCdsErrorsWindowFactory::Maker ZRCCdsErrorsWindowFactory::Install(Maker maker)
{
    const Maker previous = g_maker;
    g_maker = maker;
    return previous;
}

ZRCCdsErrorsWindowFactory::Maker ZRCCdsErrorsWindowFactory::Installed()
{
    return g_maker;
}

std::unique_ptr<ZRICdsErrorsWindow> ZRCCdsErrorsWindowFactory::Make(ZRCCdsDoc& document)
{
    return g_maker ? g_maker(document) : nullptr;
}
