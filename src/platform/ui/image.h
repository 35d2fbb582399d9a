#pragma once
// A UI image: a sprite by name, tinted by a colour. A filled image shows the part `fillAmount`
// of the sprite (progress bars, gauges, star ratings), by the chosen fill method.
#include <string>

#include "platform/core/component.h"

namespace eng {

enum class ImageType { Simple = 0, Sliced, Tiled, Filled };
inline EnumInfo describeEnum(ImageType) {
  static constexpr EnumValue values[] = {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}};
  return {"ImageType", values};
}
enum class FillMethod { Horizontal = 0, Vertical, Radial90, Radial180, Radial360 };
inline EnumInfo describeEnum(FillMethod) {
  static constexpr EnumValue values[] = {
      {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
  return {"FillMethod", values};
}

// Scene fields: sprite, color, imageType, fillMethod, fillOrigin (0 to 3), fillClockwise,
// preserveAspect, raycastTarget, fillAmount (1, from 0 to 1, through setFillAmount).
class Image : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::string sprite;  // empty: a plain rectangle of the colour
  Color color;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool raycastTarget = true;  // takes presses

  // Always within [0, 1]: a set outside is clamped, a set to a non-number is ignored.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v);

 private:
  float fillAmount_ = 1;
};

}  // namespace eng
