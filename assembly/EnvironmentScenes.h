#pragma once
// The eleven environment scenes. Each holds the lot, the scenery, the exit barrier and trigger,
// the containers, the play camera and the board's components; they share one builder and differ
// in their looks, lamps and weather.
#include <string>

#include "flow/SceneType.h"

namespace GamePlay {

inline constexpr int kEnvironmentScenes = Manager::kEnvironmentSceneCount;

// "DefaultTheme", "DesertTheme", ... "Town" for 1 to 11; an empty name outside.
std::string EnvironmentSceneName(int number);
void BuildEnvironmentScene(int number);
void RegisterEnvironmentScenes();

}  // namespace GamePlay
