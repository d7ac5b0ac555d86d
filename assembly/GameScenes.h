#pragma once
// The scenes the game registers with the engine.

namespace app {

inline constexpr const char* kStartupScene = "Loading";

void RegisterGameScenes();

}  // namespace app
