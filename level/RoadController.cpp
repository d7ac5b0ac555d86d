/*
 * Lays the road around the lot piece by piece and gives the pieces one shared material. The four
 * placement methods turn lot bounds into positions and yaw angles and pass them through Spawn to
 * the RoadSpawner singleton, which must exist before they are called; this class keeps no list of
 * what was spawned. The material is built from a content record and the saved road theme, at Start
 * or on the first GetMaterial, whichever comes first. Arrows take a separate route: they are
 * instantiated directly under a parent the caller supplies, from the path points.
 */
#include "level/RoadController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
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
        // The default record, a white "Lit" shader, lets the rest of the method run unchanged, so
        // callers still get a material.
        asset = RoadMaterialAsset{};
    }
    _roadMaterial = engine::Material::Create(asset->shader, "RoadMaterial");
    // A colour list of any length other than four is skipped, and the material keeps the colour it
    // was created with.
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
    // Pieces sit 10 units apart and the count is rounded up, so a part length still gets a piece:
    // a depth of 42 gives 5, from max.z down to max.z - 40.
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
    // Thirty pieces at 10-unit spacing carry this road 300 units towards -z, starting one road
    // width below the lot.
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

void RoadController::Add_Direction_Arrows(const std::vector<Vec3>& pathPoints, engine::Transform* parent) const
{
    if (directionArrow.empty() || pathPoints.size() < 2) return;
    // The exit road runs far below the lot; arrows stop a little way down it.
    const float lowest = pathPoints.front().z - 60.f;
    // Puts an arrow halfway along a step. The yaw is measured from +z, so a step of (0, 0, 10)
    // gives 0 degrees and (10, 0, 0) gives 90.
    auto place = [&](const Vec3& from, const Vec3& step) {
        if (engine::GameObject* arrow = engine::Instantiate(directionArrow, parent)) {
            arrow->transform().SetPosition({from.x + step.x * 0.5f, _offsetInY, from.z + step.z * 0.5f});
            arrow->transform().SetEulerAngles({0.f, glm::degrees(std::atan2(step.x, step.z)), 0.f});
        }
    };
    // Each straight run of 10-unit steps gets its arrows spread along it, at least one; corners,
    // whose steps are not straight, get none.
    std::size_t i = 0;
    while (i + 1 < pathPoints.size()) {
        const Vec3 step = pathPoints[i + 1] - pathPoints[i];
        if (std::fabs(glm::length(step) - 10.f) > 0.01f) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // The run grows while the next step equals the first in both length and direction, and
        // stops once a step would start below the arrow limit.
        while (end + 1 < pathPoints.size() && glm::length(pathPoints[end + 1] - pathPoints[end] - step) < 0.01f &&
               pathPoints[end].z >= lowest)
            ++end;
        const std::size_t steps = end - i;
        const std::size_t count =
            std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<float>(steps) * 10.f / arrowSpacing));
        for (std::size_t k = 0; k < count; ++k) {
            // Picks the middle of each of `count` equal shares: 12 steps with 3 arrows give
            // offsets 2, 6 and 10. The result stays below `end`.
            const std::size_t at = i + (2 * k + 1) * steps / (2 * count);
            if (pathPoints[at].z >= lowest) place(pathPoints[at], step);
        }
        // The last point of this run may start the next one. `end` is at least i + 1, so the loop
        // moves on.
        i = end;
    }
}

}  // namespace GamePlay
