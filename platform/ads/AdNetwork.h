#pragma once
// The local ad network behind the SDK classes: its settings and random stream, the loads it is
// answering, the full-screen ad on screen and the counters. No traffic leaves the game: answers
// come on the main thread, in a later frame, after the settings' latency on game time.
//
// One network serves the whole game. The engine's reset forgets the loads in flight, the ad on
// screen, the counters and the initialisation, and restarts the random stream; the settings stay.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdCounters.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/AdUnits.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Object.h"

namespace engine::ads {

class FullScreenAdView;

class AdNetwork {
public:
    static AdNetwork& Get();

    // Takes the settings (checked) and restarts the random stream from their seed.
    void Configure(const AdSettings& settings);
    const AdSettings& settings() const { return settings_; }

    // Completes in the next frame; later calls complete too, without starting again.
    void Initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }

    struct Outcome {
        const HouseAd* creative = nullptr;  // the ad that filled
        bool testUnit = false;
        std::optional<AdError> error;  // set when nothing filled
    };
    // Counts the request, answers it and counts the answer. Faults found on the device (the unit,
    // the initialisation, no network) answer in the next frame; the network answers fill or no
    // fill after the latency.
    void Request(AdFormat format, const std::string& unitId, std::function<void(const Outcome&)> answer);
    std::size_t pendingCount() const { return pending_.size(); }

    // The full-screen ad on screen (none when it has closed).
    FullScreenAdView* showing() const;
    void SetShowing(FullScreenAdView& view);
    // Forgets the view if it is the one on screen.
    void ClearShowing(const FullScreenAdView& view);

    AdCounters& counters() { return counters_; }

private:
    AdNetwork();
    void Post(double delaySeconds, std::function<void()> call);
    void Tick();
    void Reset();
    bool DrawFill();
    const HouseAd& DrawCreative();

    struct Pending {
        double dueAt;
        std::int64_t frame;  // answered only in a later frame than this
        std::uint64_t order;
        std::function<void()> call;
    };

    AdSettings settings_;
    std::mt19937_64 random_;
    bool initialized_ = false;
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 1;
    int lastCreative_ = -1;
    Ref<FullScreenAdView> showing_;
    AdCounters counters_;
};

}  // namespace engine::ads
