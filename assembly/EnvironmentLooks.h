#pragma once
// What makes each of the eleven environment scenes its own place: sky, light and fog, the three
// ground planes, lamps and weather, and the props of every scenery part around the lot.
#include <functional>

#include "level/SceneryArt.h"
#include "platform/core/MathUtil.h"
#include "platform/render/MeshBuilder.h"

namespace GamePlay {

enum class Weather { Dry, Rain, Snow };

// The props of the scenery parts, each in its part's own frame. The board construction moves
// the parts with the lot, so each frame is fixed to a side of it:
//   upper       origin 150 above the lot's top edge, centred across it
//   lower       origin 150 below the lot's bottom edge, at x = 0
//   left        origin 90 left of and 290 above the lot's bottom-left corner (the far left)
//   right       origin 90 right of and 30 below the lot's top-right corner (the far right)
//   lowerLeft   origin just left of the exit road, lowerRight just right of it, at z = -150
struct SceneryParts {
    engine::MeshBuilder upper, lower, left, right, lowerLeft, lowerRight;
};

struct EnvironmentLook {
    const char* name;  // the scene's name
    engine::Vec4 sky;  // background and fog
    float fogStart, fogEnd;
    engine::Vec4 sun;  // colour; its intensity in alpha
    engine::Vec3 sunAngles;
    engine::Vec4 ambient;  // colour; intensity in alpha
    // Ground planes: the far floor, the fence plane round the ground and the ground under the
    // ring road.
    Art::GroundKind floorKind, fenceKind, groundKind;
    engine::Vec4 floor, fence, ground;
    bool lamps;
    Weather weather;
    std::function<void(SceneryParts&)> dress;
};

// Scene 1 to 11.
const EnvironmentLook& LookOf(int scene);

}  // namespace GamePlay
