#pragma once
// Vector and rotation helpers. Euler angles are in degrees and applied z, then x, then y
// (the usual game-engine order), so a yaw of 90 turns +z towards +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float kEpsilon = 1e-5f;

Quat Identity();
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
// Angles in [0, 360), as an inspector shows them.
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) looks along `forward` with `up` kept as close as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3{0, 1, 0});
// Angle between two rotations in degrees.
float Angle(const Quat& a, const Quat& b);

float DeltaAngle(float fromDegrees, float toDegrees);  // shortest signed difference in (-180, 180]
float Repeat(float t, float length);
bool Approximately(float a, float b, float tolerance = kEpsilon);
bool Approximately(const Vec3& a, const Vec3& b, float tolerance = kEpsilon);

inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Right() { return {1, 0, 0}; }

}  // namespace math
}  // namespace engine
