#pragma once
// The car-body meshes and materials that car theme assets name. The car art registers them
// when it is made (meshes are built in code); textures come from the TextureCache instead.
// One registry serves the whole game.
#include <functional>
#include <string>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace ThemeSelection {

class CarThemeParts {
public:
    // A name added again replaces the earlier part.
    static void AddMesh(const std::string& name, engine::MeshRef mesh);
    // A mesh made when it is first asked for: a run shows one or two of the car themes.
    static void AddMeshMaker(const std::string& name, std::function<engine::MeshRef()> make);
    static void AddMaterial(const std::string& name, engine::MaterialRef material);
    // None when nothing of that name was added.
    static engine::MeshRef Mesh(std::string_view name);
    static engine::MaterialRef Material(std::string_view name);
    static void Clear();
};

}  // namespace ThemeSelection
