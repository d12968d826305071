#pragma once

// Registers the properties form with the class factory, so that the frame's layout can create it by name.
void ZRCCdsRegisterPropertiesViews();
