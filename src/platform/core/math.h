#pragma once
// Vector and rotation maths in the engine's convention: Y up, +Z forward, +X right, angles in
// degrees; Euler angles are pitch about X, heading about Y and roll about Z, applied roll first,
// then pitch, then heading (rotation = heading * pitch * roll).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

inline Quat identityQuat() {
  return Quat(1, 0, 0, 0);
}

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// Rotation from Euler angles in degrees.
Quat eulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), that eulerToQuat turns back into q.
Vec3 quatToEuler(const Quat& q);

// Rotation whose forward axis is `forward` and whose up axis is as close to `up` as possible.
// A zero forward gives the identity; a forward parallel to up picks a stable right axis.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
Quat nlerp(const Quat& a, const Quat& b, float t);
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);

// Unit vector, or zero when the magnitude is not above 1e-5.
Vec3 normalizeOrZero(const Vec3& v);

float clamp01(float v);

// One step of at most maxStep from `from` toward `to`; exactly `to` once within reach.
Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxStep);
// Degrees between two rotations, 0 to 180.
float angleBetween(const Quat& a, const Quat& b);
// One turn of at most maxDegrees from `from` toward `to`; exactly `to` once within reach.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);

}  // namespace eng
