/*
 * Routes error reporting to the installed service, or to a built-in queue created on first use.
 * Install returns the service active until then.
 */
#include "ZRCFWEmsService.h"

#include "ZRCFWEmsQueue.h"

namespace {

ZRCFWEmsService* g_installed = nullptr;

ZRCFWEmsQueue& BuiltIn()
{
    static ZRCFWEmsQueue queue;
    return queue;
}

} // namespace

ZRCFWEmsService& ZRCFWEmsService::Instance()
{
    return g_installed ? *g_installed : BuiltIn();
}

ZRCFWEmsService* ZRCFWEmsService::Install(ZRCFWEmsService* service)
{
    ZRCFWEmsService* previous = &Instance();
    g_installed = service;
    return previous;
}
