#pragma once
// Small helpers the board's art code shares: colours, placements, a seeded random stream that
// leaves the game's own untouched, and the swatch atlas the car textures follow.
#include <cstdint>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/core/Xoshiro256.h"
#include "platform/render/MeshBuilder.h"

namespace GamePlay::Art {

inline engine::Vec4 Rgb(int r, int g, int b, float a = 1.f)
{
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, a};
}
inline engine::Vec4 Hex(std::uint32_t rgb) { return Rgb(int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff)); }
inline engine::Vec4 Shade(const engine::Vec4& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
inline engine::Vec4 Mix(const engine::Vec4& a, const engine::Vec4& b, float t) { return glm::mix(a, b, t); }

inline engine::Mat4 At(const engine::Vec3& p, const engine::Quat& q = engine::math::Identity(),
                       const engine::Vec3& scale = engine::Vec3{1.f})
{
    return engine::MeshBuilder::Placement(p, q, scale);
}
inline engine::Quat Yaw(float degrees) { return engine::math::Euler(0, degrees, 0); }

// A box with its edges rounded: a chamfer for small radii, two steps for big ones, which is all
// the camera's distance shows.
inline engine::Mesh Rounded(const engine::Vec3& size, float bevel = 0.f)
{
    return engine::MeshBuilder::Box(size, bevel, bevel >= 1.2f ? 2 : 1);
}

// Art's own random numbers: the same for a seed on every run, and no draw from engine::Random,
// whose stream the game's rules depend on.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : rng_(seed) {}
    float Unit() { return static_cast<float>(rng_.Next() >> 40) / static_cast<float>(1ull << 24); }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Pick(int count) { return rng_.Range(0, count); }

private:
    engine::Xoshiro256 rng_;
};

// Car textures are atlases of four flat swatches; car parts point their uv at one of them, so a
// car's body, trim and details take the colours of whichever texture the car is given.
enum class Swatch { Body, Accent, Plain, Trim };
inline engine::Vec2 SwatchUv(Swatch s)
{
    switch (s) {
    case Swatch::Body: return {0.25f, 0.25f};
    case Swatch::Accent: return {0.75f, 0.25f};
    case Swatch::Plain: return {0.25f, 0.75f};  // white: the part shows its own vertex colour
    case Swatch::Trim: return {0.75f, 0.75f};
    }
    return {0.25f, 0.75f};
}
// A copy of `part` sampling only swatch `s`.
inline engine::Mesh OnSwatch(engine::Mesh part, Swatch s)
{
    const engine::Vec2 uv = SwatchUv(s);
    for (auto& v : part.uvs) v = uv;
    return part;
}

}  // namespace GamePlay::Art
