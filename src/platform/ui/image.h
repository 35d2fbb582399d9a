#pragma once
// A UI image: a sprite by name, tinted by a colour. A filled image shows the part `fillAmount`
// of the sprite (progress bars, gauges, star ratings), by the chosen fill method.
#include <string>

#include "platform/core/component.h"

namespace eng {

enum class ImageType { Simple = 0, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal = 0, Vertical, Radial90, Radial180, Radial360 };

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
  float fillAmount() const;
  void setFillAmount(float v);

 private:
  float fillAmount_ = 1;
};

}  // namespace eng
