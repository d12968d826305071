#include "CssIdAllocator.h"
