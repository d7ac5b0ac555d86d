#pragma once
// The small pictures of the ad overlays, painted in code and kept in the texture cache under
// "Ads/UI/...": a rounded shape for panels and pills, a circle, a soft shadow, and the close,
// star, check and play icons. White, so an image's colour tints them.
#include "platform/ui/Sprite.h"

namespace engine::ads {

struct AdSprites {
    // A rounded square for sliced images: its corner radius is 64 units; an image sets
    // pixelsPerUnitMultiplier to 64 / radius for another radius.
    static ui::Sprite Rounded();
    static constexpr float kRoundedRadius = 64.f;
    // A soft-edged rounded shadow, sliced like Rounded.
    static ui::Sprite Shadow();
    static ui::Sprite Circle();
    static ui::Sprite Close();
    static ui::Sprite Star();
    static ui::Sprite Check();
    static ui::Sprite Play();
};

}  // namespace engine::ads
