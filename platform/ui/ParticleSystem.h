#pragma once
// A particle effect as plain data: an emitter that spawns particles at a rate and in bursts,
// and a simulation that moves, ages, colours and sizes them. The renderer draws particles();
// nothing here draws. Draws come from engine::Random, so a seeded run repeats exactly.
//
// Used for the level-won celebration, the bump puffs and the rain (whose emission rate the
// weather switches between 0 and a shower's rate while the system keeps playing).
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

namespace engine {

struct Particle {
    Vec3 position{0.f};  // in the system's simulation space
    Vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float startSize = 1.f;
    float size = 1.f;
    float rotation = 0.f;  // degrees about the view axis
    float spin = 0.f;      // degrees per second
    Vec4 startColor{1.f};
    Vec4 color{1.f};
};

class ParticleSystem : public Component {
public:
    struct Range {
        float min = 0.f, max = 0.f;
        float Draw() const;
    };
    struct Burst {
        float time = 0.f;  // seconds into the cycle
        int count = 0;
    };
    enum class Shape {
        Cone,    // from a disc of `radius` across `direction`, spreading up to `angle` degrees from it
        Sphere,  // from inside a ball of `radius`, outwards in every direction
        Circle,  // in the x-y plane (screen effects): from a disc of `radius`, outwards within
                 // `arc` degrees centred on `direction`
        Box,     // from anywhere in `boxSize`, along `direction`
    };
    enum class SimulationSpace { Local, World };

    // Main.
    float duration = 5.f;
    bool loop = true;
    bool playOnAwake = true;
    Range startLifetime{5.f, 5.f};
    Range startSpeed{5.f, 5.f};
    Range startSize{1.f, 1.f};
    Range startRotation{0.f, 0.f};
    Vec4 startColor{1.f};
    // When not empty, each particle takes one of these at random in place of startColor.
    std::vector<Vec4> startColors;
    Range rotationSpeed{0.f, 0.f};  // degrees per second, drawn per particle
    Vec3 gravity{0.f};              // acceleration in simulation space, units per second squared
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;

    // Emission.
    float rateOverTime = 10.f;  // particles per second
    std::vector<Burst> bursts;

    // Shape.
    Shape shape = Shape::Cone;
    Vec3 direction{0.f, 1.f, 0.f};
    float radius = 0.f;
    float angle = 25.f;
    float arc = 360.f;
    Vec3 boxSize{1.f};

    // Interface particles: drawn with this picture instead of a soft dot (confetti pieces).
    ui::Sprite sprite;

    // Over the lifetime (t from 0 at birth to 1 at death); empty lists leave the start values.
    std::vector<std::pair<float, Vec4>> colorOverLifetime;  // multiplies startColor
    std::vector<std::pair<float, float>> sizeOverLifetime;  // multiplies startSize

    void Play();
    // Stops emitting; particles in flight finish their lives unless cleared.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Spawns particles now, playing or not.
    void Emit(int count);
    // Moves the effect on by `seconds` (Update does this with the frame time).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    float time() const { return time_; }

    // Colours and sizes are worked out here, for the particles that aged since the last read:
    // a headless run never draws them.
    const std::vector<Particle>& particles() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void Update() override;

private:
    void Spawn();

    mutable std::vector<Particle> particles_;
    mutable bool looksStale_ = false;
    std::vector<bool> burstFired_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.f;
    double emitDebt_ = 0.0;
};

}  // namespace engine
