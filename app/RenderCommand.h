#pragma once
// `vornique-tool render`: a built board as a PNG, drawn offscreen (no display needed).
#include "app/ToolCommands.h"

namespace app {

ToolCommand RenderToolCommand();

}  // namespace app
