#pragma once
// A banner ad: a strip of the given size along the bottom or top of the screen. It shows once
// a load has filled, and stays until destroyed (a later load replaces its ad).
//
//   _banner = std::make_unique<ads::BannerView>(unit,
//       ads::AdSize::CurrentOrientationAnchoredAdaptive(ads::AdSize::kFullWidth), ads::AdPosition::Bottom);
//   _banner->LoadAd(ads::AdRequest().AddKeyword("puzzle"));
#include <memory>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/ui/UIEvent.h"

namespace engine::ads {

class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    // Destroys the banner.
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Answers in a later frame with OnBannerAdLoaded or OnBannerAdLoadFailed. A failed load
    // leaves an ad already shown where it is.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Takes the banner off the screen for good; loads in flight are dropped.
    void Destroy();

    bool IsLoaded() const;
    bool IsVisible() const;
    bool IsDestroyed() const;
    const std::string& unitId() const { return unitId_; }
    const AdSize& size() const { return size_; }
    AdPosition position() const { return position_; }
    // The banner's size on screen in pixels (also before it has loaded).
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;

    ui::UIEvent<> OnBannerAdLoaded{"ads: banner loaded"};
    ui::UIEvent<const AdError&> OnBannerAdLoadFailed{"ads: banner load failed"};
    ui::UIEvent<> OnAdClicked{"ads: banner clicked"};

private:
    struct State;

    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    std::shared_ptr<State> state_;
};

}  // namespace engine::ads
