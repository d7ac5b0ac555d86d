/*
 * Runs a particle emitter from birth to death. Update passes the frame time to Simulate, which
 * ages and moves the living particles, erases the expired ones, then works out how many the rate
 * and the bursts owe and hands that to Emit, which calls Spawn for each. Colours and sizes wait
 * until particles() is read, with looksStale_ as the signal between the two. Play resets the cycle
 * clock, the emission debt and the burst flags.
 */
#include "platform/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.f;

// Keys must be in ascending time order; outside their span the first or last value holds. With
// keys (0, 1) and (0.5, 3), t = 0.25 gives u = 0.5 and the value 2.
template <class T>
T Interpolate(const std::vector<std::pair<float, T>>& keys, float t, T fallback)
{
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            const float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.f;
            return v0 + (v1 - v0) * u;
        }
    }
    return keys.back().second;
}

// Two unit vectors at right angles to `axis`.
void Basis(const Vec3& axis, Vec3& u, Vec3& v)
{
    // The helper must not lie near the axis, or the cross product shrinks towards zero and cannot
    // be normalized.
    const Vec3 helper = std::abs(axis.y) < 0.99f ? Vec3{0.f, 1.f, 0.f} : Vec3{1.f, 0.f, 0.f};
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}

}  // namespace

float ParticleSystem::Range::Draw() const { return min == max ? min : Random::Range(min, max); }

void ParticleSystem::OnEnable()
{
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play()
{
    // A call during emission changes nothing, but after emission has ended it restarts the cycle
    // even with old particles in flight.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.f;
    emitDebt_ = 0.0;
    burstFired_.assign(bursts.size(), false);
}

void ParticleSystem::Stop(bool clear)
{
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count)
{
    // At maxParticles the rest of the request is dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn()
{
    Particle p;
    // The floor keeps age / lifetime finite in particles().
    p.lifetime = std::max(1e-4f, startLifetime.Draw());
    const float speed = startSpeed.Draw();
    p.startSize = p.size = startSize.Draw();
    p.rotation = startRotation.Draw();
    p.spin = rotationSpeed.Draw();
    p.startColor = p.color = startColor;
    if (!startColors.empty())
        p.startColor = p.color = startColors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(startColors.size())))];

    const Vec3 axis = glm::length(direction) > 0.f ? glm::normalize(direction) : Vec3{0.f, 1.f, 0.f};
    Vec3 position{0.f}, heading = axis;
    switch (shape) {
    case Shape::Cone: {
        Vec3 u, v;
        Basis(axis, u, v);
        const float around = Random::Range(0.f, 360.f) * kDegrees;
        const float spread = Random::Range(0.f, angle) * kDegrees;
        // The square root spreads births evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float distance = radius * std::sqrt(Random::Value());
        const Vec3 side = u * std::cos(around) + v * std::sin(around);
        position = side * distance;
        heading = axis * std::cos(spread) + side * std::sin(spread);
        break;
    }
    case Shape::Sphere: {
        const float z = Random::Range(-1.f, 1.f);
        const float around = Random::Range(0.f, 360.f) * kDegrees;
        const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
        heading = {ring * std::cos(around), ring * std::sin(around), z};
        // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands at
        // half the radius.
        position = heading * (radius * std::cbrt(Random::Value()));
        break;
    }
    case Shape::Circle: {
        const float centre = std::atan2(axis.y, axis.x);
        const float a = centre + Random::Range(-0.5f, 0.5f) * arc * kDegrees;
        heading = {std::cos(a), std::sin(a), 0.f};
        position = heading * (radius * std::sqrt(Random::Value()));
        break;
    }
    case Shape::Box:
        position = {Random::Range(-0.5f, 0.5f) * boxSize.x, Random::Range(-0.5f, 0.5f) * boxSize.y,
                    Random::Range(-0.5f, 0.5f) * boxSize.z};
        break;
    }
    p.velocity = heading * speed;
    p.position = position;
    // World particles are converted once, at birth, so moving the emitter later does not carry
    // them along.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    particles_.push_back(p);
}

const std::vector<Particle>& ParticleSystem::particles() const
{
    if (!looksStale_) return particles_;
    looksStale_ = false;
    for (Particle& p : particles_) {
        // One born in the last step keeps its start colour and size until it has aged.
        if (p.age <= 0.f) continue;
        const float t = std::min(1.f, p.age / p.lifetime);
        p.color = p.startColor * Interpolate(colorOverLifetime, t, Vec4{1.f});
        p.size = p.startSize * Interpolate(sizeOverLifetime, t, 1.f);
    }
    return particles_;
}

void ParticleSystem::Simulate(float seconds)
{
    // A zero step still goes through and can fire a burst that is due at the current time.
    if (seconds < 0.f) return;
    // Existing particles move first; those born this step start at their spawn point.
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.spin * seconds;
    }
    looksStale_ = looksStale_ || !particles_.empty();
    // Expired particles go before emission, so their places under maxParticles are free for this
    // step's births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        float remaining = seconds;
        // Walk the step cycle by cycle so a looping system fires its bursts every round.
        for (int guard = 0; guard < 1000; ++guard) {
            // With a 5 second cycle, time_ at 4.9 and 0.3 remaining, this pass takes 0.1 and the
            // next 0.2. Time left after the last allowed pass is dropped.
            const float step = std::min(remaining, cycle - time_);
            time_ += step;
            remaining -= step;
            // Fractions carry over: rate 10 with steps of 0.016 adds 0.16 each time, so the
            // seventh step reaches 1.12, emits one and keeps 0.12.
            emitDebt_ += static_cast<double>(rateOverTime) * step;
            const auto due = static_cast<int>(std::floor(emitDebt_ + 1e-6));
            if (due > 0) {
                emitDebt_ -= due;
                Emit(due);
            }
            // The list can be edited while playing; the flags must match its size before they are
            // indexed, and resizing rearms every burst.
            if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), false);
            for (std::size_t i = 0; i < bursts.size(); ++i) {
                if (!burstFired_[i] && time_ + 1e-6f >= bursts[i].time) {
                    burstFired_[i] = true;
                    Emit(bursts[i].count);
                }
            }
            if (time_ + 1e-6f < cycle) break;
            if (!loop) {
                emitting_ = false;
                break;
            }
            time_ = 0.f;
            burstFired_.assign(bursts.size(), false);
            // When the step ends exactly on the cycle's end, bursts at time 0 of the next round
            // wait for the next call.
            if (remaining <= 0.f) break;
        }
    }
    // A system that runs out by itself counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
