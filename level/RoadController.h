#pragma once
// Lays the visible road ring around the lot through the road spawner, and holds the one road
// material every piece shares.
#include <string>
#include <vector>

#include "platform/physics/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/SingletonComponent.h"

namespace GamePlay {

class RoadController : public engine::SingletonComponent<RoadController> {
public:
    float roadWidth = 30.f;
    engine::MaterialRef _roadMaterial;
    std::string _objectPath = "Road/";
    float _offsetInY = -4.f;
    // Template of the arrows painted along the ring in its driving direction; none: no arrows.
    std::string directionArrow;
    float arrowSpacing = 40.f;

    void Start() override;

    engine::TextureRef GetTexture() const;
    engine::MaterialRef GetMaterial();
    float Get_RoadWidth() const { return roadWidth; }
    // The template registered at "Road/" + name, or an empty path when there is none.
    std::string Get_Object(const std::string& name) const;

    void LeftOrRightRoadAdd(const engine::Bounds& bounds, float xPos);
    void UpOrDownRoadAdd(const engine::Bounds& bounds, float zPos);
    void Out_Road(const engine::Bounds& bounds, float xPos);
    void Add_Road_Corner(const engine::Bounds& bounds);
    // Arrows along the path points' straight runs, each facing the way the cars drive there,
    // under `parent`; the exit road gets its first few.
    void Add_Direction_Arrows(const std::vector<engine::Vec3>& pathPoints, engine::Transform* parent) const;

private:
    void LoadMaterial();
    void Spawn(const engine::Vec3& position, const engine::Vec3& rotation, int type) const;
};

}  // namespace GamePlay
