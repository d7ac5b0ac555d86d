// Car emoji reactions and the rain cycle.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/ParticleSystem.h"
#include "play/EmojiAnimationController.h"
#include "play/GamePlayManager.h"
#include "play/RainController.h"
#include "play/VehicleController.h"
#include "tests/level/board/GameFixture.h"
#include "tests/support/EngineTest.h"

using namespace GamePlay;
using board_testing::GameFixture;

namespace {

// Checks the emoji shown above cars and the weather, both of which depend on random draws. The
// emoji tests ask the rules for reactions on a built board and then look up the live emoji
// objects. The rain test needs no board: it builds a controller with two particle systems and
// records the time of each switch between dry and wet. Chance is handled by many requests or by
// fixed seeds.
class Reactions : public GameFixture {};

TEST_F(Reactions, SevenRequestsInTenShowAnEmojiThatIsGoneAfterThreePointFourSeconds)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    auto& rules = *GamePlayManager::Instance();
    engine::GameObject& car = game.Car("0")->gameObject();
    constexpr int kRequests = 2000;
    for (int i = 0; i < kRequests; ++i) rules.Set_Emoji_For_Car(car, EmojiCarType::InsideCar);
    const auto shown = engine::FindObjectsOfType<EmojiAnimationController>().size();
    // About 1400 of the 2000 requests should show an emoji. The tolerance of 0.04 is 80 emojis,
    // roughly four standard deviations, so chance alone rarely fails the test.
    EXPECT_NEAR(static_cast<double>(shown) / kRequests, 0.7, 0.04);
    for (auto* emoji : engine::FindObjectsOfType<EmojiAnimationController>()) {
        ASSERT_EQ(emoji->transform().parent(), &car.transform());
        ASSERT_TRUE(emoji->spriteRenderer->sprite);
    }
    // 3.3 s and 3.5 s bracket the lifetime of 3.4 s: all are still there at the first look and
    // none at the second.
    game.RunFor(3.3f);
    EXPECT_EQ(engine::FindObjectsOfType<EmojiAnimationController>().size(), shown);
    game.RunFor(0.2f);
    EXPECT_TRUE(engine::FindObjectsOfType<EmojiAnimationController>().empty());
}

TEST_F(Reactions, AnEmojiKeepsFacingTheCameraOnATurningCar)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    engine::GameObject& car = game.Car("0")->gameObject();
    // A fixed seed makes the draws repeatable. The loop is needed because a single request may
    // show nothing.
    engine::Random::Seed(3);
    while (engine::FindObjectsOfType<EmojiAnimationController>().empty())
        GamePlayManager::Instance()->Set_Emoji_For_Car(car, EmojiCarType::WaitCar);
    auto* emoji = engine::FindObjectsOfType<EmojiAnimationController>().front();
    car.transform().SetEulerAngles({0, 135, 0});
    game.Frames(2);
    // The emoji is a child of the car, yet its world rotation stays at 64 degrees about x while
    // the car is turned by 135 about y.
    EXPECT_LT(engine::math::Angle(emoji->transform().rotation(), engine::math::Euler(64, 0, 0)), 0.01f);
    EXPECT_NEAR(emoji->transform().position().y, car.transform().position().y + 30.f, 1e-3f);
}

// Needs only the engine, without a level.
class Rain : public testing_support::EngineTest {};

TEST_F(Rain, DrySpellsOfThirtyOrThirtyFiveSecondsAndShowersOfTwoMinutes)
{
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SetUp();
        engine::Random::Seed(seed);
        auto& weather = engine::GameObject::Create("Weather");
        auto& rain = engine::GameObject::Create("Rain", &weather.transform()).AddComponent<engine::ParticleSystem>();
        auto& rings = engine::GameObject::Create("Rings", &weather.transform()).AddComponent<engine::ParticleSystem>();
        auto& controller = weather.AddComponent<RainController>();
        controller.rain = &rain;
        controller.rainDropRing = &rings;
        Frames(1);
        const float start = engine::Time::time();
        EXPECT_EQ(rain.rateOverTime, 0.f);
        std::vector<float> changes;
        bool raining = false;
        // The bound of 24000 steps of 0.05 s is 1200 s, far more than the roughly 200 s that three
        // changes take; it ends the loop if the weather never changes.
        for (int frame = 0; frame < 60 * 400 && changes.size() < 3; ++frame) {
            Frames(1, 0.05f);
            // Only a flip of the flag is recorded, so three entries mark the end of a dry spell,
            // of a shower and of the next dry spell.
            if (controller._isRainStart != raining) {
                raining = controller._isRainStart;
                changes.push_back(engine::Time::time() - start);
                EXPECT_EQ(rain.rateOverTime, raining ? 100.f : 0.f);
                EXPECT_EQ(rings.rateOverTime, raining ? 125.f : 0.f);
            }
        }
        ASSERT_EQ(changes.size(), 3u) << seed;
        // Rounding to whole seconds absorbs the error of the time step, so the dry spells can be
        // compared exactly.
        const float dry = std::round(changes[0]), shower = std::round(changes[1] - changes[0]),
                    nextDry = std::round(changes[2] - changes[1]);
        EXPECT_TRUE(dry == 30.f || dry == 35.f) << seed << ": " << dry;
        EXPECT_GE(shower, 115.f) << seed;
        EXPECT_LE(shower, 130.f) << seed;
        EXPECT_TRUE(nextDry == 30.f || nextDry == 35.f) << seed << ": " << nextDry;
        TearDown();
    }
}

}  // namespace
