#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/platform_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace {

void expectRect(const eng::UiRect& r, eng::Vec2 min, eng::Vec2 size) {
  EXPECT_FLOAT_EQ(r.min.x, min.x);
  EXPECT_FLOAT_EQ(r.min.y, min.y);
  EXPECT_FLOAT_EQ(r.size.x, size.x);
  EXPECT_FLOAT_EQ(r.size.y, size.y);
}

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before any is added in code: a type first seen unregistered stays nameless.
    eng::registerUiTypes(eng::TypeRegistry::global());
    root = e.createObject("Canvas");
    canvas = root->addComponent<eng::Canvas>();
    canvas->size = {1920, 1080};
  }
  eng::RectLayout* add(const char* name, eng::SceneObject* parent) {
    return e.createObject(name, parent)->addComponent<eng::RectLayout>();
  }
  eng::Engine e;
  eng::SceneObject* root = nullptr;
  eng::Canvas* canvas = nullptr;
};

TEST_F(Layout, StretchedPanelAndCornerAnchoredButton) {
  // Panel stretched over the canvas with a 50-unit margin all round:
  //   min = 0 + 1920*0 + ... = (50, 50), size = (1920 - 100, 1080 - 100) = (1820, 980).
  eng::RectLayout* panel = add("Panel", root);
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 1};
  panel->sizeDelta = {-100, -100};
  expectRect(panel->canvasRect(), {50, 50}, {1820, 980});

  // A 200x100 button pinned to the panel's upper right corner, 10 units in:
  //   pivot (1, 1) at (50 + 1820 - 10, 50 + 980 - 10) = (1860, 1020); min = (1660, 920).
  eng::RectLayout* close = add("Close", &panel->object());
  close->anchorMin = close->anchorMax = {1, 1};
  close->pivot = {1, 1};
  close->anchoredPosition = {-10, -10};
  close->sizeDelta = {200, 100};
  expectRect(close->canvasRect(), {1660, 920}, {200, 100});
  EXPECT_TRUE(close->canvasRect().contains({1700, 1000}));
  EXPECT_FALSE(close->canvasRect().contains({1650, 1000}));

  // Centred by default: a 100x100 box at the canvas's middle, moved by its anchored position.
  eng::RectLayout* box = add("Box", root);
  box->anchoredPosition = {10, -20};
  expectRect(box->canvasRect(), {960 - 50 + 10, 540 - 50 - 20}, {100, 100});
}

TEST_F(Layout, ObjectWithoutLayoutTakesItsParentsRectAndOutsideAnyCanvasIsEmpty) {
  eng::RectLayout* bar = add("Bar", root);
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0};
  bar->pivot = {0.5f, 0};
  bar->sizeDelta = {0, 120};
  // The group object has no layout of its own; the fill inside stretches over its parent's rect.
  eng::SceneObject* group = e.createObject("Group", &bar->object());
  eng::RectLayout* fill = add("Fill", group);
  fill->anchorMin = {0, 0};
  fill->anchorMax = {0.5f, 1};
  fill->sizeDelta = {0, 0};
  expectRect(eng::RectLayout::rectOf(*group), {0, 0}, {1920, 120});
  expectRect(fill->canvasRect(), {0, 0}, {960, 120});

  eng::RectLayout* loose = e.createObject("Loose")->addComponent<eng::RectLayout>();
  expectRect(loose->canvasRect(), {0, 0}, {0, 0});
}

TEST_F(Layout, NestedCanvasIsLaidOutInItsParent) {
  eng::RectLayout* inner = add("Popup", root);
  inner->object().addComponent<eng::Canvas>()->sortingOrder = 5;
  inner->sizeDelta = {400, 300};
  EXPECT_FALSE(inner->object().getComponent<eng::Canvas>()->isRoot());
  EXPECT_EQ(inner->object().getComponent<eng::Canvas>()->rootCanvas(), canvas);
  expectRect(inner->canvasRect(), {760, 390}, {400, 300});
}

}  // namespace
