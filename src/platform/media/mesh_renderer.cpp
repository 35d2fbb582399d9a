/*
 * Binds the mesh name and tint to scene data, after the fields of Renderer.
 */
#include "platform/media/mesh_renderer.h"

namespace eng {

void MeshRenderer::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.field("mesh", &MeshRenderer::mesh).field("color", &MeshRenderer::color);
}

}  // namespace eng
