/*
 * Converts between Euler angles, axes and quaternions, and blends or steps positions and
 * rotations. The stepping functions measure the remaining distance or angle first, then return the
 * target or move by the matching fraction.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace eng {

Quat eulerToQuat(const Vec3& d) {
  const Quat heading = glm::angleAxis(d.y * kDeg2Rad, kUp);
  const Quat pitch = glm::angleAxis(d.x * kDeg2Rad, kRight);
  const Quat roll = glm::angleAxis(d.z * kDeg2Rad, kForward);
  return heading * pitch * roll;
}

namespace {
float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  // fmod keeps the sign, so -30 becomes 330. A tiny negative plus 360 can round to 360 itself,
  // which the next line brings back to 0.
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Vec3 quatToEuler(const Quat& qIn) {
  // Rotation matrix of heading(Y) * pitch(X) * roll(Z); read the angles back from its entries.
  const Quat q = glm::normalize(qIn);
  const glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
  // Row 1, column 2 is -sin(pitch).
  const float sp = std::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch, heading, roll;
  if (std::abs(sp) > 0.99999f) {
    // Gimbal lock: roll is folded into heading.
    pitch = std::asin(sp);
    // With roll taken as zero, column 0 is (cos heading, 0, -sin heading).
    heading = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  } else {
    pitch = std::asin(sp);
    // Both entries carry the factor cos(pitch), which is positive here and cancels in atan2; the
    // same holds for roll.
    heading = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  }
  return {wrap360(pitch * kRad2Deg), wrap360(heading * kRad2Deg), wrap360(roll * kRad2Deg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  // Written as a negated test so that a NaN length also gives the identity.
  if (!(len > 1e-6f)) return identityQuat();
  const Vec3 z = forward / len;
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Forward is parallel to up: any right axis will do; pick one that does not flip.
    x = glm::cross(std::abs(z.y) < 0.99f ? kUp : kForward, z);
  }
  x = glm::normalize(x);
  // Rebuilt from the other two axes, so the three are perpendicular even when `up` was not.
  const Vec3 y = glm::cross(z, x);
  glm::mat3 m;
  m[0] = x;
  m[1] = y;
  m[2] = z;
  return glm::normalize(glm::quat_cast(m));
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  Quat bb = b;
  // q and -q are the same rotation; a negative dot means the blend would take the long way round.
  if (glm::dot(a, b) < 0) bb = -b;
  Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
         a.z + (bb.z - a.z) * t);
  const float l = glm::length(r);
  return l > 0 ? r / l : identityQuat();
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(glm::slerp(a, bb, t));
}

Vec3 normalizeOrZero(const Vec3& v) {
  const float m = glm::length(v);
  return m > 1e-5f ? v / m : Vec3(0);
}

float clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxStep) {
  const Vec3 d = to - from;
  const float dist = glm::length(d);
  // The zero test matters when maxStep is negative: it prevents a division by zero below.
  if (dist <= maxStep || dist == 0) return to;
  return from + d / dist * maxStep;
}

float angleBetween(const Quat& a, const Quat& b) {
  // The dot is the cosine of half the angle: a 90 degree turn gives 0.7071, acos 45, doubled to
  // 90. fabs makes q and -q count as equal.
  const float dot = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return dot >= 1 ? 0 : 2 * std::acos(dot) * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  if (angle <= maxDegrees || angle == 0) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return slerp(from, to, maxDegrees / angle);
}

}  // namespace eng
