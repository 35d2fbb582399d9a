// What the renderer leaves out to save time, and that the picture still holds: the world drawn
// smaller and stretched while the UI stays at the window's size, and render textures drawn only
// while shown, no larger than they are seen.
#include <gtest/gtest.h>

#include <memory>

#include "front_end_fixture.h"
#include "frontend/adaptive_scale.h"
#include "frontend/texture_store.h"
#include "platform/media/camera.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/image.h"
#include "render_fixture.h"

namespace {

using fe::testing::near;
using fe::testing::Render;
using fe::testing::rgb;
using fe::testing::Rgb;

constexpr Rgb kPanelBlue{26, 77, 230};

class ScaledRender : public Render {
 protected:
  // A white unlit box on black, square to an orthographic camera, its edges across the window's
  // middle row; and a blue panel at odd pixel places over the black, where a half-size picture
  // could not put its edges.
  void SetUp() override {
    Render::SetUp();
    if (IsSkipped()) return;
    eng::Camera* c = camera({0, 0, -5}, {0, 0, 0});
    c->orthographic = true;
    c->orthographicSize = 2;
    c->background = {0, 0, 0, 1};
    mesh("box", {0, 0, 0}, {1, 1, 1})->setMaterial(std::make_shared<eng::Material>("Unlit/Color"));
    eng::SceneObject* p = panel(canvas(), "Panel", {11, 11}, {41, 41});
    p->addComponent<eng::Image>()->color = {0.1f, 0.3f, 0.9f, 1};
  }
  fe::Pixels drawAt(float scale) {
    fe::FrameLayers layers;
    layers.renderScale = scale;
    return draw(layers);
  }
  // Pixels of the window's middle row neither black nor white: the box's edges, softened.
  static int softPixels(const fe::Pixels& px) {
    int n = 0;
    for (int x = 0; x < kWidth; ++x) {
      const Rgb c = rgb(px.at(x, kHeight / 2));
      if (c.r > 8 && c.r < 247) ++n;
    }
    return n;
  }
};

TEST_F(ScaledRender, AtHalfScaleTheWorldIsDrawnSmallerAndStretchedAndTheUiStaysSharp) {
  const fe::Pixels full = drawAt(1);
  EXPECT_EQ(renderer->sceneSize(), glm::ivec2(kWidth, kHeight));
  EXPECT_EQ(softPixels(full), 0) << "hard edges at the window's own size";

  const fe::Pixels half = drawAt(0.5f);
  EXPECT_EQ(renderer->sceneSize(), glm::ivec2(kWidth / 2, kHeight / 2));
  EXPECT_GE(softPixels(half), 2) << "each edge of the box blends over the stretch";
  // The box stays where it was, as large: a unit of the 4-unit high view is 45 pixels.
  EXPECT_TRUE(near(half.at(kWidth / 2, kHeight / 2), {255, 255, 255}, 4));
  int wide = 0;
  for (int x = 0; x < kWidth; ++x) wide += rgb(half.at(x, kHeight / 2)).r > 127 ? 1 : 0;
  EXPECT_NEAR(wide, 45, 2);
  // The panel's edges fall on the window's pixels, as at full size.
  for (const fe::Pixels* px : {&full, &half}) {
    EXPECT_TRUE(near(px->at(11, 30), kPanelBlue, 6)) << "its first column";
    EXPECT_TRUE(near(px->at(51, 30), kPanelBlue, 6)) << "its last column";
    EXPECT_TRUE(near(px->at(10, 30), {0, 0, 0}, 4)) << "left of it";
    EXPECT_TRUE(near(px->at(52, 30), {0, 0, 0}, 4)) << "right of it";
    EXPECT_TRUE(near(px->at(30, 10), {0, 0, 0}, 4)) << "under it";
    EXPECT_TRUE(near(px->at(30, 11), kPanelBlue, 6)) << "its bottom row";
  }
}

TEST_F(ScaledRender, TheScaleIsHeldBetweenItsLeastAndTheWindow) {
  struct Case {
    float scale;
    glm::ivec2 size;
  };
  const Case cases[] = {
      {1.5f, {kWidth, kHeight}},
      {1, {kWidth, kHeight}},
      {0.75f, {240, 135}},
      {0.1f, {80, 45}},  // the least, a quarter
      {0, {80, 45}},
      {0.5f, {160, 90}},  // smaller again after larger: the picture is made anew
  };
  for (const Case& c : cases) {
    const fe::Pixels px = drawAt(c.scale);
    EXPECT_EQ(renderer->sceneSize(), c.size) << c.scale;
    EXPECT_TRUE(near(px.at(kWidth / 2, kHeight / 2), {255, 255, 255}, 4)) << c.scale;
    EXPECT_TRUE(near(px.at(30, 30), kPanelBlue, 6)) << c.scale;
  }
}

class MapRender : public Render {
 protected:
  // A red box far away, seen only by an overhead camera drawing into the texture `name`, and an
  // image of `side` pixels showing that texture.
  eng::SceneObject* map(const char* name, float side) {
    eng::SceneObject* cam = e.createObject(std::string(name) + " Camera");
    cam->transform().setPosition({100, 20, 0});
    cam->transform().setLocalEulerAngles({90, 0, 0});
    auto* mc = cam->addComponent<eng::Camera>();
    mc->orthographic = true;
    mc->orthographicSize = 4;
    mc->background = {0, 0, 0, 1};
    mc->targetTexture = name;
    eng::SceneObject* image = panel(ui_, name, {10, 10}, {side, side});
    image->addComponent<eng::Image>()->sprite = name;
    return image;
  }
  void SetUp() override {
    Render::SetUp();
    if (IsSkipped()) return;
    camera({0, 1, -5}, {0, 0, 0});
    sun({90, 0, 0});
    mesh("box", {100, 0, 0}, {1, 0, 0}, {4, 1, 4});
    ui_ = canvas();
  }
  int textureSide(const char* name) {
    const fe::SpriteTexture* t = renderer->textures().sprite(name);
    return t ? t->width : 0;
  }
  eng::SceneObject* ui_ = nullptr;
};

TEST_F(MapRender, ARenderTextureIsDrawnNoLargerThanItIsShown) {
  struct Case {
    float side;    // on screen
    int expected;  // the texture's side from the next frame on
  };
  const Case cases[] = {{100, 128}, {128, 128}, {20, 128}, {170, 256}, {300, 512}, {100, 128}};
  eng::SceneObject* image = map("MiniMap", 100);
  draw();
  EXPECT_EQ(textureSide("MiniMap"), fe::TextureStore::kRenderTargetSize)
      << "before it was ever shown";
  for (const Case& c : cases) {
    image->getComponent<eng::RectLayout>()->sizeDelta = {c.side, c.side};
    draw();
    const fe::Pixels px = draw();
    EXPECT_EQ(textureSide("MiniMap"), c.expected) << c.side;
    const Rgb middle = rgb(px.at(10 + int(c.side / 2), 10 + int(c.side / 2)));
    EXPECT_GT(middle.r, 100) << "the box fills the middle of the map, " << c.side;
    EXPECT_LT(middle.g, 40) << c.side;
    EXPECT_TRUE(near(px.at(12, 12), {0, 0, 0}, 10)) << "the background at its corner, " << c.side;
  }
}

TEST_F(MapRender, ARenderTextureNoImageShowsIsNotDrawnAndIsFreshTheFrameOneDoes) {
  eng::SceneObject* image = map("BigMap", 120);
  image->setActive(false);
  draw();
  const int hiddenCalls = stats.drawCalls;
  EXPECT_FALSE(renderer->textures().hasRenderTarget("BigMap"));
  image->setActive(true);
  fe::Pixels px = draw();
  EXPECT_GT(stats.drawCalls, hiddenCalls) << "its camera drew";
  EXPECT_GT(rgb(px.at(70, 70)).r, 100) << "the box, on the first frame the map is open";
  // The box moves off the map while it is closed; opened again, the map shows where it is now.
  image->setActive(false);
  draw();
  e.findComponents<eng::MeshRenderer>().front()->object().transform().setPosition({0, 0, 50});
  image->setActive(true);
  px = draw();
  EXPECT_TRUE(near(px.at(70, 70), {0, 0, 0}, 10)) << "no stale picture of the box";
}

// The play command's front end at the render.scale setting, as a player sets it.
class PlayingAtHalfScale : public fe::testing::Playing {
 protected:
  void SetUp() override {
    settings.set("render.scale", 0.5);
    Playing::SetUp();
  }
};

TEST_F(PlayingAtHalfScale, TheSettingDrawsTheWorldAtHalfTheWindowAndEachFrameIsTimed) {
  loadSandbox();
  for (int i = 0; i < 3; ++i) game->frame(1.0f / 60);
  EXPECT_EQ(game->renderer().sceneSize(), glm::ivec2(fe::testing::kW / 2, fe::testing::kH / 2));
  EXPECT_EQ(game->frameTimeStats().count(), 2) << "from each frame's start to the next's";
  EXPECT_GT(game->frameTimeStats().median(), 0) << "a drawn frame takes some time";
  game->setRenderScale(1);
  game->frame(1.0f / 60);
  EXPECT_EQ(game->renderer().sceneSize(), glm::ivec2(fe::testing::kW, fe::testing::kH));
}

// A budget no frame keeps: the world goes down a step a window of frames, to the least scale.
class PlayingOnABudget : public fe::testing::Playing {
 protected:
  void SetUp() override {
    settings.set("render.frameBudget", 0.001);
    settings.set("render.minScale", 0.75);
    Playing::SetUp();
  }
};

TEST_F(PlayingOnABudget, FramesOverTheBudgetDrawTheWorldSmallerDownToTheLeastScale) {
  loadSandbox();
  EXPECT_EQ(game->renderScale(), 1);
  // A window of frame times takes one frame more: each is timed at the next one's start.
  for (int i = 0; i < fe::AdaptiveScale::kWindow; ++i) game->frame(1.0f / 60);
  EXPECT_EQ(game->renderScale(), 1);
  game->frame(1.0f / 60);
  EXPECT_EQ(game->renderScale(), 0.875f);
  game->frame(1.0f / 60);
  EXPECT_EQ(game->renderer().sceneSize(), glm::ivec2(280, 158)) << "0.875 of 320 x 180";
  for (int i = 0; i < 3 * fe::AdaptiveScale::kWindow; ++i) game->frame(1.0f / 60);
  EXPECT_EQ(game->renderScale(), 0.75f);
}

TEST_F(Render, ASmallerShadowMapStillShadowsTheGroundUnderABoxWithCoarserEdges) {
  eng::Camera* cam = camera({0, 1.5f, -8}, {8, 0, 0});
  sun({90, 0, 0});  // straight down
  mesh("plane", {0, 0, 0}, {0.8f, 0.8f, 0.8f});
  mesh("box", {0, 2.5f, 0}, {0.2f, 0.2f, 0.9f}, {2, 0.5f, 2});
  const eng::Vec2 under = screenOf(*cam, {0, 0, 0});
  const eng::Vec2 open = screenOf(*cam, {3.5f, 0, 0});
  auto drawWith = [&](int side) {
    fe::FrameLayers layers;
    layers.shadowMapSize = side;
    return draw(layers);
  };
  const fe::Pixels fine = drawWith(1024);
  for (int side : {256, 100, 8192}) {  // the last two are held to the least and the most
    const fe::Pixels px = drawWith(side);
    const Rgb shaded = rgb(px.at(int(under.x), int(under.y)));
    const Rgb lit = rgb(px.at(int(open.x), int(open.y)));
    EXPECT_LT(shaded.r + 40, lit.r) << side << ": shadow " << shaded.r << " against " << lit.r;
  }
  // The shadow's edge falls on some other pixels at a quarter of the texels.
  const fe::Pixels coarse = drawWith(256);
  int differ = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) differ += fine.at(x, y) != coarse.at(x, y) ? 1 : 0;
  EXPECT_GT(differ, 0) << "the same picture: the size was not taken";
  EXPECT_EQ(drawWith(1024).rgba, fine.rgba) << "back at the first size, the first picture";
}

}  // namespace
