/*
 * Runs a full-screen ad from the moment its overlay goes up until it closes. Open builds the
 * layout, attaches this component to its root and wires the buttons; Update then advances the
 * clocks, reports a finished video and reads the back key. PressClose and ResumeVideo change the
 * state, and Refresh derives the look of the parts from it. Each way out ends in Close, which
 * clears the network's record of the showing, removes the overlay and tells the ad.
 */
#include "platform/ads/FullScreenAdView.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdWidgets.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdMotion.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ads {
namespace {

constexpr float kFadeInSeconds = 0.2f;

// The listener looks the view up at press time, so a press after the view has gone does nothing. A
// button the layout did not make, such as resume on an interstitial, is skipped.
void OnClick(const Ref<ui::Button>& button, const Ref<FullScreenAdView>& view, void (FullScreenAdView::*action)())
{
    if (ui::Button* b = button.get())
        b->onClick.AddListener([view, action] {
            if (FullScreenAdView* v = view.get()) (v->*action)();
        });
}

}  // namespace

FullScreenAdView& FullScreenAdView::Open(const Setup& setup, std::shared_ptr<FullScreenAd> ad, std::function<void()> onWatched)
{
    FullScreenAdParts parts = BuildFullScreenAd(setup.format, *setup.creative, setup.testAd);
    auto& view = parts.root->AddComponent<FullScreenAdView>();
    view.setup_ = setup;
    view.parts_ = std::move(parts);
    view.ad_ = std::move(ad);
    view.onWatched_ = std::move(onWatched);
    view.Wire();
    // Sets the starting look before the first Update: alpha 0, and no close button while an
    // interstitial's countdown has time to run.
    view.Refresh();
    return view;
}

void FullScreenAdView::Wire()
{
    const Ref<FullScreenAdView> self(this);
    OnClick(parts_.closeButton, self, &FullScreenAdView::PressClose);
    OnClick(parts_.installButton, self, &FullScreenAdView::PressInstall);
    OnClick(parts_.resumeButton, self, &FullScreenAdView::ResumeVideo);
    OnClick(parts_.confirmCloseButton, self, &FullScreenAdView::ConfirmClose);
    OnClick(parts_.artButton, self, &FullScreenAdView::PressInstall);
}

float FullScreenAdView::length() const
{
    return setup_.format == AdFormat::Rewarded ? setup_.videoSeconds : setup_.closeAfterSeconds;
}

float FullScreenAdView::secondsLeft() const
{
    if (setup_.format == AdFormat::Rewarded && watched_) return 0.f;
    // A frame can overshoot the end: 5.02 seconds into a countdown of 5 gives 0, not -0.02.
    return std::max(0.f, length() - elapsed_);
}

bool FullScreenAdView::closeButtonShown() const
{
    if (closed_) return false;
    return setup_.format == AdFormat::Rewarded || elapsed_ >= setup_.closeAfterSeconds;
}

void FullScreenAdView::PressClose()
{
    // The back key comes here too, so during an interstitial's countdown it must be turned away
    // even though no button is visible.
    if (closed_ || !closeButtonShown()) return;
    if (setup_.format == AdFormat::Rewarded && !watched_) {
        // The video waits while the player decides.
        confirming_ = true;
        Refresh();
        return;
    }
    Close();
}

void FullScreenAdView::ResumeVideo()
{
    confirming_ = false;
    Refresh();
}

void FullScreenAdView::ConfirmClose()
{
    if (confirming_) Close();
}

void FullScreenAdView::PressInstall()
{
    if (closed_) return;
    // The local network has no store to open: the press is counted and logged, nothing more.
    Log::Info("Ads: install pressed for " + setup_.creative->title + " (" + setup_.creative->package +
              "); the local network opens no store");
    if (ad_) ad_->ReportClick();
}

void FullScreenAdView::Update()
{
    if (closed_) return;
    const float dt = Time::deltaTime();
    shownFor_ += dt;
    // The video's clock stops during the question, while shownFor_ runs on and lets the fade-in
    // finish.
    if (!confirming_) elapsed_ += dt;
    if (setup_.format == AdFormat::Rewarded && !watched_ && elapsed_ >= setup_.videoSeconds) {
        // Set before the callback, so the callback finds rewardEarned() true and this block is not
        // entered twice.
        watched_ = true;
        if (onWatched_) Guarded("ads: video watched", onWatched_);
    }
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Backspace)) {
        // On the confirmation, back means resume; it takes the close button to give up the reward.
        if (confirming_) ResumeVideo();
        else PressClose();
    }
    // The callback or the back key may have closed the view in this same frame.
    if (!closed_) Refresh();
}

void FullScreenAdView::Refresh()
{
    // Half the fade time, 0.1 seconds, gives alpha 0.5; past 0.2 it stays at 1.
    if (ui::CanvasGroup* group = parts_.group.get()) group->SetAlpha(std::min(1.f, shownFor_ / kFadeInSeconds));

    const bool rewarded = setup_.format == AdFormat::Rewarded;
    if (ui::Button* close = parts_.closeButton.get()) close->gameObject().SetActive(closeButtonShown());
    if (GameObject* pill = parts_.countdown.get()) pill->SetActive(rewarded || !closeButtonShown());
    if (ui::Text* text = parts_.countdownText.get()) {
        // Rounds up, so 4.2 left reads 5 and 0 appears only at the end. The small subtraction
        // keeps a rounding remainder such as 4.00005 from reading 5.
        const int seconds = static_cast<int>(std::ceil(secondsLeft() - 1e-4f));
        if (!rewarded) text->SetText("Close in " + std::to_string(seconds));
        else if (watched_) text->SetText("Reward earned");
        else text->SetText("Reward in " + std::to_string(seconds));
    }
    if (GameObject* check = parts_.countdownCheck.get()) check->SetActive(rewarded && watched_);
    if (ui::Text* text = parts_.countdownText.get())
        text->rectTransform().SetOffsetMin({rewarded && watched_ ? 40.f : 12.f, 0.f});  // room for the check
    if (ui::Image* back = parts_.countdownBack.get()) back->SetColor(rewarded && watched_ ? palette::kGreen : palette::kShade);
    if (ui::RectTransform* fill = parts_.progressFill.get()) {
        // A video without length counts as fully played, which avoids a division by zero.
        const float share = setup_.videoSeconds > 0.f ? std::clamp(elapsed_ / setup_.videoSeconds, 0.f, 1.f) : 1.f;
        fill->SetAnchorMax({share, 1.f});
        // With no offset the fill ends exactly at its anchor: 6 of 15 seconds covers 0.4 of the
        // track.
        fill->SetOffsetMax({0.f, 0.f});
    }
    if (GameObject* confirm = parts_.confirmPanel.get()) confirm->SetActive(confirming_);

    // The hero moves with the video (so it stops while the video waits).
    if (ui::RectTransform* hero = parts_.hero.get()) {
        const HeroPose pose = PoseAt(setup_.creative->motion, elapsed_);
        hero->SetAnchoredPosition(pose.offset * kArtCardSize);
        hero->transform().SetLocalEulerAngles({0.f, 0.f, pose.degrees});
        // Only x keeps the sign, so a negative scale mirrors the hero sideways without turning it
        // upside down.
        hero->transform().SetLocalScale({pose.scale, std::abs(pose.scale), 1.f});
    }
}

void FullScreenAdView::Close()
{
    if (closed_) return;
    // Set first, because destroying the object leads to OnDestroy, which calls Close again and
    // must return at once.
    closed_ = true;
    confirming_ = false;
    AdNetwork::Get().ClearShowing(*this);
    // When Close comes from OnDestroy the object is already going; then only the network and the
    // ad are told.
    if (!gameObject().destroyed()) {
        gameObject().SetActive(false);
        Destroy(&gameObject());
    }
    // The overlay is gone for the player; the game hears of it now.
    if (auto ad = std::move(ad_)) ad->ReportClosed();
}

void FullScreenAdView::OnDestroy()
{
    // Taken down from outside (an engine reset): the ad still closes, without a reward.
    Close();
}

}  // namespace engine::ads
