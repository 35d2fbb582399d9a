// Known frames drawn offscreen and read back: the world as the camera sees it, the canvas on top,
// lines, maps in render textures, shadows, and the overlays.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "frontend/camera_view.h"
#include "frontend/screenshot.h"
#include "frontend/texture_store.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/line_renderer.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/video_player.h"
#include "platform/prefs/temp_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color_wheel.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace {

using fe::testing::kSky;
using fe::testing::near;
using fe::testing::Render;
using fe::testing::rgb;
using fe::testing::Rgb;

// Lit colours depend on the light and the shading, so the checks compare channels with each other
// or allow wide margins instead of naming exact values. Row 0 of the pixels is the bottom of the
// window, so kHeight - 2 is near its top and row 5 is the ground close to the camera.
TEST_F(Render, TheCameraSeesARedBoxInFrontOfItUnderTheSky) {
  eng::Camera* cam = camera({0, 1, -5}, {0, 0, 0});
  sun({50, -30, 0});
  mesh("plane", {0, 0, 0}, {0.4f, 0.4f, 0.4f});
  mesh("box", {0, 1, 0}, {0.9f, 0.1f, 0.1f});
  const fe::Pixels px = draw();
  ASSERT_EQ(px.width, kWidth);
  const eng::Vec2 box = screenOf(*cam, {0, 1, -0.5f});  // the face towards the camera
  const Rgb c = rgb(px.at(int(box.x), int(box.y)));
  EXPECT_GT(c.r, 100);
  // The box's own colour is 0.9 red to 0.1 green and blue, nine to one; asking for three to one
  // leaves room for what the lighting adds to each channel.
  EXPECT_GT(c.r, 3 * c.g);
  EXPECT_GT(c.r, 3 * c.b);
  EXPECT_TRUE(near(px.at(kWidth / 2, kHeight - 2), kSky, 20)) << "the sky overhead";
  const Rgb ground = rgb(px.at(kWidth / 2, 5));
  EXPECT_NEAR(ground.r, ground.g, 8) << "grey ground";
  EXPECT_GT(ground.r, 30);
  // Not one flat colour: sky, ground and box all there.
  std::set<uint32_t> colours;
  // Every fourth pixel each way is 80 x 45 = 3600 samples of the 320 x 180 frame, plenty to find
  // the shades without filling the set from every pixel.
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) colours.insert(px.at(x, y));
  EXPECT_GT(colours.size(), 20u);
  EXPECT_GE(stats.drawCalls, 3);  // shadow pass, sky, meshes
}

// No sun is made here, so no shadow pass adds to the draw calls and the count can be exact.
TEST_F(Render, ShapesAreBatchedOneDrawPerShape) {
  camera({0, 10, -30}, {15, 0, 0});
  // Integer division makes five rows of ten: i = 37 stands at x = 7 * 2 - 9 = 5 and z = 3 * 2 = 6.
  for (int i = 0; i < 50; ++i)
    mesh("box", {float(i % 10) * 2 - 9, 0.5f, float(i / 10) * 2}, {0.5f, 0.5f, 0.9f});
  for (int i = 0; i < 20; ++i) mesh("sphere", {float(i) - 10, 3, 0}, {0.9f, 0.9f, 0.2f});
  draw();
  EXPECT_EQ(stats.instances, 70);
  EXPECT_EQ(stats.drawCalls, 3) << "the sky, one for the boxes and one for the spheres";
  // Objects behind the camera are not drawn.
  mesh("box", {0, 10, -100}, {1, 1, 1});
  draw();
  // Exactly one also says that none of the 70 shapes in front was dropped. The new box is at z =
  // -100, behind the camera at z = -30 that looks towards +Z.
  EXPECT_EQ(stats.culled, 1);
}

// With the sun straight down the shadow lies right below the box, over x from -1 to 1, so the
// origin is inside it and x = 3.5 well outside. The box's underside is at 2.5 - 0.25 = 2.25, above
// the camera's height of 1.5, so the box does not hide the ground looked at.
TEST_F(Render, TheGroundUnderAFloatingBoxIsInItsShadow) {
  eng::Camera* cam = camera({0, 1.5f, -8}, {8, 0, 0});
  sun({90, 0, 0});  // straight down
  mesh("plane", {0, 0, 0}, {0.8f, 0.8f, 0.8f});
  mesh("box", {0, 2.5f, 0}, {0.2f, 0.2f, 0.9f}, {2, 0.5f, 2});
  const fe::Pixels px = draw();
  const eng::Vec2 under = screenOf(*cam, {0, 0, 0});
  const eng::Vec2 open = screenOf(*cam, {3.5f, 0, 0});
  const Rgb shaded = rgb(px.at(int(under.x), int(under.y)));
  const Rgb lit = rgb(px.at(int(open.x), int(open.y)));
  // Both points lie on the same plane with the same colour, so a gap of more than 40 levels can
  // only come from the light that reaches them.
  EXPECT_LT(shaded.r + 40, lit.r) << "shadow " << shaded.r << " against light " << lit.r;
}

TEST_F(Render, CamerasDrawIntoTheirRectsAndWhatNoneCoversIsTheBackdrop) {
  // The left half sees a white box on red; the lower right quarter sees it on blue; an inset
  // over the left half is green; the upper right quarter is no camera's.
  auto view = [&](eng::Vec4 rect, eng::Color background, int depth) {
    eng::Camera* c = camera({0, 0, -5}, {0, 0, 0});
    c->orthographic = true;
    // This is half the view's height in units, so 2 gives 4 units over whatever height the rect
    // has: 180 pixels in the left half, but 90 in the lower right quarter, where the same box is
    // half as large.
    c->orthographicSize = 2;
    c->background = background;
    // The rect is left, bottom, width and height as shares of the window. The inset's 0.05, 0.7,
    // 0.15, 0.25 covers x from 16 to 64 and y from 126 to 171, so (18, 128) is just inside its
    // corner and clear of the box in its middle.
    c->rect = rect;
    // The inset has the higher depth, which puts it over the left half; with equal depths the
    // result would rest on the order among the cameras.
    c->depth = depth;
    return c;
  };
  view({0, 0, 0.5f, 1}, {1, 0, 0, 1}, 0);
  view({0.5f, 0, 0.5f, 0.5f}, {0, 0, 1, 1}, 0);
  view({0.05f, 0.7f, 0.15f, 0.25f}, {0, 1, 0, 1}, 1);
  // Unlit, so the box is plain white with no light in the scene and can be told from each
  // background by exact colour.
  mesh("box", {0, 0, 0}, {1, 1, 1})->setMaterial(std::make_shared<eng::Material>("Unlit/Color"));
  const fe::Pixels px = draw();
  EXPECT_TRUE(near(px.at(80, 90), {255, 255, 255}, 4)) << "the box in the middle of the left half";
  EXPECT_TRUE(near(px.at(20, 20), {255, 0, 0}, 4));
  EXPECT_TRUE(near(px.at(18, 128), {0, 255, 0}, 4)) << "the inset's corner, drawn after";
  EXPECT_TRUE(near(px.at(170, 10), {0, 0, 255}, 4));
  EXPECT_TRUE(near(px.at(240, 135), {20, 23, 28}, 4)) << "the backdrop";
  // The box keeps its shape in the narrow view: a unit of the 4-unit high view is 45 pixels.
  int wide = 0, high = 0;
  // Row 90 and column 80 both miss the inset, which starts at row 126 and ends at column 64, so
  // only the left view's own box is counted.
  for (int x = 0; x < kWidth / 2; ++x) wide += near(px.at(x, 90), {255, 255, 255}, 4) ? 1 : 0;
  for (int y = 0; y < kHeight; ++y) high += near(px.at(80, y), {255, 255, 255}, 4) ? 1 : 0;
  EXPECT_NEAR(wide, 45, 2);
  EXPECT_NEAR(high, 45, 2);
  EXPECT_TRUE(near(px.at(240, 45), {255, 255, 255}, 4)) << "the blue view's box, in its middle";
}

// The button covers x from 20 to 100 and y from 20 to 60. Its colour of 0.1, 0.3, 0.9 becomes 26,
// 77, 230 in bytes, and the two outside samples are 10 pixels past its right and top edges.
TEST_F(Render, AButtonOfTheCanvasIsDrawnAtItsPlaceAndShowsItsState) {
  camera({0, 1, -5}, {0, 0, 0});
  eng::SceneObject* ui = canvas();
  eng::SceneObject* go = panel(ui, "Go", {20, 20}, {80, 40});
  go->addComponent<eng::Image>()->color = {0.1f, 0.3f, 0.9f, 1};
  eng::Button* button = go->addComponent<eng::Button>();
  fe::Pixels px = draw();
  EXPECT_TRUE(near(px.at(60, 40), {26, 77, 230}, 6));
  EXPECT_FALSE(near(px.at(110, 40), {26, 77, 230}, 30)) << "nothing beside it";
  EXPECT_FALSE(near(px.at(60, 70), {26, 77, 230}, 30)) << "nothing above it";

  fe::FrameLayers hover;
  // The state under the pointer is handed to the drawing through the layers, so no input has to be
  // played; interactable, further down, is read from the button itself.
  hover.ui.hovered = button;
  const Rgb lit = rgb(draw(hover).at(60, 40));
  fe::FrameLayers held;
  held.ui.pressed = {button};
  const Rgb pressed = rgb(draw(held).at(60, 40));
  // The resting blue is 230, so under 228 shows that the hover tint was applied at all, however
  // slight it is.
  EXPECT_LT(lit.b, 228);
  EXPECT_LT(pressed.b, lit.b) << "held is darker than under the pointer";
  button->interactable = false;
  const Rgb off = rgb(draw().at(60, 40));
  EXPECT_LT(off.b, 200) << "faded into what is behind";
}

TEST_F(Render, ATurnedNeedleIsDrawnTurnedAboutItsPivotWithWhatIsOnIt) {
  camera({0, 1, -5}, {0, 0, 0});
  // A red needle 10 x 80 standing on its pivot at (160, 90), a blue tip at its top end.
  eng::SceneObject* needle = panel(canvas(), "Needle", {160, 90}, {10, 80});
  // The panel helper sets the pivot to the lower left corner. Moving it to the middle of the
  // bottom edge makes (160, 90) the point the needle turns about, and the needle then covers x
  // from 155 to 165 and y from 90 to 170.
  needle->getComponent<eng::RectLayout>()->pivot = {0.5f, 0};
  needle->addComponent<eng::Image>()->color = {1, 0, 0, 1};
  eng::SceneObject* tip = e.createObject("Tip", needle);
  auto* l = tip->addComponent<eng::RectLayout>();
  // Anchor and pivot are both the middle of the top edge, so the tip fills the needle's last 10
  // pixels, from y = 160 to 170. The sample at 166 is 76 above the pivot; a quarter turn to the
  // left takes it to x = 160 - 76 = 84 on row 90.
  l->anchorMin = l->anchorMax = {0.5f, 1};
  l->pivot = {0.5f, 1};
  l->sizeDelta = {10, 10};
  tip->addComponent<eng::Image>()->color = {0, 0, 1, 1};
  const struct {
    float degrees;
    eng::Vec2 along, tipAt, clear;
  } cases[] = {
      {0, {160, 140}, {160, 166}, {120, 92}},
      {90, {110, 90}, {84, 90}, {160, 140}},  // turned about Z the way X goes to Y: to the left
      {-90, {210, 90}, {236, 90}, {160, 140}},
      {180, {160, 40}, {160, 14}, {160, 140}},
  };
  for (const auto& c : cases) {
    // The same needle is turned and drawn again for each case, so a picture that ignored the new
    // angle would fail at the place the needle has left, (160, 140).
    needle->transform().setLocalEulerAngles({0, 0, c.degrees});
    const fe::Pixels px = draw();
    auto at = [&](eng::Vec2 p) { return px.at(int(p.x), int(p.y)); };
    EXPECT_TRUE(near(at(c.along), {255, 0, 0}, 4)) << c.degrees;
    EXPECT_TRUE(near(at(c.tipAt), {0, 0, 255}, 4)) << c.degrees << ": the tip turns with it";
    EXPECT_FALSE(near(at(c.clear), {255, 0, 0}, 60)) << c.degrees;
  }
}

// The sky is drawn between the solid and the see-through shapes: these must still be drawn with
// the world's program, over the grey ground, tinted by their colour.
TEST_F(Render, ASeeThroughShapeShowsOverTheGroundInAPerspectiveView) {
  eng::Camera* cam = camera({0, 1, -5}, {0, 0, 0});
  sun({50, -30, 0});
  mesh("plane", {0, 0, 0}, {0.4f, 0.4f, 0.4f});
  eng::MeshRenderer* glass = mesh("box", {0, 1, 0}, {0.1f, 0.9f, 0.1f, 0.6f});
  glass->setMaterial(std::make_shared<eng::Material>("Unlit/Transparent"));
  const fe::Pixels px = draw();
  const eng::Vec2 front = screenOf(*cam, {0, 1, -0.5f});
  const Rgb c = rgb(px.at(int(front.x), int(front.y)));
  EXPECT_GT(c.g, 100);
  // The sky's 51, 76, 127 has one and a half times as much green as red and the ground is grey, so
  // more than twice as much can only be the glass.
  EXPECT_GT(c.g, 2 * c.r) << "green glass, not the sky or the ground";
}

TEST_F(Render, ALineRenderersLineIsDrawnWhereItRuns) {
  eng::Camera* cam = camera({0, 0, -5}, {0, 0, 0});
  auto* line = e.createObject("Route")->addComponent<eng::LineRenderer>();
  line->setPositions({{-3, 0, 0}, {0, 0.5f, 0}, {3, 0, 0}});
  line->startColor = line->endColor = {0.1f, 0.9f, 0.2f, 1};
  line->startWidth = line->endWidth = 0.3f;
  const fe::Pixels px = draw();
  // The points lie on the two segments, not only at the corner: at x = -2 the line has gone a
  // third of the way from -3 to 0 and so has risen a third of 0.5, which is 1/6.
  for (eng::Vec3 p :
       {eng::Vec3(-2, 1.0f / 6, 0), eng::Vec3(0, 0.5f, 0), eng::Vec3(2.5f, 1.0f / 12, 0)}) {
    const eng::Vec2 s = screenOf(*cam, p);
    EXPECT_TRUE(near(px.at(int(s.x), int(s.y)), {26, 230, 51}, 10)) << p.x;
  }
  const eng::Vec2 off = screenOf(*cam, {0, -1, 0});
  EXPECT_FALSE(near(px.at(int(off.x), int(off.y)), {26, 230, 51}, 60));
}

TEST_F(Render, AnOverheadCameraDrawsIntoTheTextureAnImageShows) {
  camera({0, 1, -5}, {0, 0, 0});
  sun({90, 0, 0});
  // A red box far away, seen only by the map camera straight above it.
  mesh("box", {100, 0, 0}, {1, 0, 0}, {4, 1, 4});
  eng::SceneObject* mapCam = e.createObject("Map Camera");
  mapCam->transform().setPosition({100, 20, 0});
  mapCam->transform().setLocalEulerAngles({90, 0, 0});
  auto* mc = mapCam->addComponent<eng::Camera>();
  mc->orthographic = true;
  // The map camera sees 8 units over the image's 100 pixels, 12.5 pixels a unit. The box, 4 units
  // wide, covers about 50 of them around (60, 60), which leaves the corner at (13, 13) to the
  // background.
  mc->orthographicSize = 4;
  mc->background = {0, 0, 0, 1};
  // The name alone ties camera and image: the image shows this texture because its sprite is the
  // same string.
  mc->targetTexture = "MiniMap";
  eng::SceneObject* map = panel(canvas(), "Map", {10, 10}, {100, 100});
  map->addComponent<eng::Image>()->sprite = "MiniMap";
  draw();  // the texture exists from the first frame on
  const fe::Pixels px = draw();
  const Rgb middle = rgb(px.at(60, 60));
  EXPECT_GT(middle.r, 100) << "the box fills the middle of the map";
  EXPECT_LT(middle.g, 40);
  EXPECT_TRUE(near(px.at(13, 13), {0, 0, 0}, 10)) << "the map camera's background at its corner";
}

TEST_F(Render, TextsAreDrawnInTheirMarkupsColours) {
  camera({0, 1, -5}, {0, 0, 0});
  eng::SceneObject* label = panel(canvas(), "Label", {10, 60}, {300, 60});
  auto* t = label->addComponent<eng::Text>();
  t->text = "<color=#FF0000><b>MMMM</b></color>";
  t->fontSize = 48;
  t->alignment = eng::TextAlignment::MiddleCenter;
  const fe::Pixels px = draw();
  int red = 0, redOutside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgb c = rgb(px.at(x, y));
      // The condition picks which counter goes up: red for rows 60 to 119, which the label covers,
      // and redOutside for the rest, so text drawn off its panel is caught as well as text not
      // drawn.
      if (c.r > 200 && c.g < 60 && c.b < 60) (y >= 60 && y < 120 ? red : redOutside)++;
    }
  EXPECT_GT(red, 400);
  EXPECT_EQ(redOutside, 0);
}

// The tag's 40 at scale 0.5 must come out as tall as a plain size of 20. If the tag were not
// scaled it would be twice as tall, and if it were ignored the style's 10 would give a quarter of
// that.
TEST_F(Render, TextSizesInTagsScaleWithTheCanvasAsTheTextsOwnSizeDoes) {
  fe::TextRequest tagged;
  tagged.text = "<size=40>Mg</size>";
  tagged.style.size = 10;
  tagged.scale = 0.5f;  // a canvas twice the window's size
  fe::TextRequest plain;
  plain.text = "Mg";
  plain.style.size = 20;
  const fe::TextBlock a = renderer->text().render(tagged);
  // The height is taken before the second render, so the comparison does not rest on the first
  // result outlasting that call.
  const int taggedHeight = a.height;
  const fe::TextBlock& b = renderer->text().render(plain);
  // Without this, two empty blocks of height 0 would pass as equal.
  EXPECT_GT(taggedHeight, 15);
  EXPECT_EQ(taggedHeight, b.height);
}

TEST_F(Render, AFilledImageShowsItsShare) {
  camera({0, 1, -5}, {0, 0, 0});
  auto* bar = panel(canvas(), "Fuel", {0, 0}, {200, 20})->addComponent<eng::Image>();
  bar->color = {1, 1, 0, 1};
  bar->type = eng::ImageType::Filled;
  bar->fillMethod = eng::FillMethod::Horizontal;
  // Half of the 200 pixel bar is filled from the left, so x = 50 is inside the share and x = 150
  // beyond it.
  bar->setFillAmount(0.5f);
  const fe::Pixels px = draw();
  EXPECT_TRUE(near(px.at(50, 10), {255, 255, 0}, 4));
  EXPECT_FALSE(near(px.at(150, 10), {255, 255, 0}, 60));
}

TEST_F(Render, AColourWheelShowsTheHuesRoundItAndMarksTheColourPicked) {
  camera({0, 1, -5}, {0, 0, 0});
  // Centre (80, 80), radius 60.
  auto* wheel = panel(canvas(), "Picker", {20, 20}, {120, 120})->addComponent<eng::ColorWheel>();
  // Hues run round from red at the right towards the top, as angles do, so straight down is 270
  // degrees.
  wheel->pickAt({0, -1});  // violet (270 degrees) at the bottom of the rim
  fe::Pixels px = draw();
  const struct {
    int x, y;
    Rgb rgb;
    const char* what;
  } cases[] = {
      {120, 80, {255, 85, 85}, "red two thirds out to the right"},
      {40, 80, {85, 255, 255}, "cyan two thirds out to the left"},
      {80, 120, {170, 255, 85}, "chartreuse above"},
      {80, 80, {255, 255, 255}, "white in the middle"},
      {80, 22, {128, 0, 255}, "the mark, in the colour picked, at the bottom of the rim"},
  };
  // The first three samples are 40 pixels from the centre, two thirds of the radius, so their
  // saturation is 2/3 and the weakest channel is 255 * (1 - 2/3) = 85. At the top, hue 90 lies
  // halfway from yellow to green, so red is halfway between 85 and 255, at 170.
  for (const auto& c : cases) EXPECT_TRUE(near(px.at(c.x, c.y), c.rgb, 14)) << c.what;
  // The wheel ends at x = 140. The pixel beyond it is compared with one farther along the same
  // row, so the test need not know the shade of the sky there.
  EXPECT_TRUE(near(px.at(150, 80), rgb(px.at(220, 80)), 4)) << "nothing beyond the rim";
  EXPECT_TRUE(near(px.at(80, 24), {255, 255, 255}, 14)) << "the mark's white ring round it";
  wheel->setValue(0.5f);
  px = draw();
  EXPECT_TRUE(near(px.at(80, 80), {128, 128, 128}, 10)) << "the brightness darkens all of it";
}

TEST_F(Render, APlayingVideoCoversTheWorldWithItsCard) {
  camera({0, 1, -5}, {0, 0, 0});
  auto* v = e.createObject("Intro")->addComponent<eng::VideoPlayer>();
  v->clip = "Intro";
  v->clipLength = 10;
  v->play();
  // The step moves the clip on by half a second of its ten, so the card is checked for a video in
  // the middle of playing, not only one just started.
  e.step(0.5f);
  ASSERT_TRUE(v->isPlaying());
  const fe::Pixels px = draw();
  EXPECT_TRUE(near(px.at(5, kHeight - 5), {10, 13, 18}, 6)) << "the card, not the sky";
  // No step follows the stop: the very next drawing must already show the world again.
  v->stop();
  EXPECT_TRUE(near(draw().at(kWidth / 2, kHeight - 2), kSky, 20));
}

TEST_F(Render, AdsAreDrawnFromTheirDisplayState) {
  camera({0, 1, -5}, {0, 0, 0});
  fe::AdDisplayState ads;
  ads.banners.push_back(fe::AdBanner{fe::AdSlot::Bottom, {320, 50}, "Banner"});
  fe::FrameLayers layers;
  // The layers hold a pointer to the state, so the changes made to ads below show in the next draw
  // with the same layers, and ads must outlive them.
  layers.ads = &ads;
  fe::Pixels px = draw(layers);
  // The places come from the same layout functions the front end offers, so the samples follow the
  // banner and the button if their layout changes. They are taken 3 pixels in from an edge, away
  // from the middle.
  const eng::UiRect banner = fe::adBannerRect(ads.banners[0], {float(kWidth), float(kHeight)});
  EXPECT_TRUE(near(px.at(int(banner.min.x) + 3, int(banner.center().y)), {250, 250, 250}, 6));
  EXPECT_TRUE(near(px.at(kWidth / 2, kHeight - 2), kSky, 20)) << "the game above the banner";

  ads.fullScreen = fe::AdFullScreen{"Rewarded", "Test ad", 3, true};
  px = draw(layers);
  EXPECT_TRUE(near(px.at(4, kHeight / 2), {26, 31, 51}, 6)) << "the overlay covers the game";
  const eng::UiRect close = fe::adCloseButtonRect({float(kWidth), float(kHeight)});
  EXPECT_TRUE(near(px.at(int(close.center().x), int(close.min.y) + 3), {242, 242, 242}, 10));
  ads.fullScreen->closable = false;
  px = draw(layers);
  // The same pixel as before now has the overlay's colour, so it is the button that has gone and
  // not the whole overlay.
  EXPECT_TRUE(near(px.at(int(close.center().x), int(close.min.y) + 3), {26, 31, 51}, 6))
      << "no close button before it may be closed";
}

TEST_F(Render, AScreenshotIsThePngOfTheFrame) {
  camera({0, 1, -5}, {0, 0, 0});
  mesh("box", {0, 1, 0}, {0.9f, 0.1f, 0.1f});
  const fe::Pixels px = draw();
  eng::testing::TempFolder dir;
  const std::string file = dir.file("shot.png");
  ASSERT_TRUE(fe::writePng(file, px));
  int w = 0, h = 0, n = 0;
  // Asking for 3 channels gives red, green and blue bytes whatever the file holds; n receives the
  // file's own count.
  unsigned char* back = stbi_load(file.c_str(), &w, &h, &n, 3);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  // The top left of the file is the top left of the frame.
  const uint32_t top = (uint32_t(back[0]) << 16) | (uint32_t(back[1]) << 8) | back[2];
  // A PNG begins with its top row while the frame's row 0 is the bottom one, so the file's first
  // pixel is the frame's row kHeight - 1. A picture written upside down would fail here, as the
  // sky and the ground differ.
  EXPECT_EQ(top, px.at(0, kHeight - 1));
  stbi_image_free(back);
  // A folder that is not there makes the write return false; it is not created on the way.
  EXPECT_FALSE(fe::writePng(dir.file("missing/folder/shot.png"), px));
}

class Sprites : public Render {
 protected:
  void SetUp() override {
    // A 4 x 4 magenta picture in a folder of the test's own.
    const unsigned char magenta[4 * 4 * 3] = {255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 0, 255,
                                              255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 0, 255,
                                              255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 0, 255,
                                              255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 0, 255};
    // The last argument is the length of a row in bytes, 4 pixels of 3. The picture is written
    // before the base set-up runs, so it is there whenever the renderer first looks into the
    // folder.
    stbi_write_png(dir.file("Badge.png").c_str(), 4, 4, 3, magenta, 12);
    Render::SetUp();
  }
  std::string spritesFolder() const override { return dir.path().string(); }
  eng::testing::TempFolder dir;
};

TEST_F(Sprites, ImagesShowTheBundledPictureTheyNameOrTheirPlainColour) {
  camera({0, 1, -5}, {0, 0, 0});
  eng::SceneObject* ui = canvas();
  // The colour is left at its default, so the picture's magenta comes through untinted.
  panel(ui, "Badge", {10, 10}, {40, 40})->addComponent<eng::Image>()->sprite = "Badge";
  auto* none = panel(ui, "Missing", {60, 10}, {40, 40})->addComponent<eng::Image>();
  none->sprite = "Nowhere";
  none->color = {0, 1, 0, 1};
  auto* escape = panel(ui, "Escape", {110, 10}, {40, 40})->addComponent<eng::Image>();
  escape->sprite = "../Badge";
  escape->color = {0, 0, 1, 1};
  // No Ring.png was written to the folder, so this shape comes from the renderer itself. It covers
  // x from 160 to 200 and y from 10 to 50: (180, 12) is on its lower rim and (180, 30) is its
  // centre.
  auto* ring = panel(ui, "Ring", {160, 10}, {40, 40})->addComponent<eng::Image>();
  ring->sprite = "Ring";
  ring->color = {1, 0, 0, 1};
  const fe::Pixels px = draw();
  EXPECT_TRUE(near(px.at(180, 12), {255, 0, 0}, 4)) << "a ring is drawn at its rim";
  EXPECT_FALSE(near(px.at(180, 30), {255, 0, 0}, 60)) << "and open in the middle";
  EXPECT_TRUE(near(px.at(30, 30), {255, 0, 255}, 4));
  EXPECT_TRUE(near(px.at(80, 30), {0, 255, 0}, 4));
  EXPECT_TRUE(near(px.at(130, 30), {0, 0, 255}, 4)) << "a sprite name is never a path";
}

class EsContext : public Render {
 protected:
  // This takes the place of Render's set-up instead of adding to it, because the window has to be
  // opened asking for OpenGL ES. A skip returns at once, leaving the renderer unmade, and
  // googletest then does not run the test's body.
  void SetUp() override {
    eng::registerPlatformTypes();
    fe::testing::useOffscreenVideo();
    if (!open(true)) GTEST_SKIP() << skipped;
    // A window may open and still have another dialect, so what was obtained is checked, not what
    // was asked for.
    if (window->dialect() != fe::GlslDialect::Es300)
      GTEST_SKIP() << "this driver makes no OpenGL ES 3.0 context (" << window->glDescription()
                   << ")";
    renderer = std::make_unique<fe::Renderer>(window->dialect(), "");
  }
};

// The scene brings together a sunlit mesh, a line and a text on the canvas, so that more than the
// world's own program is put to use; the one pixel read back is on the box's front face.
TEST_F(EsContext, EveryShaderCompilesAsOpenGlEs3AndDraws) {
  eng::Camera* cam = camera({0, 1, -5}, {0, 0, 0});
  sun({50, -30, 0});
  mesh("box", {0, 1, 0}, {0.9f, 0.1f, 0.1f});
  auto* line = e.createObject("Route")->addComponent<eng::LineRenderer>();
  line->setPositions({{-3, 0, 0}, {3, 0, 0}});
  panel(canvas(), "Label", {0, 0}, {100, 30})->addComponent<eng::Text>()->text = "ES";
  const fe::Pixels px = draw();
  const eng::Vec2 box = screenOf(*cam, {0, 1, -0.5f});
  EXPECT_GT(rgb(px.at(int(box.x), int(box.y))).r, 100);
}

}  // namespace

namespace fe::testing {
namespace {

// A headlight is a spot: it lights the ground in front of it and nothing behind it, where a
// point light of the same strength lights both.
TEST_F(Render, ASpotLightLightsItsConeAndNotWhatIsBehindIt) {
  eng::Camera* cam = camera({0, 12, 0}, {90, 0, 0});
  cam->background = {0, 0, 0, 1};
  mesh("plane", {0, 0, 0}, {1, 1, 1}, {4, 1, 4});
  // The lamp is not turned, so it shines along +Z from a height of 1. The ground at z = 4 is then
  // about 14 degrees below its axis, inside the 50 degree cone, and the ground at z = -4 is just
  // as far away but behind it.
  eng::SceneObject* lamp = e.createObject("Beam");
  lamp->transform().setPosition({0, 1, 0});
  auto* l = lamp->addComponent<eng::Light>();
  l->type = eng::LightType::Spot;
  l->spotAngle = 50;
  l->range = 12;
  l->intensity = 3;
  // Each call draws a new frame, so the calls after the change of type see the point light.
  const auto brightness = [&](eng::Vec3 world) {
    const Rgb c = rgb(draw().at(int(screenOf(*cam, world).x), int(screenOf(*cam, world).y)));
    return c.r + c.g + c.b;
  };
  const int ahead = brightness({0, 0, 4}), behind = brightness({0, 0, -4});
  EXPECT_GT(ahead, behind + 60) << "ahead " << ahead << ", behind " << behind;
  l->type = eng::LightType::Point;
  EXPECT_NEAR(brightness({0, 0, -4}), brightness({0, 0, 4}), 12) << "a point light, all round";
}

}  // namespace
}  // namespace fe::testing

// A house's eaves over its wall under the game's sun, which crosses the map's texels at a slant:
// the shadow's edge along the wall must run straight, not in teeth a texel or more deep.
TEST_F(Render, TheShadowOfEavesOnAWallHasAStraightEdge) {
  // The roof's front edge is at z = 6.6, 0.4 in front of the wall's face at z = 7. Under this sun
  // its shadow falls about 0.4 * tan 50 / cos 35 = 0.58 down the wall from 7, to a height near
  // 6.42, well inside the strip from 5.6 to 6.95 that is measured.
  sun({50, -35, 0});
  mesh("plane", {0, 0, 0}, {0.5f, 0.6f, 0.4f}, {3, 1, 3});
  mesh("box", {0, 3.5f, 12}, {0.95f, 0.95f, 0.95f}, {12, 7, 10});
  mesh("box", {0, 7.21f, 12}, {0.6f, 0.3f, 0.2f}, {12.72f, 0.42f, 10.8f});
  eng::Camera* cam = camera({0, 5.6f, 3}, {-12, 0, 0});
  const fe::Pixels px = draw();
  // Down each column of the wall's face from just under the roof, how far the shade reaches.
  std::vector<float> band;
  for (float x = -2.5f; x <= 2.5f; x += 0.05f) {
    const eng::Vec2 top = screenOf(*cam, {x, 6.95f, 6.99f});
    const eng::Vec2 low = screenOf(*cam, {x, 5.6f, 6.99f});
    int dark = 0;
    // The lit wall is nearly white, so a red value under 150 marks shade. The comparison adds 1
    // for each such pixel of the column.
    for (int y = int(low.y); y <= int(top.y); ++y) dark += rgb(px.at(int(top.x), y)).r < 150;
    band.push_back(float(dark));
  }
  ASSERT_GT(band.size(), 50u);
  float worst = 0, mean = 0;
  // Each column is held against the mean of those two to either side, which cancels a steady
  // slant: 20, 21, 22 gives 0, while a tooth of 20, 24, 22 gives 3. The two columns at each end
  // lack a neighbour, hence the 4 taken off the count for the mean.
  for (size_t i = 2; i + 2 < band.size(); ++i) {
    worst = std::max(worst, std::abs(band[i] - (band[i - 2] + band[i + 2]) / 2));
    mean += band[i];
  }
  mean /= float(band.size() - 4);
  // With no shadow at all each column would be 0 and the edge would count as perfectly straight,
  // so some shade has to be there first.
  EXPECT_GT(mean, 3) << "the eaves shade the top of the wall, px";
  // Columns are counted in whole pixels, so even a straight slanting edge moves in steps of one;
  // the limit leaves room for that and little more.
  EXPECT_LE(worst, 1.5f) << "px the edge jumps from column to column";
}
