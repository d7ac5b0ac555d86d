#include "app/GameScenes.h"

#include "platform/scene/Engine.h"

namespace app {

// The start-up scene holds the managers that live for the whole run; they join it as the
// game's subsystems are built.
void RegisterGameScenes()
{
    engine::Engine::Get().RegisterScene(kStartupScene, [] {
        auto& root = engine::GameObject::Create("GameRoot");
        engine::DontDestroyOnLoad(root);
        engine::GameObject::Create("Canvas", &root.transform());
    });
}

}  // namespace app
