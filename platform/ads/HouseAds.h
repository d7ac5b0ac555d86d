#pragma once
// The house ads: our own sister games, which the local network shows in every ad slot.
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"

namespace engine::ads {

// How the creative's hero moves in a video and on the art card.
enum class HeroMotion { Bob, Slide, Travel, Float, Roll, Glide };

struct HouseAd {
    std::string id;       // picture folder: "HarborHop"
    std::string title;    // "Harbor Hop"
    std::string tagline;  // "Dock every boat before the tide turns."
    std::string package;  // store id: "com.vornique.harborhop"
    ui::Color primary;    // icon, badges and the strip's accent
    ui::Color backdropTop;
    ui::Color backdropBottom;
    float rating = 4.7f;  // shown as stars on the card
    HeroMotion motion = HeroMotion::Bob;
};

std::span<const HouseAd> HouseAds();
// None for a package the network does not serve.
const HouseAd* FindHouseAd(std::string_view package);

}  // namespace engine::ads
