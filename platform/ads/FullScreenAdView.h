#pragma once
// The overlay of an interstitial or rewarded ad: a house ad over the whole screen on its own
// canvas above everything, which takes every press while it is up.
//
// Interstitial: the creative with a "Close in 5" countdown; the close (x) button replaces it
// when the countdown ends. Rewarded: a video of the creative with a progress bar and a
// "Reward in 15" countdown; the close button is there from the start. Closing before the end
// asks first (the video waits) and pays nothing; at the end the reward is paid, and the player
// closes the ad. The back key does what the close button does, once it is there.
//
// The buttons are real buttons with stable names ("AdCloseButton", "AdInstallButton",
// "AdResumeButton", "AdConfirmCloseButton"), so tests and bots press them through the pointer.
#include <functional>
#include <memory>

#include "platform/ads/AdUnits.h"
#include "platform/ads/FullScreenAdLayout.h"
#include "platform/ads/HouseAds.h"
#include "platform/scene/Component.h"

namespace engine::ads {

class FullScreenAd;

class FullScreenAdView : public Component {
public:
    struct Setup {
        AdFormat format = AdFormat::Interstitial;
        const HouseAd* creative = nullptr;
        bool testAd = false;
        float closeAfterSeconds = 0.f;  // interstitial: the countdown before the close button
        float videoSeconds = 0.f;       // rewarded: the video's length
    };

    // Builds the overlay and puts it up; `onWatched` runs once when a video reaches its end.
    static FullScreenAdView& Open(const Setup& setup, std::shared_ptr<FullScreenAd> ad, std::function<void()> onWatched);

    AdFormat format() const { return setup_.format; }
    const HouseAd& creative() const { return *setup_.creative; }
    bool testAd() const { return setup_.testAd; }
    // Interstitial: seconds until the close button; rewarded: seconds until the reward.
    float secondsLeft() const;
    bool closeButtonShown() const;
    bool rewardEarned() const { return watched_; }
    bool confirmingClose() const { return confirming_; }
    bool closed() const { return closed_; }

    // What the buttons (and the back key) do.
    void PressClose();
    void ResumeVideo();
    void ConfirmClose();
    void PressInstall();
    // Takes the overlay down at once, without a reward (the ad was destroyed).
    void Dismiss() { Close(); }

    void Update() override;
    void OnDestroy() override;

private:
    void Wire();
    void Refresh();
    void Close();
    float length() const;

    Setup setup_;
    FullScreenAdParts parts_;
    std::shared_ptr<FullScreenAd> ad_;
    std::function<void()> onWatched_;
    float elapsed_ = 0.f;   // of the countdown or the video
    float shownFor_ = 0.f;  // on screen, for the fade-in
    bool watched_ = false;
    bool confirming_ = false;
    bool closed_ = false;
};

}  // namespace engine::ads
