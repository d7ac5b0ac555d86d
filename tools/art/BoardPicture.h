#pragma once
// A picture of a board as the player sees it: the real game built headless from a level, drawn
// offscreen, optionally with the interface and a popup over it. `vornique-tool render` and the
// gallery draw with it. Needs a current GL ES 3 context (engine::gl::OffscreenContext).
#include <functional>
#include <optional>
#include <string>

#include "assembly/HeadlessGame.h"
#include "flow/GameState.h"
#include "flow/GeneralDataManager.h"
#include "platform/device/ScreenCapture.h"

namespace art {

struct BoardPicture {
    GamePlay::HeadlessGame::Options game;
    int width = 540, height = 960;
    bool interface = false;  // the in-level screen over the board
    std::optional<Manager::GeneralDataManager::Popup> popup;
    Manager::GameOverReason reason = Manager::GameOverReason::HitPerson;  // what a game-over popup says
    float seconds = 0.03f;                                                // game time before the picture
    int quality = 0;  // the level of the window's quality ladder, 0 the full look
    // The selected themes the board is built with; 0 keeps the default.
    int carTheme = 0, roadTheme = 0, trailTheme = 0, charecterTheme = 0;
    // Runs once the board is built, before time passes (weather on, a car pressed, ...).
    std::function<void(GamePlay::HeadlessGame&)> prepare;
};

struct DrawnPicture {
    engine::Image image;
    int drawCalls = 0;
    long long triangles = 0;
};

// None, with `error` one line, when the renderer cannot start or the board is not built.
std::optional<DrawnPicture> DrawBoard(const BoardPicture& request, std::string& error);

// A popup by its name ("GameOver"); none for an unknown one.
std::optional<Manager::GeneralDataManager::Popup> PopupNamed(const std::string& name);

}  // namespace art
