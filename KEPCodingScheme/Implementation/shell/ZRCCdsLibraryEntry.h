#pragma once

#include "ZRCCdsExport.h"

// The entry points of the component library: the application calls the first at start-up (before the
// module manager initialises its modules) and the second at exit.
extern "C" {
KEPCDS_EXPORT bool KEPCodingSchemeAttach();
KEPCDS_EXPORT void KEPCodingSchemeDetach();
}
