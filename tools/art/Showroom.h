#pragma once
// A stage for pictures of themes: a camera aimed at a spot from the front and above, soft
// light, and the game's own models put on it: cars in a theme's colours, pedestrian figures,
// road pieces, trails. The gallery and the theme icons are drawn here. It builds in the engine's
// current world (the caller starts and ends the tool run) and draws with a renderer the caller
// made on a current GL ES 3 context.
#include <optional>

#include "platform/core/MathUtil.h"
#include "platform/device/ScreenCapture.h"
#include "platform/scene/GameObject.h"

namespace engine::gl {
class Renderer;
}

namespace art {

class Showroom {
public:
    // The camera `distance` away from `target`, looking down by `pitch` degrees from `yaw`
    // degrees round (0: from -z, the front of the lot), with a vertical field of view.
    Showroom(const engine::Vec3& target, float distance, float pitch, float yaw, float fieldOfView = 30.f);

    engine::GameObject& Car(int theme, int cells, int colour, const engine::Vec3& at, float yaw);
    // A pedestrian figure of the theme mid-stride.
    engine::GameObject& Figure(int theme, const engine::Vec3& at, float yaw, float stride = 0.8f);
    // `pieces` straight road pieces of the theme along +z from `at`, an arrow on the middle one.
    void Road(int theme, const engine::Vec3& at, int pieces);
    // A car driving from `from` to `to` over `seconds`, leaving its trail behind it.
    engine::GameObject& TrailRun(int theme, const engine::Vec3& from, const engine::Vec3& to, float seconds);
    // A flat disc of floor under the models.
    void Floor(const engine::Vec4& colour, float radius);

    void SetBackground(const engine::Vec4& colour);

    // The picture. Transparent: drawn on black and on white, and the background taken out, so
    // the models keep soft edges over whatever card they sit on.
    std::optional<engine::Image> Draw(engine::gl::Renderer& renderer, int width, int height, bool transparent);

private:
    engine::Ref<engine::GameObject> camera_;
};

}  // namespace art
