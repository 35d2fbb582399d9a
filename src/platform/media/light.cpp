/*
 * Binds a light's fields to scene data with their permitted ranges; the type is stored under the
 * key "lightType".
 */
#include "platform/media/light.h"

namespace eng {

void Light::describe(TypeBuilder& t) {
  t.field("lightType", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .atLeast(0)
      .field("range", &Light::range)
      .atLeast(0)
      .field("spotAngle", &Light::spotAngle)
      .range(1, 179);
}

}  // namespace eng
