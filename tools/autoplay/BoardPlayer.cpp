#include "tools/autoplay/BoardPlayer.h"

#include <cmath>
#include <cstdlib>

#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "play/FirstLevelTutorial.h"
#include "play/GamePlayManager.h"
#include "play/HintController.h"
#include "play/VehicleController.h"
#include "tools/autoplay/BotChoices.h"
#include "tools/autoplay/CarWays.h"
#include "tools/replay/LevelReplay.h"

namespace autoplay {

using GamePlay::LevelGenerator;
using GamePlay::SwipeDirection;
using GamePlay::VehicleController;
using Manager::CurrentChallengeType;

namespace {

// The board is still this long before the next swipe; a hinted car bounces back a few units into
// the lane it has just cleared, and a player's eye follows it.
constexpr double kSettleSeconds = 0.25;
constexpr double kHintSettleSeconds = 0.5;
// How long to wait for a pedestrian to walk into a car's way before playing on.
constexpr double kPedestrianPatience = 12.0;
// A swipe that does not take is tried this often before the board is planned again; a board
// planned this often without coming out right is reset.
constexpr int kMissesBeforeReplan = 3;
constexpr int kPlansBeforeReset = 4;
// Swipes are this long, as a share of the screen's height.
constexpr float kSwipeShare = 0.09f;

Manager::GameManager& Game() { return *Manager::GameManager::Instance; }

// The goal is reached, and the board ends by itself: the lot is clear, or the marked car is out.
bool GoalReached(const LevelGenerator& generator)
{
    if (const auto& challenge = generator._UnblockCarChallengeData)
        return !CarInTheLot(generator, std::to_string(challenge->trueCarIndex));
    return CarsInTheLot(generator).empty();
}

bool AnyCarSliding(const LevelGenerator& generator)
{
    for (const auto& car : generator.vehicleControllers)
        if (car && car->Is_Moving_In_Field()) return true;
    return false;
}

// A car that has just left stands at the lot's edge (or waits there for a clear road) until it
// turns onto the ring: the rays of the cars in its lane meet it there instead of the road.
bool CarAtTheEdge(const LevelGenerator& generator)
{
    constexpr float kReach = 3.f;
    engine::Bounds lot = generator.Get_PlaneBound();
    lot.extents += engine::Vec3{kReach, 0.f, kReach};
    for (const auto& car : generator.vehicleControllers) {
        if (!car || car->gameObject().pendingDestroy || !car->_boxCollider) continue;
        if (car->Get_Current_CarState() != VehicleController::CarState::OnPath) continue;
        const engine::Bounds b = car->_boxCollider->bounds();
        if (std::abs(b.center.x - lot.center.x) < b.extents.x + lot.extents.x &&
            std::abs(b.center.z - lot.center.z) < b.extents.z + lot.extents.z)
            return true;
    }
    return false;
}

bool TutorialRuns(const LevelGenerator& generator) { return generator.isTutorial && GamePlay::FirstLevelTutorial::Exists(); }
bool HintRuns(const LevelGenerator& generator) { return generator.isHintTutorial && GamePlay::HintController::Exists(); }

// The middle of the car's roof, where a finger lands on it.
std::optional<engine::Vec2> ScreenPoint(const VehicleController& car)
{
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Vec3 p = camera->WorldToScreenPoint(car.transform().position() + engine::Vec3{0, 9.f, 0});
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > w || p.y > h) return std::nullopt;
    return engine::Vec2{p.x, p.y};
}

engine::Vec2 Drag(SwipeDirection direction)
{
    const float length = kSwipeShare * float(engine::Screen::height());
    switch (direction) {
    case SwipeDirection::Left: return {-length, 0};
    case SwipeDirection::Right: return {length, 0};
    case SwipeDirection::Up: return {0, length};
    case SwipeDirection::Down: return {0, -length};
    case SwipeDirection::None: break;
    }
    return {0, 0};
}

int SignOf(SwipeDirection direction) { return direction == SwipeDirection::Left || direction == SwipeDirection::Down ? -1 : 1; }

}  // namespace

BoardPlayer::BoardPlayer(LevelGenerator& generator, std::optional<GameOverReason> lose, BotChoices& choices)
    : generator_(&generator), choices_(choices), lose_(lose), aimedAt_(lose)
{
    const Manager::GameManager& game = Game();
    timed_ = game.challengeType == CurrentChallengeType::BossChallenge && game.isGiantBossChallenge;
    if (lose_)
        for (GameOverReason reason : LossesAllowed(generator))
            if (reason != *lose_) otherLosses_.push_back(reason);
    way_ = TutorialRuns(generator) ? "tutorial" : HintRuns(generator) ? "guided hint" : "";
}

bool BoardPlayer::IsFor(const LevelGenerator& generator) const { return generator_.get() == &generator; }

void BoardPlayer::Resume(double now)
{
    // A fresh attempt of its own: its moves count from here.
    swipes_ = 0;
    sent_.reset();
    lose_.reset();
    otherLosses_.clear();
    replan_ = true;
    calmSince_.reset();
    notBefore_ = now + (timed_ ? levels::kHumanSecondsPerMove : 0.5);
}

BoardPlayer::Step BoardPlayer::Look(double now)
{
    LevelGenerator* generator = generator_.get();
    if (!problem_.empty() || !generator) return {};
    if (notBefore_ < 0) notBefore_ = now + (timed_ ? levels::kHumanSecondsToBegin : choices_.Seconds(0.3, 0.8));

    // 1. With its moves spent the board takes no swipe: the game over is on its way.
    if (!GamePlay::GamePlayManager::Is_Move_Available()) return {};
    // The board moves: wait until it has been still a moment.
    const bool hintMoves = HintRuns(*generator) && GamePlay::HintController::Instance()->moveAnim.IsActive();
    if (AnyCarSliding(*generator) || hintMoves || CarAtTheEdge(*generator)) {
        calmSince_.reset();
        return {};
    }
    if (!calmSince_) calmSince_ = now;
    const double settle = HintRuns(*generator) ? kHintSettleSeconds : kSettleSeconds;
    if (now - *calmSince_ < settle || now < notBefore_) return {};

    // 2. Whether the last swipe took, and whether the board came out as planned.
    if (sent_) {
        const Sent sent = *sent_;
        sent_.reset();
        if (Took(sent)) {
            ++swipes_;
            misses_ = 0;
            if (sent.fromPlan && !replan_) {
                Expect(sent.swipe);
                ++next_;
                if (!OnPlan()) replan_ = true;
            }
        } else if (++misses_ >= kMissesBeforeReplan) {
            misses_ = 0;
            replan_ = true;
        } else if (sent.fromPlan && !replan_ && !OnPlan()) {
            replan_ = true;  // the press moved some other car
        }
    }

    // 3. The next swipe.
    Step reset;
    std::optional<PlannedSwipe> swipe;
    bool fromPlan = false;
    if (TutorialRuns(*generator)) {
        swipe = Tutorial();
    } else if (HintRuns(*generator)) {
        swipe = Hint();
    } else if (lose_) {
        swipe = LoseStep(now, reset, fromPlan);
    } else {
        swipe = NextPlanned(reset);
        fromPlan = true;
    }
    if (reset.want == Want::Reset) return reset;
    if (!swipe) return {};
    return SwipeNow(*swipe, fromPlan, now);
}

BoardPlayer::Step BoardPlayer::SwipeNow(const PlannedSwipe& swipe, bool fromPlan, double now)
{
    VehicleController* car = CarInTheLot(*generator_, swipe.car);
    if (!car) {
        replan_ = replan_ || fromPlan;
        return {};
    }
    const auto at = ScreenPoint(*car);
    if (!at) {
        problem_ = "car " + swipe.car + " is not on screen";
        return {};
    }
    Sent sent;
    sent.swipe = swipe;
    sent.car = car;
    sent.slide = car->_infieldMove.id();
    sent.moves = Game().targetMoves;
    sent.fromPlan = fromPlan;
    if (HintRuns(*generator_)) sent.hintStep = GamePlay::HintController::Instance()->carNumber;
    sent_ = sent;
    calmSince_.reset();
    notBefore_ = now + (timed_ ? levels::kHumanSecondsPerMove : choices_.Seconds(0.15, 0.45));
    return {Want::Swipe, *at, *at + Drag(swipe.direction)};
}

bool BoardPlayer::Took(const Sent& sent) const
{
    const VehicleController* car = sent.car.get();
    if (!car || !InTheLot(*car)) return true;
    if (!(car->_infieldMove.id() == sent.slide)) return true;
    if (Game().targetMoves < sent.moves) return true;
    if (sent.hintStep >= 0) {
        const auto* hint = GamePlay::HintController::Instance();
        return !hint || hint->carNumber != sent.hintStep;
    }
    return false;
}

std::optional<PlannedSwipe> BoardPlayer::Tutorial()
{
    const auto* tutorial = GamePlay::FirstLevelTutorial::Instance();
    const std::string car = std::to_string(tutorial->carNumber);
    // The hand moves on once the car it showed is on its way.
    if (!CarInTheLot(*generator_, car)) return std::nullopt;
    return PlannedSwipe{car, tutorial->GetCarSwipe()};
}

std::optional<PlannedSwipe> BoardPlayer::Hint()
{
    auto* hint = GamePlay::HintController::Instance();
    const auto car = hint->vehicleIndexData.find(hint->Get_CurrentCarNumber());
    if (car == hint->vehicleIndexData.end() || !car->second) {
        problem_ = "the hint shows car number " + std::to_string(hint->Get_CurrentCarNumber()) + ", which is not on the board";
        return std::nullopt;
    }
    if (!InTheLot(*car->second)) return std::nullopt;
    return PlannedSwipe{car->second->gameObject().name(), hint->GetCarSwipe()};
}

void BoardPlayer::Replan()
{
    replan_ = false;
    ++replans_;
    next_ = 0;
    plan_ = PlanBoard(*generator_);
    planned_ = std::make_unique<LiveBoard>(ReadLiveBoard(*generator_));
    slider_ = std::make_unique<levels::Slider>(planned_->board);
    expected_ = levels::StartPositions(planned_->board);
}

void BoardPlayer::Expect(const PlannedSwipe& swipe)
{
    if (!planned_) return;
    for (std::size_t i = 0; i < planned_->names.size(); ++i) {
        if (planned_->names[i] != swipe.car) continue;
        const levels::SlideResult result = slider_->Slide(expected_, static_cast<int>(i), SignOf(swipe.direction));
        expected_[i] = result.Leaves() ? levels::kGone : result.position;
        return;
    }
}

bool BoardPlayer::OnPlan() const
{
    if (!planned_) return false;
    const LiveBoard live = ReadLiveBoard(*generator_);
    for (std::size_t i = 0; i < planned_->names.size(); ++i) {
        int seen = levels::kGone;
        for (std::size_t j = 0; j < live.names.size(); ++j)
            if (live.names[j] == planned_->names[i]) seen = live.board.cars[j].start;
        if ((seen == levels::kGone) != (expected_[i] == levels::kGone)) return false;
        if (seen != levels::kGone && std::abs(seen - expected_[i]) > 1) return false;
    }
    return true;
}

std::optional<PlannedSwipe> BoardPlayer::NextPlanned(Step& reset)
{
    if (GoalReached(*generator_)) return std::nullopt;
    if (replan_) {
        if (replans_ >= kPlansBeforeReset) {
            if (!resetAsked_) {
                resetAsked_ = true;
                reset.want = Want::Reset;
            } else {
                problem_ = "the board does not come out as planned";
            }
            return std::nullopt;
        }
        Replan();
        if (!plan_.ok()) {
            // Met mid-way the board may be too tangled to search; from its start it is not.
            if (!planned_->atStart && !resetAsked_) {
                resetAsked_ = true;
                reset.want = Want::Reset;
            } else {
                problem_ = "no plan: " + plan_.error;
            }
            return std::nullopt;
        }
    }
    if (next_ >= plan_.swipes.size()) {
        // Through the plan with the goal not reached: look again.
        replan_ = true;
        return std::nullopt;
    }
    const PlannedSwipe& swipe = plan_.swipes[next_];
    if (PedestrianInTheWay(*generator_, swipe)) return std::nullopt;
    return swipe;
}

void BoardPlayer::GiveUpLosing()
{
    if (!otherLosses_.empty()) {
        lose_ = aimedAt_ = otherLosses_.front();
        otherLosses_.erase(otherLosses_.begin());
        return;
    }
    lose_.reset();
    couldNotLose_ = true;
    replan_ = true;
}

std::optional<PlannedSwipe> BoardPlayer::LoseStep(double now, Step& reset, bool& fromPlan)
{
    const Manager::GameManager& game = Game();
    switch (*lose_) {
    case GameOverReason::OutOfMoves:
        // Once the last move is spent the game over is on its way.
        if (game.targetMoves <= 0) return std::nullopt;
        if (auto wasted = WastedSwipe(*generator_)) return wasted;
        GiveUpLosing();
        return std::nullopt;
    case GameOverReason::OutOfTime:
        // The clock runs from the first swipe; then it is left to run out.
        if (swipes_ > 0) return std::nullopt;
        if (auto wasted = WastedSwipe(*generator_)) return wasted;
        if (CarsInTheLot(*generator_).size() > 1) {
            fromPlan = true;
            return NextPlanned(reset);
        }
        GiveUpLosing();
        return std::nullopt;
    case GameOverReason::HitPerson:
        if (auto hit = SwipeIntoPedestrian(*generator_)) {
            lookingSince_ = -1;
            replan_ = true;  // should it miss, the board has changed
            return hit;
        }
        if (lookingSince_ < 0) lookingSince_ = now;
        if (now - lookingSince_ < kPedestrianPatience) return std::nullopt;
        // Nobody walked into a car's way: a move of the plan, then look again, while there are
        // cars enough for another try.
        if (CarsInTheLot(*generator_).size() <= 1) {
            GiveUpLosing();
            return std::nullopt;
        }
        lookingSince_ = now;
        fromPlan = true;
        return NextPlanned(reset);
    }
    return std::nullopt;
}

}  // namespace autoplay
