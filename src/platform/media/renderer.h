#pragma once
// The base of the renderers: the materials an object is drawn with, kept headless. A front end
// draws from these; the game only sets them.
// Scene fields: materials (list of materials), castShadows (true).
#include <vector>

#include "platform/core/component.h"
#include "platform/media/material.h"

namespace eng {

class Renderer : public Component {
 public:
  static void describe(TypeBuilder& t);
  std::vector<MaterialPtr> materials;
  bool castShadows = true;
  MaterialPtr material() const { return materials.empty() ? nullptr : materials[0]; }
  void setMaterial(MaterialPtr m) { materials = {std::move(m)}; }
};

}  // namespace eng
