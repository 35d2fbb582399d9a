/*
 * Binds the material list and shadow flag to scene data.
 */
#include "platform/media/renderer.h"

namespace eng {

void Renderer::describe(TypeBuilder& t) {
  t.field("materials", &Renderer::materials).field("castShadows", &Renderer::castShadows);
}

}  // namespace eng
