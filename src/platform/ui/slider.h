#pragma once
// A UI slider: a value kept within [minValue, maxValue] (whole numbers when asked). Listeners
// hear of every change of the value, not of sets that leave it as it was.
// Scene fields: minValue (0), maxValue (1), wholeNumbers, interactable, value (0; scene data and
// scripts must give one within the bounds, and listeners hear of it). State: normalizedValue.
#include <string>

#include "platform/core/component.h"
#include "platform/core/listener_list.h"

namespace eng {

class Slider : public Component {
 public:
  static void describe(TypeBuilder& t);

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;

  // Within the bounds as they are now (bounds given the wrong way round are taken in order).
  float value() const;
  // A non-number is ignored; anything else is clamped (and rounded for whole numbers).
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // The value as a fraction of the range (0 for an empty range).
  float normalizedValue() const;

  ListenerList<float>& onValueChanged() { return changed_; }

 private:
  float constrain(float v) const;
  // What data writes: kept as given (the bounds rule refuses one outside), heard by listeners.
  void writeValue(float v);
  std::string boundsFault() const;
  float value_ = 0;
  ListenerList<float> changed_;
};

}  // namespace eng
