/*
 * Keeps car meshes and materials by name in one registry that the Add methods fill and the lookups
 * read. A mesh is stored either finished or as a function that builds it on the first request.
 */
#include "themes/CarThemeParts.h"

#include <functional>
#include <map>
#include <utility>

namespace ThemeSelection {
namespace {

struct MeshPart {
    engine::MeshRef mesh;
    std::function<engine::MeshRef()> make;  // until the mesh is made
};

struct Parts {
    std::map<std::string, MeshPart, std::less<>> meshes;
    std::map<std::string, engine::MaterialRef, std::less<>> materials;
};

// The registry: one of the engine's documented single instances.
Parts& Registry()
{
    // Built on the first call, so parts can be added at any point of start-up.
    static Parts parts;
    return parts;
}

// The maps compare with std::less<>, so a string_view is looked up without making a std::string.
template <class Map>
typename Map::mapped_type Find(const Map& map, std::string_view name)
{
    const auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

void CarThemeParts::AddMesh(const std::string& name, engine::MeshRef mesh) { Registry().meshes[name] = {std::move(mesh), {}}; }
void CarThemeParts::AddMeshMaker(const std::string& name, std::function<engine::MeshRef()> make)
{
    Registry().meshes[name] = {nullptr, std::move(make)};
}
void CarThemeParts::AddMaterial(const std::string& name, engine::MaterialRef material)
{
    Registry().materials[name] = std::move(material);
}
engine::MeshRef CarThemeParts::Mesh(std::string_view name)
{
    const auto it = Registry().meshes.find(name);
    if (it == Registry().meshes.end()) return nullptr;
    MeshPart& part = it->second;
    // The maker is moved out before it is called, so it runs once at most and what it captured is
    // freed afterwards. If it returns null, later requests get null too.
    if (!part.mesh && part.make) part.mesh = std::exchange(part.make, {})();
    return part.mesh;
}
engine::MaterialRef CarThemeParts::Material(std::string_view name) { return Find(Registry().materials, name); }
void CarThemeParts::Clear() { Registry() = Parts{}; }

}  // namespace ThemeSelection
