/*
 * Derives the light, the sky colour and the night objects from one value, the hour. Enabling the
 * component runs apply(), and onUpdate runs it again when the hour differs from the one last
 * applied; otherwise it only repaints the sky. sunElevation() is the base of it: its sign chooses
 * day or night, and its size sets the strength and the colours.
 */
#include "platform/dressing/time_of_day.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

Color mix(const Color& a, const Color& b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t};
}

float wrapHour(float h) {
  // fmod keeps the sign of its input, so a negative hour needs a day added: -1 becomes 23, while
  // 25 becomes 1 and 24 becomes 0.
  h = std::fmod(h, 24.0f);
  return h < 0 ? h + 24 : h;
}

}  // namespace

void TimeOfDay::describe(TypeBuilder& t) {
  t.field("hour", &TimeOfDay::hour, &TimeOfDay::SetHour)
      .range(0, 24)
      .field("dayLength", &TimeOfDay::dayLength)
      .atLeast(0)
      .field("sun", &TimeOfDay::sun)
      .field("cameras", &TimeOfDay::cameras)
      .field("sunHeading", &TimeOfDay::sunHeading)
      .field("maxElevation", &TimeOfDay::maxElevation)
      .range(1, 90)
      .field("noonIntensity", &TimeOfDay::noonIntensity)
      .atLeast(0)
      .field("moonIntensity", &TimeOfDay::moonIntensity)
      .atLeast(0)
      .field("daySky", &TimeOfDay::daySky)
      .field("duskSky", &TimeOfDay::duskSky)
      .field("nightSky", &TimeOfDay::nightSky)
      .field("nightObjects", &TimeOfDay::nightObjects)
      .state("sunElevation", &TimeOfDay::sunElevation)
      .state("isNight", &TimeOfDay::isNight)
      .op("SetHour", &TimeOfDay::SetHour);
}

void TimeOfDay::SetHour(float h) {
  // An infinite or NaN hour is ignored. While the component is inactive the hour is only stored,
  // and onEnable applies it.
  hour = std::isfinite(h) ? wrapHour(h) : hour;
  if (isActiveAndEnabled()) apply();
}

float TimeOfDay::sunElevation() const {
  return maxElevation * std::sin(2 * kPi * (hour - 6) / 24);
}

Color TimeOfDay::skyColor() const {
  const float e = sunElevation();
  // Day comes in over the sun's first 10 degrees; the dusk glow is strongest at the horizon.
  Color sky = mix(nightSky, daySky, clamp01((e + 4) / 14));
  // At the horizon the sky is 4/14 of the way from night to day, then goes 0.7 of the way to
  // duskSky; 12 degrees up or down the glow is gone.
  const float glow = clamp01(1 - std::abs(e) / 12);
  return mix(sky, duskSky, 0.7f * glow);
}

void TimeOfDay::apply() {
  applied_ = hour;
  const float e = sunElevation();
  if (Light* l = sun.get()) {
    // Full strength comes at a sine of 0.35, about 20 degrees up; at 10 degrees (0.174) the light
    // has about half.
    const float up = std::sin(std::abs(e) * kPi / 180);
    if (e >= 0) {
      // Never quite flat, so the ground stays lit and shadows stay finite at sunrise.
      l->transform().setRotation(eulerToQuat(Vec3(std::max(e, 3.0f), sunHeading, 0)));
      l->intensity = noonIntensity * clamp01(up / 0.35f);
      const Color warm{1, 0.62f, 0.4f, 1}, white{1, 0.96f, 0.88f, 1};
      l->color = mix(warm, white, clamp01(e / 30));
    } else {
      // Here e is negative, so -e is the moon's height.
      l->transform().setRotation(eulerToQuat(Vec3(std::max(-e, 3.0f), sunHeading + 180, 0)));
      l->intensity = moonIntensity * clamp01(up / 0.35f);
      l->color = Color{0.6f, 0.68f, 0.9f, 1};
    }
  }
  paintSky();
  const bool night = e < 0;
  for (const ObjectRef& o : nightObjects)
    if (SceneObject* obj = o.get(); obj && obj->activeSelf() != night) obj->setActive(night);
}

void TimeOfDay::paintSky() {
  const Color sky = skyColor();
  if (cameras.empty()) {
    // A camera that draws into a texture keeps its own background unless it is listed in cameras.
    for (Camera* c : Camera::all(engine()))
      if (c->targetTexture.empty()) c->background = sky;
  } else {
    for (const Ref<Camera>& c : cameras)
      if (Camera* cam = c.get()) cam->background = sky;
  }
}

void TimeOfDay::onEnable() {
  apply();
}

void TimeOfDay::onUpdate() {
  // With dayLength 600, a frame of 0.5 seconds moves the hour by 24 x 0.5 / 600 = 0.02.
  if (dayLength > 0) hour = wrapHour(hour + 24 * engine().time().frameDelta() / dayLength);
  if (hour != applied_)
    apply();
  else
    paintSky();  // cameras switched on since (the vehicle's) take the sky too
}

}  // namespace eng
