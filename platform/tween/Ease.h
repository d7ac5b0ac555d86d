#pragma once
// The easing table: one transition curve per ease, shared by every tween and sequence.
// Every curve maps 0 to exactly 0 and 1 to exactly 1, so a tween always lands on its end value.
#include <string_view>

namespace engine::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// How far the Back curves swing past their ends (the customary 1.70158, about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for t in [0, 1]; t outside is clamped. Back and Elastic may leave [0, 1] in between.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

std::string_view ToString(Ease ease);

}  // namespace engine::tween
