#pragma once
// An engine with a 1920 x 1080 screen and a canvas of the same size, so screen pixels and canvas
// units are one; controls are placed by their centre and size.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_pointer.h"

namespace touch_test {

using eng::Vec2;

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    eng::Log::clear();
    e.system<eng::UiPointer>().setScreenSize(Vec2(1920, 1080));
    canvas = e.createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
  }
  template <class T>
  T* control(const char* name, const Vec2& centre, const Vec2& size) {
    eng::SceneObject* o = e.createObject(name, canvas);
    auto* layout = o->addComponent<eng::RectLayout>();
    layout->anchorMin = layout->anchorMax = Vec2(0, 0);
    layout->anchoredPosition = centre;
    layout->sizeDelta = size;
    return o->addComponent<T>();
  }
  eng::Input& in() { return e.system<eng::Input>(); }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) e.step(0.02f);
  }

  eng::Engine e;
  eng::SceneObject* canvas = nullptr;
};

}  // namespace touch_test
