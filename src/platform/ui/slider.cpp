#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Slider::describe(TypeBuilder& t) {
  t.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .field("value", &Slider::value_, &Slider::writeValue)
      .rule("value", &Slider::boundsFault)
      .state("normalizedValue", &Slider::normalizedValue)
      .op("SetValue", &Slider::setValue);
}

void Slider::writeValue(float v) {
  const float before = value();
  value_ = v;
  if (value() != before) changed_.invoke(value());
}

std::string Slider::boundsFault() const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (value_ < lo)
    return "value " + floatType().toText(&value_) + " is below minValue " + floatType().toText(&lo);
  if (value_ > hi)
    return "value " + floatType().toText(&value_) + " is above maxValue " + floatType().toText(&hi);
  return {};
}

float Slider::constrain(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (!wholeNumbers) return v;
  // Rounding must not step past a bound that is not whole itself; a range holding no whole
  // number keeps the clamped value.
  float wlo = std::ceil(lo), whi = std::floor(hi);
  return wlo <= whi ? std::clamp(std::round(v), wlo, whi) : v;
}

// Bounds and the stored value are fields that scene data or code may change independently.
float Slider::value() const {
  return constrain(value_);
}

void Slider::setValue(float v) {
  if (std::isnan(v)) return;
  float before = value();
  value_ = constrain(v);
  if (value_ != before) changed_.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  if (std::isnan(v)) return;
  value_ = constrain(v);
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  if (range == 0) return 0;
  return clamp01((value() - minValue) / range);
}

}  // namespace eng
