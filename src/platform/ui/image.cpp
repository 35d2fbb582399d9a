#include "platform/ui/image.h"

#include <cmath>

namespace eng {

void Image::describe(TypeBuilder& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("imageType", &Image::type)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect)
      .field("raycastTarget", &Image::raycastTarget)
      .field("fillAmount", &Image::fillAmount_)
      .op("SetFillAmount", &Image::setFillAmount);
}

// Scene data writes the field directly, so the read clamps as well as the set.
float Image::fillAmount() const {
  return clamp01(fillAmount_);
}

void Image::setFillAmount(float v) {
  if (std::isnan(v)) return;
  fillAmount_ = clamp01(v);
}

}  // namespace eng
