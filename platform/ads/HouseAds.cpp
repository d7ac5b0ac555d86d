/*
 * Holds the fixed table of house ads and hands it out whole or one entry at a time by store
 * package. Both lookups read the same table, so a pointer from the search refers to an element of
 * the span.
 */
#include "platform/ads/HouseAds.h"

#include <array>

namespace engine::ads {
namespace {

// Splits 0xRRGGBB into 0..1 channels with full alpha: 0x0288D1 gives 2/255, 136/255 and 209/255.
// Bits above the lowest 24 are dropped.
constexpr ui::Color Hex(unsigned rgb)
{
    return {static_cast<float>((rgb >> 16) & 0xffu) / 255.f, static_cast<float>((rgb >> 8) & 0xffu) / 255.f,
            static_cast<float>(rgb & 0xffu) / 255.f, 1.f};
}

const std::array<HouseAd, 6>& Catalogue()
{
    // Built on the first call and kept until the program exits, so spans and pointers into it
    // outlive their callers. Keep the array size equal to the rows; a missing row would leave an
    // entry with empty strings.
    static const std::array<HouseAd, 6> ads{{
        {"HarborHop", "Harbor Hop", "Dock every boat before the tide turns.", "com.vornique.harborhop", Hex(0x0288D1),
         Hex(0x0277BD), Hex(0x01375E), 4.8f, HeroMotion::Bob},
        {"BloomBlocks", "Bloom Blocks", "Slide the tiles, grow the garden.", "com.vornique.bloomblocks", Hex(0xD81B60),
         Hex(0x7CB342), Hex(0x33691E), 4.7f, HeroMotion::Slide},
        {"TrainTangle", "Tiny Train Tangle", "Untangle the tracks, bring every train home.", "com.vornique.traintangle",
         Hex(0xE53935), Hex(0x558B2F), Hex(0x263238), 4.6f, HeroMotion::Travel},
        {"CloudBakery", "Cloud Bakery", "Bake, stack and serve in the sky.", "com.vornique.cloudbakery", Hex(0x8E24AA),
         Hex(0xAB47BC), Hex(0x4A148C), 4.8f, HeroMotion::Float},
        {"MarbleMeadow", "Marble Meadow", "Roll every marble through the meadow maze.", "com.vornique.marblemeadow",
         Hex(0x1E88E5), Hex(0x43A047), Hex(0x1B5E20), 4.5f, HeroMotion::Roll},
        {"PaperPilots", "Paper Pilots", "Fold, fly and land on the target.", "com.vornique.paperpilots", Hex(0xFB8C00),
         Hex(0x1976D2), Hex(0x0D47A1), 4.7f, HeroMotion::Glide},
    }};
    return ads;
}

}  // namespace

std::span<const HouseAd> HouseAds() { return Catalogue(); }

const HouseAd* FindHouseAd(std::string_view package)
{
    // Exact, case-sensitive comparison; with duplicate packages the earlier row would win.
    for (const HouseAd& ad : Catalogue())
        if (ad.package == package) return &ad;
    return nullptr;
}

}  // namespace engine::ads
