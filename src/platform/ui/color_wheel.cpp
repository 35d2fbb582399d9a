/*
 * Converts between a hue, saturation and value triple and RGB, and keeps such a triple as the
 * picked state. The setters, setColor and pickAt turn their input into a triple and hand it to
 * changeTo, which stores it and decides whether listeners hear of it.
 */
#include "platform/ui/color_wheel.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

float wrapHue(float degrees) {
  // fmod keeps the sign of its input, so a negative remainder needs a full turn added: -30 becomes
  // 330, and 390 becomes 30.
  float h = std::fmod(degrees, 360.0f);
  return h < 0 ? h + 360.0f : h;
}

}  // namespace

void ColorWheel::describe(TypeBuilder& t) {
  t.field("hue", &ColorWheel::hue_, &ColorWheel::setHue)
      .range(0, 360)
      .field("saturation", &ColorWheel::saturation_, &ColorWheel::setSaturation)
      .range(0, 1)
      .field("value", &ColorWheel::value_, &ColorWheel::setValue)
      .range(0, 1)
      .field("interactable", &ColorWheel::interactable)
      .state("color", &ColorWheel::color)
      .op("SetHue", &ColorWheel::setHue)
      .op("SetSaturation", &ColorWheel::setSaturation)
      .op("SetValue", &ColorWheel::setValue);
}

Color ColorWheel::hsvToRgb(float hue, float saturation, float value) {
  const float s = clamp01(saturation), v = clamp01(value);
  const float h = wrapHue(std::isfinite(hue) ? hue : 0) / 60.0f;
  // Each channel rises and falls linearly over the six sectors of the circle.
  auto channel = [&](float n) {
    // At hue 90 h is 1.5: red gets k 0.5 and f 0.5, green k 4.5 and f 0, blue k 2.5 and f 1. Full
    // saturation and value then give (0.5, 1, 0).
    const float k = std::fmod(n + h, 6.0f);
    const float f = std::max(0.0f, std::min({k, 4.0f - k, 1.0f}));
    return v * (1 - s * f);
  };
  return {channel(5), channel(3), channel(1), 1};
}

Vec3 ColorWheel::rgbToHsv(const Color& c) {
  const float r = clamp01(c.r), g = clamp01(c.g), b = clamp01(c.b);
  const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
  const float d = hi - lo;
  float h = 0;
  // A grey has no spread between its channels, so skipping it avoids dividing by zero and leaves
  // hue 0. Reds leaning to blue come out negative until the final wrap: (1, 0, 0.5) gives -30,
  // then 330.
  if (d > 0) {
    if (hi == r)
      h = 60 * std::fmod((g - b) / d, 6.0f);
    else if (hi == g)
      h = 60 * ((b - r) / d + 2);
    else
      h = 60 * ((r - g) / d + 4);
  }
  return {wrapHue(h), hi > 0 ? d / hi : 0.0f, hi};
}

void ColorWheel::changeTo(float hue, float saturation, float value) {
  const Color before = color();
  hue_ = hue;
  saturation_ = saturation;
  value_ = value;
  const Color now = color();
  // Compares the resulting colours, not the triples: at value 0 a new hue is stored silently,
  // since black stays black. The fields are set first, so a listener reads the new state.
  if (now.r != before.r || now.g != before.g || now.b != before.b) changed_.invoke(now);
}

void ColorWheel::setHue(float degrees) {
  if (!std::isfinite(degrees)) return;
  // 360 is kept as written (data may say it); any other value goes round the circle.
  changeTo(degrees == 360.0f ? degrees : wrapHue(degrees), saturation_, value_);
}

void ColorWheel::setSaturation(float s) {
  if (std::isnan(s)) return;
  changeTo(hue_, clamp01(s), value_);
}

void ColorWheel::setValue(float v) {
  if (std::isnan(v)) return;
  changeTo(hue_, saturation_, clamp01(v));
}

void ColorWheel::setColor(const Color& c) {
  const Vec3 hsv = rgbToHsv(c);
  // Black also has saturation 0 here, so it keeps the old hue as grey does.
  changeTo(hsv.y > 0 ? hsv.x : hue_, hsv.y, hsv.z);
}

bool ColorWheel::pickAt(const Vec2& fromCentre) {
  if (!std::isfinite(fromCentre.x) || !std::isfinite(fromCentre.y)) return false;
  const float length = glm::length(fromCentre);
  // The centre itself has no angle: white, whatever the hue was.
  const float hue =
      length > 0 ? wrapHue(std::atan2(fromCentre.y, fromCentre.x) * 180.0f / kPi) : hue_;
  // The point (0, -2) has angle -90, so hue 270, and its length is cut to saturation 1. The
  // brightness stays as it was.
  changeTo(hue, std::min(length, 1.0f), value_);
  return true;
}

}  // namespace eng
