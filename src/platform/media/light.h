#pragma once
// A light, kept headless for a front end to draw with.
// Scene fields: lightType (0 Directional, 1 Point, 2 Spot), color, intensity (1, at least 0),
// range (10, at least 0), spotAngle (30 degrees, from 1 to 179).
#include "platform/core/component.h"

namespace eng {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };
inline EnumInfo describeEnum(LightType) {
  static constexpr EnumValue values[] = {{"Directional", 0}, {"Point", 1}, {"Spot", 2}};
  return {"LightType", values};
}

class Light : public Component {
 public:
  static void describe(TypeBuilder& t);
  LightType type = LightType::Point;
  Color color;
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;  // degrees
};

}  // namespace eng
