/*
 * Gathers the state of the managers, the ad layer and the board into one GameView, then turns that
 * view into text. LookAtGame fills the fields from the managers' shared instances, and Signature
 * and Describe work from those fields alone. The view holds plain pointers to live objects, so it
 * is meant for the frame it was taken in and has to be taken anew after that.
 */
#include "tools/autoplay/GameView.h"

#include <charconv>
#include <cmath>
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
    // Until both managers exist the default view goes back, with started false and its pointers
    // null.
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
    // Comes after board, levelScreen and screen are filled, since it is built from them.
    view.playing = view.board && view.levelScreen && view.screen == Screen::GamePlay && game->isGameStart;
    view.movesLeft = game->targetMoves;
    view.secondsLeft = game->targetTime;
    return view;
}

namespace {

void Put(std::string& out, long long value)
{
    char digits[24];
    // to_chars writes no terminator, so the end it returns bounds the text; 24 characters hold any
    // 64-bit number with its sign.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

std::string GameView::Signature() const
{
    // Made every frame of a run: plain digits, no stream and no format parsing.
    std::string s;
    s.reserve(64);
    // Each flag has a fixed place: a started game without splash, loading overlay or ad loader
    // begins with 1000.
    for (bool flag : {started, splash, loading, adLoader}) s += flag ? '1' : '0';
    s += ' ';
    Put(s, static_cast<int>(popup));
    s += ' ';
    Put(s, static_cast<int>(screen));
    s += ' ';
    for (bool flag : {home != nullptr, levelScreen != nullptr, playing}) s += flag ? '1' : '0';
    for (int value : {carsInLot, movesLeft, secondsLeft}) {
        s += ' ';
        Put(s, value);
    }
    if (ad) {
        s += " ad";
        for (bool flag : {ad->closeButtonShown, ad->rewardEarned, ad->confirmingClose}) s += flag ? '1' : '0';
        s += ' ';
        // Rounded up to whole seconds, so a running countdown changes the text once a second and
        // not every frame: 4.2 and 4.9 both give 5.
        Put(s, static_cast<long long>(std::ceil(ad->secondsLeft)));
    }
    if (popupObject) {
        s += " popup";
        // The object's index helps to tell one popup from the next of the same kind.
        Put(s, popupObject->Object::id().index);
    }
    if (board) {
        s += " board";
        Put(s, board->Object::id().index);
    }
    return s;
}

std::string GameView::Describe() const
{
    // The first match wins, so what covers the screen is named before what lies under it: an ad
    // over an open popup reads as the ad.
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
