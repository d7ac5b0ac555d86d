/*
 * Puts banner ads on screen from the ad network's answers and counts their impressions and clicks.
 * LoadAd gives the network a callback that holds the shared State weakly, so an answer that comes
 * after the banner is gone finds nothing to act on. Show, Hide and that callback work on the same
 * State, whose hidden flag outlasts a change of ad: an ad that arrives while the banner is hidden
 * stays hidden.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdCanvas.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerAdView.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace engine::ads {

// What outlives the BannerView for the answers still on their way.
struct BannerView::State {
    BannerView* owner = nullptr;
    bool destroyed = false;
    bool hidden = false;
    bool impressionCounted = false;
    Ref<BannerAdView> view;

    void TakeDown()
    {
        if (BannerAdView* v = view.get()) {
            v->gameObject().SetActive(false);
            // Qualified because inside BannerView the plain name finds BannerView::Destroy
            // instead.
            engine::Destroy(&v->gameObject());
        }
        view.Reset();
    }
    void CountImpression()
    {
        // An ad that loads while hidden is left for the first Show to count; hiding and showing it
        // again adds nothing.
        if (impressionCounted || hidden || !view) return;
        impressionCounted = true;
        ++AdNetwork::Get().counters().banner.shown;
    }
};

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position), state_(std::make_shared<State>())
{
    state_->owner = this;
}

BannerView::~BannerView()
{
    Destroy();
    state_->owner = nullptr;
}

void BannerView::LoadAd(const AdRequest& /*request*/)
{
    if (state_->destroyed) {
        Log::Warning("Ads: banner " + QuoteForLog(unitId_) + " has been destroyed; load ignored");
        return;
    }
    std::weak_ptr<State> weak = state_;
    AdNetwork::Get().Request(AdFormat::Banner, unitId_, [weak](const AdNetwork::Outcome& outcome) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state || state->destroyed || !state->owner) return;
        BannerView& banner = *state->owner;
        if (outcome.error) return banner.OnBannerAdLoadFailed.Invoke(*outcome.error);

        state->TakeDown();
        BannerAdView::Setup setup{banner.size_, banner.position_, outcome.creative, outcome.testUnit};
        BannerAdView& view = BannerAdView::Create(setup, [weak] {
            const std::shared_ptr<State> s = weak.lock();
            if (!s || s->destroyed || !s->view) return;
            ++AdNetwork::Get().counters().banner.clicked;
            Log::Info("Ads: banner pressed for " + s->view->creative().title + " (" + s->view->creative().package +
                      "); the local network opens no store");
            if (s->owner) s->owner->OnAdClicked.Invoke();
        });
        state->view = Ref<BannerAdView>(view);
        // A replacement is a new impression, so the flag must fall before CountImpression runs;
        // left set, the new ad would go uncounted.
        state->impressionCounted = false;
        view.gameObject().SetActive(!state->hidden);
        state->CountImpression();
        // Fired last, so a handler already finds IsLoaded() true.
        banner.OnBannerAdLoaded.Invoke();
    });
}

void BannerView::Show()
{
    state_->hidden = false;
    if (BannerAdView* v = state_->view.get()) v->gameObject().SetActive(true);
    state_->CountImpression();
}

void BannerView::Hide()
{
    state_->hidden = true;
    if (BannerAdView* v = state_->view.get()) v->gameObject().SetActive(false);
}

void BannerView::Destroy()
{
    // Lets the destructor follow an explicit Destroy without a second teardown.
    if (state_->destroyed) return;
    state_->destroyed = true;
    state_->TakeDown();
}

bool BannerView::IsLoaded() const { return !state_->destroyed && state_->view; }

bool BannerView::IsVisible() const { return IsLoaded() && !state_->hidden; }

bool BannerView::IsDestroyed() const { return state_->destroyed; }

float BannerView::GetHeightInPixels() const { return static_cast<float>(size_.height()) * PixelsPerDp(); }

float BannerView::GetWidthInPixels() const
{
    // Full width is taken in pixels as it is; other widths are scaled, so 320 at 2 pixels per dp
    // gives 640.
    if (size_.fullWidth()) return static_cast<float>(Screen::width());
    return static_cast<float>(size_.width()) * PixelsPerDp();
}

}  // namespace engine::ads
