#pragma once
// A mesh drawn with the renderer's materials, tinted by a colour.
// Scene fields: those of Renderer, mesh ("box", "sphere", "capsule", "plane" or a named mesh),
// color.
#include <string>

#include "platform/media/renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
 public:
  static void describe(TypeBuilder& t);
  std::string mesh;
  Color color;
};

}  // namespace eng
