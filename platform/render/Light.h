#pragma once
// Scene lights: directional suns, which shine along their object's forward (+z), and ambient
// fill, which lights every surface evenly.
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace engine {

enum class LightType { Directional, Ambient };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Vec4 color{1.f};
    float intensity = 1.f;
    bool castShadows = false;

    // The way the light travels (directional lights).
    Vec3 direction() const { return transform().forward(); }
    // Colour × intensity.
    Vec3 radiance() const { return Vec3(color) * intensity; }
};

// What the lit shader reads for one frame.
struct SceneLighting {
    struct Sun {
        Vec3 direction;  // the way the light travels, unit length
        Vec3 radiance;
        bool castShadows = false;
    };
    Vec3 ambient{0.f};
    std::vector<Sun> suns;

    // The active, enabled lights of the scene. Ambient lights add up. A scene without any light
    // gets a soft default (grey ambient and one sun from above), so nothing renders black.
    static SceneLighting Collect();
    static SceneLighting Default();
};

}  // namespace engine
