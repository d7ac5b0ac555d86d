#pragma once
// The small value types that tween options are made of.
#include <cstdint>

namespace engine::tween {

// What a tween does when it starts another round.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play backwards to the start value, then forwards again
    Incremental,  // continue from the end value by the same change
};

// Where in the frame a tween advances.
enum class UpdateType {
    Frame,        // FramePhase::Tweens, by the frame's deltaTime
    PhysicsStep,  // FramePhase::FixedTweens, by the fixed 0.02 s step
};

// How a rotation to Euler angles picks its way.
enum class RotateMode {
    Fast,           // each angle takes the short way round (350 to 10 turns +20)
    FastBeyond360,  // plain interpolation of the numbers (350 to 10 turns -340; 0 to 720 spins twice)
};

enum class PathType {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

// A tween's slot and the generation that slot had when the tween was made; zero is none.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

}  // namespace engine::tween
