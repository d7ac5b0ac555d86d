#pragma once
// The pictures of each house ad, painted from flat shapes the first time the ad is shown and
// kept in the texture cache under "Ads/<id>/...": the big art card, the hero that moves on it
// (boat, tile, train, cake, marble, plane) and the app icon.
#include "platform/ads/HouseAds.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Sprite.h"

namespace engine::ads {

struct HouseAdPictures {
    ui::Sprite art;   // square, rounded corners
    ui::Sprite hero;  // square, transparent around the figure
    ui::Sprite icon;  // square, rounded corners
    // Where the hero stands on the art (its centre, 0..1 of the art) and its size (share of the
    // art's width).
    Vec2 heroAnchor{0.5f};
    float heroSize = 0.5f;
};

const HouseAdPictures& PicturesOf(const HouseAd& ad);

}  // namespace engine::ads
