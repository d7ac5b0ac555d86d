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
    return way && AnyNear(WalkingPedestrians(), way->sweep, kWalkwayEdgeMargin);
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
