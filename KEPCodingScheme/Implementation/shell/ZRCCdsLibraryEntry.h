#pragma once

#include <QtGlobal>

// The entry points of the component library: the application calls the first at start-up (before the
// module manager initialises its modules) and the second at exit.
extern "C" {
Q_DECL_EXPORT bool KEPCodingSchemeAttach();
Q_DECL_EXPORT void KEPCodingSchemeDetach();
}
