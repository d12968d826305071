#pragma once

// Registers the element pane classes with the framework's class factory, so that the frame's split layout
// can create them by name.
void ZRCCdsRegisterViews();
