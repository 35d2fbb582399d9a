#include "garage/color_loader.h"

#include "base/saved_keys.h"
#include "platform/core/scene_object.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"

void ColorLoader::describe(eng::TypeBuilder& t) {
  t.field("Colors", &ColorLoader::Colors)
      .field("mat", &ColorLoader::mat)
      .field("CarID", &ColorLoader::CarID)
      .field("vehicleType", &ColorLoader::vehicleType);
}

void ColorLoader::onStart() {
  const int index = SavedKeys::BodyColor(vehicleType, CarID).get();
  if (index < 0 || index > 7 || static_cast<size_t>(index) >= Colors.size()) return;
  const eng::Color& paint = Colors[static_cast<size_t>(index)];
  std::vector<eng::SceneObject*> parts;
  for (const eng::ObjectRef& part : mat)
    if (eng::SceneObject* o = part.get()) parts.push_back(o);
  if (mat.empty()) parts.push_back(&object());
  for (eng::SceneObject* o : parts)
    for (eng::Renderer* r : o->getComponents<eng::Renderer>()) {
      if (!r->material()) r->setMaterial(eng::Material::create("Standard"));
      if (eng::Material* m = r->material().get()) m->setColor("_Color", paint);
    }
}
