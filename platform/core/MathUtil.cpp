/*
 * Builds rotations from angles, axes or directions and reads angles back from them. Euler and
 * EulerAngles are a pair: both rest on the order y * x * z, so a change to one needs the matching
 * change in the other.
 */
#include "platform/core/MathUtil.h"

#include <cmath>

namespace engine::math {

Quat Identity() { return Quat{1, 0, 0, 0}; }

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat Euler(const Vec3& d) { return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1}); }

// floor rounds down, so negatives wrap upward: Repeat(-30, 360) is -30 + 360 = 330.
float Repeat(float t, float length) { return t - std::floor(t / length) * length; }

Vec3 EulerAngles(const Quat& q)
{
    // Rotation matrix of R = Ry * Rx * Rz; read the angles back from its entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.9999995f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Only y - z can be read at x = 90, and only y + z at x = -90.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto wrap = [](float rad) {
        float deg = Repeat(glm::degrees(rad), 360.f);
        // A tiny negative angle would otherwise read as nearly 360.
        return deg >= 360.f - 1e-4f ? 0.f : deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up)
{
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // up is parallel to forward here, so the x axis stands in for it.
    if (glm::length(r) < kEpsilon) r = glm::cross(Vec3{1, 0, 0}, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

float Angle(const Quat& a, const Quat& b)
{
    // q and -q are the same rotation, hence abs; min keeps rounding from pushing acos out of its
    // domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return glm::degrees(2.f * std::acos(d));
}

float DeltaAngle(float fromDegrees, float toDegrees)
{
    float delta = Repeat(toDegrees - fromDegrees, 360.f);
    // From 10 to 350, 340 becomes -20; exactly 180 stays.
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

bool Approximately(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

bool Approximately(const Vec3& a, const Vec3& b, float tolerance)
{
    return Approximately(a.x, b.x, tolerance) && Approximately(a.y, b.y, tolerance) && Approximately(a.z, b.z, tolerance);
}

}  // namespace engine::math
