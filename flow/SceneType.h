#pragma once
// The scenes of the game: the start-up scene and one environment scene per environment theme.
#include <string>

namespace Manager {

enum class Scene {
    Loading = 0,
    DefaultTheme = 1,
    DesertTheme = 2,
    BeachTheme = 3,
    SnowTheme = 4,
    Antarctica = 5,
    Egypt = 6,
    Factories = 7,
    Farm = 8,
    Forest = 9,
    Planet = 10,
    Town = 11,
};

inline constexpr int kEnvironmentSceneCount = 11;

// The scene's name, by which it is loaded.
const char* ToString(Scene scene);
// The environment scene of an environment theme number (1 to 11); out of range otherwise.
Scene EnvironmentScene(int environmentThemeNumber);

}  // namespace Manager
