#pragma once
// A window-sized frame drawn offscreen with small helpers to set a scene up: a camera, meshes, a
// sun, a canvas the size of the window and panels on it, and where a world point lands.
#include "frontend/camera_view.h"
#include "gl_fixture.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace fe::testing {

inline constexpr Rgb kSky{51, 76, 127};  // the camera's default background, overhead

class Render : public GlTest {
 protected:
  eng::Camera* camera(eng::Vec3 pos, eng::Vec3 euler) {
    eng::SceneObject* o = e.createObject("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition(pos);
    o->transform().setLocalEulerAngles(euler);
    return o->addComponent<eng::Camera>();
  }
  eng::MeshRenderer* mesh(const char* kind, eng::Vec3 pos, eng::Color c,
                          eng::Vec3 scale = {1, 1, 1}) {
    eng::SceneObject* o = e.createObject(kind);
    o->transform().setPosition(pos);
    o->transform().setLocalScale(scale);
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->mesh = kind;
    r->color = c;
    return r;
  }
  void sun(eng::Vec3 euler) {
    eng::SceneObject* o = e.createObject("Sun");
    o->transform().setLocalEulerAngles(euler);
    auto* l = o->addComponent<eng::Light>();
    l->type = eng::LightType::Directional;
  }
  // A canvas the size of the window: canvas units are pixels.
  eng::SceneObject* canvas() {
    eng::SceneObject* c = e.createObject("Canvas");
    c->addComponent<eng::Canvas>()->size = {kWidth, kHeight};
    return c;
  }
  eng::SceneObject* panel(eng::SceneObject* parent, const char* name, eng::Vec2 min,
                          eng::Vec2 size) {
    eng::SceneObject* o = e.createObject(name, parent);
    auto* l = o->addComponent<eng::RectLayout>();
    l->anchorMin = l->anchorMax = {0, 0};
    l->pivot = {0, 0};
    l->anchoredPosition = min;
    l->sizeDelta = size;
    return o;
  }
  eng::Vec2 screenOf(const eng::Camera& c, eng::Vec3 world) {
    const eng::Vec3 p = fe::projectToPixels(fe::cameraView(c, float(kWidth) / kHeight), world,
                                            {float(kWidth), float(kHeight)});
    return {p.x, p.y};
  }
};

}  // namespace fe::testing
