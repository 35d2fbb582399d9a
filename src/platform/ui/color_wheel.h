#pragma once
// A UI colour wheel: a disc of colours in its rectangle (centred, as wide as the shorter side),
// the hue going round it counter-clockwise from red at the right, the saturation growing from
// white at the centre to the full colour at the rim, all at the brightness `value`. A press or a
// drag on it picks the colour under the finger: the angle gives the hue, the distance from the
// centre the saturation (a point beyond the rim picks at the rim). Listeners hear of every change
// of the colour, not of picks that leave it as it was.
//
// Scene fields: hue (0, degrees from 0 to 360), saturation (1, from 0 to 1), value (1, from 0 to
// 1), interactable. State: color.
#include "platform/core/component.h"
#include "platform/core/listener_list.h"
#include "platform/core/math.h"

namespace eng {

class ColorWheel : public Component {
 public:
  static void describe(TypeBuilder& t);

  bool interactable = true;

  float hue() const { return hue_; }
  float saturation() const { return saturation_; }
  float value() const { return value_; }
  void setHue(float degrees);
  void setSaturation(float s);
  void setValue(float v);
  // The colour picked now (opaque).
  Color color() const { return hsvToRgb(hue_, saturation_, value_); }
  // Takes the hue and saturation of `c` (and its brightness as value); grey keeps the hue.
  void setColor(const Color& c);
  // Picks at a point given relative to the wheel's centre, in units of its radius (so the rim is
  // at length 1): what a finger at that point does. False when the point is not a number.
  bool pickAt(const Vec2& fromCentre);

  ListenerList<const Color&>& onColorChanged() { return changed_; }

  // hue in degrees (any, taken round the circle), saturation and value within [0, 1].
  static Color hsvToRgb(float hue, float saturation, float value);
  // {hue 0..360, saturation, value}; hue 0 for a grey.
  static Vec3 rgbToHsv(const Color& c);

 private:
  void changeTo(float hue, float saturation, float value);
  float hue_ = 0;
  float saturation_ = 1;
  float value_ = 1;
  ListenerList<const Color&> changed_;
};

}  // namespace eng
