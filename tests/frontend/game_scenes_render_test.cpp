// The game's own scenes drawn as a player sees them, played by the window's events: what a
// person would notice at once and a model check would not (which way the character looks, which
// way the map is turned).
#include <SDL.h>

#include "front_end_fixture.h"
#include "frontend/camera_view.h"
#include "platform/media/camera.h"
#include "platform/scene/file_scene_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/vehicles/follow_camera.h"

namespace {

class GameScenes : public fe::testing::Playing {
 protected:
  void load(const char* scene) {
    const char* src = std::getenv("DT_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "ctest sets DT_SOURCE_DIR to the repository";
    e.setSceneSource(eng::makeFileSceneSource(std::string(src) + "/scenes"));
    e.loadSceneNow(scene);
  }
  // The frame as it stands, drawn again and read back.
  fe::Pixels drawn() {
    game->renderer().drawFrame(e, fe::testing::kW, fe::testing::kH, {});
    return game->window().readPixels();
  }
  // Where a world point is on the screen of a camera, in pixels from the lower left.
  eng::Vec2 onScreen(const char* cameraPath, eng::Vec3 world) {
    const eng::Camera* cam = e.findPath(cameraPath)->getComponent<eng::Camera>();
    const eng::Vec3 p =
        fe::projectToPixels(fe::cameraView(*cam, float(fe::testing::kW) / fe::testing::kH), world,
                            {float(fe::testing::kW), float(fe::testing::kH)});
    return {p.x, p.y};
  }
  fe::testing::Rgb at(const fe::Pixels& px, eng::Vec2 p) {
    return fe::testing::rgb(px.at(int(p.x), int(p.y)));
  }
};

// The back of the head is hair, the front a face: from the camera behind him the player sees
// which way the character looks.
TEST_F(GameScenes, TheCharacterShowsHisBackWalkingAwayAndHisFaceComingBack) {
  load("DrivingYard");
  frames(30);
  key(SDLK_w, true);
  frames(40);
  key(SDLK_w, false);
  frames(10);
  const auto head = [&] {
    return onScreen("/Player Camera", e.findPath("/Player/Figure/Head")->transform().position());
  };
  const fe::testing::Rgb back = at(drawn(), head());
  EXPECT_LT(back.r, 110) << "hair, not a face: (" << back.r << ", " << back.g << ", " << back.b
                         << ")";
  key(SDLK_s, true);
  frames(30);
  key(SDLK_s, false);
  frames(10);
  const fe::testing::Rgb face = at(drawn(), head());
  EXPECT_GT(face.r, 150) << "skin: (" << face.r << ", " << face.g << ", " << face.b << ")";
}

// A parcel taken in the camper-van mode is carried in the right hand, its top gripped by it, clear
// of the legs: drawn where the hand is, not floating in front of him or beside the hand.
TEST_F(GameScenes, TheParcelHeWasGivenIsInHisRightHand) {
  load("CamperVanMode");
  e.findPath("/Canvas/Tutorial Offer")->setActive(false);
  // Nearer than in play, so the hand is more than a pixel or two.
  auto* rig = e.findPath("/Cameras/Player Camera")->getComponent<eng::FollowCamera>();
  rig->distance = 2.2f;
  rig->height = 1.3f;
  rig->lookHeight = 1;
  e.findPath("/Player/Hands/Parcel")->setActive(true);
  frames(20);
  const auto box = [&](const char* path) {
    const eng::Transform& t = e.findPath(path)->transform();
    return std::pair{t.position(), t.lossyScale() * 0.5f};
  };
  const auto [parcel, half] = box("/Player/Hands/Parcel");
  const eng::Vec3 hand = e.findPath("/Player/Figure/Hand R")->transform().position();
  const float grip = e.findPath("/Player/Figure/Hand R")->transform().lossyScale().x * 0.5f;
  const eng::Vec3 off = glm::abs(hand - parcel) - half;
  EXPECT_LE(std::max({off.x, off.y, off.z}), grip * 0.5f) << "the hand is on the parcel";
  EXPECT_GT(hand.y, parcel.y) << "holding it by its top";
  for (const char* body : {"/Player/Figure/Leg R", "/Player/Figure/Torso"}) {
    const auto [at, size] = box(body);
    const eng::Vec3 gap = glm::abs(at - parcel) - size - half;
    EXPECT_GT(std::max({gap.x, gap.y, gap.z}), 0) << "clear of " << body;
  }
  // Seen from behind him, the right hand's place shows the parcel's face, the left hand's not.
  const fe::Pixels px = drawn();
  const char* view = "/Cameras/Player Camera";
  const fe::testing::Rgb face = at(px, onScreen(view, parcel - eng::Vec3(0, 0, half.z)));
  const fe::testing::Rgb held = at(px, onScreen(view, hand));
  const fe::testing::Rgb bare =
      at(px, onScreen(view, e.findPath("/Player/Figure/Hand L")->transform().position()));
  const auto apart = [](fe::testing::Rgb a, fe::testing::Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  };
  EXPECT_LE(apart(held, face), 12)
      << "(" << held.r << ", " << held.g << ", " << held.b << ") against the parcel's (" << face.r
      << ", " << face.g << ", " << face.b << ")";
  EXPECT_GT(apart(bare, face), 30)
      << "the bare hand: (" << bare.r << ", " << bare.g << ", " << bare.b << ")";
}

}  // namespace

namespace {

// The mean screen x of the red car's pixels inside a rectangle of the screen (pixels from the
// lower left), or -1 when none is there.
float redX(const fe::Pixels& px, eng::UiRect r) {
  double sum = 0;
  int n = 0;
  for (int y = int(r.min.y); y < int(r.max().y); ++y)
    for (int x = int(r.min.x); x < int(r.max().x); ++x) {
      const fe::testing::Rgb c = fe::testing::rgb(px.at(x, y));
      if (c.r > 150 && c.g < 60 && c.b < 60) {
        sum += x;
        ++n;
      }
    }
  return n ? float(sum / n) : -1.0f;
}

// The minimap turns with the view: the red car on the right of the view is on the map's right.
TEST_F(GameScenes, TheMinimapShowsTheWorldTheWayTheViewDoes) {
  load("DrivingYard");
  frames(20);
  const fe::Pixels px = drawn();
  const eng::Vec2 car = onScreen("/Player Camera", e.findPath("/Car")->transform().position());
  ASSERT_GT(car.x, fe::testing::kW / 2.0f) << "the car stands on the right of the view";
  const eng::SceneObject* map = e.findPath("/Canvas/HUD/Mini Map");
  const eng::Canvas* canvas = eng::Canvas::of(*map)->rootCanvas();
  const eng::Vec2 scale = eng::Vec2(fe::testing::kW, fe::testing::kH) / canvas->size;
  const eng::UiRect r = eng::RectLayout::rectOf(*map);
  const eng::UiRect onScreenRect{r.min * scale, r.size * scale};
  const float x = redX(px, onScreenRect);
  ASSERT_GE(x, 0) << "the car is on the map";
  EXPECT_GT(x, onScreenRect.center().x) << "on the map's right, as in the view";
}

}  // namespace
