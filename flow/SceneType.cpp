/*
 * Maps environment theme numbers to scenes, and scenes to the names they are loaded by, throwing
 * on values outside either set.
 */
#include "flow/SceneType.h"

#include "platform/core/Errors.h"

namespace Manager {

const char* ToString(Scene scene)
{
    switch (scene) {
    case Scene::Loading: return "Loading";
    case Scene::DefaultTheme: return "DefaultTheme";
    case Scene::DesertTheme: return "DesertTheme";
    case Scene::BeachTheme: return "BeachTheme";
    case Scene::SnowTheme: return "SnowTheme";
    case Scene::Antarctica: return "Antarctica";
    case Scene::Egypt: return "Egypt";
    case Scene::Factories: return "Factories";
    case Scene::Farm: return "Farm";
    case Scene::Forest: return "Forest";
    case Scene::Planet: return "Planet";
    case Scene::Town: return "Town";
    }
    // Reached only by a value with no enumerator, such as 12 cast to Scene.
    throw engine::OutOfRange("scene", scene);
}

Scene EnvironmentScene(int environmentThemeNumber)
{
    if (environmentThemeNumber < 1 || environmentThemeNumber > kEnvironmentSceneCount)
        throw engine::OutOfRange("environmentThemeNumber", environmentThemeNumber);
    // The cast holds because the enumerators follow the theme numbers: 6 gives Egypt. 0 is refused
    // above, as it would give Loading.
    return static_cast<Scene>(environmentThemeNumber);
}

}  // namespace Manager
