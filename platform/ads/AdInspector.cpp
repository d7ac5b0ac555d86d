/*
 * Gives a read-only picture of the ads by copying values out of the live views and the network.
 * The states are snapshots, so they don't change as an ad counts down and have to be asked for
 * again. Counters is the exception: it returns a reference to the network's own tallies.
 */
#include "platform/ads/AdInspector.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerAdView.h"
#include "platform/ads/FullScreenAdView.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine::ads {

std::optional<FullScreenAdState> AdInspector::ShowingFullScreenAd()
{
    const FullScreenAdView* view = AdNetwork::Get().showing();
    // No view up gives an empty result, which differs from a state whose fields are at their
    // defaults.
    if (!view) return std::nullopt;
    FullScreenAdState state;
    state.format = view->format();
    state.title = view->creative().title;
    state.package = view->creative().package;
    state.testAd = view->testAd();
    state.secondsLeft = view->secondsLeft();
    state.closeButtonShown = view->closeButtonShown();
    state.rewardEarned = view->rewardEarned();
    state.confirmingClose = view->confirmingClose();
    return state;
}

std::vector<BannerState> AdInspector::Banners()
{
    std::vector<BannerState> banners;
    for (const BannerAdView* view : FindObjectsOfType<BannerAdView>())
        banners.push_back({view->creative().title, view->creative().package,
                           view->atBottom() ? AdPosition::Bottom : AdPosition::Top, view->HeightInPixels(),
                           view->WidthInPixels()});
    return banners;
}

const AdCounters& AdInspector::Counters() { return AdNetwork::Get().counters(); }

std::size_t AdInspector::PendingLoads() { return AdNetwork::Get().pendingCount(); }

std::optional<Vec2> AdInspector::ButtonCentre(const std::string& name)
{
    // Layout is brought up to date first, so a button created or moved this frame reports its
    // current rectangle.
    ui::Canvas::ForceUpdateCanvases();
    for (ui::Button* button : FindObjectsOfType<ui::Button>()) {
        // A button that can't be pressed is skipped, and the search goes on, so another of the
        // same name can still match.
        if (button->gameObject().name() != name || !button->IsInteractable()) continue;
        if (auto* rect = button->GetComponent<ui::RectTransform>()) return rect->ScreenRect().center();
    }
    return std::nullopt;
}

}  // namespace engine::ads
