#pragma once
// A banner on screen: a strip along the bottom (or top) edge, on its own canvas above the game,
// showing a house ad: the "Ad" tab, the game's icon, title and stars, and an install button.
// The whole strip is pressable ("AdBannerStrip"), as is its "AdBannerInstallButton".
#include <functional>
#include <string>

#include "platform/ads/AdPosition.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/HouseAds.h"
#include "platform/scene/Component.h"

namespace engine::ads {

class BannerAdView : public Component {
public:
    struct Setup {
        AdSize size = AdSize::Banner();
        AdPosition position = AdPosition::Bottom;
        const HouseAd* creative = nullptr;
        bool testAd = false;
    };

    // Builds the strip; `onClick` runs when the player presses it.
    static BannerAdView& Create(const Setup& setup, std::function<void()> onClick);

    const HouseAd& creative() const { return *setup_.creative; }
    bool atBottom() const { return setup_.position == AdPosition::Bottom; }
    float HeightInPixels() const;
    float WidthInPixels() const;

private:
    Setup setup_;
};

}  // namespace engine::ads
