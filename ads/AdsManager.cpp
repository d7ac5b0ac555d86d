/*
 * Loads and shows the banner, interstitials and rewarded videos, and pays the rewards. Several SDK
 * answers are passed on as delayed calls by name, which Awake has to expose first. An interstitial
 * is loaded, kept, then shown, and its closing runs the stored callback. A rewarded request shows
 * a ready video or starts a load; the earned reward is queued by kind and Give_Reward takes it to
 * a registered handler. Whether the waiting overlay is still up decides if a video that has just
 * loaded is shown straight away.
 */
#include "ads/AdsManager.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/PrefManager.h"
#include "flow/SplashScreenController.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/AdUnits.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SingletonComponent.h"
#include "play/GamePlayManager.h"

namespace Ads {

using engine::ads::AdError;
using engine::ads::InterstitialAd;
using engine::ads::RewardedAd;

namespace {

Manager::GameManager* Game() { return Manager::GameManager::Instance.get(); }

}  // namespace

void AdsManager::ApplySettings(const AdsSettings& settings)
{
    useTestId = settings.useTestId;
    androidBannerID = settings.androidBannerID;
    androidRewardVideoID = settings.androidRewardVideoID;
    androidInterstitialID = settings.androidInterstitialID;
    splashAndroidInterstitialID = settings.splashAndroidInterstitialID;
    iosBannerID = settings.iosBannerID;
    iosRewardVideoID = settings.iosRewardVideoID;
    iosInterstitialID = settings.iosInterstitialID;
    splashIOSInterstitialID = settings.splashIOSInterstitialID;
    keyword = settings.keyword;
    engine::ads::MobileAds::Configure(settings.network);
    // Settings given after the creation hook still decide the units in use.
    if (inst.get() == this) UseUnits();
}

void AdsManager::UseUnits()
{
    // The published test units in place of the production ones.
    if (useTestId) {
        // This overwrites the production fields themselves, so turning useTestId off later needs
        // the identifiers assigned again, as ApplySettings does before it calls this.
        androidBannerID = engine::ads::kTestBannerUnitId;
        androidRewardVideoID = engine::ads::kTestRewardedUnitId;
        androidInterstitialID = engine::ads::kTestInterstitialUnitId;
        splashAndroidInterstitialID = engine::ads::kTestInterstitialUnitId;
    }
    // The units in use: always the Android set.
    bannerID = androidBannerID;
    interstitialID = androidInterstitialID;
    rewardVideoID = androidRewardVideoID;
    splashInterstitialID = splashAndroidInterstitialID;
}

void AdsManager::Awake()
{
    // 1. One manager for the whole run.
    if (!engine::ClaimPersistentInstance(inst, *this)) return;
    // A static local is initialised once per process, so a manager created later does not add the
    // reset handler a second time.
    static const bool resetHooked = [] {
        engine::Engine::Get().AddResetHandler(&ResetRewardHandlers);
        return true;
    }();
    (void)resetHooked;
    // 2. As fast as the display allows; one finger at a time.
    engine::Screen::SetTargetFrameRate(1000);
    engine::Input::SetMultiTouchEnabled(false);
    // 3, 4. The units in use.
    UseUnits();
    // 5. The SDK.
    engine::ads::MobileAds::Initialize([](const engine::ads::InitializationStatus&) {});

    Expose("InterstitialLoaded", [this] { OnInterstitialLoaded(); });
    Expose("InterstitialClosed", [this] { OnInterstitialClosed(); });
    Expose("Give_Reward", [this] { Give_Reward(); });
    Expose("RewardedLoadFailed", [this] { OnRewardedLoadFailed(); });
    Expose("RequestSplashInterstitial", [this] { RequestInterstitialAd(true); });
    Manager::SplashScreenController::onSplashClosed.Connect(*this, [this] { RequestBannerAd(); });
    // The owner is the manager itself, so this handler lasts while screens come and go. A screen
    // that registers for the same kind later is preferred over it while that screen lives.
    SetRewardHandler("SkipLevel", *this, [] {
        if (auto* play = GamePlay::GamePlayManager::Instance()) play->Next_Level();
    });
}

void AdsManager::Start()
{
    // A duplicate that lost the claim in Awake must not raise the splash or advance the launch
    // counter.
    if (inst.get() != this) return;
    // The splash interstitial: tried from the second launch on, except right after one was shown.
    if (Manager::GameManager* game = Game())
        if (game->splashScreen) game->splashScreen->SetActive(true);
    // Asking also changes the stored counter, so this test belongs here once per launch and not in
    // repeated checks.
    if (isSplash_InterstitialShowTime()) Invoke("RequestSplashInterstitial", 1.f);
}

void AdsManager::OnDestroy()
{
    if (inst.get() != this) return;
    if (rewardedAd) rewardedAd->Destroy();
    DestroyBannerAd();
    DestroyInterstitialAd();
}

engine::ads::AdRequest AdsManager::NewRequest() const { return engine::ads::AdRequest().AddKeyword(keyword); }

// ---------------------------------------------------------------- splash counter

bool AdsManager::isSplash_InterstitialShowTime()
{
    // The first launch reads the default 1, stores 2 and answers false; the second reads 2 and
    // answers true. The value stays 2 until a splash interstitial has closed and set it back to 1,
    // so the launch after that one answers false again.
    const int count = Manager::PrefManager::GetInt(kSplashFullscreenADShowCount, 1);
    Manager::PrefManager::SetInt(kSplashFullscreenADShowCount, 2);
    return count == 2;
}

void AdsManager::Reset_SplashShowCount() { Manager::PrefManager::SetInt(kSplashFullscreenADShowCount, 1); }

// ---------------------------------------------------------------- interstitials

void AdsManager::RequestInterstitialAd(bool isSplash)
{
    // An ad that is ready is kept whichever unit it came from, so a level-end request does not
    // replace an unused splash ad.
    if (interstitialAd && interstitialAd->CanShowAd()) return;
    // The answer can come after this component is gone, so it goes through a Ref and checks for
    // null instead of using a captured this.
    engine::Ref<AdsManager> self(this);
    InterstitialAd::Load(isSplash ? splashInterstitialID : interstitialID, NewRequest(),
                         [self](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                             AdsManager* manager = self.get();
                             if (!manager || error || !ad) return;  // no retry
                             manager->interstitialAd = ad;
                             manager->Invoke("InterstitialLoaded", kHandOverSeconds);
                             ad->OnAdFullScreenContentClosed.Connect(
                                 *manager, [manager] { manager->Invoke("InterstitialClosed", kHandOverSeconds); });
                         });
}

void AdsManager::OnInterstitialLoaded()
{
    // Any interstitial that is ready while the splash is up is shown over it.
    if (Manager::GameManager* game = Game(); game && game->IS_SplashScreenEnable()) ShowInterstitialAd("Splash", nullptr);
}

bool AdsManager::ShowInterstitialAd(const std::string& kind, std::function<void()> callback)
{
    interstitialType = kind;
    if (!interstitialAd || !interstitialAd->CanShowAd()) {
        // The callback runs on this path too, at once, so a caller can put its next step there
        // without looking at the result. When an ad is shown, the same step waits until the ad has
        // closed.
        if (callback) callback();
        return false;
    }
    interstitialCallBack = std::move(callback);
    interstitialAd->Show();
    ++shown.interstitials[kind];
    return true;
}

void AdsManager::OnInterstitialClosed()
{
    if (interstitialType == "Splash") {
        // Only an ad that was shown and closed resets the count. After a failed load it stays at
        // 2, and the next launch tries again.
        Reset_SplashShowCount();
        if (Manager::GameManager* game = Game(); game && game->splashScreen)
            if (auto* splash = game->splashScreen->GetComponent<Manager::SplashScreenController>()) splash->LoadNextScreen();
    }
    // The member is emptied before the call, so a callback that shows another interstitial can
    // store its own, and an old one is not run twice.
    if (auto callback = std::exchange(interstitialCallBack, nullptr)) callback();
}

void AdsManager::DestroyInterstitialAd()
{
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

// ---------------------------------------------------------------- banner

void AdsManager::RequestBannerAd()
{
    // The old view goes first, so a repeated request does not leave two banners behind.
    DestroyBannerAd();
    bannerView = std::make_unique<engine::ads::BannerView>(
        bannerID, engine::ads::AdSize::CurrentOrientationAnchoredAdaptive(engine::ads::AdSize::kFullWidth),
        engine::ads::AdPosition::Bottom);
    // Loaded and failed: nothing to do; a failed banner is not tried again.
    bannerView->OnBannerAdLoaded.Connect(*this, [] {});
    bannerView->OnBannerAdLoadFailed.Connect(*this, [](const AdError&) {});
    bannerView->LoadAd(NewRequest());
}

void AdsManager::DestroyBannerAd()
{
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

// ---------------------------------------------------------------- rewarded videos

bool AdsManager::IsAdLoaderShowing() const
{
    const Manager::GameManager* game = Game();
    return game && game->adLoaderPanel && game->adLoaderPanel->activeInHierarchy();
}

void AdsManager::HideAdLoader()
{
    if (Manager::GameManager* game = Game(); game && game->adLoaderPanel) game->adLoaderPanel->SetActive(false);
}

void AdsManager::RequestAndLoadRewardedAd(const std::string& rewardKind)
{
    rewardType = rewardKind;
    // A video that is already loaded needs no connection to start, so the network is required only
    // when a load would be.
    const bool ready = rewardedAd && rewardedAd->CanShowAd();
    Manager::GameManager* game = Game();
    if (!Manager::GameManager::Is_Internet_Available() && !ready) {
        if (game) game->MakeToast("Check Network Connection!");
        return;
    }
    // The overlay goes up before the load starts, because the answer shows the video only while
    // the overlay is visible.
    if (game && game->adLoaderPanel) game->adLoaderPanel->SetActive(true);
    if (ready) {
        ShowRewardedAd();
        return;
    }
    if (isRewardRequestAlreadySended) return;  // the running load shows its video if the overlay is still up

    isRewardRequestAlreadySended = true;
    engine::Ref<AdsManager> self(this);
    const std::string kind = rewardKind;
    RewardedAd::Load(rewardVideoID, NewRequest(), [self, kind](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
        AdsManager* manager = self.get();
        if (!manager) return;
        if (error || !ad) {
            manager->Invoke("RewardedLoadFailed", kHandOverSeconds);
            return;
        }
        manager->rewardType = kind;
        manager->rewardedAd = ad;
        // An overlay hidden by the back key or the timeout counts as giving up: the video is kept
        // in rewardedAd, and the next request shows it without a new load if it can still be
        // shown.
        if (manager->IsAdLoaderShowing()) manager->ShowRewardedAd();
        ad->OnAdFullScreenContentClosed.Connect(*manager, [manager] {
            manager->isRewardRequestAlreadySended = false;
            manager->HideAdLoader();
        });
    });
}

void AdsManager::OnRewardedLoadFailed()
{
    // Cleared on failure as well, otherwise later requests would wait for a load that has already
    // ended.
    isRewardRequestAlreadySended = false;
    // The message is only for a player who is still waiting. The test has to come before
    // HideAdLoader, which would make it false.
    if (IsAdLoaderShowing())
        if (Manager::GameManager* game = Game()) game->MakeToast("Ad Not Available!");
    HideAdLoader();
}

void AdsManager::ShowRewardedAd()
{
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    engine::Ref<AdsManager> self(this);
    // A video pays once, and for the kind it was shown for: a request made while it plays changes
    // rewardType, and a network may report the same reward twice.
    auto reported = std::make_shared<bool>(false);
    const std::string kind = rewardType;
    rewardedAd->Show([self, reported, kind](const engine::ads::Reward&) {
        if (*reported) {
            engine::Log::Warning("[AdsManager] a second reward for the same " + kind + " video is not paid");
            return;
        }
        *reported = true;
        AdsManager* manager = self.get();
        if (!manager) return;
        // The first report of a video adds one entry and asks for one Give_Reward call, which
        // removes one entry, so the kind survives a change of rewardType during the delay.
        manager->rewardsDue_.push_back(kind);
        manager->Invoke("Give_Reward", kHandOverSeconds);
    });
    ++shown.rewardedVideos[rewardType];
}

// ---------------------------------------------------------------- rewards

void AdsManager::SetRewardHandler(const std::string& kind, const engine::Object& owner, std::function<void()> handler)
{
    auto& handlers = rewardHandlers_[kind];
    // An owner has one handler per kind. Registering again replaces it and moves it to the end,
    // which makes that owner the newest and the one Give_Reward picks.
    std::erase_if(handlers, [&](const RewardHandler& h) { return h.owner == owner.id(); });
    handlers.push_back({owner.id(), std::move(handler)});
}

void AdsManager::Give_Reward()
{
    std::string kind = rewardType;
    if (!rewardsDue_.empty()) {
        kind = rewardsDue_.front();
        rewardsDue_.erase(rewardsDue_.begin());
    }
    auto found = rewardHandlers_.find(kind);
    if (found == rewardHandlers_.end()) return;
    auto& handlers = found->second;
    // Owners do not have to unregister: handlers whose owner no longer resolves are removed here,
    // before one is chosen. If a popup and the screen below it both registered for a kind and the
    // popup has gone, the screen's handler is now last and gets the reward.
    std::erase_if(handlers, [](const RewardHandler& h) { return !engine::ObjectRegistry::Resolve(h.owner); });
    // The newest handler of the kind is the popup or screen open now.
    if (handlers.empty()) return;
    // A copy is called, because the handler may itself register or clear handlers, which could
    // destroy the stored function while it runs.
    const auto handler = handlers.back().handler;
    if (!handler) return;
    ++shown.rewardsPaid[kind];
    handler();
}

// The map is static and outlives any one manager, so without this its entries would be carried
// across an engine reset.
void ResetRewardHandlers() { AdsManager::rewardHandlers_.clear(); }

}  // namespace Ads
