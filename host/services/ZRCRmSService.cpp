/*
 * Holds the process-wide rights service, falling back to a built-in one.
 */
#include "ZRCRmSService.h"

#include "ZRCRmSDefaultService.h"

namespace {

ZRCRmSService* g_installed = nullptr;

ZRCRmSDefaultService& BuiltIn()
{
    static ZRCRmSDefaultService service;
    return service;
}

} // namespace

ZRCRmSService& ZRCRmSService::Instance()
{
    return g_installed ? *g_installed : BuiltIn();
}

ZRCRmSService* ZRCRmSService::Install(ZRCRmSService* service)
{
    // Going through Instance() turns a null g_installed into the built-in service's address.
    ZRCRmSService* previous = &Instance();
    g_installed = service;
    return previous;
}
