#include "tools/autoplay/GameView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "tools/autoplay/CarWays.h"

namespace autoplay {

GameView LookAtGame()
{
    GameView view;
    const Manager::GameManager* game = Manager::GameManager::Instance.get();
    const Manager::GeneralDataManager* registry = Manager::GeneralDataManager::Instance.get();
    if (!game || !registry) return view;
    view.started = true;
    view.splash = game->IS_SplashScreenEnable();
    view.loading = game->IsLoadingPanelShowing();
    view.adLoader = game->adLoaderPanel && game->adLoaderPanel->activeInHierarchy();
    view.ad = engine::ads::AdInspector::ShowingFullScreenAd();
    // A popup that took itself away leaves its name in the list until the next close; the object
    // decides what is on screen.
    if (engine::GameObject* popup = Manager::GeneralDataManager::ActivePopUpObj.get();
        popup && !popup->pendingDestroy && !registry->currentOpenedPopupList.empty()) {
        view.popup = registry->currentOpenedPopupList.back();
        view.popupObject = popup;
    }
    view.screen = Manager::GeneralDataManager::CurrentScreen;
    if (view.screen == Screen::Home && game->homeScreen && game->homeScreen->activeInHierarchy())
        view.home = game->homeScreen.get();
    if (engine::GameObject* screen = Manager::GeneralDataManager::ActiveScreenObj.get(); screen && !screen->pendingDestroy)
        view.levelScreen = screen;
    if (auto* generator = GamePlay::LevelGenerator::Instance(); generator && generator->boardReady) {
        view.board = generator;
        view.carsInLot = static_cast<int>(CarsInTheLot(*generator).size());
    }
    view.playing = view.board && view.levelScreen && view.screen == Screen::GamePlay && game->isGameStart;
    view.movesLeft = game->targetMoves;
    view.secondsLeft = game->targetTime;
    return view;
}

std::string GameView::Signature() const
{
    // Made every frame of a run: plain formatting, no stream.
    char text[192];
    int n = std::snprintf(text, sizeof text, "%d%d%d%d %d %d %d%d%d %d %d %d", started, splash, loading, adLoader,
                          static_cast<int>(popup), static_cast<int>(screen), home != nullptr, levelScreen != nullptr, playing,
                          carsInLot, movesLeft, secondsLeft);
    std::string s(text, static_cast<std::size_t>(std::max(n, 0)));
    if (ad) {
        n = std::snprintf(text, sizeof text, " ad%d%d%d %.0f", ad->closeButtonShown, ad->rewardEarned, ad->confirmingClose,
                          std::ceil(ad->secondsLeft));
        s.append(text, static_cast<std::size_t>(std::max(n, 0)));
    }
    if (popupObject) s += " popup" + std::to_string(popupObject->Object::id().index);
    if (board) s += " board" + std::to_string(board->Object::id().index);
    return s;
}

std::string GameView::Describe() const
{
    if (!started) return "the game has not started";
    if (ad) return std::string(ad->format == engine::ads::AdFormat::Rewarded ? "a rewarded video" : "an interstitial") + " is up";
    if (splash) return "the splash is up";
    if (loading) return "the loading overlay is up";
    if (adLoader) return "the ad loader is up";
    if (popupObject) return std::string("the popup ") + Manager::ToString(popup) + " is open";
    if (home) return "the home screen shows";
    if (playing) return "a board is in play with " + std::to_string(carsInLot) + " cars in the lot";
    if (board && screen == Screen::GamePlay) return "a board has ended and shows no popup";
    return "no screen shows";
}

}  // namespace autoplay
