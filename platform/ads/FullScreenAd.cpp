/*
 * Runs the single showing of a loaded ad and passes its events on to the game. Present checks that
 * the ad may go up, opens the overlay with a shared pointer to the ad and registers it with the
 * network. The overlay then calls back through ReportClick and ReportClosed.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/FullScreenAdView.h"
#include "platform/core/Log.h"

namespace engine::ads {

FullScreenAd::FullScreenAd(Loaded loaded) : loaded_(std::move(loaded)) {}

FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::Destroy()
{
    if (destroyed_) return;
    destroyed_ = true;
    // Dismiss comes back through ReportClosed, so the closed event is raised before this returns.
    if (FullScreenAdView* view = view_.get(); view && !view->closed()) view->Dismiss();
}

void FullScreenAd::ReportClick()
{
    ++AdNetwork::Get().counters().For(format()).clicked;
    OnAdClicked.Invoke();
}

void FullScreenAd::ReportClosed()
{
    if (closed_) return;
    closed_ = true;
    OnAdFullScreenContentClosed.Invoke();
}

bool FullScreenAd::Present(float closeAfterSeconds, float videoSeconds, std::function<void()> onWatched)
{
    if (destroyed_) {
        Fail(AdErrorCode::AdDestroyed, "the ad has been destroyed");
        return false;
    }
    if (used_) {
        Fail(AdErrorCode::AdAlreadyUsed, "the ad has already been shown; load a new one");
        return false;
    }
    AdNetwork& network = AdNetwork::Get();
    if (network.showing()) {
        Fail(AdErrorCode::AlreadyShowing, "another full-screen ad is on screen");
        return false;
    }
    // Set only after the checks pass: an ad refused because another was showing can be shown
    // later.
    used_ = true;
    FullScreenAdView::Setup setup;
    setup.format = format();
    setup.creative = loaded_.creative;
    setup.testAd = loaded_.testAd;
    setup.closeAfterSeconds = closeAfterSeconds;
    setup.videoSeconds = videoSeconds;
    // shared_from_this needs the ad to be held by a shared_ptr already; otherwise it throws.
    FullScreenAdView& view = FullScreenAdView::Open(setup, shared_from_this(), std::move(onWatched));
    view_ = Ref<FullScreenAdView>(view);
    network.SetShowing(view);
    ++network.counters().For(format()).shown;
    Log::Info(std::string("Ads: showing ") + ToString(format()) + " " + creative().title + " from " + QuoteForLog(unitId()));
    OnAdFullScreenContentOpened.Invoke();
    OnAdImpressionRecorded.Invoke();
    return true;
}

void FullScreenAd::Fail(AdErrorCode code, const std::string& message)
{
    const AdError error{code, message};
    Log::Warning(std::string("Ads: ") + ToString(format()) + " from " + QuoteForLog(unitId()) +
                 " not shown: " + error.ToString());
    OnAdFullScreenContentFailed.Invoke(error);
}

}  // namespace engine::ads
