#pragma once
// The value types a tween can drive, and how each is blended. Blends are exact at both ends.
#include <any>
#include <cmath>
#include <optional>
#include <type_traits>

#include "platform/core/MathUtil.h"

namespace engine::tween {

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Vec4> || std::is_same_v<T, Quat>;

namespace detail {

template <TweenValue T>
T Blend(const T& a, const T& b, float e)
{
    if (e == 0.f) return a;
    if (e == 1.f) return b;
    if constexpr (std::is_same_v<T, Quat>) {
        return glm::slerp(a, b, e);
    } else if constexpr (std::is_same_v<T, int>) {
        return static_cast<int>(std::lround(static_cast<double>(a) * (1.0 - e) + static_cast<double>(b) * e));
    } else {
        return a * (1.f - e) + b * e;
    }
}

// `start` moved on by `offset`: a sum, or for rotations the offset applied after the start.
template <TweenValue T>
T Offset(const T& start, const T& offset)
{
    if constexpr (std::is_same_v<T, Quat>) return start * offset;
    else return start + offset;
}

// Round `round` of an incremental loop: the whole change is added once per finished round.
template <TweenValue T>
T Increment(const T& start, const T& end, int round, float e)
{
    if (round <= 0) return Blend(start, end, e);
    if constexpr (std::is_same_v<T, Quat>) {
        return Blend(start, end, e);  // rotations repeat instead
    } else if constexpr (std::is_same_v<T, int>) {
        const double rounds = round + static_cast<double>(e);
        return static_cast<int>(std::lround(static_cast<double>(start) + static_cast<double>(end - start) * rounds));
    } else {
        return start + (end - start) * (static_cast<float>(round) + e);
    }
}

// A value given to From(), converted to the tween's type when that makes sense.
template <TweenValue T>
std::optional<T> FromAny(const std::any& value)
{
    if (const T* exact = std::any_cast<T>(&value)) return *exact;
    if constexpr (std::is_same_v<T, float>) {
        if (const int* i = std::any_cast<int>(&value)) return static_cast<float>(*i);
    }
    if constexpr (std::is_same_v<T, int>) {
        if (const float* f = std::any_cast<float>(&value)) return static_cast<int>(std::lround(*f));
    }
    return std::nullopt;
}

}  // namespace detail
}  // namespace engine::tween
