#pragma once
// What the bot sees of the game in one frame: what covers the screen (splash, loading overlay,
// an advertisement, the ad loader), the topmost popup, the screen under it and the board.
#include <optional>
#include <string>

#include "flow/GeneralDataManager.h"
#include "platform/ads/AdInspector.h"

namespace GamePlay {
class LevelGenerator;
}
namespace engine {
class GameObject;
}

namespace autoplay {

using Popup = Manager::GeneralDataManager::Popup;
using Screen = Manager::GeneralDataManager::Screen;

struct GameView {
    bool started = false;  // the managers of the start-up scene are there
    bool splash = false;
    bool loading = false;
    bool adLoader = false;
    std::optional<engine::ads::FullScreenAdState> ad;
    Popup popup = Popup::Empty;  // the topmost popup
    engine::GameObject* popupObject = nullptr;
    Screen screen = Screen::Empty;
    engine::GameObject* home = nullptr;         // the home screen, when it shows
    engine::GameObject* levelScreen = nullptr;  // the in-level screen, when it is up
    GamePlay::LevelGenerator* board = nullptr;  // a board that is built
    bool playing = false;                       // the player may act on the board
    int carsInLot = 0;
    int movesLeft = 0, secondsLeft = 0;

    // The screen is covered, or something is on its way: nothing to press.
    bool Covered() const { return splash || loading || adLoader; }
    // A short text of the whole view: when it stays the same for long, the run is stuck.
    std::string Signature() const;
    // Where the bot is, in words, for the line that reports it stuck.
    std::string Describe() const;
};

GameView LookAtGame();

}  // namespace autoplay
