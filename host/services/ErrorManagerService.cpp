/*
 * Forwards to the ZRCFWEmsService instance, with both arguments unchanged.
 */
#include "ErrorManagerService.h"

#include "ZRCFWEmsService.h"

void ErrorManagerService::Display(int owner, int flags)
{
    ZRCFWEmsService::Instance().Display(owner, flags);
}
