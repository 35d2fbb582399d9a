#include "frontend/page_probe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#endif

namespace fe {

#ifdef __EMSCRIPTEN__
namespace {
eng::Engine* probed = nullptr;
}

void attachPageProbe(eng::Engine* engine) {
  probed = engine;
}

}  // namespace fe

// The middle of the object as drawn, as fractions of the canvas from its top left ("0.5 0.25"),
// or empty when it is not drawn on a screen canvas now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dt_where(const char* path) {
  static std::string answer;
  answer.clear();
  if (!fe::probed || !path) return answer.c_str();
  const eng::SceneObject* o = fe::probed->findPath(path);
  if (!o || !o->activeInHierarchy()) return answer.c_str();
  eng::Canvas* canvas = eng::Canvas::of(*o);
  if (!canvas) return answer.c_str();
  canvas = canvas->rootCanvas();
  if (canvas->renderMode == eng::CanvasRenderMode::World || !(canvas->size.x > 0) ||
      !(canvas->size.y > 0))
    return answer.c_str();
  const eng::Vec2 c = eng::RectLayout::rectOf(*o).center() / canvas->size;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f %.4f", static_cast<double>(c.x),
                static_cast<double>(1 - c.y));
  answer = buf;
  return answer.c_str();
}

// Where an object stands in the world ("x y z"), or empty when there is none by that path.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dt_position(const char* path) {
  static std::string answer;
  answer.clear();
  if (!fe::probed || !path) return answer.c_str();
  const eng::SceneObject* o = fe::probed->findPath(path);
  if (!o) return answer.c_str();
  const eng::Vec3 p = o->transform().position();
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  answer = buf;
  return answer.c_str();
}

namespace fe {
#else
void attachPageProbe(eng::Engine*) {}
#endif

}  // namespace fe
