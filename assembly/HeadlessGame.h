#pragma once
// A whole game without a window: the persistent managers, one environment scene with a board
// built from a level file, the in-level screen, and swipes through the real pointer path. Tests
// and the board tools play levels with it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow/ChallengeType.h"
#include "flow/GeneralDataManager.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "play/SwipeDirection.h"

namespace Manager {
class GameManager;
}

namespace GamePlay {

class LevelGenerator;
class VehicleController;

class HeadlessGame {
public:
    struct Options {
        // A level file to read whatever the selection asks for; empty: the built-in level files.
        std::string levelFile;
        Manager::CurrentChallengeType mode = Manager::CurrentChallengeType::Level;
        // The mode's counter: the level number, the boss challenge number or the unblock number.
        int number = 0;
        int environment = 1;
        std::uint64_t seed = 1;
        // Unblock challenge 1 starts its guided hint by itself unless it was shown before.
        bool unblockHintShown = true;
        // Open the in-level screen over the board, as the play button does.
        bool openScreen = true;
    };

    // The content every game needs: catalogue, templates, scenes. Safe to call again.
    static void RegisterContent();

    // Builds the managers and the board. False when the board stopped on the way (its reason is
    // in the log and in failure()).
    bool Begin(const Options& options, float maxSeconds = 10.f);
    // Begin in its two parts: the managers and the first frame, then the board.
    void Prepare(const Options& options);
    bool BuildBoard(const Options& options, float maxSeconds = 10.f);
    const std::string& failure() const { return failure_; }

    // Time.
    void Frames(int count);
    void RunFor(float seconds);
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);
    // Until no car slides, waits or drives, and a lost or won level has shown its popup.
    void RunUntilIdle(float maxSeconds = 30.f);

    // Input, in screen pixels.
    void Drag(engine::Vec2 from, engine::Vec2 to);
    std::optional<engine::Vec2> ScreenPoint(const std::string& car) const;
    struct SwipeResult {
        bool found = false;    // the car exists and is on screen
        bool applied = false;  // the car was given a new slide or hinted move
        bool counted = false;  // a move was spent
        SwipeDirection decided = SwipeDirection::None;
    };
    SwipeResult Swipe(const std::string& car, SwipeDirection direction, float pixels = 90.f);

    // What a player would see.
    LevelGenerator& Generator() const;
    Manager::GameManager& Game() const;
    VehicleController* Car(const std::string& name) const;
    std::vector<VehicleController*> Cars() const;
    enum class Result { Playing, Won, Lost };
    Result result() const;
    const std::vector<std::string>& sounds() const { return sounds_; }
    const std::vector<Manager::GeneralDataManager::Popup>& popups() const { return popups_; }

private:
    void BuildManagers();
    void Observe();

    std::string failure_;
    // Every car component, active or not, as of the engine's scene-change count: the play loops
    // ask for the cars every frame.
    mutable std::vector<engine::Ref<VehicleController>> everyCar_;
    mutable std::uint64_t everyCarAt_ = ~std::uint64_t{0};
    std::vector<std::string> sounds_;
    std::vector<std::uint32_t> soundObjectsSeen_;
    std::vector<Manager::GeneralDataManager::Popup> popups_;
    std::vector<Manager::GeneralDataManager::Popup> openBefore_;
};

const char* ToString(HeadlessGame::Result result);

}  // namespace GamePlay
