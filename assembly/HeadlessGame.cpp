/*
 * Plays the game from code at a fixed frame step, with queued pointer input in place of a finger.
 * Begin calls Prepare, which seeds the random numbers, registers content and builds the managers,
 * and then BuildBoard, which chooses the level, loads an environment scene and waits for
 * construction to end. Swipes and runs then advance the engine through Frames, which calls Observe
 * after the engine's frame. Observe collects newly seen sounds and popups, and result() reads a
 * win or loss from that popup record, so time has to be advanced through these methods.
 */
#include "assembly/HeadlessGame.h"

#include <algorithm>
#include <filesystem>

#include "ads/AdLoaderPanelController.h"
#include "ads/AdsManager.h"
#include "assembly/EnvironmentScenes.h"
#include "assembly/GameplayContent.h"
#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/ContentCatalogue.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "level/LevelFile.h"
#include "level/LevelGenerator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "play/GamePlayScreen.h"
#include "play/TouchDetectController.h"
#include "play/VehicleController.h"
#include "screens/PopupTemplates.h"
#include "screens/kit/CanvasSetup.h"
#include "sound/HapticSoundController.h"
#include "sound/SoundManager.h"

namespace GamePlay {

using Manager::GameManager;
using Popup = Manager::GeneralDataManager::Popup;
namespace ui = engine::ui;

namespace {

// A fixed step makes a run independent of the real clock: a game second is 60 frames however fast
// they are computed.
constexpr float kFrame = 1.f / 60.f;

bool IsLevelComplete(Popup popup)
{
    return popup == Popup::LevelCompleteCoinReward || popup == Popup::LevelCompleteThemeReward ||
           popup == Popup::LevelCompleteThemeNotAvailable || popup == Popup::BossChallengeComplete;
}

}  // namespace

const char* ToString(HeadlessGame::Result result)
{
    switch (result) {
    case HeadlessGame::Result::Playing: return "playing";
    case HeadlessGame::Result::Won: return "won";
    case HeadlessGame::Result::Lost: return "lost";
    }
    // Reached only by a value outside the enumeration; it keeps the function returning a valid
    // string.
    return "playing";
}

void HeadlessGame::RegisterContent()
{
    Manager::LoadContentCatalogue();
    RegisterGameplayContent();
}

// A slimmer counterpart of the start-up scene: the home screen and loading panel are bare
// rectangles, and there is no splash, coin counter or scene controller. The manager's pointers are
// set before the templates are registered with it.
void HeadlessGame::BuildManagers()
{
    auto& root = engine::GameObject::Create("GameRoot");
    auto& data = root.AddComponent<Manager::GeneralDataManager>();
    data.ApplySettings(Manager::GameSettings::Load());
    auto& manager = root.AddComponent<GameManager>();
    root.AddComponent<Audio::SoundManager>();
    root.AddComponent<Audio::HapticSoundController>();
    auto& ads = root.AddComponent<Ads::AdsManager>();
    ads.ApplySettings(Ads::AdsSettings::Load());
    auto& canvas = ui::CreateElement("Canvas");
    canvas.transform().SetParent(&root.transform(), false);
    canvas.gameObject().AddComponent<ui::Canvas>();
    Screens::Kit::SetUpCanvas(canvas);
    auto full = [&canvas](const std::string& name) -> engine::GameObject& {
        auto& rect = ui::CreateElement(name, &canvas);
        ui::Stretch(rect);
        return rect.gameObject();
    };
    manager.canvas = &canvas.gameObject();
    manager.homeScreen = &full("HomeScreen");
    manager.screenParent = &full("ScreenParent");
    manager.popupsParent = &full("PopupParent");
    auto& loading = full("LoadingPanel");
    loading.SetActive(false);
    manager.loadingPanel = &loading;
    auto& adLoader = full("AdLoaderPanel");
    Ads::AdLoaderPanelController::Build(adLoader);
    adLoader.SetActive(false);
    manager.adLoaderPanel = &adLoader;
    Screens::RegisterPopupTemplates(manager);
    RegisterPlayTemplates(&manager);
}

bool HeadlessGame::Begin(const Options& options, float maxSeconds)
{
    Prepare(options);
    return BuildBoard(options, maxSeconds);
}

// Has to run before BuildBoard, which uses the game manager made here. Seeding comes first so that
// random choices during registration and building repeat too.
void HeadlessGame::Prepare(const Options& options)
{
    engine::Random::Seed(options.seed);
    engine::Screen::SetSize(1080, 1920);
    RegisterContent();
    BuildManagers();
    // Gives the new managers one engine frame before BuildBoard starts to use them.
    Frames(1);
}

bool HeadlessGame::BuildBoard(const Options& options, float maxSeconds)
{
    GameManager& game = Game();
    game.challengeType = options.mode;
    switch (options.mode) {
    case Manager::CurrentChallengeType::Level: Manager::CommonGameData::SetLevelNumber(options.number); break;
    // Boss challenges whose number is a multiple of the interval are flagged as giant.
    case Manager::CurrentChallengeType::BossChallenge:
        game.Set_BossChallenge_Data(options.number, options.number % Manager::CommonGameData::GiantBossChallengeInterval == 0,
                                    Manager::CommonGameData::GetBossChallengeReward());
        break;
    case Manager::CurrentChallengeType::UnblockChallenge:
        game.currentChallengeNumber = options.number;
        Manager::ChallengeDataManager::SetUnblockChallengeNumber(options.number);
        break;
    }
    if (auto* data = Manager::GeneralDataManager::Instance.get()) data->SetIsUnlockCarTutorialShowed(options.unblockHintShown);

    if (options.levelFile.empty()) {
        // The source is static and outlives a run, so it is cleared here; otherwise a file chosen
        // for an earlier board would still be used.
        LevelGenerator::levelTextSource = nullptr;
    } else {
        // A copy for the lambda to own, because the source can be called after the options are
        // gone.
        const std::string file = options.levelFile;
        LevelGenerator::levelTextSource = [file](const std::string&) -> std::optional<LevelGenerator::LevelText> {
            std::string problem;
            auto text = ReadLevelFileText(file, problem);
            // A file that exists but cannot be read passes its problem on; a file that is absent
            // leaves the problem text empty.
            if (!text) return LevelGenerator::LevelText{{}, file, false, std::filesystem::exists(file) ? problem : ""};
            return LevelGenerator::LevelText{std::move(*text), file, true, {}};
        };
    }

    const std::string scene = EnvironmentSceneName(options.environment);
    // Tested before the listener is added and the scene loaded, so this early return has nothing
    // to undo.
    if (scene.empty()) {
        failure_ = "There is no environment scene number " + std::to_string(options.environment);
        return false;
    }
    std::string lastError;
    // The listener writes to a local by reference, so it must be removed before this function
    // returns. Only the latest error is kept.
    const int token = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) lastError = line;
    });
    engine::Engine::Get().LoadSceneNow(scene);
    if (options.openScreen) game.Show_Screen(Manager::GeneralDataManager::Screen::GamePlay, true);
    // The board is ready, or a step stopped it: the construction routine has ended either way.
    const bool ended = RunUntil(
        [&] {
            // Waiting ends when there is no generator, the board is ready, a failure is recorded,
            // or the routine was started and no longer runs. A routine not yet started does not
            // count as ended.
            auto* generator = LevelGenerator::Instance();
            return !generator || generator->boardReady || !generator->failure.empty() ||
                   (generator->construction && !engine::Engine::Get().routines().IsRunning(generator->construction));
        },
        maxSeconds);
    engine::Log::RemoveListener(token);
    auto* generator = LevelGenerator::Instance();
    if (generator && generator->boardReady) return true;
    const bool ready = ended;
    // The most telling reason wins: the last logged error, then the generator's own failure, then
    // the step reached if construction ended, and a timeout otherwise.
    failure_ = !lastError.empty()                         ? lastError
               : generator && !generator->failure.empty() ? generator->failure
               : ready ? "the board stopped at step " + std::to_string(generator ? generator->stepReached : 0)
                       : "the board was not ready in time";
    return false;
}

// Compares the present state with what was seen before, so it has to run after each frame to catch
// short-lived sounds and popups.
void HeadlessGame::Observe()
{
    if (auto* sound = Audio::SoundManager::inst.get())
        for (engine::Transform* child : sound->transform().children()) {
            const std::uint32_t id = child->gameObject().Object::id().index;
            const std::uint32_t generation = child->gameObject().Object::id().generation;
            // Combines slot and generation, so a new object in a reused slot counts as new: slot 3
            // gives 196798 in generation 1 and 196799 in generation 2.
            const std::uint32_t key = id * 65599u + generation;
            if (std::find(soundObjectsSeen_.begin(), soundObjectsSeen_.end(), key) != soundObjectsSeen_.end()) continue;
            soundObjectsSeen_.push_back(key);
            const std::string& name = child->gameObject().name();
            // Searching back from position 0 tests the start of the name only; the six characters
            // of the prefix are then cut off.
            if (name.rfind("sound_", 0) == 0) sounds_.push_back(name.substr(6));
        }
    if (auto* registry = Manager::GeneralDataManager::Instance.get()) {
        // A popup is recorded when it was not open at the previous look: one that stays open
        // counts once, one closed and opened again counts twice.
        for (Popup popup : registry->currentOpenedPopupList)
            if (std::find(openBefore_.begin(), openBefore_.end(), popup) == openBefore_.end()) popups_.push_back(popup);
        openBefore_ = registry->currentOpenedPopupList;
    }
}

void HeadlessGame::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        engine::Engine::Get().Frame(kFrame);
        Observe();
    }
}

// Rounds to the nearest frame: 1.01 seconds is 60.6 frames, so 61 are run.
void HeadlessGame::RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

bool HeadlessGame::RunUntil(const std::function<bool()>& done, float maxSeconds)
{
    // The added frame makes up for the truncation, and even a limit of 0 seconds allows one frame.
    // The condition is tested before each frame, so one that already holds costs no time.
    const int limit = static_cast<int>(maxSeconds / kFrame) + 1;
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

// Returns once nothing has moved for half a second without a break, or quietly when the time is
// used up; callers that care must check the state themselves.
void HeadlessGame::RunUntilIdle(float maxSeconds)
{
    float still = 0.f;
    const int limit = static_cast<int>(maxSeconds / kFrame) + 1;
    for (int i = 0; i < limit; ++i) {
        bool moving = false;
        // A car that has left the OnField state counts as moving too, so driving out along the
        // road is waited for.
        for (VehicleController* car : Cars())
            moving = moving || car->Is_Moving_In_Field() || car->Get_Current_CarState() != VehicleController::CarState::OnField;
        // A level that has ended shows its popup a moment later.
        const bool ending = !Game().isGameStart && result() == Result::Playing &&
                            Manager::GeneralDataManager::CurrentScreen == Manager::GeneralDataManager::Screen::GamePlay;
        // Any movement or a pending result popup starts the count again from zero.
        still = moving || ending ? 0.f : still + kFrame;
        if (still >= 0.5f) return;
        Frames(1);
    }
}

void HeadlessGame::Drag(engine::Vec2 from, engine::Vec2 to)
{
    engine::Input::QueuePointerDown(from);
    // The press gets a frame of its own, so the game sees the finger down before the move and
    // release arrive together in the next one.
    Frames(1);
    engine::Input::QueuePointerMove(to);
    engine::Input::QueuePointerUp(to);
    Frames(1);
}

// Gives no point when the car or main camera is missing, or when the roof lies behind the camera
// or off the screen, where a touch could not reach it.
std::optional<engine::Vec2> HeadlessGame::ScreenPoint(const std::string& name) const
{
    VehicleController* car = Car(name);
    engine::Camera* camera = engine::Camera::main();
    if (!car || !camera) return std::nullopt;
    // The middle of the car's roof.
    const engine::Vec3 p = camera->WorldToScreenPoint(car->transform().position() + engine::Vec3{0, 9.f, 0});
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > static_cast<float>(engine::Screen::width()) ||
        p.y > static_cast<float>(engine::Screen::height()))
        return std::nullopt;
    return engine::Vec2{p.x, p.y};
}

HeadlessGame::SwipeResult HeadlessGame::Swipe(const std::string& name, SwipeDirection direction, float pixels)
{
    SwipeResult result;
    const auto at = ScreenPoint(name);
    VehicleController* car = Car(name);
    if (!at || !car) return result;
    result.found = true;
    engine::Vec2 delta{0.f};
    switch (direction) {
    case SwipeDirection::Left: delta = {-pixels, 0}; break;
    case SwipeDirection::Right: delta = {pixels, 0}; break;
    case SwipeDirection::Up: delta = {0, pixels}; break;
    case SwipeDirection::Down: delta = {0, -pixels}; break;
    // Leaves the offset at zero, so the finger is pressed and lifted in one place.
    case SwipeDirection::None: break;
    }
    // The slide and move count are noted before the drag, since the answer comes from comparing
    // them with the state after it.
    const auto slide = car->_infieldMove.id();
    const int moves = Game().targetMoves;
    // The drag runs two frames in which the car might be destroyed, so it is watched through a
    // reference that can be tested afterwards.
    engine::Ref<VehicleController> watched(car);
    Drag(*at, *at + delta);
    if (auto* touch = TouchDetectController::Inst.get()) result.decided = touch->currentSwipeDirection;
    // A new slide may already have finished within those frames, so a changed id counts as well as
    // a car still moving.
    result.applied = watched && (!(watched->_infieldMove.id() == slide) || watched->Is_Moving_In_Field());
    // The remaining moves count down: going from 10 to 9 means the swipe was charged.
    result.counted = Game().targetMoves < moves;
    return result;
}

// Valid only while a scene with a generator is loaded, as the pointer is followed without a test.
LevelGenerator& HeadlessGame::Generator() const { return *LevelGenerator::Instance(); }

GameManager& HeadlessGame::Game() const { return *GameManager::Instance; }

// The first active car with the name in creation order, or null when there is none.
VehicleController* HeadlessGame::Car(const std::string& name) const
{
    for (VehicleController* car : Cars())
        if (car->gameObject().name() == name) return car;
    return nullptr;
}

std::vector<VehicleController*> HeadlessGame::Cars() const
{
    // As FindObjectsOfType would give them: on live, active objects, in creation order.
    const std::uint64_t changes = engine::Engine::Get().sceneChanges();
    // The scene search is repeated only when the engine's change counter differs. The kept list
    // includes inactive cars, and activity is tested afresh on each call below.
    if (changes != everyCarAt_) {
        everyCar_.clear();
        for (auto* car : engine::FindObjectsOfType<VehicleController>(true)) everyCar_.emplace_back(car);
        everyCarAt_ = changes;
    }
    std::vector<VehicleController*> cars;
    for (const auto& ref : everyCar_) {
        VehicleController* car = ref.get();
        if (!car) continue;
        const engine::GameObject& object = car->gameObject();
        // Objects waiting to be destroyed are left out as well, though they may still be
        // reachable.
        if (object.destroyed() || !object.activeInHierarchy() || object.pendingDestroy) continue;
        cars.push_back(car);
    }
    return cars;
}

HeadlessGame::Result HeadlessGame::result() const
{
    // Popups are read in the order they opened, so the first deciding one settles the result and
    // later ones cannot change it.
    for (Popup popup : popups_) {
        if (IsLevelComplete(popup)) return Result::Won;
        if (popup == Popup::GameOver) return Result::Lost;
    }
    return Result::Playing;
}

}  // namespace GamePlay
