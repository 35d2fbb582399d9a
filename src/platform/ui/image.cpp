/*
 * Describes an image's fields and guards its fill amount: scene data and the SetFillAmount
 * operation both go through setFillAmount, so neither bypasses its checks.
 */
#include "platform/ui/image.h"

#include <cmath>

namespace eng {

void Image::describe(TypeBuilder& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("imageType", &Image::type)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .range(0, 3)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect)
      .field("raycastTarget", &Image::raycastTarget)
      .field("fillAmount", &Image::fillAmount_, &Image::setFillAmount)
      .range(0, 1)
      .op("SetFillAmount", &Image::setFillAmount);
}

void Image::setFillAmount(float v) {
  if (std::isnan(v)) return;
  // For example, 1.5 is stored as 1 and -0.2 as 0.
  fillAmount_ = clamp01(v);
}

}  // namespace eng
