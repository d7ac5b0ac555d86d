#include "tools/autoplay/Losing.h"

#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "play/VehicleController.h"
#include "tools/autoplay/CarWays.h"

namespace autoplay {

using GamePlay::VehicleController;
using Manager::CurrentChallengeType;

namespace {

// A pedestrian walks about ten units a second and a sliding car needs up to half a second to
// cross the lot: a pedestrian this close to the way may be in it by the time the car is there.
// The solver's moves never cross a walkway, so for them only a pedestrian at the very edge of
// its path counts.
constexpr float kPedestrianMargin = 8.f;
constexpr float kWalkwayEdgeMargin = 3.f;
constexpr float kBesideTheLane = 1.f;

}  // namespace

std::vector<GameOverReason> LossesAllowed(const GamePlay::LevelGenerator& generator)
{
    std::vector<GameOverReason> reasons;
    const Manager::GameManager* game = Manager::GameManager::Instance.get();
    if (!game) return reasons;
    // A pedestrian can be hit only by a car whose lane crosses its walk.
    for (const VehicleController* car : CarsInTheLot(generator))
        if (LaneCrossesAWalk(*car)) {
            reasons.push_back(GameOverReason::HitPerson);
            break;
        }
    const bool movesLimited = game->challengeType == CurrentChallengeType::Level
                                  ? Manager::CommonGameData::LevelNumber() > game->startMoveInLevel
                                  : game->challengeType == CurrentChallengeType::BossChallenge && !game->isGiantBossChallenge;
    if (movesLimited) reasons.push_back(GameOverReason::OutOfMoves);
    if (game->challengeType == CurrentChallengeType::BossChallenge && game->isGiantBossChallenge)
        reasons.push_back(GameOverReason::OutOfTime);
    return reasons;
}

std::optional<PlannedSwipe> WastedSwipe(const GamePlay::LevelGenerator& generator)
{
    std::optional<PlannedSwipe> best;
    float least = 0.f;
    const auto bodies = WalkingPedestrians();
    for (const VehicleController* car : CarsInTheLot(generator))
        for (GamePlay::SwipeDirection direction : SwipesAlong(*car)) {
            const auto way = WayOf(*car, direction);
            // Nor into a pedestrian: that would lose the board for another reason.
            if (!way || way->leaves || AnyNear(bodies, way->sweep, kPedestrianMargin)) continue;
            if (!best || way->travel < least) {
                best = PlannedSwipe{car->gameObject().name(), direction};
                least = way->travel;
            }
        }
    return best;
}

std::optional<PlannedSwipe> SwipeIntoPedestrian(const GamePlay::LevelGenerator& generator)
{
    const auto bodies = WalkingPedestrians();
    if (bodies.empty()) return std::nullopt;
    for (const VehicleController* car : CarsInTheLot(generator))
        for (GamePlay::SwipeDirection direction : SwipesAlong(*car)) {
            const auto way = WayOf(*car, direction);
            if (way && way->travel > 0.f && AnySquarelyIn(bodies, way->sweep))
                return PlannedSwipe{car->gameObject().name(), direction};
        }
    return std::nullopt;
}

bool PedestrianInTheWay(const GamePlay::LevelGenerator& generator, const PlannedSwipe& swipe)
{
    const VehicleController* car = CarInTheLot(generator, swipe.car);
    if (!car) return false;
    const auto way = WayOf(*car, swipe.direction);
    if (!way) return false;
    // Ahead of the car the margin counts; beside its lane only a body that reaches into it: a
    // walk may run along a lane a few units off, and its pedestrian never steps in.
    const bool alongX = swipe.direction == GamePlay::SwipeDirection::Left || swipe.direction == GamePlay::SwipeDirection::Right;
    for (const engine::Bounds& body : WalkingPedestrians()) {
        const auto gap = glm::abs(body.center - way->sweep.center) - body.extents - way->sweep.extents;
        const float ahead = alongX ? gap.x : gap.z, beside = alongX ? gap.z : gap.x;
        if (ahead < kWalkwayEdgeMargin && beside < kBesideTheLane) return true;
    }
    return false;
}

const char* Describe(GameOverReason reason)
{
    switch (reason) {
    case GameOverReason::HitPerson: return "hit a person";
    case GameOverReason::OutOfMoves: return "out of moves";
    case GameOverReason::OutOfTime: return "out of time";
    }
    return "lost";
}

}  // namespace autoplay
