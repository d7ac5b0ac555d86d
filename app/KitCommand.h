#pragma once
// `vornique-tool kit`: a page of the interface kit as a PNG, drawn offscreen, to look at every
// icon, button state, popup frame and toast at once.
#include "app/ToolCommands.h"

namespace app {

ToolCommand KitToolCommand();

}  // namespace app
