// Particle effects: bursts and rates spawn the right counts, particles live their lifetime,
// and a seeded run repeats exactly.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/scene/Transform.h"
#include "platform/ui/ParticleSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Checks the particle system by stepping simulated time and reading back its counts, flags and
// live particles. Most tests start from one shared confetti setup and override the few settings
// they measure, collapsing random ranges to a single value where an exact result is wanted. The
// rain and trail tests build their own emitters with the emission rate at zero, so that particles
// appear only when the test asks for them. Settings are changed on a running system too, and the
// next steps must pick them up.
class Particles : public testing_support::EngineTest {
protected:
    // The level-won celebration: one burst of confetti that falls and fades.
    ParticleSystem& Celebration()
    {
        auto& ps = GameObject::Create("Confetti").AddComponent<ParticleSystem>();
        ps.loop = false;
        ps.duration = 1.f;
        ps.rateOverTime = 0.f;
        // Times are seconds into the run and must lie within the duration: 40 pieces at the start
        // and 10 more at 0.5.
        ps.bursts = {{0.f, 40}, {0.5f, 10}};
        ps.startLifetime = {1.f, 2.f};
        ps.startSpeed = {200.f, 400.f};
        ps.startSize = {10.f, 20.f};
        ps.shape = ParticleSystem::Shape::Circle;
        ps.arc = 90.f;
        ps.gravity = {0.f, -600.f, 0.f};
        ps.colorOverLifetime = {{0.f, Vec4{1.f}}, {1.f, Vec4{1.f, 1.f, 1.f, 0.f}}};
        return ps;
    }
};

TEST_F(Particles, BurstsSpawnOnTimeAndEveryParticleDiesWithinItsLifetime)
{
    ParticleSystem& ps = Celebration();
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 40);
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.lifetime, 1.f);
        EXPECT_LE(p.lifetime, 2.f);
        // The arc reaches 45 degrees either side of up, so sideways speed can't exceed upward
        // speed. This holds only for newborn particles, because gravity soon lowers y.
        EXPECT_GE(p.velocity.y, 0.f);  // a 90-degree arc around straight up
        EXPECT_LE(std::abs(p.velocity.x), p.velocity.y + 1e-3f);
    }
    RunFor(0.5f);
    // The shortest lifetime is 1 second, so none of the first 40 has died yet and the count is
    // exactly 40 + 10.
    EXPECT_EQ(ps.particleCount(), 50);
    EXPECT_FALSE(ps.isEmitting() && ps.time() > 1.f);
    RunFor(0.6f);
    EXPECT_FALSE(ps.isEmitting());  // one second, no loop
    // Pieces from the second burst live until at least 0.5 + 1 = 1.5 seconds, so some surely
    // remain at about 1.1.
    EXPECT_TRUE(ps.isPlaying());    // until the last particle is gone
    RunFor(2.f);
    // The last possible death is at 0.5 + 2 = 2.5 seconds, well before the roughly 3.1 reached
    // here.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(Particles, ParticlesFallAndFadeOverTheirLife)
{
    ParticleSystem& ps = Celebration();
    ps.bursts = {{0.f, 1}};
    ps.startLifetime = {2.f, 2.f};
    ps.startSpeed = {100.f, 100.f};
    ps.arc = 0.f;  // straight up
    Frames(1);
    RunFor(1.f);
    ASSERT_EQ(ps.particleCount(), 1);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(p.velocity.y, 100.f - 600.f, 1.f);
    EXPECT_NEAR(p.position.y, 100.f - 300.f, 12.f);  // integrated per frame, close to the exact fall
    // The colour is worked out when read: read again after more of its life, it has moved on.
    RunFor(0.5f);
    // Age 1.5 of 2 seconds leaves a quarter of the fade.
    EXPECT_NEAR(ps.particles()[0].color.a, 0.25f, 0.02f);
    ps.sizeOverLifetime = {{0.f, 1.f}, {1.f, 0.f}};
    RunFor(0.25f);
    // The curve also applies to a particle already in flight: at age 1.75 of 2, the size factor is
    // 1 - 0.875 = 0.125.
    EXPECT_NEAR(ps.particles()[0].size / ps.particles()[0].startSize, 0.125f, 0.02f);
}

TEST_F(Particles, RateOverTimeSpawnsThatManyPerSecondAndCanBeSwitchedOff)
{
    // Rain keeps playing; the weather turns its rate up and down.
    auto& rain = GameObject::Create("Rain").AddComponent<ParticleSystem>();
    // Longer than the whole test, so no drop expires and the counts below reflect spawning alone.
    rain.startLifetime = {10.f, 10.f};
    rain.rateOverTime = 0.f;
    rain.shape = ParticleSystem::Shape::Box;
    rain.boxSize = {100.f, 0.f, 100.f};
    rain.direction = {0.f, -1.f, 0.f};
    RunFor(1.f);
    EXPECT_EQ(rain.particleCount(), 0);
    rain.rateOverTime = 100.f;
    RunFor(1.f);
    EXPECT_EQ(rain.particleCount(), 100);
    rain.rateOverTime = 0.f;
    RunFor(1.f);
    EXPECT_EQ(rain.particleCount(), 100);  // drops in the air keep falling
    EXPECT_TRUE(rain.isPlaying());
    rain.Stop(/*clear=*/true);
    EXPECT_EQ(rain.particleCount(), 0);
    rain.maxParticles = 30;
    // A direct emit is held to the cap as well: 50 requested, 30 kept.
    rain.Emit(50);
    EXPECT_EQ(rain.particleCount(), 30);
}

TEST_F(Particles, SameSeedSameParticles)
{
    auto run = [this](std::uint64_t seed) {
        Engine::Get().Reset();
        Random::Seed(seed);
        ParticleSystem& ps = Celebration();
        ps.loop = true;  // bursts come again every second
        RunFor(2.5f);
        // The lambda returns by value, so each result is a copy that doesn't depend on the system
        // once the next run resets the engine.
        return ps.particles();
    };
    const auto a = run(7);
    const auto b = run(7);
    const auto c = run(8);
    ASSERT_EQ(a.size(), b.size());
    // Without this an empty run would pass the loop below unchecked.
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    }
    EXPECT_NE(a.front().position, c.front().position);
}

TEST_F(Particles, ConfettiTakesItsColoursFromTheListAndSpins)
{
    ParticleSystem& ps = Celebration();
    const std::vector<Vec4> palette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    ps.startColors = palette;
    ps.rotationSpeed = {90.f, 90.f};
    // The lookup below compares colours exactly, so no fade may alter the picked one.
    ps.colorOverLifetime.clear();
    Frames(1);
    ASSERT_EQ(ps.particleCount(), 40);
    std::vector<int> seen(3, 0);
    for (const Particle& p : ps.particles()) {
        const auto found = std::find(palette.begin(), palette.end(), p.color);
        ASSERT_NE(found, palette.end());
        ++seen[static_cast<std::size_t>(found - palette.begin())];
        EXPECT_EQ(p.rotation, 0.f) << "born this frame";
    }
    EXPECT_GT(*std::min_element(seen.begin(), seen.end()), 0) << "every colour turns up among forty pieces";
    ps.Simulate(0.5f);
    // Half a second at 90 degrees per second; every lifetime is at least 1 second, so the first
    // piece is still there.
    EXPECT_NEAR(ps.particles()[0].rotation, 45.f, 1e-3f);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingEmitter)
{
    auto& trail = GameObject::Create("Trail").AddComponent<ParticleSystem>();
    trail.simulationSpace = ParticleSystem::SimulationSpace::World;
    trail.startSpeed = {0.f, 0.f};
    trail.startLifetime = {5.f, 5.f};
    trail.rateOverTime = 0.f;
    trail.transform().SetPosition({10.f, 0.f, 0.f});
    // Must come between the two moves: the particle has no speed, so its x of 10 records where the
    // emitter stood at this call.
    trail.Emit(1);
    trail.transform().SetPosition({50.f, 0.f, 0.f});
    Frames(3);
    EXPECT_NEAR(trail.particles()[0].position.x, 10.f, 1e-4f);
}

}  // namespace
