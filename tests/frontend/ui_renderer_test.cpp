// Canvases in the world, drawn offscreen and read back: where they stand and how big, hidden by
// what is in front of them, their texts, and only in the world, never over the screen.
#include "frontend/ui_renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/media/material.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace {

using fe::testing::kSky;
using fe::testing::near;
using fe::testing::rgb;
using fe::testing::Rgb;

class WorldCanvases : public fe::testing::Render {
 protected:
  void SetUp() override {
    Render::SetUp();
    cam = camera({0, 0, -5}, {0, 0, 0});
  }
  // A red panel of 200 x 100 canvas units a centimetre each: 2 m by 1 m, centred on `at`.
  eng::SceneObject* tag(eng::Vec3 at) {
    eng::SceneObject* o = e.createObject("Name Tag");
    o->transform().setPosition(at);
    o->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    auto* c = o->addComponent<eng::Canvas>();
    c->renderMode = eng::CanvasRenderMode::World;
    c->size = {200, 100};
    o->addComponent<eng::Image>()->color = {1, 0, 0, 1};
    return o;
  }
  uint32_t at(const fe::Pixels& px, eng::Vec3 world) {
    const eng::Vec2 s = screenOf(*cam, world);
    return px.at(int(s.x), int(s.y));
  }
  eng::Camera* cam = nullptr;
};

TEST_F(WorldCanvases, ACanvasInTheWorldStandsCentredOnItsObjectAtItsSize) {
  tag({0, 0, 0});
  const fe::Pixels px = draw();
  const struct {
    eng::Vec3 point;
    bool onIt;
  } cases[] = {
      {{0, 0, 0}, true},      {{0.9f, 0.4f, 0}, true}, {{-0.9f, -0.4f, 0}, true},
      {{1.15f, 0, 0}, false}, {{-1.15f, 0, 0}, false}, {{0, 0.6f, 0}, false},
      {{0, -0.6f, 0}, false},
  };
  for (const auto& c : cases) {
    const bool red = near(at(px, c.point), {255, 0, 0}, 6);
    EXPECT_EQ(red, c.onIt) << c.point.x << ", " << c.point.y;
  }
  EXPECT_TRUE(near(px.at(kWidth / 2, kHeight - 2), kSky, 20)) << "not stretched over the screen";
}

TEST_F(WorldCanvases, WhatStandsInFrontOfACanvasHidesIt) {
  tag({0, 0, 0});
  // A blue post between the camera and the tag's left half.
  mesh("box", {-0.5f, 0, -1}, {0, 0, 1}, {0.6f, 3, 0.2f})
      ->setMaterial(std::make_shared<eng::Material>("Unlit/Color"));
  const fe::Pixels px = draw();
  EXPECT_TRUE(near(at(px, {-0.5f, 0, -1.1f}), {0, 0, 255}, 6)) << "the post";
  EXPECT_TRUE(near(at(px, {0.6f, 0, 0}), {255, 0, 0}, 6)) << "the tag beside the post";
  // A canvas behind a wall is not seen at all.
  tag({0, 0, 8});
  mesh("box", {0, 0, 6}, {0, 1, 0}, {6, 4, 0.2f})
      ->setMaterial(std::make_shared<eng::Material>("Unlit/Color"));
  e.findPath("/Name Tag")->setActive(false);
  EXPECT_TRUE(near(draw().at(kWidth / 2, kHeight / 2), {0, 255, 0}, 6));
}

TEST_F(WorldCanvases, ItsTextIsDrawnOnItFromItsFront) {
  eng::SceneObject* o = tag({0, 0, 0});
  o->getComponent<eng::Image>()->color = {0.1f, 0.1f, 0.1f, 1};
  eng::SceneObject* label = e.createObject("Label", o);
  auto* t = label->addComponent<eng::Text>();
  t->text = "MMMM";
  t->fontSize = 60;
  t->color = {1, 1, 1, 1};
  t->alignment = eng::TextAlignment::MiddleCenter;
  const fe::Pixels px = draw();
  // White strokes inside the tag's rectangle on the screen, none outside it.
  const eng::Vec2 lo = screenOf(*cam, {-1, -0.5f, 0}), hi = screenOf(*cam, {1, 0.5f, 0});
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgb c = rgb(px.at(x, y));
      if (c.r < 200 || c.g < 200 || c.b < 200) continue;
      const bool in = float(x) >= lo.x && float(x) <= hi.x && float(y) >= lo.y && float(y) <= hi.y;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 60);
  EXPECT_EQ(outside, 0);
}

}  // namespace
