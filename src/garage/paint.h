#pragma once
// Paints a part of a vehicle: the first material of each of the object's renderers takes the
// colour as its "_Color" (a renderer with none is given a standard material first), so the part's
// mesh colour is tinted by it as the design's materials are.
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"

inline void paint(eng::SceneObject& part, const eng::Color& c) {
  for (eng::Renderer* r : part.getComponents<eng::Renderer>()) {
    if (!r->material()) r->setMaterial(eng::Material::create("Standard"));
    if (eng::Material* m = r->material().get()) m->setColor("_Color", c);
  }
}
