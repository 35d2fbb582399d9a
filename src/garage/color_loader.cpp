/*
 * Reads one saved palette index at start and tints the listed parts, or this object, with that
 * colour.
 */
#include "garage/color_loader.h"

#include "base/saved_keys.h"
#include "garage/paint.h"
#include "platform/core/scene_object.h"

void ColorLoader::describe(eng::TypeBuilder& t) {
  t.field("Colors", &ColorLoader::Colors)
      .field("mat", &ColorLoader::mat)
      .field("CarID", &ColorLoader::CarID)
      .field("vehicleType", &ColorLoader::vehicleType);
}

void ColorLoader::onStart() {
  const int index = SavedKeys::BodyColor(vehicleType, CarID).get();
  // Both limits count: with 5 colours, 5 to 7 are refused too, so the lookup below stays inside
  // Colors.
  if (index < 0 || index > 7 || static_cast<size_t>(index) >= Colors.size()) return;
  const eng::Color& colour = Colors[static_cast<size_t>(index)];
  if (mat.empty()) paint(object(), colour);
  for (const eng::ObjectRef& part : mat)
    if (eng::SceneObject* o = part.get()) paint(*o, colour);
}
