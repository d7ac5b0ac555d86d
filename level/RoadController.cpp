#include "level/RoadController.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "themes/RoadSpawner.h"
#include "themes/ThemeSavedDataManager.h"

namespace GamePlay {

using engine::Vec3;

namespace {

// The road material as content describes it.
struct RoadMaterialAsset {
    std::string shader = "Lit";
    std::vector<float> color{1.f, 1.f, 1.f, 1.f};

    static constexpr auto fields =
        engine::Fields(engine::Field("shader", &RoadMaterialAsset::shader), engine::Field("color", &RoadMaterialAsset::color));
};

}  // namespace

void RoadController::Start() { LoadMaterial(); }

void RoadController::LoadMaterial()
{
    const std::string path = _objectPath + "RoadMaterial";
    auto asset = engine::Resources::LoadRecord<RoadMaterialAsset>(path);
    if (!asset) {
        engine::Log::Error("[RoadController] The road material " + path + " is missing; the road is drawn plain");
        asset = RoadMaterialAsset{};
    }
    _roadMaterial = engine::Material::Create(asset->shader, "RoadMaterial");
    if (asset->color.size() == 4) _roadMaterial->SetColor({asset->color[0], asset->color[1], asset->color[2], asset->color[3]});
    _roadMaterial->SetMainTexture(GetTexture());
}

engine::TextureRef RoadController::GetTexture() const
{
    return engine::TextureCache::Load(_objectPath + "RoadTexture/road-texture" +
                                      std::to_string(ThemeSelection::ThemeSavedDataManager::RoadThemeNumber()));
}

engine::MaterialRef RoadController::GetMaterial()
{
    // Pieces may be asked for before this component has started.
    if (!_roadMaterial) LoadMaterial();
    return _roadMaterial;
}

std::string RoadController::Get_Object(const std::string& name) const
{
    const std::string path = _objectPath + name;
    return engine::Engine::Get().HasTemplate(path) ? path : std::string{};
}

void RoadController::Spawn(const Vec3& position, const Vec3& rotation, int type) const
{
    AddressableManager::RoadSpawner::Instance()->SpawnRoad({position, rotation}, type);
}

void RoadController::LeftOrRightRoadAdd(const engine::Bounds& bounds, float xPos)
{
    const Vec3 min = bounds.min(), max = bounds.max();
    const int n = static_cast<int>(std::ceil((max.z - min.z) / 10.f));
    for (int i = 0; i < n; ++i) Spawn({xPos, _offsetInY, max.z - 10.f * i}, Vec3{0.f}, 0);
}

void RoadController::UpOrDownRoadAdd(const engine::Bounds& bounds, float zPos)
{
    const Vec3 min = bounds.min(), max = bounds.max();
    const int n = static_cast<int>(std::ceil((max.x - min.x) / 10.f));
    for (int i = 0; i < n; ++i) Spawn({min.x + 10.f * i, _offsetInY, zPos - 15.f}, {0.f, -90.f, 0.f}, 0);
}

void RoadController::Out_Road(const engine::Bounds& bounds, float xPos)
{
    const Vec3 min = bounds.min();
    for (int i = 0; i < 30; ++i) Spawn({xPos, _offsetInY, min.z - roadWidth - 10.f * i}, Vec3{0.f}, 0);
}

void RoadController::Add_Road_Corner(const engine::Bounds& bounds)
{
    const Vec3 min = bounds.min(), max = bounds.max();
    Spawn({min.x, _offsetInY, max.z}, {0.f, 180.f, 0.f}, 1);
    Spawn({max.x, _offsetInY, max.z}, {0.f, -90.f, 0.f}, 1);
    Spawn({max.x, _offsetInY, min.z}, Vec3{0.f}, 1);
    Spawn({min.x - roadWidth, _offsetInY, min.z}, Vec3{0.f}, 2);
}

}  // namespace GamePlay
