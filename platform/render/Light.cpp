#include "platform/render/Light.h"

namespace engine {

SceneLighting SceneLighting::Default()
{
    SceneLighting lighting;
    lighting.ambient = Vec3{0.45f};
    // From high up, behind the play camera and to its right: down, towards +z and -x.
    lighting.suns.push_back({glm::normalize(Vec3{-0.3f, -1.f, 0.4f}), Vec3{0.75f}, false});
    return lighting;
}

SceneLighting SceneLighting::Collect()
{
    SceneLighting lighting;
    bool any = false;
    for (Light* light : FindObjectsOfType<Light>()) {
        if (!light->enabled()) continue;
        any = true;
        if (light->type == LightType::Ambient) lighting.ambient += light->radiance();
        else lighting.suns.push_back({light->direction(), light->radiance(), light->castShadows});
    }
    return any ? lighting : Default();
}

}  // namespace engine
