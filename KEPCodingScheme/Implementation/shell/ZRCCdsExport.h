#pragma once

#include <QtGlobal>

// The component library hides its symbols by default; what the application uses carries this mark.
#if defined(KEPCODINGSCHEME_LIBRARY)
#define KEPCDS_EXPORT Q_DECL_EXPORT
#else
#define KEPCDS_EXPORT Q_DECL_IMPORT
#endif
